/*
 * A test fixture builds the model in a container before each test and releases it afterwards, with
 * derived fixtures calling its SetUp first and its TearDown last. The loop, clock, recorders and
 * scripted client are held by the fixture and shared with the container, so a test steers time and
 * reads results through the very objects the model uses. Tests act through the operations and then
 * compare wallet amounts, recorded analytics and published events. Pending tasks move on when a
 * helper runs frames of the loop, while the manual clock is advanced separately.
 */
#pragma once
// The whole model as the process-wide container assembles it, headless, on the shipped content
// set with a manual clock, recording analytics and the save in a temporary folder, with the
// player's operations over it and their barrier reminders kept in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../../GameSave/Store/SaveTestFolder.h"
#include "../../Support/TaskPump.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/OperationEvents.h"
#include "App/Operations/OperationsInstaller.h"
#include "App/Operations/PlayerOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Notifications/NotificationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Data/Config.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Grillhaus::Testing {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::DiContainer;
using Velmora::Platform::GameLoop;
using Velmora::Platform::TimeSpan;

// Texts are their table and key, so a test can tell which text was shown.
class KeyText final : public Localization::ILocalizationManager {
 public:
  // The category leads the result although it is the second argument: key "title" in category
  // "shop" gives "shop/title".
  std::string Get(const std::string& key, const std::string& category) const override {
    return category + "/" + key;
  }
  // Claims that any text exists, so a caller that checks first still goes on to Get and shows the
  // composed text.
  bool Exists(const std::string&, const std::string&) const override { return true; }
  Localization::Locale GetLocale() const override { return {}; }
  void SetLocale(Localization::Locale) override {}
};

class PlayerModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The attributes live in a process-wide instance, so values left by an earlier test in the
    // same run have to go before the model is built on it.
    GlobalAttributesContainer::ResetInstance();
    container_ = std::make_unique<DiContainer>();
    container_->Install<ModelInstaller>(ModelInstaller::Settings{VELMORA_DATA_DIR,
                                                                 {folder_.Path(), kSaveKey},
                                                                 loop_,
                                                                 utc_,
                                                                 random_,
                                                                 backend_,
                                                                 social_,
                                                                 firebase_,
                                                                 client_});
    // Built by hand so that it takes the in-memory reminder service and the same manual clock as
    // the rest of the model.
    container_->Bind<NotificationController>().FromInstance(
        std::make_shared<NotificationController>(reminders_, utc_));
    // The callback answers "look" whatever string it is given, so tests here cannot tell one look
    // from another.
    container_->Install<Operations::OperationsInstaller>(
        Operations::OperationsInstaller::Settings{[](const std::string&) { return std::string("look"); }});
    // All bindings are in place before the start, and the fixture resolves its first object after
    // it.
    container_->Start();
    // The boot restores the player's save (a new player here), then checks the time away.
    Get<GameSave::PlayerSaveDataManager>()->LoadPlayerSave();
    Get<GameTimeManager>()->HandleOfflineTimeElapsed();
    // The stage id comes from the loaded save, so this must follow LoadPlayerSave. Factory()
    // returns the factory chosen here, and without this step it would have no stage selected by
    // the fixture.
    Get<NodeFactoryCollection>()->SetActiveFactoryId(
        Get<GameSave::PlayerSaveDataManager>()->CurrentStageId());
  }
  void TearDown() override {
    // The model goes before the global attributes are reset, so objects being destroyed still find
    // the instance they worked with.
    container_.reset();
    GlobalAttributesContainer::ResetInstance();
  }

  template <class T>
  std::shared_ptr<T> Get() {
    return container_->Resolve<T>();
  }
  // The reference outlives the temporary shared pointer it is taken from because the container
  // keeps the object, so it must not be used after TearDown. The same holds for OpEvents and
  // Factory.
  Operations::PlayerOperations& Ops() { return *Get<Operations::PlayerOperations>(); }
  Operations::OperationEvents& OpEvents() { return *Get<Operations::OperationEvents>(); }
  NodeFactory& Factory() { return *Get<NodeFactoryCollection>()->ActiveFactory(); }
  // The outcome of the lookup is ignored, so a currency without an entry is not reported as an
  // error. A test that cares about the entry itself has to ask the wallet with ContainsKey.
  BigInteger Wallet(const std::string& key) {
    BigInteger value;
    Get<InventoryManager>()->Wallet()->TryGetValue(key, value);
    return value;
  }
  // Sets the total rather than adding to it, so a test that wants to top up must add the present
  // amount itself.
  void SetWallet(const std::string& key, const BigInteger& value) {
    Get<InventoryManager>()->Wallet()->SetItem(key, value);
  }
  // Renames the super-cash currency in the "defaults" configuration, as a design change would.
  void SetSuperCashKey(const std::string& key) {
    // The configuration is handed out as const, and the cast lets a test edit the loaded entry in
    // place. The key must already be present, since the found pointer is written through directly.
    auto& defaults = const_cast<StringConfig&>(*Get<DataManager>()->ConfigData()->Item("defaults"));
    *defaults.dictionary.TryGetValue("SUPER_CASH_KEY") = key;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& entry : backend_->entries) names.push_back(entry.eventName);
    return names;
  }
  // Searches from the newest entry back, and gives null when no event has that name. The pointer
  // leads into the recorded list, so read it before the model records more.
  const Velmora::Platform::RecordingBackendAnalytics::Entry* LastEvent(const std::string& name) const {
    for (auto it = backend_->entries.rbegin(); it != backend_->entries.rend(); ++it)
      if (it->eventName == name) return &*it;
    return nullptr;
  }
  static std::string Parameter(const Velmora::Platform::RecordingBackendAnalytics::Entry& entry,
                               const std::string& key) {
    // An absent parameter reads as an empty text. A present one must hold a string, since std::get
    // throws for another alternative.
    const auto* value = entry.eventParams->TryGetValue(key);
    return value ? std::get<std::string>(*value) : "";
  }
  // Fifty frames of 0.02 seconds make one second, so Play(2) runs 100 frames. The manual clock is
  // not moved here.
  void Play(int seconds) { headless_.RunFrames(seconds * 50, 0.02); }
  // Runs frames with the clock moving a second each, so a save that keeps its minimum
  // interval gets its turn.
  template <class T>
  bool SettleAdvancing(Velmora::Platform::Task<T>& task) {
    // A round that does not settle is no failure: the next one moves the clock another second. The
    // limit of 2000 rounds is a little over 33 minutes on the manual clock, and the task itself
    // decides the result.
    for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
      utc_->Advance(TimeSpan::FromSeconds(1));
      if (!Velmora::Testing::Settle(*loop_, task, 50)) continue;
    }
    return task.IsCompleted();
  }
  // Waits out the save writes an operation started and nobody awaits: they must end before the
  // model does.
  void SettleSaves() {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      // A request made while another waits returns at once: that one is not ours to wait on.
      auto write = Get<GameSave::PlayerSaveDataManager>()->WritePlayerSaveAsync(true);
      // A task still running is this call's own write, so its end is the end of the waiting. A
      // task that is already complete proves nothing, and the request is made again after a frame.
      if (!write.IsCompleted()) {
        ASSERT_TRUE(SettleAdvancing(write));
        return;
      }
      // The frame lets the write in progress go on, and the wait gives work posted from elsewhere
      // a chance to arrive before the next try.
      headless_.RunFrames(1, 0.02);
      loop_->Dispatcher().WaitUntilPending(std::chrono::milliseconds(10));
    }
    FAIL() << "the save writes did not end";
  }
  // Reads through a store of its own, with the folder and key the model was given, so the answer
  // is what was written and not what the model holds in memory. Call it after the writes have
  // settled.
  std::string StoredCurrentStage() const {
    GameSave::GameSaveRefFactory saves(GameSave::SaveSettings{folder_.Path(), kSaveKey},
                                       std::make_shared<GameSave::DefaultSaveConverter>());
    auto store = saves.Create("player");
    store->Reload();
    return store->Read<std::string>("CurrentStageId");
  }

  static constexpr const char* kSaveKey = "player-model-test-key";
  GameSave::Testing::SaveTestFolder folder_;
  // Declared before the driver, which is initialised with a reference to this loop: members are
  // built in the order of declaration.
  std::shared_ptr<GameLoop> loop_ = std::make_shared<GameLoop>(0.02);
  Velmora::Platform::HeadlessDriver headless_{*loop_};
  // A fixed start at noon leaves twelve hours to midnight and makes rules about days independent
  // of the machine's date.
  std::shared_ptr<Velmora::Platform::ManualUtcClock> utc_ =
      std::make_shared<Velmora::Platform::ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0));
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
  std::shared_ptr<Velmora::Platform::InMemoryLocalNotificationService> reminders_ =
      std::make_shared<Velmora::Platform::InMemoryLocalNotificationService>();
  // Declared last and so destroyed first, before the folder, loop and recorders the model works
  // with, even when TearDown has not released it.
  std::unique_ptr<DiContainer> container_;
};

}  // namespace Velmora::Grillhaus::Testing
