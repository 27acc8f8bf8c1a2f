/*
 * Names the placements as compile-time strings and gathers them in one array, which PreloadAds
 * walks to request each of them.
 */
#pragma once
// The game's rewarded-video placements, and the preload of all of them.
#include <array>

namespace Velmora::Mintwell {

// A forward declaration is enough for a reference parameter and keeps the controller's header out
// of this one.
class ZephraMediationController;

// A new placement must also go into All, with the array size raised, or PreloadAds leaves it out.
struct PlacementIds {
  static constexpr const char* WatchAdBoost = "WatchAdBoost";
  static constexpr const char* IdleIncomeX2 = "IdleIncomeX2";
  static constexpr const char* FreeChest = "FreeChest";
  static constexpr const char* AdBoostMap = "AdBoostMap";
  static constexpr const char* AdBoostMapAll = "AdBoostMapAll";
  static constexpr const char* CollectMapIncome = "CollectMapIncome";
  static constexpr const char* CollectMapIncomeAll = "CollectMapIncomeAll";
  static constexpr const char* ManagerSaleBoost = "ManagerSaleBoost";
  static constexpr const char* SpeedUpBarrier = "SpeedUpBarrier";

  // In the order they are preloaded.
  static constexpr std::array<const char*, 9> All{WatchAdBoost,        IdleIncomeX2,     FreeChest,
                                                  AdBoostMap,          AdBoostMapAll,    CollectMapIncome,
                                                  CollectMapIncomeAll, ManagerSaleBoost, SpeedUpBarrier};

  static void PreloadAds(ZephraMediationController& mediation);
};

}  // namespace Velmora::Mintwell
