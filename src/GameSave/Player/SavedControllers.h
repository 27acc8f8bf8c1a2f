#pragma once
// Every saved controller, one line each, in the order the store asks their converters. The line
// drives the saved type's registration, the converter's declaration and binding, the member of the
// player record and of the save manager's controllers, the key written and read, and the order a
// load restores it in. To add a controller: add its line, then write its converter's MoveInto in
// ControllerSaveConverters.cpp (the build fails until it is there).
//
//   X(Member, Controller, Converter, "saved type name", "key", restore order)
//
// The saved type name and the key are fixed texts of the file. A controller saved inside another
// record has the key "" and restore order 0. The inventories restore first: they rebuild the
// managers that the simulation's records name.
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#define VELMORA_SAVED_CONTROLLERS(X)                                                                        \
  X(Sim, SimulationController, SimulationSaveConverter, "Velmora.Mintwell.SimulationController, Mintwell",  \
    "SimState", 2)                                                                                          \
  X(Inventory, InventoryManager, InventorySaveConverter, "Velmora.Mintwell.InventoryManager, Mintwell",     \
    "Inventory", 1)                                                                                         \
  X(CountdownTimers, CountdownTimerManager, CountdownTimerSaveConverter,                                    \
    "Velmora.Mintwell.CountdownTimerManager, Mintwell", "CountdownTimers", 4)                               \
  X(NodeBarriers, NodeBarrierController, NodeBarrierSaveConverter,                                          \
    "Velmora.Mintwell.NodeBarrierController, Mintwell", "NodeBarriers", 3)                                  \
  X(BoostController, BoostController, BoostSaveConverter, "Velmora.Mintwell.BoostController, Mintwell",     \
    "Boost", 5)                                                                                             \
  X(ResearchController, ResearchController, ResearchSaveConverter,                                          \
    "Velmora.Mintwell.ResearchController, Mintwell", "Research", 6)                                         \
  X(DefaultShopPackageManager, DefaultShopPackageManager, ShopPackageSaveConverter,                         \
    "Velmora.Mintwell.DefaultShopPackageManager, Mintwell", "ShopPackage", 7)                               \
  X(AdBoostController, AdBoostController, AdBoostSaveConverter,                                             \
    "Velmora.Mintwell.AdBoostController, Mintwell", "AdBoost", 8)                                           \
  /* the outfits' state is saved with the inventories */                                                    \
  X(OutfitController, OutfitController, OutfitSaveConverter, "Velmora.Mintwell.OutfitController, Mintwell", \
    "", 0)                                                                                                  \
  X(StageContainerController, StageContainerController, StageSaveConverter,                                 \
    "Velmora.Mintwell.StageContainerController, Mintwell", "Stage", 9)                                      \
  X(NotificationReminders, NotificationReminders, NotificationSaveConverter,                                \
    "Velmora.Mintwell.NotificationReminders, Mintwell", "Notifications", 10)

namespace Velmora::Mintwell {
#define VELMORA_DECLARE_CONTROLLER(Member, Controller, ...) class Controller;
VELMORA_SAVED_CONTROLLERS(VELMORA_DECLARE_CONTROLLER)
#undef VELMORA_DECLARE_CONTROLLER
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {

// One live object per saved controller (never a copy); a null one is not saved.
struct SavedControllerSet {
#define VELMORA_CONTROLLER_MEMBER(Member, Controller, ...) std::shared_ptr<Mintwell::Controller> Member;
  VELMORA_SAVED_CONTROLLERS(VELMORA_CONTROLLER_MEMBER)
#undef VELMORA_CONTROLLER_MEMBER
};

struct SavedControllerRow {
  std::string_view member;
  std::string_view savedName;
  std::string_view key;  // empty: saved inside another record
  int restoreOrder;
};

inline constexpr std::array kSavedControllers = {
#define VELMORA_CONTROLLER_ROW(Member, Controller, Converter, SavedName, Key, Order) \
  SavedControllerRow{#Member, SavedName, Key, Order},
    VELMORA_SAVED_CONTROLLERS(VELMORA_CONTROLLER_ROW)
#undef VELMORA_CONTROLLER_ROW
};

// The rows' indexes in the order a load restores them; rows without a key are left out.
constexpr auto SavedControllersInRestoreOrder() {
  constexpr size_t keyed = [] {
    size_t n = 0;
    for (const auto& row : kSavedControllers) n += row.key.empty() ? 0 : 1;
    return n;
  }();
  std::array<size_t, keyed> order{};
  size_t n = 0;
  for (size_t i = 0; i < kSavedControllers.size(); ++i)
    if (!kSavedControllers[i].key.empty()) order[n++] = i;
  for (size_t i = 1; i < n; ++i)
    for (size_t k = i;
         k > 0 && kSavedControllers[order[k]].restoreOrder < kSavedControllers[order[k - 1]].restoreOrder;
         --k)
      std::swap(order[k], order[k - 1]);
  return order;
}

constexpr bool SavedControllersAreWellFormed() {
  for (size_t i = 0; i < kSavedControllers.size(); ++i) {
    const auto& row = kSavedControllers[i];
    if (row.savedName.empty() || row.key.empty() != (row.restoreOrder == 0)) return false;
    for (size_t k = 0; k < i; ++k) {
      const auto& other = kSavedControllers[k];
      if (other.member == row.member || other.savedName == row.savedName) return false;
      if (!row.key.empty() && (other.key == row.key || other.restoreOrder == row.restoreOrder)) return false;
    }
  }
  return true;
}
static_assert(SavedControllersAreWellFormed(),
              "each saved controller needs its own member, saved name, key and restore order");

}  // namespace Velmora::GameSave
