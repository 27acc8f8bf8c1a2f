/*
 * Plain value holders for tuning numbers, read straight from public fields. The multipliers start
 * at 1, which leaves an amount unchanged, and the other numbers at 0.
 */
#pragma once
// The three settings assets of the design data.
#include <cstdint>
#include <string>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Numbers/BigIntegerByteArray.h"

namespace Velmora::Mintwell {

class GeneralSettings : public Velmora::Platform::DataAsset {
 public:
  float DEFAULT_IDLE_CASH_MULTIPLIER = 1;
  float DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER = 1;
  int64_t IDLE_CASH_MIN_OFFLINE_TIME = 0;
  int64_t IDLE_CASH_MAX_OFFLINE_TIME = 0;
  int32_t DAILY_REWARD_REFRESH_HOUR = 0;
  int64_t BARRIER_AD_BOOST_DURATION = 0;
  int32_t PRESTIGE_REWARD = 0;
};

class ResearchSettings : public Velmora::Platform::DataAsset {
 public:
  // Each reset cost is a pair: a currency type and, in the field after it, the amount as a big
  // integer. Change both together.
  std::string resetResearchCostSingleBranchCurrecyType;
  BigIntegerByteArray resetResearchCostSingleBranchCurrencyValue;
  std::string resetResearchCostAllCurrecyType;
  BigIntegerByteArray resetResearchCostAllCurrencyValue;
  int32_t researchPurchaseCostSuperCashPerPoint = 0;
};

class ShopViewSettings : public Velmora::Platform::DataAsset {
 public:
  std::string shopViewGroups;  // group ids separated by ","
};

}  // namespace Velmora::Mintwell
