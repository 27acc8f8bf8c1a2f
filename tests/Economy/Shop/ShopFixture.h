/*
 * Builders turn short literals into items, costs and packages, and the fixture wires them into a
 * shop manager with its real cost, item and availability handlers. The constructor brings up the
 * inventory, clock and backend with empty design lists, which is enough for tests that call a
 * handler directly. Tests that go through the manager call Start first, seed the wallet, buy, and
 * then read the outcome back through the records, the inventories and the captured log. The
 * handlers and the manager share one inventory, clock and data manager, so a change made through
 * one is seen by the others.
 */
#pragma once
// A shop over hand-made design data: a wallet, boost, chest and instant-cash inventories, a
// scripted video service that is signed in, a recording gacha, the game clock on a manual UTC
// clock and a manual scheduler for the expiry and rotation timers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../Simulation/Clock/GameClockRig.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/GachaManager.h"
#include "Economy/Shop/ShopPackageAvailibilityHandler.h"
#include "Economy/Shop/ShopPackageCostHandler.h"
#include "Economy/Shop/ShopPackageItemHandler.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Mintwell::Testing {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;

// Initialises the asset before handing it over, so callers can pass the list straight to the data
// manager.
template <class T>
std::shared_ptr<DataAsset<T>> ListOf(const std::vector<std::shared_ptr<T>>& items) {
  auto list = std::make_shared<DataAsset<T>>(items);
  list->Initialize();
  return list;
}

// The id doubles as the asset name. The amount is taken as 64 bits so that tests can ask for more
// than a 32-bit inventory can count.
inline std::shared_ptr<DefaultShopPackageItemAsset> MakeItem(const std::string& id, const std::string& type,
                                                             const std::string& refId, int64_t value) {
  auto item = std::make_shared<DefaultShopPackageItemAsset>();
  item->SetName(id);
  item->id = id;
  item->type = type;
  item->refId = refId;
  item->value = BigIntegerByteArray(BigInteger(value));
  return item;
}

// A daily or lifetime limit of 0 means no limit. Without levels the table pointer stays unset and
// the fixed value is the price; with levels the table sets the price, but the value still forms
// part of the option's counter key.
inline DefaultShopPackageCost MakeCost(const std::string& type, const std::string& name, int64_t value,
                                       int32_t priority = 0, int32_t daily = 0, int32_t lifetime = 0,
                                       std::vector<int64_t> levels = {}) {
  DefaultShopPackageCost cost;
  cost.type = type;
  cost.name = name;
  cost.value = BigIntegerByteArray(BigInteger(value));
  cost.priority = priority;
  cost.dailyLimit = daily;
  cost.lifetimeLimit = lifetime;
  if (!levels.empty()) {
    std::vector<BigInteger> entries(levels.begin(), levels.end());
    cost.levelTable = std::make_shared<LevelTable>(LevelTable::FromValues(entries));
  }
  return cost;
}

// Priority is fixed at 0, so the second argument is the daily limit: Super(10, 2) is counted under
// "super_0_2_0_10".
inline DefaultShopPackageCost Super(int64_t price, int32_t daily = 0, int32_t lifetime = 0) {
  return MakeCost("Currency", "super", price, 0, daily, lifetime);
}

// Tests fill this by position, as in {"short", {Super(1)}, {}, "", 600}, so the order of the
// fields is part of its use. A duration of 0 means the package has no time window.
struct PackageDef {
  std::string id;
  std::vector<DefaultShopPackageCost> costs;
  std::vector<std::pair<int32_t, std::shared_ptr<DefaultShopPackageItemAsset>>> items;
  std::string layout = "";
  float duration = 0;
  std::string condition = "";
  float probability = 1;
};

inline std::shared_ptr<DefaultShopPackageAsset> MakePackage(const PackageDef& def) {
  auto p = std::make_shared<DefaultShopPackageAsset>();
  p->SetName(def.id);
  p->id = def.id;
  p->costs = def.costs;
  // Each line carries the item itself beside its id, so packages work although the fixture's item
  // list stays empty. The item must not be null, as its id is read here.
  for (const auto& [quantity, item] : def.items) p->items.push_back({quantity, item->id, item});
  p->layoutGroupId = def.layout;
  p->duration = def.duration;
  p->condition = def.condition;
  p->probability = def.probability;
  return p;
}

// Pulls the scripted list of items for a bundle id, or nothing.
class ScriptedGacha final : public IGachaManager {
 public:
  // The id is noted before the lookup, so a pull of an unknown bundle is recorded too. A draw is
  // not used up: the same items come back on the next pull.
  std::vector<std::shared_ptr<ShopPackageItemAsset>> PullGacha(const std::string& id) override {
    pulls.push_back(id);
    const auto it = draws.find(id);
    return it == draws.end() ? std::vector<std::shared_ptr<ShopPackageItemAsset>>{} : it->second;
  }
  std::map<std::string, std::vector<std::shared_ptr<ShopPackageItemAsset>>> draws;
  std::vector<std::string> pulls;
};

class NoAnalytics final : public IAnalyticsEventLog {
 public:
  void LogEvent(const std::string&, const Velmora::Platform::AnalyticsParameters&) override {}
  Velmora::Platform::AnalyticsParameters GetAccumulatedSessionTime(
      Velmora::Platform::AnalyticsParameters parameters) override {
    return parameters;
  }
};

class NoMute final : public IAudioMute {
 public:
  void SetMute(bool) override {}
};

// Members are built in the order they are declared and later ones take earlier ones as arguments,
// so the inventory and videos must stay above the cost handler, and the shop must stay last.
class ShopFixture : public ::testing::Test {
 public:
  ShopFixture() {
    inventory->Initialize();
    rig.clock->Initialize();
    client->Start();
    client->auth->Succeed();
    data->SetShopPackageItemData(ListOf<DefaultShopPackageItemAsset>({}));
    data->SetShopPackageData(ListOf<DefaultShopPackageAsset>({}));
  }

  // Design data of these packages, then the manager's initialise step.
  void Start(const std::vector<PackageDef>& defs) {
    std::vector<std::shared_ptr<DefaultShopPackageAsset>> packages;
    for (const auto& def : defs) packages.push_back(MakePackage(def));
    // The packages go in before Initialize, because the records that tests look up afterwards are
    // made from them.
    data->SetShopPackageData(ListOf(packages));
    shop->Initialize();
  }
  ShopPackageDataPtr Record(const std::string& id) { return shop->GetPackageData(id); }
  // A key the wallet lacks reads as 0, so this cannot tell a missing entry from an empty one. That
  // difference matters when paying a price of 0.
  BigInteger Wallet(const std::string& key) {
    BigInteger amount(0);
    inventory->Wallet()->TryGetValue(key, amount);
    return amount;
  }
  // A purchase that does not wait for a video.
  std::optional<ShopPackagePurchaseResultItems> Buy(const std::string& id, int costIdx = 0) {
    auto task = shop->PurchasePackage(id, costIdx);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  // Moves to 01:00 on the following date, for example from noon on 10 May to 01:00 on 11 May, then
  // steps the loop so the clock can notice the change.
  void NewDay() {
    rig.Steps(2);  // the clock's first frame only notes the date
    rig.utc->Set(rig.utc->UtcNow().Date().AddDays(1).AddHours(1));
    rig.Steps(2);
  }

  Velmora::Platform::LogCapture log;
  GameClockRig rig{DateTime(2024, 5, 10, 12, 0, 0)};
  // Separate from the rig's clock: a test that lets time pass for the expiry timers has to advance
  // both.
  Velmora::Platform::ManualScheduler scheduler;
  std::shared_ptr<DataManager> data =
      std::make_shared<DataManager>(std::make_shared<Velmora::Platform::AssetStore>(VELMORA_TEST_DIR));
  std::shared_ptr<InventoryManager> inventory = std::make_shared<InventoryManager>();
  std::shared_ptr<Velmora::Platform::ScriptedBackendClient> client =
      std::make_shared<Velmora::Platform::ScriptedBackendClient>();
  std::shared_ptr<RewardedVideoController> videos = std::make_shared<RewardedVideoController>(
      std::make_shared<Velmora::Platform::CountingDimLayer>(),
      std::make_shared<ZephraMediationController>(client), std::make_shared<NoAnalytics>(),
      std::make_shared<NoMute>(), scheduler);
  std::shared_ptr<ScriptedGacha> gacha = std::make_shared<ScriptedGacha>();
  std::shared_ptr<DefaultShopPackageCostHandler> costs =
      std::make_shared<DefaultShopPackageCostHandler>(inventory, videos);
  // The null arguments are collaborators the present tests do without. A test for an item type
  // that needs one of them must supply it here first.
  std::shared_ptr<DefaulShopPackageItemHandler> items =
      std::make_shared<DefaulShopPackageItemHandler>(gacha, inventory, nullptr, nullptr, data, nullptr);
  std::shared_ptr<DefaulShopPackageAvailibilityHandler> availability =
      std::make_shared<DefaulShopPackageAvailibilityHandler>(rig.clock);
  std::shared_ptr<DefaultShopPackageManager> shop =
      std::make_shared<DefaultShopPackageManager>(rig.clock, data, costs, items, availability, scheduler);
};

}  // namespace Velmora::Mintwell::Testing
