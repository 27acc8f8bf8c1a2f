#pragma once
// The three callbacks of a subscription. An error with no handler is rethrown to the
// caller of OnError, so a failure is never swallowed silently.
#include <exception>
#include <functional>

namespace Velmora::Platform {

template <class T>
struct Observer {
  using OnNextFunction = std::function<void(const T&)>;
  using OnErrorFunction = std::function<void(std::exception_ptr)>;
  using OnCompletedFunction = std::function<void()>;

  OnNextFunction onNext;
  OnErrorFunction onError;
  OnCompletedFunction onCompleted;

  void OnNext(const T& value) const {
    if (onNext) onNext(value);
  }
  void OnError(std::exception_ptr error) const {
    if (onError) {
      onError(error);
    } else {
      std::rethrow_exception(error);
    }
  }
  void OnCompleted() const {
    if (onCompleted) onCompleted();
  }
};

}  // namespace Velmora::Platform
