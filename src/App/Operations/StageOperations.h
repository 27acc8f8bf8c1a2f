#pragma once
// The player's operations on whole stages: unlocking one on its map, making another the current
// stage (the scene reload that follows is the driver's), and prestige, which starts a stage over
// for a higher income multiplier and a super-cash reward.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/Refusal.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class AnalyticsEventController;
class AtlasGraphNode;
class DataManager;
class InventoryManager;
class MapGraphNode;
class NodeFactoryCollection;
class PrestigeController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Operations {

class OperationEvents;

struct StageUnlockQuote {
  std::string stageId;
  Velmora::Platform::BigInteger cost;
  std::string currency;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

// Opening a continent opens its first stage, paid in the previous continent's currency once every
// stage of that continent is open.
struct MapUnlockQuote {
  std::string mapId;
  std::string stageId;  // the continent's first stage
  Velmora::Platform::BigInteger cost;
  std::string currency;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct StageChangeQuote {
  std::string fromMapId;
  std::string fromStageId;
  std::string mapId;
  std::string stageId;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct PrestigeQuote {
  std::string stageId;
  int32_t level = 0;  // the prestige level now
  Velmora::Platform::BigInteger cost;
  std::string currency;
  Velmora::Platform::BigInteger reward;
  std::string rewardCurrency;
  // The stage's income multiplier now and after the prestige.
  float originRate = 1.0f;
  float newRate = 1.0f;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

class StageOperations {
 public:
  StageOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                  std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                  std::shared_ptr<Mintwell::PrestigeController> prestigeController,
                  std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController,
                  std::shared_ptr<OperationEvents> events);

  // `stage` is the stage's node on its map; the stage it hangs from must be unlocked first.
  StageUnlockQuote QuoteStageUnlock(const Mintwell::MapGraphNode& stage) const;
  StageUnlockQuote UnlockStage(const Mintwell::MapGraphNode& stage);
  // `continent` is the continent's node on the world's atlas.
  MapUnlockQuote QuoteMapUnlock(const Mintwell::AtlasGraphNode& continent) const;
  MapUnlockQuote UnlockMap(const Mintwell::AtlasGraphNode& continent);
  // Without `force`, the current stage is refused.
  StageChangeQuote QuoteStageChange(const std::string& mapId, const std::string& stageId, bool force) const;
  StageChangeQuote ChangeStage(const std::string& mapId, const std::string& stageId, bool force);
  PrestigeQuote QuotePrestige(const std::string& stageId) const;
  PrestigeQuote Prestige(const std::string& stageId);

 private:
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<Mintwell::PrestigeController> prestigeController_;
  std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController_;
  std::shared_ptr<OperationEvents> events_;
};

}  // namespace Velmora::Grillhaus::Operations
