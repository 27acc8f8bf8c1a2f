#pragma once
// Hands work to the main thread. Post from any thread; the game loop drains the queue once per
// frame, at the start of the frame, in posting order.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Velmora::Platform {

class MainThreadDispatcher {
 public:
  // The constructing thread is the main thread.
  MainThreadDispatcher();

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Queues the action for the next drain.
  void Post(std::function<void()> action);
  // Runs the action at once on the main thread; queues it from any other thread.
  void RunOnMainThread(std::function<void()> action);
  // A resumption that must not be lost: unlike a plain action it also runs when the loop shuts
  // down, so the task it resumes can end.
  void PostContinuation(std::function<void()> resume);

  // Main thread: runs what was queued before the call; what those actions post waits for the
  // next drain. An action that throws is logged and the rest still run.
  void Drain();
  // Shutdown: runs the queued continuations (and theirs) and drops the plain actions.
  void RunContinuationsForShutdown();
  std::size_t PendingCount() const;
  // Blocks until something is queued (returns at once when something is); false after the timeout.
  bool WaitUntilPending(std::chrono::milliseconds timeout) const;

 private:
  struct Item {
    std::function<void()> action;
    bool continuation;
  };
  void Enqueue(Item item);

  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable posted_;
  std::vector<Item> queue_;
};

}  // namespace Velmora::Platform
