#pragma once
// A C#-style event: handlers run synchronously in subscription order on Invoke. A handler
// disposed during an Invoke gets nothing more; one added during an Invoke waits for the next.
//
//   Event<const Toggle&, const ToggleArgs&> Changed;
//   Disposable d = toggle.Changed.Subscribe([](const Toggle&, const ToggleArgs& a) { ... });
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/SubscriberList.h"
#include "Platform/Reactive/Unit.h"

namespace Velmora::Platform {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // The moved-from event is a fresh one with no handlers.
  Event(Event&& other) noexcept : handlers_(std::exchange(other.handlers_, std::make_shared<List>())) {}
  Event& operator=(Event&& other) noexcept {
    if (this != &other) handlers_ = std::exchange(other.handlers_, std::make_shared<List>());
    return *this;
  }

  Disposable Subscribe(Handler handler) const { return handlers_->Add(std::move(handler)); }

  void Invoke(Args... args) {
    handlers_->ForEach([&](const Handler& handler) { handler(args...); });
  }

  bool HasSubscribers() const { return handlers_->HasAny(); }

  // The event as a stream: Unit for an event without arguments, else its one argument.
  auto AsObservable() const requires(sizeof...(Args) <= 1) {
    using T = std::conditional_t<sizeof...(Args) == 0, Unit,
                                 std::decay_t<std::tuple_element_t<0, std::tuple<Args..., Unit>>>>;
    return Observable<T>::Create([handlers = handlers_](Observer<T> observer) {
      if constexpr (sizeof...(Args) == 0) {
        return handlers->Add([observer = std::move(observer)] { observer.OnNext(Unit{}); });
      } else {
        return handlers->Add([observer = std::move(observer)](Args... args) { observer.OnNext(args...); });
      }
    });
  }

 private:
  using List = Detail::SubscriberList<Handler>;
  std::shared_ptr<List> handlers_ = std::make_shared<List>();
};

}  // namespace Velmora::Platform
