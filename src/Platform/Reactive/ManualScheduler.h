#pragma once
// A scheduler whose time moves only when told: tests advance it and the due actions run in
// time order (equal times in the order they were scheduled), each seeing Now() at its due time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "Platform/Reactive/IScheduler.h"

namespace Velmora::Platform {

class ManualScheduler final : public IScheduler {
 public:
  explicit ManualScheduler(double startSeconds = 0);

  double Now() const override;
  Disposable Schedule(double delaySeconds, std::function<void()> action) override;

  // Runs every action due up to the target time, including ones those actions schedule.
  void AdvanceBy(double seconds);
  void AdvanceTo(double seconds);

  int PendingCount() const;

 private:
  using Key = std::pair<double, std::uint64_t>;
  struct Queue {
    double now = 0;
    std::uint64_t nextOrder = 0;
    std::map<Key, std::function<void()>> actions;
  };

  std::shared_ptr<Queue> queue_;
};

}  // namespace Velmora::Platform
