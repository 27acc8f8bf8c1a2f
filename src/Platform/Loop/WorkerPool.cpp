/*
 * Run queues a job and either starts a thread or wakes one, and each thread loops in WorkerMain
 * taking jobs from the front. The queue, the thread list, the idle count and the stop flag are
 * shared under one mutex.
 */
#include "Platform/Loop/WorkerPool.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Platform {

WorkerPool::WorkerPool(std::size_t maxThreads) : maxThreads_(std::max<std::size_t>(1, maxThreads)) {}

WorkerPool::~WorkerPool() { Stop(); }

std::size_t WorkerPool::DefaultThreadCount() {
  // hardware_concurrency may report 0, which still gives one thread; 6 gives 3, and 16 is held to
  // 4.
  return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
}

void WorkerPool::Run(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stopping_) throw InvalidOperationException("The worker pool is stopping");
  jobs_.push_back(std::move(job));
  if (idle_ == 0 && threads_.size() < maxThreads_) {
    threads_.emplace_back([this] { WorkerMain(); });
  } else {
    wake_.notify_one();
  }
}

void WorkerPool::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Taken out under the lock but joined without it, since workers need the mutex to drain the
    // queue. A second Stop finds no threads left.
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (auto& thread : threads) thread.join();
}

void WorkerPool::WorkerMain() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (jobs_.empty()) {
      // Checked only once the queue is empty, so jobs queued before Stop still run.
      if (stopping_) return;
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      continue;
    }
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so other workers proceed and the job itself may call Run.
    lock.unlock();
    try {
      job();
    } catch (...) {
      Log::Exception(std::current_exception(), "Worker job");
    }
    lock.lock();
  }
}

}  // namespace Velmora::Platform
