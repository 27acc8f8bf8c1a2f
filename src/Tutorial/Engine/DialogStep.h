#pragma once
// The narrator says one text of the "Tutorial" table; the tap on the dialog's button ends it.
#include <memory>
#include <string>

#include "Tutorial/Engine/DialogView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Localization {
class ILocalizationManager;
}

namespace Velmora::Tutorial {

class DialogStep : public CopyableStep<DialogStep, Step<DialogView>> {
 public:
  static constexpr const char* CATEGORY = "Tutorial";

  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;

  std::string Key;

 private:
  std::shared_ptr<Localization::ILocalizationManager> localizationManager_;
};

}  // namespace Velmora::Tutorial
