#pragma once
// The reactive scheduler on game time: actions run on the main thread in the frame whose game
// time reaches them, earliest first (equal times in scheduling order). Game time stands still
// while the time scale is 0 or the app is paused, and so do these timers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "Platform/Reactive/IScheduler.h"

namespace Velmora::Platform {

class GameLoop;

class GameTimeScheduler final : public IScheduler {
 public:
  explicit GameTimeScheduler(const GameLoop& loop);

  double Now() const override;
  // An action scheduled while timers run (also with delay 0) runs at the next frame at the earliest.
  Disposable Schedule(double delaySeconds, std::function<void()> action) override;

  // Called by the loop once per frame.
  void RunDue();
  std::size_t PendingCount() const { return timers_->size(); }

 private:
  using Key = std::pair<double, std::uint64_t>;  // due time, scheduling order
  using Timers = std::map<Key, std::function<void()>>;

  const GameLoop& loop_;
  std::shared_ptr<Timers> timers_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace Velmora::Platform
