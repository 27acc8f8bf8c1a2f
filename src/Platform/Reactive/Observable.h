/*
 * Builds streams from a shared subscribe function: nothing runs until Subscribe calls it with an
 * Observer. Each operator returns a new Observable whose function subscribes to a copy of the
 * source handle with callbacks that pass results to the downstream observer. Subscribing thus runs
 * from the last operator up to the source, values flow back down, and the returned Disposable ends
 * the chain. First, Buffer and Merge also keep a State per subscription, shared by the callbacks
 * and the handle; its flag is set before the end is announced, so later signals are ignored.
 */
#pragma once
// A handle to a subscribable source of values. Copies share the source. Subscribing runs the
// source's subscribe function; values arrive synchronously on the thread that produces them.
//
//   subject.AsObservable().Where(isIdleKey).Select(toAmount).Subscribe(onAmount);
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Reactive/Observer.h"

namespace Velmora::Platform {

template <class T>
class Observable {
 public:
  using ValueType = T;
  using SubscribeFunction = std::function<Disposable(Observer<T>)>;

  // A source that never emits.
  Observable() = default;
  static Observable Create(SubscribeFunction subscribe) { return Observable(std::move(subscribe)); }

  // A default-made Observable has no function, so its subscriber hears nothing, not even
  // completion.
  Disposable Subscribe(Observer<T> observer) const {
    if (!subscribe_) return Disposable::Empty();
    return (*subscribe_)(std::move(observer));
  }
  // Without onError a failure is rethrown by Observer::OnError into the code that emitted it.
  Disposable Subscribe(typename Observer<T>::OnNextFunction onNext,
                       typename Observer<T>::OnErrorFunction onError = {},
                       typename Observer<T>::OnCompletedFunction onCompleted = {}) const {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
  }

  // Passes on the values for which predicate(value) is true.
  template <class Predicate>
  Observable<T> Where(Predicate predicate) const;

  // Passes on selector(value) for each value.
  template <class Selector>
  Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>> Select(Selector selector) const;

  // The first value, then completion; a source that completes empty is an error.
  Observable<T> First() const;

  // Collects the values of each window of windowSeconds and emits them at the window's end,
  // empty windows included; on completion the open window is emitted, then completion.
  // The scheduler must outlive the subscription.
  Observable<std::vector<T>> Buffer(double windowSeconds, IScheduler& scheduler) const;

 private:
  explicit Observable(SubscribeFunction subscribe)
      : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

  // Null means a source that never emits. Copies point at the same const function, so copying an
  // Observable does not copy what the function captured.
  std::shared_ptr<const SubscribeFunction> subscribe_;
};

namespace Detail {

// Passes the error down unchanged; if the last observer has no handler, the rethrow travels back
// up through this callback.
template <class T>
auto ForwardError(std::shared_ptr<Observer<T>> observer) {
  return [observer](std::exception_ptr error) { observer->OnError(error); };
}

template <class T>
auto ForwardCompleted(std::shared_ptr<Observer<T>> observer) {
  return [observer] { observer->OnCompleted(); };
}

}  // namespace Detail

template <class T>
template <class Predicate>
Observable<T> Observable<T>::Where(Predicate predicate) const {
  // The source handle is copied because the Observable that Where is called on is often a
  // temporary in a chain. The predicate is copied again for each subscription, so one with its own
  // state, such as a counter, starts afresh for each subscriber.
  return Create([source = *this, predicate](Observer<T> downstream) {
    auto observer = std::make_shared<Observer<T>>(std::move(downstream));
    return source.Subscribe(
        [observer, predicate](const T& value) mutable {
          if (predicate(value)) observer->OnNext(value);
        },
        Detail::ForwardError(observer), Detail::ForwardCompleted(observer));
  });
}

// The result type is decayed, so a selector that returns a const int reference yields an
// Observable of int.
template <class T>
template <class Selector>
Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>> Observable<T>::Select(
    Selector selector) const {
  using U = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
  return Observable<U>::Create([source = *this, selector](Observer<U> downstream) {
    auto observer = std::make_shared<Observer<U>>(std::move(downstream));
    return source.Subscribe(
        [observer, selector](const T& value) mutable { observer->OnNext(selector(value)); },
        Detail::ForwardError(observer), Detail::ForwardCompleted(observer));
  });
}

// If a source emits 7 and 8 while being subscribed, 7 sets done and is passed on, followed by
// completion; 8 is dropped, and the handle is disposed once Subscribe has returned it.
template <class T>
Observable<T> Observable<T>::First() const {
  return Create([source = *this](Observer<T> downstream) {
    struct State {
      Observer<T> observer;
      bool done = false;
      Disposable upstream{};
    };
    auto state = std::make_shared<State>(State{std::move(downstream)});
    Disposable upstream = source.Subscribe(
        [state](const T& value) {
          if (state->done) return;
          auto keep = state;  // ending the upstream may destroy this callback
          // Set before Dispose and OnNext, so a value or completion that arrives while those run
          // is ignored.
          keep->done = true;
          keep->upstream.Dispose();
          keep->observer.OnNext(value);
          keep->observer.OnCompleted();
        },
        [state](std::exception_ptr error) {
          if (state->done) return;
          auto keep = state;
          keep->done = true;
          keep->observer.OnError(error);
        },
        [state] {
          if (state->done) return;
          auto keep = state;
          keep->done = true;
          keep->observer.OnError(
              std::make_exception_ptr(InvalidOperationException("Sequence contains no elements")));
        });
    // A source may emit while being subscribed, before its handle exists.
    if (state->done) {
      upstream.Dispose();
    } else {
      state->upstream = std::move(upstream);
    }
    // Setting done as well as disposing silences a source that still calls back afterwards.
    return Disposable([state] {
      state->done = true;
      state->upstream.Dispose();
    });
  });
}

template <class T>
Observable<std::vector<T>> Observable<T>::Buffer(double windowSeconds, IScheduler& scheduler) const {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(windowSeconds > 0)) throw ArgumentOutOfRangeException("Buffer window must be positive seconds");
  struct State {
    Observer<std::vector<T>> observer;
    IScheduler* scheduler;
    double window;
    double start = 0;
    long long closed = 0;
    bool stopped = false;
    std::vector<T> items{};
    Disposable timer{};
    Disposable upstream{};

    // Window ends sit at start + k * window, so a late tick does not shift the next ones.
    static void Arm(const std::shared_ptr<State>& s) {
      // With start 10 and window 5 the first end is 15. If that tick runs at 15.3, closed becomes
      // 1 and the next delay is 20 - 15.3 = 4.7. A tick late by more than a window would give a
      // negative delay; it is raised to 0, so the missed windows close one after another.
      const double due = s->start + static_cast<double>(s->closed + 1) * s->window;
      s->timer = s->scheduler->Schedule(std::max(0.0, due - s->scheduler->Now()), [s] { Close(s); });
    }
    // Takes its own reference, since Arm replaces the timer whose action is running. The items are
    // swapped out and the next tick armed before OnNext, so values the observer causes go into the
    // new window, and an observer that disposes cancels the new timer.
    static void Close(std::shared_ptr<State> s) {
      if (s->stopped) return;
      ++s->closed;
      auto items = std::exchange(s->items, {});
      Arm(s);
      s->observer.OnNext(items);
    }
  };
  return Observable<std::vector<T>>::Create(
      [source = *this, window = windowSeconds, scheduler = &scheduler](Observer<std::vector<T>> downstream) {
        auto state = std::make_shared<State>(State{std::move(downstream), scheduler, window});
        state->start = scheduler->Now();
        // Armed before subscribing, so values emitted during Subscribe already fall into the first
        // window.
        State::Arm(state);
        Disposable upstream = source.Subscribe(
            [state](const T& value) {
              if (!state->stopped) state->items.push_back(value);
            },
            [state](std::exception_ptr error) {
              if (state->stopped) return;
              auto keep = state;
              keep->stopped = true;
              keep->timer.Dispose();
              keep->observer.OnError(error);
            },
            [state] {
              if (state->stopped) return;
              auto keep = state;
              keep->stopped = true;
              keep->timer.Dispose();
              // Completion emits the open window even when it is empty, whereas an error drops it.
              auto items = std::exchange(keep->items, {});
              keep->observer.OnNext(items);
              keep->observer.OnCompleted();
            });
        // The source may have ended during Subscribe, when state->upstream was still empty, so its
        // handle is disposed here instead of being stored.
        if (state->stopped) {
          upstream.Dispose();
        } else {
          state->upstream = std::move(upstream);
        }
        return Disposable([state] {
          state->stopped = true;
          state->timer.Dispose();
          state->upstream.Dispose();
        });
      });
}

// Values of every source as they come; completes when all have completed, fails on the first error.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Observable<T>::Create([sources = std::move(sources)](Observer<T> downstream) {
    struct State {
      Observer<T> observer;
      // Sources that have not completed yet. It starts at the full number before the first
      // Subscribe: of three sources, a first one that completes at once leaves 2 and cannot end
      // the merged stream early.
      std::size_t running;
      bool stopped = false;
      CompositeDisposable upstreams{};
    };
    auto state = std::make_shared<State>(State{std::move(downstream), sources.size()});
    // With no sources no completion callback would ever run, so completion is sent here.
    if (sources.empty()) {
      state->observer.OnCompleted();
      return Disposable::Empty();
    }
    for (const auto& source : sources) {
      // An error raised while an earlier source was being subscribed ends the merge, so the
      // remaining sources are not started.
      if (state->stopped) break;
      state->upstreams.Add(source.Subscribe(
          [state](const T& value) {
            if (!state->stopped) state->observer.OnNext(value);
          },
          [state](std::exception_ptr error) {
            if (state->stopped) return;
            auto keep = state;
            keep->stopped = true;
            keep->upstreams.Dispose();
            keep->observer.OnError(error);
          },
          [state] {
            if (state->stopped || --state->running > 0) return;
            auto keep = state;
            keep->stopped = true;
            keep->observer.OnCompleted();
          }));
    }
    return Disposable([state] {
      state->stopped = true;
      state->upstreams.Dispose();
    });
  });
}

// The constraint requires each further argument to have the same Observable type as the first;
// streams of other types need a Select beforehand.
template <class T, class... More>
requires(std::is_same_v<Observable<T>, More>&&...) Observable<T> Merge(Observable<T> first, More... more) {
  return Merge(std::vector<Observable<T>>{std::move(first), std::move(more)...});
}

}  // namespace Velmora::Platform
