#pragma once
// Levelling a machine of the active stage, building one (its first level) included: with the
// stage currency, or with super cash for a build. The query says how many levels the request
// gets (never past the last level), what they cost and earn, or why not; the execute applies
// them and then raises NodeLeveledUp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/Refusal.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class AnalyticsEventController;
class DataManager;
class InventoryManager;
class NodeFactoryCollection;
class StageContainerController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Operations {

class OperationEvents;
class PendingCredit;

struct LevelUpQuote {
  std::string stageId;
  std::string nodeId;
  int32_t from = 0;
  // The level the request reaches: `from` plus the levels asked for, at most the last level.
  int32_t to = 0;
  int32_t maxLevel = 0;
  bool unlock = false;
  bool superCash = false;
  Velmora::Platform::BigInteger cost;
  std::string currency;
  Velmora::Platform::BigInteger reward;
  std::string rewardCurrency;
  std::optional<Refusal> refusal;

  int32_t Levels() const { return to - from; }
  bool IsAllowed() const { return !refusal; }
};

class LevelUpOperations : public Velmora::Platform::IDisposable {
 public:
  LevelUpOperations(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                    std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                    std::shared_ptr<Mintwell::DataManager> dataManager,
                    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                    std::shared_ptr<Mintwell::StageContainerController> stageContainerController,
                    std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController,
                    std::shared_ptr<OperationEvents> events);
  ~LevelUpOperations() override;

  LevelUpQuote QuoteLevelUp(const std::string& nodeId, int32_t levels, bool superCash = false) const;
  LevelUpQuote LevelUp(const std::string& nodeId, int32_t levels, bool superCash = false);
  // How many levels the wallet pays for now, up to the last level; 0 for an unknown node.
  int32_t AffordableLevels(const std::string& nodeId) const;

  // Credits every reward still waiting for its flight: the player earned it all the same.
  void Dispose() override;

 private:
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<Mintwell::StageContainerController> stageContainerController_;
  std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController_;
  std::shared_ptr<OperationEvents> events_;
  std::vector<std::weak_ptr<PendingCredit>> pendingRewards_;
};

}  // namespace Velmora::Grillhaus::Operations
