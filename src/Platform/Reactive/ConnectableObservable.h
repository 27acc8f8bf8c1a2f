#pragma once
// A source shared through one upstream subscription that starts on Connect(). Until then, and
// after the connection is disposed, the source's values reach no subscriber and are lost.
#include <cstdint>
#include <memory>
#include <utility>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"

namespace Velmora::Platform {

template <class T>
class ConnectableObservable {
 public:
  explicit ConnectableObservable(Observable<T> source) : state_(std::make_shared<State>(std::move(source))) {}

  Disposable Subscribe(Observer<T> observer) const { return state_->subject.Subscribe(std::move(observer)); }
  Disposable Subscribe(typename Observer<T>::OnNextFunction onNext,
                       typename Observer<T>::OnErrorFunction onError = {},
                       typename Observer<T>::OnCompletedFunction onCompleted = {}) const {
    return state_->subject.Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
  }
  Observable<T> AsObservable() const { return state_->subject.AsObservable(); }

  // Starts forwarding; while connected, a further Connect shares the running connection.
  // Disposing any handle of a connection ends it.
  Disposable Connect() {
    auto state = state_;
    if (!state->connected) {
      state->connected = true;
      ++state->generation;
      std::weak_ptr<State> weak = state;
      Disposable upstream = state->source.Subscribe(
          [weak](const T& value) {
            if (auto s = weak.lock()) s->subject.OnNext(value);
          },
          [weak](std::exception_ptr error) {
            if (auto s = weak.lock()) s->subject.OnError(error);
          },
          [weak] {
            if (auto s = weak.lock()) s->subject.OnCompleted();
          });
      state->upstream = std::move(upstream);
    }
    std::weak_ptr<State> weak = state;
    return Disposable([weak, generation = state->generation] {
      auto s = weak.lock();
      if (!s || !s->connected || s->generation != generation) return;
      s->connected = false;
      s->upstream.Dispose();
    });
  }

 private:
  struct State {
    explicit State(Observable<T> from) : source(std::move(from)) {}
    Observable<T> source;
    Subject<T> subject;
    Disposable upstream;
    bool connected = false;
    std::uint64_t generation = 0;
  };

  std::shared_ptr<State> state_;
};

}  // namespace Velmora::Platform
