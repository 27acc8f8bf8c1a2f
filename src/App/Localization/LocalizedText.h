#pragma once
// Puts the text of a key and category into the text element on the same object whenever the
// component starts or is switched on again (as after a scene change). Without a localization
// the raw key is shown.
#include <memory>
#include <string>
#include <vector>

#include "App/Localization/ILocalizationManager.h"
#include "Platform/Gui/UIBehaviour.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Localization {

class LocalizedText : public Velmora::Platform::Gui::UIBehaviour, public Velmora::UI::IContainerInjectable {
 public:
  // The localization bound in the container, when there is one.
  void InjectFrom(Velmora::Platform::DiContainer& container) override;
  // Components are not made by the container: whoever makes one passes the localization.
  void Inject(std::shared_ptr<ILocalizationManager> localizationManager);

  const std::string& Key() const { return key_; }
  void SetKey(std::string key);
  void SetKey(std::string key, std::string category);
  const std::string& Category() const { return category_; }

  virtual void UpdateText();

 protected:
  void Start() override;
  void OnEnable() override;
  // Writes into the text element on this object, when there is one.
  void Show(std::string text);

  std::shared_ptr<ILocalizationManager> localizationManager_;
  std::string key_;
  std::string category_ = "Common";

 private:
  bool started_ = false;
};

// The localized text used as a composite format ("{0}", "{1}", ...) over the parameters.
class LocalizedTextWithParameters : public LocalizedText {
 public:
  using Parameters = std::shared_ptr<const std::vector<std::string>>;

  // Re-renders only for another list than the one held: passing the same one again does nothing.
  void SetParameters(Parameters parameters);
  const Parameters& GetParameters() const { return parameters_; }

  void UpdateText() override;

 private:
  Parameters parameters_;
};

}  // namespace Velmora::Localization
