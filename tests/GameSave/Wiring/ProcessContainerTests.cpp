// The model as the process-wide container assembles it, on a headless loop with a manual UTC
// clock and the encrypted "GameTime" store in a temporary folder: start-up, play, an absence,
// a new day, and the end of the container.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../Store/SaveTestFolder.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/DailyReward/DailyRewardSaveConverter.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Runtime/ISimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Runtime/SimulationImpl.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell::Testing {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::DiContainer;
using Velmora::Platform::GameLoop;
using Velmora::Platform::LogLevel;
using Velmora::Platform::TimeSpan;

// Durations in these tests are whole milliseconds, as the absence handed to
// TimeSpan::FromMilliseconds shows, so kHour is 60 * 60'000 = 3'600'000.
constexpr int64_t kMinute = 60'000;
constexpr int64_t kHour = 60 * kMinute;

// Bound first, so it is the first of the default initialise steps and ends after the steps of
// its order made after it: what it sees tells the order of the container's steps.
class StepOrderProbe final : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  explicit StepOrderProbe(DiContainer& container) : container_(container) {}

  // Resolving here, not in the constructor, is what makes the probe see the state at its own step:
  // the stage data must be there already and the factory collection must still be empty.
  void Initialize() override {
    data_ = container_.Resolve<DataManager>();
    adBoost_ = container_.Resolve<AdBoostController>();
    designDataLoadedFirst = data_.lock()->StageData() != nullptr;
    factoriesBeforeDefaultSteps = container_.Resolve<NodeFactoryCollection>()->Count();
  }
  // Both lock() results are used without a null test, so the container must still own the two
  // objects when this step runs. An empty ad boost collection is taken as the sign that its
  // controller has already ended.
  void Dispose() override {
    designDataLoadedAtEnd = data_.lock()->StageData() != nullptr;
    adBoostEndedBefore = adBoost_.lock()->Count() == 0;
  }

  // The three flags start false, so a step that never ran fails the expectations on them and does
  // not pass unnoticed.
  bool designDataLoadedFirst = false;
  size_t factoriesBeforeDefaultSteps = 0;
  bool designDataLoadedAtEnd = false;
  bool adBoostEndedBefore = false;

 private:
  DiContainer& container_;
  // Held weakly on purpose: the ending test keeps the probe alive past the container and then
  // expects these same objects to be gone, which an owning pointer here would prevent.
  std::weak_ptr<DataManager> data_;
  std::weak_ptr<AdBoostController> adBoost_;
};

// What the main scene does with the model when it starts: the driver selects the current
// stage's node factory, pays its sink into the stage currency, makes the missing simulations
// with their root nodes and starts the active one; the main screen's return handler, subscribed
// after every process-wide service, reads the waiting idle cash on resume.
class MainSceneStandIn final : public Velmora::Platform::IInitializable,
                               public Velmora::Platform::IDisposable {
 public:
  MainSceneStandIn(DiContainer& container, std::vector<std::string> unlocked)
      : container_(container), unlocked_(std::move(unlocked)) {}

  // The order matters. The factory is selected before ActiveFactory() is asked for, the wallet
  // handler is subscribed before the sink is connected, and the simulations exist before one is
  // made active and started.
  void Initialize() override {
    auto factories = container_.Resolve<NodeFactoryCollection>();
    auto simulations = container_.Resolve<SimulationController>();
    auto inventory = container_.Resolve<InventoryManager>();
    auto idle = container_.Resolve<IdleCashCalculator>();
    // The first name in the list is the stage on screen and the others run in the background, so
    // the list must hold at least one stage.
    const std::string& current = unlocked_.front();
    factories->SetActiveFactoryId(current);
    auto sink = std::dynamic_pointer_cast<SinkNode>(factories->ActiveFactory()->RootNode());
    const std::string currency = container_.Resolve<DataManager>()->StageData()->Item(current)->Currency();
    // The closure owns the inventory through a shared pointer, so the inventory lives on until
    // this subscription is dropped. That is why the handle goes into subscriptions_.
    subscriptions_.Add(sink->Subscribe([inventory, currency](const VLResource& delivered) {
      IInventoryExtensions::Increment(*inventory->Wallet(), currency, delivered.Value());
    }));
    // Connecting comes after the subscription above, so the first delivery already finds the
    // wallet handler in place.
    subscriptions_.Add(sink->Connect());
    for (const std::string& stage : unlocked_) {
      // The root node is registered just for a simulation that this call created; a stage that
      // already has one keeps its root.
      if (simulations->CreateSimulation(stage, false)) {
        simulations->GetSimulation(stage)->RegisterRootNode(
            std::dynamic_pointer_cast<NodeFactory>(factories->Item(stage))->RootNode());
      }
    }
    simulations->SetActive(current);
    // Each frame overwrites lastFrame, so a test reads the totals of the latest frame after Play.
    // The handler uses this object directly and must be dropped before the object goes away.
    subscriptions_.Add(simulations->Active()->StartSim().Subscribe(
        [this](const SimFrameStats& frame) { lastFrame = frame; }));
    // Going into the pause is ignored; on the way back the idle cash of each unlocked stage is
    // noted. The tests compare these notes with the wallet afterwards, so the read must leave the
    // amounts where they are.
    subscriptions_.Add(container_.Resolve<GameLoop>()->SubscribePause([this, simulations, idle](bool paused) {
      if (paused) return;
      for (const std::string& stage : unlocked_)
        idleOnReturn[stage] = idle->GetIdleCash(*simulations->GetSimulation(stage), false);
    }));
  }
  // The subscriptions go first, which releases the services their closures hold and stops frames
  // and deliveries from reaching this object; then the end is recorded for a test that still holds
  // the pointer.
  void Dispose() override {
    subscriptions_.Dispose();
    ended = true;
  }

  SimFrameStats lastFrame;
  std::map<std::string, BigInteger> idleOnReturn;
  bool ended = false;

 private:
  DiContainer& container_;
  std::vector<std::string> unlocked_;
  Velmora::Platform::CompositeDisposable subscriptions_;
};

class ProcessContainerTest : public ::testing::Test {
 protected:
  // The scene's container is a child of the process container and its subscriptions use services
  // from there, so it goes first. The global attributes live outside both containers and are
  // cleared last, so that the next test does not inherit them.
  ~ProcessContainerTest() override {
    scene_.reset();
    container_.reset();
    GlobalAttributesContainer::ResetInstance();
  }

  // Installs and starts the container, then runs the boot's offline check, which follows the
  // restore of the player's save.
  void Boot() {
    // Can be called again within a test to act as a restart: the container and the global
    // attributes are new, while the folder, the loop, the clock and the recording outlets belong
    // to the fixture and carry over.
    GlobalAttributesContainer::ResetInstance();
    container_ = std::make_unique<DiContainer>();
    container_->Bind<StepOrderProbe>().AsSingle().WithLifecycle();
    // The settings are filled by position, so the order here has to follow the members of
    // ModelInstaller::Settings.
    container_->Install<ModelInstaller>(ModelInstaller::Settings{VELMORA_DATA_DIR,
                                                                 {folder_.Path(), kSaveKey},
                                                                 loop_,
                                                                 utc_,
                                                                 random_,
                                                                 backend_,
                                                                 social_,
                                                                 firebase_,
                                                                 client_});
    container_->Start();
    Get<GameTimeManager>()->HandleOfflineTimeElapsed();
  }

  void StartMainScene(std::vector<std::string> unlocked) {
    scene_ = container_->CreateChild();
    scene_->Bind<MainSceneStandIn>()
        .To([unlocked](DiContainer& c) { return std::make_shared<MainSceneStandIn>(c, unlocked); })
        .AsSingle()
        .WithLifecycle();
    scene_->Start();
  }

  // What a player's save would hold: managers on the first floor, the elevator and the carts,
  // and every worker up to the line's count at work.
  void HireLineManagers(const std::string& stage) {
    // The ASSERT_TRUE below leaves this helper alone, not the calling test: after a failed hire
    // the remaining lines stay without managers and the test goes on with the failure recorded.
    auto data = Get<DataManager>();
    auto managers = Get<ManagerCollection>();
    auto& nodes = dynamic_cast<NodeFactory&>(*Get<NodeFactoryCollection>()->Item(stage));
    // Each row gives the node's name in the stage's factory, the key under which the design data's
    // defaults hold the manager pool, and the node type to hire for.
    const std::pair<const char*, std::pair<const char*, NodeType>> lines[] = {
        {"WorkerComposite_01", {"MINE_MANAGER_POOL_ID", NodeType::Mine}},
        {"Elevator", {"ELEVATOR_MANAGER_POOL_ID", NodeType::Elevator}},
        {"WarehouseComposite", {"WAREHOUSE_MANAGER_POOL_ID", NodeType::Warehouse}}};
    for (const auto& [machine, pool] : lines) {
      const auto manager = managers->Hire(stage, pool.second, data->Default(pool.first));
      ASSERT_TRUE(manager) << stage << " " << machine;
      managers->Assign(manager->ID(), stage, nodes[machine]);
      // A machine that is not a composite has no children to lock or unlock and just gets its
      // manager.
      if (const auto* line = dynamic_cast<const CompositeNode*>(nodes[machine].get())) {
        for (size_t i = 0; i < line->Children().size(); ++i) {
          // With a WorkerCount of 2 and five children, indices 0 and 1 are unlocked and 2, 3 and 4
          // are locked. The index is turned into a BigInteger to compare it with the count.
          const bool locked = BigInteger(static_cast<long long>(i)) >= line->WorkerCount();
          if (auto worker = std::dynamic_pointer_cast<WorkerNode>(line->Children()[i]))
            worker->SetLocked(locked);
        }
      }
    }
  }

  // Looks in the process container, not in the scene's. The caller shares ownership of what it
  // gets, so a test that checks whether an object is freed must not keep the result.
  template <class T>
  std::shared_ptr<T> Get() {
    return container_->Resolve<T>();
  }
  // Usable after StartMainScene only, since scene_ is null until then.
  MainSceneStandIn& Scene() { return *scene_->Resolve<MainSceneStandIn>(); }
  SimulationPtr Simulation(const std::string& stage) {
    return Get<SimulationController>()->GetSimulation(stage);
  }

  // A key the wallet does not hold leaves the default value and raises no failure, so a balance
  // can be read before its first payment.
  BigInteger Wallet(const std::string& key) {
    BigInteger value;
    Get<InventoryManager>()->Wallet()->TryGetValue(key, value);
    return value;
  }

  // Seconds of play in 20 ms frames.
  void Play(int seconds) { driver_.RunFrames(seconds * 50, 0.02); }

  // The committed "GameTime" file, read by a store of its own.
  int64_t StoredGameTime(const std::string& key) const {
    // Built on the same folder and key as the container's own store, but sharing no object with
    // it, so it shows what reached the disk and not what the running game holds in memory.
    GameSave::GameSaveRefFactory saves(GameSave::SaveSettings{folder_.Path(), kSaveKey},
                                       std::make_shared<GameSave::DefaultSaveConverter>());
    auto store = saves.Create("GameTime");
    store->Reload();
    return store->Read<int64_t>(key);
  }

  // The player's save store, which also takes the daily reward calendar's record.
  std::shared_ptr<GameSave::GameSaveRef> PlayerSave() const {
    // Every call makes a new store, so a value written through one store is seen by the next call
    // only after Commit has put it into the folder.
    GameSave::GameSaveRefFactory saves(GameSave::SaveSettings{folder_.Path(), kSaveKey},
                                       std::make_shared<GameSave::DefaultSaveConverter>());
    auto store = saves.Create("Player");
    // Inserted at the front, so the calendar's converter stands ahead of the default one in the
    // list.
    store->converters().insert(store->converters().begin(),
                               std::make_shared<GameSave::DailyRewardSaveConverter>());
    return store;
  }

  // The installer and the stores the tests open themselves must use the same key, or the tests
  // could not read the files the container wrote.
  static constexpr const char* kSaveKey = "wiring-test-key";
  GameSave::Testing::SaveTestFolder folder_;
  std::shared_ptr<GameLoop> loop_ = std::make_shared<GameLoop>(0.02);
  // Holds a reference to the loop, so it has to be declared after loop_: members are built in
  // order of declaration and destroyed in reverse.
  Velmora::Platform::HeadlessDriver driver_{*loop_};
  // Moves only through Set and Advance, never through Play, which is why stored times can be
  // compared with UtcNow() exactly. Starting at noon keeps the two-hour absence within one day.
  std::shared_ptr<Velmora::Platform::ManualUtcClock> utc_ =
      std::make_shared<Velmora::Platform::ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0));
  // The fixed seed makes the gacha pulls the same in every run.
  std::shared_ptr<Velmora::Platform::RandomGenerator> random_ =
      std::make_shared<Velmora::Platform::RandomGenerator>(7);
  std::shared_ptr<Velmora::Platform::RecordingBackendAnalytics> backend_ =
      std::make_shared<Velmora::Platform::RecordingBackendAnalytics>();
  std::shared_ptr<Velmora::Platform::RecordingSocialAppEvents> social_ =
      std::make_shared<Velmora::Platform::RecordingSocialAppEvents>();
  std::shared_ptr<Velmora::Platform::RecordingFirebaseAnalytics> firebase_ =
      std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>();
  std::shared_ptr<Velmora::Platform::ScriptedBackendClient> client_ =
      std::make_shared<Velmora::Platform::ScriptedBackendClient>();
  std::unique_ptr<DiContainer> container_;
  std::unique_ptr<DiContainer> scene_;
};

TEST_F(ProcessContainerTest, StartLoadsTheDesignDataBeforeEveryStageGetsItsNodeFactory) {
  Boot();
  const auto& probe = *Get<StepOrderProbe>();
  EXPECT_TRUE(probe.designDataLoadedFirst);
  EXPECT_EQ(probe.factoriesBeforeDefaultSteps, 0u) << "the factories are built after the default steps";

  auto data = Get<DataManager>();
  auto factories = Get<NodeFactoryCollection>();
  EXPECT_EQ(factories->Keys(), data->StageData()->Keys());
  // The main scene casts the active factory's root node to SinkNode and uses it without a test, so
  // a stage with another kind of root would break there.
  for (const auto& [stage, factory] : *factories) {
    EXPECT_EQ(factory->Stage()->StageName(), stage);
    EXPECT_TRUE(std::dynamic_pointer_cast<SinkNode>(dynamic_cast<NodeFactory&>(*factory).RootNode()))
        << stage;
  }

  // What no constructor takes, the container filled in.
  auto simulations = Get<SimulationController>();
  auto managers = Get<ManagerCollection>();
  // These checks are about identity, not equal content: both sides must be the container's single
  // object. The cast brings the concrete pointer to the interface type before the addresses are
  // compared.
  EXPECT_EQ(simulations->FactoryCollection().get(), static_cast<const INodeLookup*>(factories.get()));
  EXPECT_EQ(simulations->ManagerCollection().get(), static_cast<const IManagerLookup*>(managers.get()));
  const auto context = Get<NodeContext>();
  EXPECT_EQ(context->managerCollection.lock().get(), static_cast<const IManagerLookup*>(managers.get()))
      << "saved nodes find their managers through the shared context";
  // A simulation has to be created first, because the clock to be checked belongs to the
  // simulation and not to its controller.
  ASSERT_TRUE(simulations->CreateSimulation("stage1", true));
  EXPECT_EQ(dynamic_cast<SimulationImpl&>(*simulations->Active()).Clock(), Get<ISimulationTimeProvider>())
      << "simulations read the game clock's own time provider";

  // The first run writes the clock's file at once.
  EXPECT_TRUE(std::filesystem::exists(folder_.File("GameTime.savegame")));
  // The manual clock has not moved since Boot and no frame has run, so the stored time equals the
  // present one exactly and the session time is still 0.
  EXPECT_EQ(StoredGameTime(GameTimeManager::LAST_ONLINE_TIME_KEY), utc_->UtcNow().ToBinary());
  EXPECT_EQ(StoredGameTime(GameTimeManager::ACCUMULATED_SESSION_TIME_KEY), 0);
}

TEST_F(ProcessContainerTest, TheActiveStagePaysItsCurrencyAndASecondStageEarnsIdleCashEverySecond) {
  Boot();
  HireLineManagers("stage1");
  HireLineManagers("stage2");
  StartMainScene({"stage1", "stage2"});
  auto idle = Get<IdleCashCalculator>();
  std::vector<BigInteger> payments;
  // Listens to replacements in the wallet entry, so the payment that first creates the entry does
  // not show up in the vector.
  auto watching = idle->ObserveIdleCashChange(*Simulation("stage2"))
                      .Subscribe([&](const IdleCashCalculator::ReplaceEvent& e) {
                        payments.push_back(e.NewValue - e.OldValue);
                      });

  Play(60);

  // 60 * 50 = 3000 frames of 20 ms make 60'000 ms; the tolerance is one frame.
  EXPECT_NEAR(static_cast<double>(Scene().lastFrame.SimTime), 60'000, 20) << "a simulated minute on the loop";
  const std::string currency = Get<DataManager>()->StageData()->Item("stage1")->Currency();
  EXPECT_GT(Wallet(currency), 0) << "the sink pays the stage currency";
  EXPECT_FALSE(Get<InventoryManager>()->Wallet()->ContainsKey("stage1_idle"))
      << "the stage on screen earns no idle cash";

  // The first payment makes the entry; each later second replaces it.
  EXPECT_NEAR(static_cast<double>(payments.size()), 59, 1);
  // The rate is asked for over 1000 ms, the interval of one payment, so it can be compared with
  // each recorded difference directly.
  const BigInteger perSecond = idle->CalculateIdleCashRate("stage2", 1000);
  EXPECT_GT(perSecond, 0);
  for (const BigInteger& payment : payments) EXPECT_EQ(payment, perSecond);
  // One is added for the payment that made the entry: 59 recorded replacements stand for 60
  // payments.
  EXPECT_EQ(Wallet("stage2_idle"), perSecond * BigInteger(static_cast<long long>(payments.size() + 1)));

  // Each hire's gacha pull reached the three outlets with the common play time.
  ASSERT_EQ(backend_->entries.size(), 6u);
  EXPECT_EQ(social_->entries.size(), 6u);
  EXPECT_EQ(firebase_->entries.size(), 6u);
  for (const auto& entry : backend_->entries) {
    EXPECT_EQ(entry.eventName, "pull_gacha");
    ASSERT_TRUE(entry.eventParams);
    EXPECT_TRUE(entry.eventParams->ContainsKey("accumulated_session_time"));
  }
  // The handler writes to a local vector by reference while the calculator lives on until the
  // fixture is torn down, so it is dropped before the test returns.
  watching.Dispose();
}

TEST_F(ProcessContainerTest, AnAbsenceIsSavedOnPauseAndCaughtUpOnResumeBeforeTheMainScreenReadsIt) {
  Boot();
  HireLineManagers("stage1");
  HireLineManagers("stage2");
  StartMainScene({"stage1", "stage2"});
  auto clock = Get<GameTimeManager>();
  auto boosts = Get<BoostController>();
  auto adBoost = Get<AdBoostController>();
  auto timers = Get<CountdownTimerManager>();
  auto barriers = Get<NodeBarrierController>();
  auto idle = Get<IdleCashCalculator>();
  // Three uses are needed to make the boost longer than the two-hour absence; with less, the later
  // subtraction and the check that it is still active would not hold.
  Get<InventoryManager>()->BoostInventory()->SetItem("boost_x2_1h", 3);
  for (int use = 0; use < 3; ++use) ASSERT_TRUE(boosts->UseBoost("boost_x2_1h"));
  adBoost->Apply(*Simulation("stage1"));
  // The chest timer outlasts the absence and must lose exactly two hours, while the barrier's 30
  // minutes run out within it. Together they cover a countdown that goes on and one that ends.
  timers->AddCountdownTimer("daily_chest", 3 * kHour);
  barriers->StartBarrierRemoval("stage1", "WorkerComposite_02", 30 * kMinute);
  Play(30);

  // The pause itself has to commit the file, because a paused game may never come back.
  loop_->Pause(true);
  EXPECT_EQ(StoredGameTime(GameTimeManager::LAST_ONLINE_TIME_KEY), utc_->UtcNow().ToBinary());
  EXPECT_EQ(StoredGameTime(GameTimeManager::ACCUMULATED_SESSION_TIME_KEY), clock->accumulatedSessionTime);
  EXPECT_NEAR(static_cast<double>(clock->accumulatedSessionTime), 30'000, 20);

  // Nothing runs while paused, so these are the rates and times the catch-up starts from.
  const int64_t absence = 2 * kHour;
  // Idle cash is paid for no more than the configured offline limit, while timers and boosts lose
  // the whole absence. With a limit of one hour, for example, 3'600'000 ms would be credited out
  // of 7'200'000.
  const int64_t credited =
      std::min(absence, Get<DataManager>()->generalSettings()->IDLE_CASH_MAX_OFFLINE_TIME);
  const BigInteger stage1Due = idle->CalculateIdleCashRate("stage1", credited);
  const BigInteger stage2Due = idle->CalculateIdleCashRate("stage2", credited);
  // The second stage has been earning during the 30 seconds of play, so its payment is added to a
  // balance. The first stage was on screen and has earned none, so its balance afterwards is the
  // payment alone.
  const BigInteger stage2Before = Wallet("stage2_idle");
  const int64_t chestBefore = timers->GetCountdownTimerDuration("daily_chest");
  const int64_t adBoostBefore = adBoost->GetRemainingTime("stage1").first;
  std::vector<int64_t> boostsBefore;
  for (const AbilityPtr& ability : boosts->GetAllAbilities())
    boostsBefore.push_back(ability->RemainingTime());
  ASSERT_EQ(boostsBefore.size(), 2u) << "one boost per unlocked stage, lengthened by the later uses";
  // Guards the arithmetic below: if the boost ended during the absence, its remaining time could
  // not be the old one less two hours.
  EXPECT_GT(boostsBefore.front(), absence);

  // The clock moves while the loop is paused, and the log is captured from here on, so it holds
  // the messages of the resume and none from start-up or play.
  utc_->Advance(TimeSpan::FromMilliseconds(absence));
  Velmora::Platform::LogCapture log;
  loop_->Pause(false);

  std::vector<std::string> earned;
  for (const std::string& line : log.Messages(LogLevel::Information))
    if (line.starts_with("IdleCash earned:")) earned.push_back(line);
  // Compares the whole list, so a stage credited twice, left out or taken in another order fails,
  // as does an amount or a time that is off by one.
  EXPECT_EQ(earned, (std::vector<std::string>{
                        "IdleCash earned:" + stage1Due.ToString() + " in " + std::to_string(credited),
                        "IdleCash earned:" + stage2Due.ToString() + " in " + std::to_string(credited)}));
  EXPECT_EQ(Wallet("stage1_idle"), stage1Due) << "the stage on screen is caught up too";
  EXPECT_EQ(Wallet("stage2_idle"), stage2Before + stage2Due);
  EXPECT_EQ(Scene().idleOnReturn["stage1"], Wallet("stage1_idle")) << "credited before the main screen asks";
  EXPECT_EQ(Scene().idleOnReturn["stage2"], Wallet("stage2_idle"));

  EXPECT_EQ(StoredGameTime(GameTimeManager::LAST_ONLINE_TIME_KEY), utc_->UtcNow().ToBinary())
      << "rewritten on resume";
  EXPECT_EQ(timers->GetCountdownTimerDuration("daily_chest"), chestBefore - absence);
  // 1'800'000 ms of waiting less 7'200'000 ms of absence must come out as 0, not as a negative
  // time.
  EXPECT_EQ(barriers->GetBarrierRemovalDuration("stage1", "WorkerComposite_02"), 0);
  // Reaching zero is not the whole of it: the test takes the barrier away with a call of its own
  // before it expects the node to be unlocked.
  barriers->RemoveBarrier("stage1", "WorkerComposite_02");
  EXPECT_TRUE(barriers->isBarrierUnlocked("stage1", "WorkerComposite_02"));
  const auto boostsAfter = boosts->GetAllAbilities();
  ASSERT_EQ(boostsAfter.size(), boostsBefore.size());
  for (size_t i = 0; i < boostsAfter.size(); ++i) {
    EXPECT_EQ(boostsAfter[i]->RemainingTime(), boostsBefore[i] - absence);
    EXPECT_TRUE(boostsAfter[i]->Active());
  }
  EXPECT_EQ(adBoost->GetRemainingTime("stage1").first, adBoostBefore - absence);
}

TEST_F(ProcessContainerTest, AnAbsencePastUtcMidnightRaisesOneNewDay) {
  // Two hours after 23:00 is 01:00 on the 15th, so exactly one midnight is crossed. The time is
  // set before Boot, so the start-up also takes place on the 14th.
  utc_->Set(DateTime(2026, 3, 14, 23, 0, 0));
  Boot();
  int newDays = 0;
  auto counting =
      Get<GameTimeManager>()->newDay().Subscribe([&](const Velmora::Platform::Unit&) { ++newDays; });
  Play(10);
  loop_->Pause(true);
  utc_->Advance(TimeSpan::FromHours(2));
  loop_->Pause(false);
  EXPECT_EQ(newDays, 1);
  Play(10);
  EXPECT_EQ(newDays, 1) << "the frames after the return are on the same day";
  // The handler counts in a local variable by reference and must not outlive this test body.
  counting.Dispose();
}

TEST_F(ProcessContainerTest, EndingTheContainerEndsEveryPieceInReverseAndFreesIt) {
  Boot();
  HireLineManagers("stage1");
  HireLineManagers("stage2");
  StartMainScene({"stage1", "stage2"});
  Play(10);
  // The session time is read from the file and from the living clock before anything is disposed,
  // so this checks the write on quit and not one made while the container ends.
  loop_->Quit();
  EXPECT_EQ(StoredGameTime(GameTimeManager::ACCUMULATED_SESSION_TIME_KEY),
            Get<GameTimeManager>()->accumulatedSessionTime)
      << "written once more on quit";

  // Weak pointers to void can watch objects of any type without keeping them alive.
  std::vector<std::pair<const char*, std::weak_ptr<void>>> pieces;
  {
    // The shared pointers in this list are temporaries that die with the statement, so no strong
    // reference from the test is left when the container ends.
    pieces = {
        {"DataManager", Get<DataManager>()},
        {"NodeFactoryCollection", Get<NodeFactoryCollection>()},
        {"a stage's sink",
         std::dynamic_pointer_cast<NodeFactory>(Get<NodeFactoryCollection>()->Item("stage1"))->RootNode()},
        {"SimulationController", Get<SimulationController>()},
        {"a simulation", Simulation("stage2")},
        {"ISimulationTimeProvider", Get<ISimulationTimeProvider>()},
        {"GameTimeManager", Get<GameTimeManager>()},
        {"InventoryManager", Get<InventoryManager>()},
        {"ManagerCollection", Get<ManagerCollection>()},
        {"BoostController", Get<BoostController>()},
        {"AdBoostController", Get<AdBoostController>()},
        {"CountdownTimerManager", Get<CountdownTimerManager>()},
        {"NodeBarrierController", Get<NodeBarrierController>()},
        {"IdleCashCalculator", Get<IdleCashCalculator>()},
        {"AnalyticsEventController", Get<AnalyticsEventController>()}};
  }
  const auto probe = Get<StepOrderProbe>();
  const auto sceneDriver = scene_->Resolve<MainSceneStandIn>();

  Velmora::Platform::LogCapture log;
  container_->Dispose();

  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
  EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
  EXPECT_TRUE(sceneDriver->ended) << "the scene's container ends first";
  EXPECT_TRUE(probe->adBoostEndedBefore) << "a step of the same order made later ends earlier";
  EXPECT_TRUE(probe->designDataLoadedAtEnd) << "the design data end last";
  // A piece still alive here means that somebody kept a shared pointer, for instance a
  // subscription that was not dropped or two objects owning each other.
  for (const auto& [name, piece] : pieces) EXPECT_TRUE(piece.expired()) << name << " outlived its container";
}

// The shop on the content set: premium currency buys a boost pack, a rewarded video pays for a
// currency pack, and the calendar's day survives a restart through the player's save.
TEST_F(ProcessContainerTest, TheShopSellsForPremiumCurrencyAndVideosAndTheCalendarSurvivesARestart) {
  Boot();
  client_->Start();
  client_->auth->Succeed();
  auto shop = Get<IShopPackageManager>();
  // The balance is followed through the whole test: 100 less 30 for the boost pack is 70, plus 20
  // from the video pack is 90, plus 100 from the calendar's first day is 190.
  Get<InventoryManager>()->Wallet()->SetItem("super", BigInteger(100));
  auto boost = shop->PurchasePackage("BoostX2", 0);
  ASSERT_TRUE(boost.IsCompleted());
  ASSERT_TRUE(boost.Result());
  EXPECT_EQ(Wallet("super"), BigInteger(70));
  EXPECT_EQ(Get<InventoryManager>()->BoostInventory()->Item("boost_x2_1h"), 1);

  // A purchase for premium currency is complete when the call returns, but this one stays open
  // until the scripted mediation delivers the video. No frame of the loop is needed in between.
  auto video = shop->PurchasePackage("SuperCashCommon1", 0);
  EXPECT_FALSE(video.IsCompleted()) << "waits for the video";
  client_->mediation->Deliver();
  ASSERT_TRUE(video.IsCompleted());
  ASSERT_TRUE(video.Result());
  EXPECT_EQ(Wallet("super"), BigInteger(90));

  auto calendar = Get<DailyRewardManager>();
  ASSERT_TRUE(calendar->TryCollectDailyReward());
  EXPECT_EQ(Wallet("super"), BigInteger(190)) << "day 1";
  // The test writes the calendar's record itself, as a copy of its present data, and commits it
  // before the next Boot replaces the container and with it the calendar.
  auto save = PlayerSave();
  save->Write(DailyRewardData::SAVE_KEY, std::make_shared<DailyRewardData>(calendar->data()));
  save->Commit();

  Boot();
  auto restarted = Get<DailyRewardManager>();
  // The new calendar is handed the record read back from the folder; the clock has not moved, so
  // the day already collected must still count as today.
  restarted->LoadSave(*PlayerSave()->Read<std::shared_ptr<DailyRewardData>>(DailyRewardData::SAVE_KEY));
  EXPECT_FALSE(restarted->TryCollectDailyReward()) << "collected today before the restart";
  // 86400 seconds are one full day, which takes the clock to noon of the next one.
  utc_->Advance(TimeSpan::FromSeconds(86400));
  ASSERT_TRUE(restarted->TryCollectDailyReward());
  // The inventory is new since the restart and the boost bought earlier is not in it, so the 1
  // comes from the second day's reward alone.
  EXPECT_EQ(Get<InventoryManager>()->BoostInventory()->Item("boost_x2_1h"), 1) << "day 2";
  EXPECT_EQ(restarted->CurrentDailyRewardDay(), 3);
}

// Shop items on the content set reach what their types name: instant cash pays the active stage's
// map at its present rate, fragments go to their super manager, a gacha preview grants nothing.
TEST_F(ProcessContainerTest, ShopItemsReachTheControllersTheirTypesName) {
  Boot();
  HireLineManagers("stage1");
  HireLineManagers("stage2");
  StartMainScene({"stage1", "stage2"});
  Play(60);
  auto items = Get<IShopPackageManager>()->itemHandler();
  const auto& catalogue = *Get<DataManager>()->ShopPackageItemData();
  // Worked out before the item is sent and without a frame in between, so the stage's sink pays
  // nothing meanwhile and the whole difference in the wallet belongs to the item.
  const BigInteger expected =
      Get<InstantCashController>()->GetInstantCashValue("instant_cash_4h", *Simulation("stage1"));
  ASSERT_TRUE(expected > BigInteger(0));
  const BigInteger before = Wallet("cash_map1");
  items->SendItem(*catalogue.Item("item_instant_cash_4h"));
  EXPECT_EQ(Wallet("cash_map1") - before, expected);
  // -1 is no possible count, so a variable left untouched would fail the check.
  int32_t left = -1;
  Get<InventoryManager>()->InstantCashItemInventory()->TryGetValue("instant_cash_4h", left);
  EXPECT_EQ(left, 0) << "added and used at once";

  items->SendItem(*catalogue.Item("item_fragment_mine"));
  // The super-manager gacha names its pull (the shop item named after the manager) and grants
  // nothing until the pull is kept.
  const auto drawn = items->SendItem(*catalogue.Item("item_manager_gacha"));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].type, "SuperManager");
  EXPECT_EQ(drawn[0].id, drawn[0].refId);
  int32_t fragments = 0;
  // The records are searched by their ManagerId and not looked up by key, so the test does not
  // depend on how the inventory forms its keys.
  for (const auto& [key, record] : *Get<InventoryManager>()->SuperManagerInventory())
    if (record->ManagerId == "super_manager_mine") fragments = record->Fragments;
  EXPECT_EQ(fragments, 5);
  // One record in all: the fragments made it, and the gacha draw added none of its own.
  EXPECT_EQ(Get<InventoryManager>()->SuperManagerInventory()->Count(), 1u);
}

// A missing setting is refused when the installer is made, naming it, not at the first resolve.
TEST(ModelInstallerTest, RefusesAMissingSetting) {
  const ModelInstaller::Settings full{VELMORA_DATA_DIR,
                                      {"unused", "unused"},
                                      std::make_shared<GameLoop>(0.02),
                                      std::make_shared<Velmora::Platform::ManualUtcClock>(),
                                      std::make_shared<Velmora::Platform::RandomGenerator>(1),
                                      std::make_shared<Velmora::Platform::RecordingBackendAnalytics>(),
                                      std::make_shared<Velmora::Platform::RecordingSocialAppEvents>(),
                                      std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>()};
  // Also shows that the client may be left out: it is the last setting and is not given here, yet
  // the installer is made. The folder and key are placeholders, as no container is started.
  EXPECT_NO_THROW(ModelInstaller{full});
  // Each name must occur in the exception's text, so it has to match what the installer calls the
  // setting. The lambdas capture nothing and so convert to plain function pointers.
  const std::pair<const char*, void (*)(ModelInstaller::Settings&)> cases[] = {
      {"loop", [](ModelInstaller::Settings& s) { s.loop.reset(); }},
      {"utc", [](ModelInstaller::Settings& s) { s.utc.reset(); }},
      {"random", [](ModelInstaller::Settings& s) { s.random.reset(); }},
      {"firebase", [](ModelInstaller::Settings& s) { s.firebase.reset(); }},
  };
  for (const auto& [name, drop] : cases) {
    // A new copy for each case, so just one setting is missing at a time; resetting the copy's
    // pointer leaves the one in full intact.
    ModelInstaller::Settings settings = full;
    drop(settings);
    // Caught by hand because the message is checked as well as the type. An exception of another
    // type is not caught here and fails the test.
    try {
      ModelInstaller installer{settings};
      ADD_FAILURE() << name << " was not refused";
    } catch (const Velmora::Platform::ArgumentException& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing

namespace Velmora::Mintwell::Testing {
namespace {

// A prestige, a research level on every sink and a warehouse outfit, then a minute of play
// (after a warm-up) on the first stage. A second process repeats every step and then takes the
// three off the sink alone, so both run the same machines: the first earns the second's income
// times the product of the three multipliers, up to one unit lost per payment to truncation.
class MetaIncomeTest : public ProcessContainerTest {
 protected:
  // The result of one run, taken over the counted minute: what the stage's currency gained, the
  // sink's conversion rate and the number of deliveries, which later bounds the rounding loss.
  struct Minute {
    BigInteger income;
    BigInteger sinkRate;
    int payments = 0;
  };

  Minute Run(bool plainSink) {
    // The scene goes before its parent container, and the generator is made anew with the same
    // seed before Boot passes it on. Without that the second run would continue the random
    // sequence, hire other managers and no longer be comparable.
    scene_.reset();
    container_.reset();
    random_ = std::make_shared<Velmora::Platform::RandomGenerator>(7);
    Boot();
    auto prestige = Get<PrestigeController>();
    auto research = Get<ResearchController>();
    auto outfits = Get<OutfitController>();
    auto inventory = Get<InventoryManager>();
    auto& stage1 = dynamic_cast<NodeFactory&>(*Get<NodeFactoryCollection>()->Item("stage1"));
    // This pointer is used until the end of the run, across the prestige, so the stage must keep
    // the same sink object as its root.
    const auto sink = std::dynamic_pointer_cast<SinkNode>(stage1.RootNode());
    EXPECT_EQ(outfits->abilities().empty(), false) << "the outfits are on once the factories exist";

    StartMainScene({"stage1"});
    // The wallet is set to exactly the price, so the prestige can be paid whatever the design data
    // ask for it.
    inventory->Wallet()->SetItem("cash_map1", prestige->GetPrestigeCost("stage1"));
    EXPECT_TRUE(prestige->PrestigeStage("stage1"));
    HireLineManagers("stage1");
    inventory->Wallet()->SetItem("researchpoint5", BigInteger(1000));  // the transport tree's points
    EXPECT_TRUE(research->PurchaseResearchNode(research->GetNodeWithId("stage_income"), false));
    inventory->OutfitInventory()->SetItem(
        "outfit_warehouse_racer", OutfitInventoryTuple("outfit_warehouse_racer", 9, false));  // level 2
    outfits->Activate("outfit_warehouse_racer");
    // The effects are taken off after being applied, not left out, so the steps before are the
    // same in both runs. Outfit abilities with another target than the sink stay on and act on the
    // machines in both.
    if (plainSink) {
      Get<BoostController>()->UnapplyAbility(PrestigeController::GetPrestigeBoostId("stage1"));
      research->UnapplyResearch(research->GetNodeWithId("stage_income"));
      for (const auto& ability : outfits->abilities())
        if (ability->Target() == std::static_pointer_cast<IAttributeEffectAbilityReceiver>(sink))
          ability->Unapply();
    }

    // The warm-up gets loads moving through the line, so the counted minute does not begin with
    // idle machines. The balance is read after it, which leaves the warm-up's earnings out.
    Play(30);
    Minute minute;
    minute.sinkRate = sink->Attributes()->Item(AttributeKeys::CONVERSION_RATE)->CurrentValue();
    const BigInteger before = Wallet("cash_map1");
    auto counting = sink->Subscribe([&](const VLResource&) { ++minute.payments; });
    Play(60);
    minute.income = Wallet("cash_map1") - before;
    return minute;
  }
};

TEST_F(MetaIncomeTest, APrestigeAResearchAndAnOutfitMultiplyWhatTheStagePaysInAMinute) {
  const Minute plain = Run(true);
  const Minute raised = Run(false);
  // The fixed-point value of 1.0: S + S / 10 is 11'000'000'000, or 1.1, and S + S / 5 is 1.2. A
  // plain rate of 1.0 would thus become 2.0, then 2.2, then 2.64, stored as 26'400'000'000.
  const int64_t S = 10'000'000'000;
  // Prestige level 1 doubles, the research level adds 10 %, the rarity 2 outfit at level 2 adds
  // 20 %; each under its own tag, so they multiply, truncated one after another.
  BigInteger expectedRate = plain.sinkRate * BigInteger(2);
  // The two steps are divided separately to lose the same fractions as the game. A rate of 9 gives
  // 18, then 19 (from 19.8), then 22 (from 22.8), whereas one multiplication by 2.64 would give
  // 23.
  expectedRate = expectedRate * BigInteger(S + S / 10) / BigInteger(S);
  expectedRate = expectedRate * BigInteger(S + S / 5) / BigInteger(S);
  EXPECT_EQ(raised.sinkRate, expectedRate) << raised.sinkRate.ToString() << " for " << expectedRate.ToString()
                                           << " from " << plain.sinkRate.ToString();

  // With no income at all the comparison below would hold for 0 and 0 and prove nothing.
  ASSERT_GT(plain.income, 0);
  EXPECT_EQ(raised.payments, plain.payments) << "the same machines deliver the same loads";
  // Multiplied before the division, since dividing the two rates first would cut 2.64 down to 2.
  const BigInteger expected = plain.income * raised.sinkRate / plain.sinkRate;
  // Each payment can lose a fraction of one unit to truncation, and the expected value is
  // truncated once itself, hence the 1 on top: 30 payments would allow a difference of 31.
  EXPECT_LE(BigInteger::Abs(raised.income - expected), BigInteger(raised.payments + 1))
      << "raised " << raised.income.ToString() << ", plain " << plain.income.ToString();
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing
