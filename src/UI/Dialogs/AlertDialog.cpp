/*
 * Runs one alert from spawn to return to its pool. OnSpawned fills the texts and resets the state,
 * ShowAsync fades in and waits on a completion source for a press, and Dismiss fades out, lifts
 * the dim and raises Closed. A press and an outside Dismiss meet in that completion source, where
 * the first answer wins, and dismissing_ keeps the closing part from running twice.
 */
#include "UI/Dialogs/AlertDialog.h"

#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "UI/Dialogs/DimViewController.h"

namespace Velmora::UI {

void AlertDialog::InjectFrom(Platform::DiContainer& container) {
  PoolableDialog::InjectFrom(container);
  // The pointer does not own the dim layer; it stays null when the container has none, and the dim
  // steps are then skipped.
  dimViewController_ = container.TryResolve<DimViewController>().get();
}

void AlertDialog::SetButtonGroup(Platform::SceneObject* group) {
  buttonGroup_ = group != nullptr ? group->weak_from_this() : std::weak_ptr<Platform::SceneObject>();
}

void AlertDialog::ForEachRef(const Platform::RefVisitor& visit) {
  PoolableDialog::ForEachRef(visit);
  visit(titleText_, messageText_, positiveButton_, negativeButton_, buttonGroup_);
}

namespace {

void ShowButton(Platform::Gui::Button* button, const std::string& text) {
  if (button == nullptr) return;
  // A button without text keeps its old label, which is harmless because it is hidden.
  if (!text.empty()) Extensions::SetText(*button, text);
  button->GameObject().SetActive(!text.empty());
}

}  // namespace

void AlertDialog::OnSpawned(const std::string& title, const std::string& message,
                            const std::string& positiveButtonText, const std::string& negativeButtonText,
                            IDialogPool& pool) {
  PoolableDialog::OnSpawned(pool);
  dismissing_ = false;
  result_ = false;
  if (auto* text = titleText_.Get()) {
    text->GameObject().SetActive(!title.empty());
    text->SetText(title);
  }
  if (auto* text = messageText_.Get()) text->SetText(message);
  ShowButton(positiveButton_.Get(), positiveButtonText);
  ShowButton(negativeButton_.Get(), negativeButtonText);
  if (auto group = buttonGroup_.lock())
    group->SetActive(!positiveButtonText.empty() || !negativeButtonText.empty());
}

void AlertDialog::OnDespawned() { PoolableDialog::OnDespawned(); }

// A missing group counts as having no buttons, so ShowAsync returns false without waiting.
bool AlertDialog::ButtonGroupActive() const {
  auto group = buttonGroup_.lock();
  return group && group->ActiveSelf();
}

Platform::Task<bool> AlertDialog::ShowAsync() {
  if (dimViewController_ != nullptr) dimViewController_->Dim();
  // The dialog may be gone when the fade ends (its pool and object ended with the process).
  std::weak_ptr<Component> self = weak_from_this();
  co_await ShowAsync(true, false);
  // Checked before any member is read, since the object may have been destroyed during the fade.
  if (self.expired()) co_return false;
  if (!ButtonGroupActive()) co_return false;
  // Dismissed while it was fading in: nothing left to press.
  if (dismissing_ || !IsSpawned()) co_return false;

  auto choice = std::make_shared<Platform::TaskCompletionSource<bool>>();
  choice_ = choice;
  Platform::CompositeDisposable clicks;
  // Only the first press counts.
  if (auto* negative = negativeButton_.Get())
    clicks.Add(negative->OnClick.Subscribe([choice] { choice->TrySetResult(false); }));
  if (auto* positive = positiveButton_.Get())
    clicks.Add(positive->OnClick.Subscribe([choice] { choice->TrySetResult(true); }));
  const bool positive = co_await choice->GetTask();
  clicks.Dispose();
  // Clears only its own source, so one stored by a later opening survives.
  if (choice_ == choice) choice_.reset();
  // Stored before Dismiss, because DismissAsync reads it for the Closed arguments.
  result_ = positive;
  Dismiss();
  co_return positive;
}

void AlertDialog::Dismiss() {
  if (!IsSpawned() || dismissing_) return;
  // Set before the waiting ShowAsync is answered: that call then reaches its own Dismiss, which
  // returns at the guard above.
  dismissing_ = true;
  if (auto choice = std::move(choice_)) choice->TrySetResult(false);
  [[maybe_unused]] auto task = DismissAsync();
}

void AlertDialog::OnDestroy() {
  // Ends a pending wait as cancelled, so the caller is not left waiting for a press that can no
  // longer come.
  if (auto choice = std::move(choice_)) choice->TrySetCanceled();
}

Platform::Task<void> AlertDialog::DismissAsync() {
  std::weak_ptr<Component> self = weak_from_this();
  try {
    co_await ShowAsync(false, false);
  } catch (const std::exception& e) {
    Platform::Log::Warning(std::string("Alert hide failed: ") + e.what());
  }
  if (self.expired()) co_return;
  if (dimViewController_ != nullptr) dimViewController_->Dismiss();
  // Copied before the alert goes back to the pool, because the next OnSpawned resets result_.
  const AlertDialogEventArgs args{result_};
  PoolableDialog::Dismiss();
  dismissing_ = false;
  // Raised last, when the flag is clear and the alert is back in its pool, so a handler can open
  // another.
  Closed.Invoke(args);
}

}  // namespace Velmora::UI
