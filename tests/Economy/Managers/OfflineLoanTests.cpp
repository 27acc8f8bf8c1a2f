// The idle catch-up with real managers: where a loan runs out inside the absence it cuts the
// catch-up there, and the manager's own rule ends the loan.
#include <gtest/gtest.h>

#include "../../Simulation/IdleCash/IdleCashRig.h"
#include "Economy/Managers/Manager.h"

namespace Velmora::Mintwell {
namespace {

using Testing::FlatRateSimulation;
using Testing::kHour;
using Testing::kNow;
using Testing::Managed;
using Velmora::Platform::TimeSpan;

class OfflineLoanTest : public Testing::IdleCashRig {
 protected:
  // A manager with no skill whose loan of the given length began at the date.
  static std::shared_ptr<Manager> Loaned(TimeSpan loan, UtcTime acquired) {
    return std::make_shared<Manager>("manager_mine_1", 0, 0, std::vector<AbilityPtr>{},
                                     static_cast<float>(loan.TotalSeconds()), acquired);
  }
};

// The catch-up replays the absence, which ended now: a loan cuts the chunk where it runs out
// inside the absence, once, and a loan still running at the return cuts nothing and survives.
TEST_F(OfflineLoanTest, ALoanCutsTheCatchUpOnceWhereItRunsOutInsideTheAbsence) {
  struct Case {
    const char* name;
    TimeSpan endsAfterReturn;  // when the loan runs out, measured from now
    std::vector<int64_t> chunks;
    bool expired;
  } cases[] = {
      {"3 ms left at the return", TimeSpan::FromMilliseconds(3), {8 * kHour}, false},
      {"an hour left at the return", TimeSpan::FromHours(1), {8 * kHour}, false},
      {"runs out at the return", TimeSpan::Zero(), {8 * kHour}, false},
      {"runs out 30 minutes in",
       TimeSpan::FromMinutes(30) - TimeSpan::FromHours(8),
       {kHour / 2 + 1, 15 * kHour / 2 - 1},
       true},
      {"runs out 0.5 ms past 30 minutes",
       TimeSpan::FromMinutes(30) - TimeSpan::FromHours(8) + TimeSpan::FromTicks(5000),
       {kHour / 2 + 1, 15 * kHour / 2 - 1},
       true},
  };
  for (const Case& c : cases) {
    boosts_->chunks.clear();
    managers_->managers.clear();
    auto stage = std::make_shared<FlatRateSimulation>("stage1", 10);
    const TimeSpan loan = TimeSpan::FromHours(1);
    const auto manager = Managed(*stage, *managers_, Loaned(loan, kNow + c.endsAfterReturn - loan));
    calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash({stage}, 8 * kHour);
    EXPECT_EQ(boosts_->chunks, c.chunks) << c.name;
    EXPECT_EQ(manager->Expired, c.expired) << c.name;
  }
}

TEST_F(OfflineLoanTest, LoansThatEndedOrNeverStartedDoNotCut) {
  Managed(*sims_[0], *managers_, Loaned(TimeSpan::FromHours(1), kNow - TimeSpan::FromHours(2)));
  Managed(*sims_[1], *managers_, Loaned(TimeSpan::Zero(), kNow - TimeSpan::FromDays(30)));
  calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), kHour);
  EXPECT_EQ(boosts_->chunks.size(), 1u);
}

}  // namespace
}  // namespace Velmora::Mintwell
