/*
 * Passes a single permit between coroutines. A free lock is taken without suspending; otherwise
 * the coroutine queues a waiter, and Release or the lock's destructor resumes it, the latter with
 * an error. The state is shared, so a Releaser can outlive the lock.
 */
#include "Platform/Tasks/AsyncLock.h"

#include <coroutine>
#include <deque>
#include <exception>
#include <utility>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace Detail {

// Lives inside the suspended coroutine's frame; the queue only points to it, so it must be
// unqueued before the coroutine resumes.
struct LockWaiter {
  std::coroutine_handle<> awaiting;
  std::exception_ptr error;
};

struct AsyncLockState {
  bool locked = false;
  std::deque<LockWaiter*> waiters;
};

}  // namespace Detail

namespace {

struct LockAwaiter {
  std::shared_ptr<Detail::AsyncLockState> state;
  Detail::LockWaiter waiter;

  bool await_ready() {
    if (state->locked) return false;
    state->locked = true;
    return true;
  }
  void await_suspend(std::coroutine_handle<> awaiting) {
    waiter.awaiting = awaiting;
    state->waiters.push_back(&waiter);
  }
  void await_resume() const {
    if (waiter.error) std::rethrow_exception(waiter.error);
  }
};

}  // namespace

AsyncLock::Releaser& AsyncLock::Releaser::operator=(Releaser&& other) noexcept {
  if (this != &other) {
    // Gives back the permit already held before taking over the other one.
    Release();
    state_ = std::move(other.state_);
  }
  return *this;
}

void AsyncLock::Releaser::Release() {
  // Emptying the member first makes repeated calls harmless, and the local copy keeps the state
  // alive whatever the resumed coroutine destroys.
  auto state = std::exchange(state_, nullptr);
  if (!state) return;
  if (state->waiters.empty()) {
    state->locked = false;
    return;
  }
  // The permit passes to the first waiter, so no one can take it in between.
  Detail::LockWaiter* next = state->waiters.front();
  state->waiters.pop_front();
  // The waiter runs inside this call until it next suspends or ends; locked stays true throughout
  // the handover.
  next->awaiting.resume();
}

AsyncLock::AsyncLock() : state_(std::make_shared<Detail::AsyncLockState>()) {}

AsyncLock::~AsyncLock() {
  // The queue is emptied before anyone resumes, and each error is set first because await_resume
  // throws it.
  auto waiters = std::exchange(state_->waiters, {});
  for (Detail::LockWaiter* waiter : waiters) {
    waiter->error =
        std::make_exception_ptr(OperationCanceledException("The lock was destroyed while waiting"));
    waiter->awaiting.resume();
  }
}

// Static with its own share of the state, so the coroutine does not depend on the lock object.
Task<AsyncLock::Releaser> AsyncLock::Acquire(std::shared_ptr<Detail::AsyncLockState> state) {
  LockAwaiter awaiter{state, {}};
  co_await awaiter;
  co_return Releaser(std::move(state));
}

Task<AsyncLock::Releaser> AsyncLock::LockAsync() { return Acquire(state_); }

std::optional<AsyncLock::Releaser> AsyncLock::TryLock() {
  if (state_->locked) return std::nullopt;
  state_->locked = true;
  return Releaser(state_);
}

bool AsyncLock::IsLocked() const { return state_->locked; }

int AsyncLock::WaitingCount() const { return static_cast<int>(state_->waiters.size()); }

}  // namespace Velmora::Platform
