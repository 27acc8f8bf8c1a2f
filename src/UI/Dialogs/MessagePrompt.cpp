/*
 * Runs the toast as a coroutine that shows, waits and then dismisses itself. Dismiss clears
 * isShow_ and cancels the wait. The hide hands the prompt back to the pool only if the flag is
 * still clear after the fade.
 */
#include "UI/Dialogs/MessagePrompt.h"

#include <cstdint>

#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/Waits.h"

namespace Velmora::Grillhaus::Scenes::Common::Controllers {

std::shared_ptr<MessagePrompt> MessagePrompt::Factory::Create(std::string message) {
  for (const auto& made : mps_)
    if (auto prompt = made.lock()) prompt->Dismiss();
  mps_.clear();
  // Earlier prompts may still be fading out here, so the pool can hand out a different instance.
  auto prompt = DialogPool::Create(std::move(message));
  mps_.push_back(prompt);
  return prompt;
}

std::string MessagePrompt::Text() const {
  const auto* text = messageText_.Get();
  return text != nullptr ? text->GetText() : std::string();
}

void MessagePrompt::OnSpawned(const std::string& message, UI::IDialogPool& pool) {
  PoolableDialog::OnSpawned(pool);
  if (auto* text = messageText_.Get()) text->SetText(message);
}

Platform::Task<void> MessagePrompt::ShowAsync() {
  isShow_ = true;
  cancellationTokenSource_ = std::make_unique<Platform::CancellationTokenSource>();
  const Platform::CancellationToken token = cancellationTokenSource_->Token();
  // The prompt can be destroyed while this is suspended, so members are touched only after
  // checking this weak pointer.
  std::weak_ptr<Component> self = weak_from_this();
  try {
    co_await ShowAsync(true, false);
    if (self.expired() || !isShow_) co_return;
    co_await Platform::Delay(static_cast<int64_t>(MESSAGE_SHOW_DURATION * 1000), token);
  } catch (const Platform::OperationCanceledException&) {
    co_return;  // dismissed meanwhile, or the loop went
  }
  if (!self.expired()) Dismiss();
}

void MessagePrompt::Dismiss() {
  // A second call during the fade stops here, so one showing starts one hide.
  if (!isShow_) return;
  isShow_ = false;
  std::unique_ptr<Platform::CancellationTokenSource> source = std::move(cancellationTokenSource_);
  if (source) source->Cancel();
  Platform::Forget(HideAsync());
}

Platform::Task<void> MessagePrompt::HideAsync() {
  std::weak_ptr<Component> self = weak_from_this();
  co_await ShowAsync(false, false);
  // Shown again while it faded out: the new showing keeps it.
  if (!self.expired() && !isShow_) PoolableDialog::Dismiss();
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Controllers
