#pragma once
// Cooperative cancellation: a CancellationTokenSource cancels, its tokens observe. A wait that
// takes a token ends with OperationCanceledException once the token is cancelled.
#include <functional>
#include <memory>

#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform {

namespace Detail {
struct CancellationState;
}

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return state_ != nullptr; }
  // Throws OperationCanceledException when cancellation was requested.
  void ThrowIfCancellationRequested() const;
  // Runs the callback once on cancellation: at once when already cancelled, otherwise on the
  // thread that calls Cancel. Disposing the result before then unregisters it.
  Disposable Register(std::function<void()> callback) const;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : state_(std::move(state)) {}

  std::shared_ptr<Detail::CancellationState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();
  CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const;
  // Marks the tokens cancelled and runs their callbacks in registration order, once; a callback
  // that throws is logged and the others still run.
  void Cancel();

 private:
  std::shared_ptr<Detail::CancellationState> state_;
};

}  // namespace Velmora::Platform
