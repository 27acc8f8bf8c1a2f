#pragma once
// A value that publishes its changes. A subscriber receives the current value at once, then
// every change, synchronously inside SetValue. ReadOnlyReactiveProperty is a view of the same
// value for code that may watch but not set it.
#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/SubscriberList.h"

namespace Velmora::Platform {

namespace Detail {

template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));  // a repeated NaN is no change
  } else if constexpr (std::equality_comparable<T>) {
    return a == b;
  } else {
    return false;  // no equality: every set is a change
  }
}

template <class T>
struct PropertyState {
  using Handler = std::function<void(const T&)>;

  explicit PropertyState(T initial) : value(std::move(initial)) {}

  // A handler may set the value again; that nested delivery tells everyone the newer value,
  // so the rest of this one is dropped rather than leave them holding a stale one.
  void Publish() {
    const T current = value;
    const auto version = ++publishes;
    subscribers->ForEach([&](const Handler& handler) {
      if (publishes == version) handler(current);
    });
  }

  static Disposable Subscribe(const std::shared_ptr<PropertyState>& state, Handler onNext) {
    auto keep = state;
    Disposable subscription = keep->subscribers->Add(onNext);
    const T current = keep->value;
    onNext(current);
    return subscription;
  }

  static Observable<T> AsObservable(const std::shared_ptr<PropertyState>& state) {
    return Observable<T>::Create([state](Observer<T> observer) {
      return Subscribe(state, [observer](const T& v) { observer.OnNext(v); });
    });
  }

  T value;
  unsigned long long publishes = 0;
  std::shared_ptr<SubscriberList<Handler>> subscribers = std::make_shared<SubscriberList<Handler>>();
};

}  // namespace Detail

template <class T>
class ReadOnlyReactiveProperty {
 public:
  // A view of its own value T{}, for a member filled in later.
  ReadOnlyReactiveProperty() : state_(std::make_shared<Detail::PropertyState<T>>(T{})) {}

  const T& Value() const { return state_->value; }
  Disposable Subscribe(std::function<void(const T&)> onNext) const {
    return Detail::PropertyState<T>::Subscribe(state_, std::move(onNext));
  }
  Observable<T> AsObservable() const { return Detail::PropertyState<T>::AsObservable(state_); }
  bool HasObservers() const { return state_->subscribers->HasAny(); }

 private:
  template <class>
  friend class ReactiveProperty;
  explicit ReadOnlyReactiveProperty(std::shared_ptr<Detail::PropertyState<T>> state)
      : state_(std::move(state)) {}

  std::shared_ptr<Detail::PropertyState<T>> state_;
};

template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial)
      : state_(std::make_shared<Detail::PropertyState<T>>(std::move(initial))) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  // The moved-from property holds T{} and has no subscribers.
  ReactiveProperty(ReactiveProperty&& other) noexcept : state_(std::exchange(other.state_, Fresh())) {}
  ReactiveProperty& operator=(ReactiveProperty&& other) noexcept {
    if (this != &other) state_ = std::exchange(other.state_, Fresh());
    return *this;
  }

  const T& Value() const { return state_->value; }

  // Notifies only when the value differs from the current one.
  void SetValue(T value) {
    if (Detail::SameValue(state_->value, value)) return;
    SetValueAndForceNotify(std::move(value));
  }
  void SetValueAndForceNotify(T value) {
    auto state = state_;
    state->value = std::move(value);
    state->Publish();
  }

  Disposable Subscribe(std::function<void(const T&)> onNext) const {
    return Detail::PropertyState<T>::Subscribe(state_, std::move(onNext));
  }
  Observable<T> AsObservable() const { return Detail::PropertyState<T>::AsObservable(state_); }
  ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(state_); }
  bool HasObservers() const { return state_->subscribers->HasAny(); }

 private:
  static std::shared_ptr<Detail::PropertyState<T>> Fresh() {
    return std::make_shared<Detail::PropertyState<T>>(T{});
  }

  std::shared_ptr<Detail::PropertyState<T>> state_;
};

}  // namespace Velmora::Platform
