/*
 * Shows the dialog view with the text for Key, then suspends until its button is clicked; without
 * a view or a button it ends without waiting.
 */
#include "Tutorial/Engine/DialogStep.h"

#include "App/Localization/ILocalizationManager.h"
#include "Platform/Core/Log.h"

namespace Velmora::Tutorial {

void DialogStep::Inject(Platform::DiContainer& container) {
  Step<DialogView>::Inject(container);
  // May come back empty; Run then shows Key itself.
  localizationManager_ = container.TryResolve<Localization::ILocalizationManager>();
}

Platform::Task<void> DialogStep::Run() {
  Platform::Log::Information("Running " + Name() + "... Key : " + Key);
  if (!view_) co_return;
  view_->Show(true, immediateIn);
  view_->SetText(localizationManager_ ? localizationManager_->Get(Key, CATEGORY) : Key);
  if (auto* button = view_->GetButton()) co_await button->OnClickAsync();
}

}  // namespace Velmora::Tutorial
