/*
 * Links a source to its tokens through one shared state holding a flag and the registered
 * callbacks. The mutex makes registering and cancelling exclusive, so a callback is either stored
 * for Cancel to run or runs at once in Register. Callbacks run with the mutex released.
 */
#include "Platform/Tasks/CancellationToken.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Platform {

namespace Detail {

struct CancellationState {
  std::atomic<bool> canceled{false};
  std::mutex mutex;
  std::map<std::uint64_t, std::function<void()>> callbacks;  // key order is registration order
  std::uint64_t nextKey = 0;
};

}  // namespace Detail

// A default token has no state and is never cancelled.
bool CancellationToken::IsCancellationRequested() const { return state_ && state_->canceled.load(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException("The operation was canceled.");
}

Disposable CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || !callback) return {};
  {
    std::lock_guard lock(state_->mutex);
    // Checked under the lock; otherwise Cancel could empty the map in between and this callback
    // would never run.
    if (!state_->canceled.load()) {
      const std::uint64_t key = state_->nextKey++;
      state_->callbacks.emplace(key, std::move(callback));
      // A weak reference, so a kept registration does not keep the state alive.
      std::weak_ptr<Detail::CancellationState> weak = state_;
      return Disposable([weak, key] {
        if (auto state = weak.lock()) {
          std::lock_guard lock(state->mutex);
          state->callbacks.erase(key);
        }
      });
    }
  }
  callback();
  return {};
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<Detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return state_ && state_->canceled.load(); }

void CancellationTokenSource::Cancel() {
  if (!state_) return;
  std::map<std::uint64_t, std::function<void()>> callbacks;
  {
    std::lock_guard lock(state_->mutex);
    // Only the first call gets false from the exchange, so callbacks run once. After the swap,
    // disposing a registration finds no key and no longer stops its callback.
    if (state_->canceled.exchange(true)) return;
    callbacks.swap(state_->callbacks);
  }
  // Outside the lock: a callback may register or dispose on the same token.
  for (auto& [key, callback] : callbacks) {
    try {
      callback();
    } catch (...) {
      Log::Exception(std::current_exception(), "Cancellation callback");
    }
  }
}

}  // namespace Velmora::Platform
