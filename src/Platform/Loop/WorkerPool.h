#pragma once
// A few background threads for work that must leave the main thread (save writes, file reads).
// Threads start on demand; destruction lets every queued job finish and joins the threads.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Velmora::Platform {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t maxThreads = DefaultThreadCount());
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the job; a job that throws is logged. Refused (InvalidOperationException) once stopping.
  void Run(std::function<void()> job);
  // Finishes the queued jobs and joins the threads; later Run calls are refused.
  void Stop();

  static std::size_t DefaultThreadCount();

 private:
  void WorkerMain();

  std::size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace Velmora::Platform
