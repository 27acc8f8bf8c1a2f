#pragma once
// The whole model as the process-wide container assembles it, headless, on the shipped content
// set with a manual clock, recording analytics and the save in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "../GameSave/Store/SaveTestFolder.h"
#include "../Support/TaskPump.h"
#include "App/Localization/ILocalizationManager.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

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
  std::string Get(const std::string& key, const std::string& category) const override {
    return category + "/" + key;
  }
  bool Exists(const std::string&, const std::string&) const override { return true; }
  Localization::Locale GetLocale() const override { return {}; }
  void SetLocale(Localization::Locale) override {}
};

class FactoryModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    container_->Start();
    // The boot restores the player's save (a new player here), then checks the time away.
    Get<GameSave::PlayerSaveDataManager>()->LoadPlayerSave();
    Get<GameTimeManager>()->HandleOfflineTimeElapsed();
  }
  void TearDown() override {
    container_.reset();
    GlobalAttributesContainer::ResetInstance();
  }

  template <class T>
  std::shared_ptr<T> Get() {
    return container_->Resolve<T>();
  }

  // The in-game driver over the model, showing the factory through `view`; not started yet.
  std::shared_ptr<InGameController> MakeInGameController(std::shared_ptr<IFactorySceneView> view,
                                                         InGameController::SceneServices scene = {}) {
    return std::make_shared<InGameController>(
        Get<NodeFactoryCollection>(), Get<SimulationController>(), Get<DataManager>(),
        Get<InventoryManager>(), Get<GameSave::PlayerSaveDataManager>(), Get<NodeBarrierController>(),
        Get<StageContainerController>(), Get<AnalyticsEventController>(), Get<GameTimeManager>(),
        std::make_shared<KeyText>(), std::move(view), std::move(scene));
  }
  NodeFactory& Factory() { return *Get<NodeFactoryCollection>()->ActiveFactory(); }
  BigInteger Wallet(const std::string& key) {
    BigInteger value;
    Get<InventoryManager>()->Wallet()->TryGetValue(key, value);
    return value;
  }
  void SetWallet(const std::string& key, const BigInteger& value) {
    Get<InventoryManager>()->Wallet()->SetItem(key, value);
  }
  // Renames the super-cash currency in the "defaults" configuration, as a design change would.
  void SetSuperCashKey(const std::string& key) {
    auto& defaults = const_cast<StringConfig&>(DataManagerExtensions::GetDefaultsConfig(*Get<DataManager>()));
    *defaults.dictionary.TryGetValue("SUPER_CASH_KEY") = key;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& entry : backend_->entries) names.push_back(entry.eventName);
    return names;
  }
  const Velmora::Platform::RecordingBackendAnalytics::Entry* LastEvent(const std::string& name) const {
    for (auto it = backend_->entries.rbegin(); it != backend_->entries.rend(); ++it)
      if (it->eventName == name) return &*it;
    return nullptr;
  }
  static std::string Parameter(const Velmora::Platform::RecordingBackendAnalytics::Entry& entry,
                               const std::string& key) {
    const auto* value = entry.eventParams->TryGetValue(key);
    return value ? std::get<std::string>(*value) : "";
  }
  void Play(int seconds) { headless_.RunFrames(seconds * 50, 0.02); }
  // Runs frames with the clock moving a second each, so a save that keeps its minimum
  // interval gets its turn.
  template <class T>
  bool SettleAdvancing(Velmora::Platform::Task<T>& task) {
    for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
      utc_->Advance(TimeSpan::FromSeconds(1));
      if (!Velmora::Testing::Settle(*loop_, task, 50)) continue;
    }
    return task.IsCompleted();
  }
  std::string StoredCurrentStage() const {
    GameSave::GameSaveRefFactory saves(GameSave::SaveSettings{folder_.Path(), kSaveKey},
                                       std::make_shared<GameSave::DefaultSaveConverter>());
    auto store = saves.Create("player");
    store->Reload();
    return store->Read<std::string>("CurrentStageId");
  }

  static constexpr const char* kSaveKey = "factory-scene-test-key";
  GameSave::Testing::SaveTestFolder folder_;
  std::shared_ptr<GameLoop> loop_ = std::make_shared<GameLoop>(0.02);
  Velmora::Platform::HeadlessDriver headless_{*loop_};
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
  std::unique_ptr<DiContainer> container_;
};

}  // namespace Velmora::Grillhaus::Testing
