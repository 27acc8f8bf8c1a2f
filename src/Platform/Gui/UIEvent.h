#pragma once
// The event of a UI control: persistent listeners (set up with a template, copied with it and
// kept by RemoveAllListeners) run first, then the runtime subscriptions in order.
#include <functional>
#include <utility>
#include <vector>

#include "Platform/Core/NotCopied.h"
#include "Platform/Reactive/Event.h"

namespace Velmora::Platform::Gui {

template <class... Args>
class UIEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // A copy keeps the persistent listeners and none of the subscriptions.
  UIEvent() = default;
  UIEvent(const UIEvent&) = default;
  UIEvent& operator=(const UIEvent&) = delete;

  Disposable Subscribe(Handler handler) const { return runtime_.Subscribe(std::move(handler)); }
  void AddPersistentListener(Handler handler) { persistent_.push_back(std::move(handler)); }
  int PersistentListenerCount() const { return static_cast<int>(persistent_.size()); }
  // Ends the runtime subscriptions; the persistent listeners stay.
  void RemoveAllListeners() { runtime_ = Event<Args...>(); }
  auto AsObservable() const { return runtime_.AsObservable(); }
  // Trades every listener, persistent and runtime, with the other event (to set a control's own
  // listeners aside for a while and give them back).
  void Swap(UIEvent& other) noexcept {
    std::swap(persistent_, other.persistent_);
    Event<Args...> runtime = std::move(runtime_);
    static_cast<Event<Args...>&>(runtime_) = std::move(other.runtime_);
    static_cast<Event<Args...>&>(other.runtime_) = std::move(runtime);
  }

  void Invoke(Args... args) {
    const std::vector<Handler> persistent = persistent_;  // a listener may add another
    for (const Handler& handler : persistent) handler(args...);
    runtime_.Invoke(args...);
  }

 private:
  std::vector<Handler> persistent_;
  NotCopied<Event<Args...>> runtime_;
};

}  // namespace Velmora::Platform::Gui
