/*
 * Turns an outfit's card total into a level by paying each level's cost in table order: with costs
 * 2 and 5, 4 cards give level 1 with 2 of 5.
 */
#include "Economy/Data/CollectionAssets.h"

namespace Velmora::Mintwell {

Outfit::LevelByCards Outfit::GetLevelByCards(int32_t cards) const {
  if (!levelTable || levelTable->Count() == 0) return {cards, 0, 0};
  const int32_t count = levelTable->Count();
  for (int32_t level = 0; level < count; ++level) {
    const auto need = static_cast<int32_t>(levelTable->Item(level).ToInt64());
    if (cards < need) return {level, cards, need};
    cards -= need;
  }
  return {count, cards, cards};
}

}  // namespace Velmora::Mintwell
