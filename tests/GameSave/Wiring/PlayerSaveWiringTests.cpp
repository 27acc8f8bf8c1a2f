// The player's save through the whole model as the process-wide container holds it: each run is a
// fresh container on its own loop, loads the save, plays, and writes once at quit; the next run
// must find every member of the model as the last one left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Formats/ModelProcess.h"
#include "../Store/SaveTestFolder.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Notifications/NotificationManager.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Time/UtcClock.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::GameSave::Testing {
namespace {

namespace M = Velmora::Mintwell;
using Velmora::Platform::BigInteger;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

// Writes a controller's record as the given bytes under the record's own type name, so the file
// decodes and only that record fails.
template <class Controller>
class BrokenRecordConverter final : public GameSaveConverter {
 public:
  explicit BrokenRecordConverter(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool CanSerialize(const SaveType& type) override {
    return type.IsAssignableTo(TypeOf<std::shared_ptr<Controller>>());
  }
  SerializedValue Serialize(const SaveValue& value) override { return {value.Type()->Name(), bytes_}; }
  SaveValue Deserialize(const std::string&, const std::vector<uint8_t>&) override { return {}; }

 private:
  std::vector<uint8_t> bytes_;
};

// The next writes of the save store the controller's record as these bytes.
template <class Controller>
void BreakRecord(PlayerSaveDataManager& saves, std::vector<uint8_t> bytes) {
  auto& converters = saves.GameSave()->converters();
  converters.insert(converters.begin(),
                    std::make_shared<BrokenRecordConverter<Controller>>(std::move(bytes)));
}

class PlayerSaveWiring : public ::testing::Test {
 protected:
  // One run of the game: a new container over the shared save folder, on a loop of its own.
  struct Run {
    explicit Run(const std::string& folder)
        : loop(std::make_shared<Velmora::Platform::GameLoop>()), process(folder, loop) {}
    PlayerSaveDataManager& Saves() { return *process.Get<PlayerSaveDataManager>(); }
    // The quit writes the save once, synchronously.
    void Quit() { loop->Quit(); }

    std::shared_ptr<Velmora::Platform::GameLoop> loop;
    ModelProcess process;
  };

  // What the model listing leaves out: the meta game, the shop, the calendar and the records.
  // Which daily packages a start shows is drawn at random, so a fresh start is compared without.
  static std::vector<std::string> Describe(Run& run, bool shelf = true) {
    std::vector<std::string> lines = run.process.Describe();
    for (const auto& [id, data] : run.process.Get<M::ResearchController>()->nodeDataDict())
      lines.push_back("research " + id + "=" + std::to_string(data.level));
    for (const auto& ability : run.process.Get<M::OutfitController>()->abilities()) {
      const auto node = std::dynamic_pointer_cast<M::INode>(ability->Target());
      lines.push_back("outfit " + ability->Id() + " on " +
                      (node ? node->StageID() + "." + node->NodeID() : "-") +
                      " active=" + std::to_string(ability->Active()));
    }
    for (const auto& package : run.process.Get<M::DefaultShopPackageManager>()->GetAllPackageData()) {
      std::string line = "package " + package->Id() +
                         (shelf ? " visible=" + std::to_string(package->Visible()) : std::string()) +
                         " available=" + std::to_string(package->available) +
                         " start=" + std::to_string(package->StartDate().Ticks()) + " bought=";
      for (const auto& [key, count] : package->BoughtCount()) line += key + ":" + std::to_string(count) + ",";
      line += " daily=";
      for (const auto& [key, count] : package->DailyBoughtCount())
        line += key + ":" + std::to_string(count) + ",";
      lines.push_back(line);
    }
    const auto& calendar = run.process.Get<M::DailyRewardManager>()->data();
    lines.push_back("calendar day=" + std::to_string(calendar.dailyRewardIdx) +
                    " at=" + std::to_string(calendar.lastDailyRewardRefreshTime));
    const PlayerData& record = *run.Saves().PlayerSaveData();
    lines.push_back("at " + record.CurrentMapId.value_or("-") + "/" + record.CurrentStageId.value_or("-"));
    for (const auto& stage : record.StageUnlockRecord) lines.push_back("unlocked " + stage);
    for (const auto& tutorial : record.TutorialCompletionRecord) lines.push_back("tutorial " + tutorial);
    for (const auto& [stage, kinds] : record.ManagerHireCounts)
      for (const auto& [kind, count] : kinds)
        lines.push_back("hired " + stage + "." + kind + "=" + std::to_string(count));
    return lines;
  }

  // Play beyond the model listing's own state: research, an outfit, a shop purchase, the day's
  // reward and the records.
  static void PlayMeta(Run& run, const std::string& stage) {
    auto& process = run.process;
    auto inventory = process.Get<M::InventoryManager>();
    inventory->Wallet()->SetItem("super", BigInteger(1000));
    inventory->Wallet()->SetItem("researchpoint5", BigInteger(1000));  // the transport tree's points
    auto research = process.Get<M::ResearchController>();
    ASSERT_TRUE(research->PurchaseResearchNode(research->GetNodeWithId("stage_income"), false));
    // The listing's own play leaves a made-up outfit, which no outfit asset could dress.
    inventory->OutfitInventory()->Remove("apron");
    inventory->OutfitInventory()->SetItem("outfit_warehouse_racer",
                                          M::OutfitInventoryTuple("outfit_warehouse_racer", 9, false));
    process.Get<M::OutfitController>()->Activate("outfit_warehouse_racer");
    auto bought = process.Get<M::DefaultShopPackageManager>()->PurchasePackage("BoostX2", 0);
    ASSERT_TRUE(bought.IsCompleted() && bought.Result());
    process.Get<M::DailyRewardManager>()->TryCollectDailyReward();
    auto& saves = run.Saves();
    saves.SetCurrentStage("map1", stage);
    saves.AddStageUnlockRecord(stage);
    saves.ReportCompleteTutorial("Tutorial1");
    saves.AddManagerHireCount(stage, "mine");
  }

  static void ExpectSame(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i;
  }

  std::vector<std::string> FreshModel() {
    SaveTestFolder elsewhere;
    Run fresh(elsewhere.Path());
    EXPECT_FALSE(fresh.Saves().LoadPlayerSave());
    return Describe(fresh, false);
  }

  std::vector<std::string> KeptAside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos) names.push_back(name);
    }
    return names;
  }

  SaveTestFolder folder_;
};

TEST_F(PlayerSaveWiring, EachRunContinuesTheWholeModelTheLastOneQuit) {
  std::vector<std::string> atQuit;
  {
    Run first(folder_.Path());
    ASSERT_FALSE(first.Saves().LoadPlayerSave()) << "a new player";
    first.process.Play(2);
    PlayMeta(first, "stage2");
    atQuit = Describe(first);
    first.Quit();
  }
  {
    Run second(folder_.Path());
    LogCapture log;
    ASSERT_TRUE(second.Saves().LoadPlayerSave());
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{});
    ExpectSame(Describe(second), atQuit);
    // Play on: the calendar refuses a second reward today, another day of research and records.
    EXPECT_FALSE(second.process.Get<M::DailyRewardManager>()->CanCollectDailyReward()) << "collected today";
    second.process.Get<M::SimulationController>()->GetSimulation("stage1")->TimeElapsed(30'000);
    auto research = second.process.Get<M::ResearchController>();
    ASSERT_TRUE(research->PurchaseResearchNode(research->GetNodeWithId("stage_income"), false));
    second.Saves().AddStageUnlockRecord("stage3");
    second.Saves().AddManagerHireCount("stage2", "mine");
    atQuit = Describe(second);
    second.Quit();
  }
  Run third(folder_.Path());
  ASSERT_TRUE(third.Saves().LoadPlayerSave());
  ExpectSame(Describe(third), atQuit);
  EXPECT_EQ(third.Saves().GetManagerHireCount("stage2", "mine"), 2);
  EXPECT_TRUE(KeptAside().empty());
}

// Each line of the saved-controller table reaches every place made from it: its saved name is
// registered, exactly one converter of the container takes it, the save manager attaches the live
// controller, and a write stores it under its key, where a read finds the live controller again.
TEST_F(PlayerSaveWiring, EverySavedControllerIsRegisteredConvertedAttachedAndWrittenUnderItsKey) {
  Run run(folder_.Path());
  run.Saves().LoadPlayerSave();
  run.Saves().WritePlayerSave();
  const auto converters = run.process.Container().ResolveAll<GameSaveConverter>();
  const PlayerData& record = *run.Saves().PlayerSaveData();
  GameSaveRef& store = *run.Saves().GameSave();
#define VELMORA_CHECK_ROW(Member, Controller, Converter, SavedName, Key, Order)                     \
  {                                                                                                 \
    SCOPED_TRACE(#Member);                                                                          \
    const SaveType& type = TypeOf<std::shared_ptr<M::Controller>>();                                \
    EXPECT_EQ(ResolveSaveType(SavedName), &type);                                                   \
    EXPECT_EQ(std::count_if(converters.begin(), converters.end(),                                   \
                            [&](const auto& converter) { return converter->CanSerialize(type); }),  \
              1);                                                                                   \
    EXPECT_EQ(record.Member, run.process.Get<M::Controller>());                                     \
    if (std::string_view(Key) != "") {                                                              \
      ASSERT_TRUE(store.ContainsKey(Key));                                                          \
      EXPECT_EQ(store.Read<std::shared_ptr<M::Controller>>(Key), run.process.Get<M::Controller>()); \
    }                                                                                               \
  }
  VELMORA_SAVED_CONTROLLERS(VELMORA_CHECK_ROW)
#undef VELMORA_CHECK_ROW
}

// A save the game cannot use is kept aside, and the new player starts over the model as a fresh
// start gives it, not over what the read had restored before it failed.
// The reminders not yet shown come back with the save and are known by their keys again; one
// that was shown before the quit does not come back.
TEST_F(PlayerSaveWiring, PendingRemindersAreScheduledAgainAfterARestart) {
  using Velmora::Notifications::NotificationManager;
  const auto schedule = [](Run& run,
                           std::shared_ptr<Velmora::Platform::InMemoryLocalNotificationService> service) {
    auto manager =
        std::make_shared<NotificationManager>(service, run.process.Get<Velmora::Platform::IUtcClock>(),
                                              std::nullopt, run.process.Get<M::NotificationReminders>());
    manager->Initialize();
    return manager;
  };
  Velmora::Platform::DateTime boostEnds;
  {
    Run first(folder_.Path());
    auto service = std::make_shared<Velmora::Platform::InMemoryLocalNotificationService>();
    auto manager = schedule(first, service);
    first.Saves().LoadPlayerSave();
    const auto now = first.process.Get<Velmora::Platform::IUtcClock>()->UtcNow();
    boostEnds = now + Velmora::Platform::TimeSpan::FromHours(3);
    manager->SendNotification("BOOST_EXPIRED_NOTIF", "Boost", "over", boostEnds, "");
    manager->SendNotification("SHOWN", "Now", "shown", now, "");
    manager->Tick();
    first.Quit();
  }
  Run second(folder_.Path());
  auto service = std::make_shared<Velmora::Platform::InMemoryLocalNotificationService>();
  auto manager = schedule(second, service);
  ASSERT_TRUE(second.Saves().LoadPlayerSave());
  const auto pending = service->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].Key(), "BOOST_EXPIRED_NOTIF");
  EXPECT_EQ(pending[0].fireTime, boostEnds);
  EXPECT_EQ(pending[0].title, "Boost");
  manager->CancelNotification("BOOST_EXPIRED_NOTIF");
  EXPECT_TRUE(service->Pending().empty()) << "known by its key after the restart";
}

TEST_F(PlayerSaveWiring, AnUnusableSaveIsKeptAsideAndTheNewPlayerStartsFromAFreshModel) {
  const std::vector<std::string> fresh = FreshModel();
  const std::pair<const char*, void (*)(Run&)> damages[] = {
      {"a record that does not decode",
       [](Run& run) {
         BreakRecord<M::SimulationController>(run.Saves(), {0xc1, 0xc1, 0xc1});
       }},
      // A package of the catalogue saved as nil: the reader takes it, the shop must not.
      {"a nil shop package",
       [](Run& run) {
         const std::string id = "BoostX2";
         std::vector<uint8_t> bytes{0x91, 0x81, static_cast<uint8_t>(0xa0 | id.size())};
         bytes.insert(bytes.end(), id.begin(), id.end());
         bytes.push_back(0xc0);
         BreakRecord<M::DefaultShopPackageManager>(run.Saves(), bytes);
       }},
      {"no player ids",
       [](Run& run) {
         run.Saves().WritePlayerSave();
         run.Saves().GameSave()->Delete("CurrentMapId");
         run.Saves().GameSave()->Delete("CurrentStageId");
         run.Saves().GameSave()->Commit();
       }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directories(folder_.Path());
    {
      Run played(folder_.Path());
      played.Saves().LoadPlayerSave();
      played.process.Play(2);
      PlayMeta(played, "stage2");
      damage(played);
      if (std::string(name) != "no player ids") played.Quit();
    }
    Run next(folder_.Path());
    LogCapture log;
    EXPECT_FALSE(next.Saves().LoadPlayerSave());
    EXPECT_TRUE(next.Saves().NewPlayerSave());
    EXPECT_EQ(KeptAside().size(), 1u) << "the player's file is never overwritten";
    EXPECT_TRUE(log.Contains("Starting a new player"));
    ExpectSame(Describe(next, false), fresh);
  }
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
