#pragma once
// Puts the text of a key and category into the text element on the same object whenever the
// component starts or is switched on again (as after a scene change). Without a localization
// the raw key is shown. Relabel redraws every localized text under a root in the current
// language, each with its own key and category (after the player changed the language).
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/UIBehaviour.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Platform::Gui {
class Text;
}

namespace Velmora::Localization {

class LocalizedText : public Velmora::Platform::Gui::UIBehaviour, public Velmora::UI::IContainerInjectable {
 public:
  using Texts = Velmora::Grillhaus::Scenes::Common::Elements::ILocalizedTexts;

  // The texts bound in the container, when there are.
  void InjectFrom(Velmora::Platform::DiContainer& container) override;
  // Components are not made by the container: whoever makes one passes the texts.
  void Inject(std::shared_ptr<const Texts> texts);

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

  std::shared_ptr<const Texts> localizationManager_;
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

// Shows the text of `key` through the label on the text's object, in that label's table; false
// (and the text untouched) when the object has none.
bool ShowKey(Velmora::Platform::Gui::Text& text, const std::string& key);
// Shows the format `key` over `parameters` through the formatted label on the text's object, so
// that a language switch redraws it; false (and the text untouched) when the object has none.
bool ShowFormatted(Velmora::Platform::Gui::Text& text, const std::string& key,
                   std::vector<std::string> parameters);

// Every localized text at or below `root`, inactive ones included, re-applies its key and
// category; returns how many did.
int Relabel(Velmora::Platform::SceneObject& root);

}  // namespace Velmora::Localization
