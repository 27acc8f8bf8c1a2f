#pragma once
// A one-permit asynchronous lock for flows that must run one at a time (save writes, remote
// configuration calls, scene loads). Waiters get the permit in the order they asked; a
// release hands it straight to the next waiter and resumes it at once. Main thread only.
#include <memory>
#include <optional>

#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

namespace Detail {
struct AsyncLockState;
}

class AsyncLock {
 public:
  // Holds the permit until released or destroyed.
  class Releaser {
   public:
    Releaser() = default;
    Releaser(Releaser&& other) noexcept : state_(std::move(other.state_)) {}
    Releaser& operator=(Releaser&& other) noexcept;
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser() { Release(); }

    // Gives the permit back; later calls do nothing.
    void Release();
    bool HoldsLock() const { return state_ != nullptr; }

   private:
    friend class AsyncLock;
    explicit Releaser(std::shared_ptr<Detail::AsyncLockState> state) : state_(std::move(state)) {}
    std::shared_ptr<Detail::AsyncLockState> state_;
  };

  AsyncLock();
  // Waiters still queued end with OperationCanceledException.
  ~AsyncLock();
  AsyncLock(const AsyncLock&) = delete;
  AsyncLock& operator=(const AsyncLock&) = delete;

  // Ends holding the permit: at once when the lock is free, otherwise after the earlier waiters.
  Task<Releaser> LockAsync();
  // The permit when the lock is free and nobody waits; nothing otherwise.
  std::optional<Releaser> TryLock();
  bool IsLocked() const;
  int WaitingCount() const;

 private:
  static Task<Releaser> Acquire(std::shared_ptr<Detail::AsyncLockState> state);

  std::shared_ptr<Detail::AsyncLockState> state_;
};

}  // namespace Velmora::Platform
