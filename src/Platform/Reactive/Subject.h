#pragma once
// A multicast source: each OnNext goes synchronously to the current observers, in subscription
// order, with no replay. After OnCompleted or OnError it is stopped: later values are dropped
// and a late observer is told at once how it ended.
#include <exception>
#include <memory>
#include <utility>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Observer.h"
#include "Platform/Reactive/SubscriberList.h"

namespace Velmora::Platform {

template <class T>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  // The moved-from subject is a fresh one with no observers.
  Subject(Subject&& other) noexcept : state_(std::exchange(other.state_, std::make_shared<State>())) {}
  Subject& operator=(Subject&& other) noexcept {
    if (this != &other) state_ = std::exchange(other.state_, std::make_shared<State>());
    return *this;
  }

  void OnNext(const T& value) {
    if (state_->stopped) return;
    state_->observers->ForEach([&](const Observer<T>& observer) { observer.OnNext(value); });
  }

  void OnError(std::exception_ptr error) {
    if (state_->stopped) return;
    state_->stopped = true;
    state_->error = error;
    auto state = state_;
    for (const auto& entry : state->observers->TakeAll()) entry->handler.OnError(error);
  }

  void OnCompleted() {
    if (state_->stopped) return;
    state_->stopped = true;
    auto state = state_;
    for (const auto& entry : state->observers->TakeAll()) entry->handler.OnCompleted();
  }

  bool HasObservers() const { return state_->observers->HasAny(); }

  Disposable Subscribe(Observer<T> observer) const { return State::Subscribe(state_, std::move(observer)); }
  Disposable Subscribe(typename Observer<T>::OnNextFunction onNext,
                       typename Observer<T>::OnErrorFunction onError = {},
                       typename Observer<T>::OnCompletedFunction onCompleted = {}) const {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
  }

  // A handle that can subscribe but not emit; it keeps the subject's observers reachable.
  Observable<T> AsObservable() const {
    return Observable<T>::Create(
        [state = state_](Observer<T> observer) { return State::Subscribe(state, std::move(observer)); });
  }

 private:
  struct State {
    std::shared_ptr<Detail::SubscriberList<Observer<T>>> observers =
        std::make_shared<Detail::SubscriberList<Observer<T>>>();
    bool stopped = false;
    std::exception_ptr error;

    static Disposable Subscribe(const std::shared_ptr<State>& state, Observer<T> observer) {
      if (state->stopped) {
        if (state->error) {
          observer.OnError(state->error);
        } else {
          observer.OnCompleted();
        }
        return Disposable::Empty();
      }
      return state->observers->Add(std::move(observer));
    }
  };

  std::shared_ptr<State> state_;
};

}  // namespace Velmora::Platform
