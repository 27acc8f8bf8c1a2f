#include "UI/Tweening/TweenAwaiter.h"

namespace Velmora::Tweening {

bool TweenAwaiter::IsCompleted() const {
  // A tween killed before the await never calls its kill callback again: waiting on it would
  // hang the flow for good.
  return !tween || tween->IsComplete() || !tween->IsActive();
}

void TweenAwaiter::OnCompleted(std::function<void()> continuation) const {
  if (!tween || !tween->IsActive()) return;
  tween->OnKill(std::move(continuation));
}

void TweenAwaiter::await_suspend(std::coroutine_handle<> handle) const {
  OnCompleted([handle] { handle.resume(); });
}

TweenAwaiter GetAwaiter(Platform::Tween& tween) { return TweenAwaiter{tween.shared_from_this()}; }

}  // namespace Velmora::Tweening
