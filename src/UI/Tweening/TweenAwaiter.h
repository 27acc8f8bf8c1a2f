#pragma once
// Lets a coroutine wait for a tween: `co_await Tweening::GetAwaiter(tween)` resumes when the
// tween ends, run out or cut short (the awaiter cannot tell which). It takes the tween's one
// kill callback, so a kill callback set before is replaced, and one set after replaces the
// resumption. A tween that has already ended does not suspend.
#include <coroutine>
#include <functional>
#include <memory>

#include "Platform/Tweens/Tween.h"

namespace Velmora::Tweening {

struct TweenAwaiter {
  std::shared_ptr<Platform::Tween> tween;

  bool IsCompleted() const;
  void OnCompleted(std::function<void()> continuation) const;
  void UnsafeOnCompleted(std::function<void()> continuation) const { OnCompleted(std::move(continuation)); }
  void GetResult() const noexcept {}

  bool await_ready() const { return IsCompleted(); }
  void await_suspend(std::coroutine_handle<> handle) const;
  void await_resume() const noexcept {}
};

TweenAwaiter GetAwaiter(Platform::Tween& tween);

}  // namespace Velmora::Tweening
