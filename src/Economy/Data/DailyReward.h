#pragma once
// One day of the daily reward calendar.
#include <cstdint>
#include <string>

#include "Platform/Assets/DataAsset.h"

namespace Velmora::Mintwell {

class DailyReward : public Velmora::Platform::DataAsset {
 public:
  int32_t Day() const { return day; }
  const std::string& Reward() const { return reward; }
  int32_t Rarity() const { return rarity; }
  int32_t Amount() const { return amount; }

  int32_t day = 0;
  std::string reward;  // id of an item of the shop item data
  int32_t rarity = 0;
  int32_t amount = 0;
};

}  // namespace Velmora::Mintwell
