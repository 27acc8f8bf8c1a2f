/*
 * Prices and carries out raising a node of the active stage by one or more levels, where going
 * from level 0 to 1 counts as unlocking it. LevelUp quotes afresh, raises the node, updates the
 * player data, charges the cost and raises an event. A super cash reward travels in that event as
 * a shared pending credit, which a listener may hold on to while it shows the reward. Only weak
 * references stay here, and Dispose uses them to pay out what is still held at the end.
 */
#include "App/Operations/LevelUpOperations.h"

#include <algorithm>
#include <utility>

#include "App/Operations/LineActivity.h"
#include "App/Operations/OperationEvents.h"
#include "App/Operations/OperationSupport.h"
#include "App/Operations/PendingCredit.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

namespace {

constexpr const char* kOperation = "LevelUp";

}  // namespace

LevelUpOperations::LevelUpOperations(std::shared_ptr<NodeFactoryCollection> nodeFactories,
                                     std::shared_ptr<InventoryManager> inventoryManager,
                                     std::shared_ptr<DataManager> dataManager,
                                     std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                     std::shared_ptr<StageContainerController> stageContainerController,
                                     std::shared_ptr<AnalyticsEventController> analyticsEventController,
                                     std::shared_ptr<OperationEvents> events)
    : nodeFactories_(std::move(nodeFactories)),
      inventoryManager_(std::move(inventoryManager)),
      dataManager_(std::move(dataManager)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      stageContainerController_(std::move(stageContainerController)),
      analyticsEventController_(std::move(analyticsEventController)),
      events_(std::move(events)) {
  if (!nodeFactories_ || !inventoryManager_ || !dataManager_ || !playerSaveDataManager_ ||
      !stageContainerController_ || !analyticsEventController_ || !events_)
    throw Velmora::Platform::ArgumentException("LevelUpOperations is missing a collaborator");
}

LevelUpOperations::~LevelUpOperations() { Dispose(); }

// Rewards already let go have expired and are skipped. Clearing the list makes a second call do
// nothing, which matters because the destructor calls this again after an explicit Dispose.
void LevelUpOperations::Dispose() {
  for (const auto& weak : pendingRewards_)
    if (auto reward = weak.lock()) reward->Credit();
  pendingRewards_.clear();
}

LevelUpQuote LevelUpOperations::QuoteLevelUp(const std::string& nodeId, int32_t levels,
                                             bool superCash) const {
  LevelUpQuote quote;
  quote.nodeId = nodeId;
  quote.superCash = superCash;
  const auto machine = FindActiveMachine(*nodeFactories_, nodeId);
  const auto& [factory, node, design] = machine;
  if (!machine) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  const Stage& stage = *factory->Stage();
  quote.stageId = stage.StageName();
  quote.from = node->Level();
  // Until the request has passed the first checks, the target level equals the current one, so an
  // early refusal shows no gain.
  quote.to = quote.from;
  quote.maxLevel = design->GetMaxLevel();
  if (levels <= 0) {
    quote.refusal = Logged(RefusalReason::InvalidAmount, "A level increase of " + std::to_string(levels) +
                                                             " for '" + nodeId + "' is not a level-up");
    return quote;
  }
  if (quote.from >= quote.maxLevel) {
    quote.refusal = Refusal{RefusalReason::MaxLevel, {"MAX_LEVEL_REACHED", "Common", {}}};
    return quote;
  }
  // A request past the maximum is cut down, not refused: at level 8 of 10, asking for 5 gives
  // min(5, 2) = 2 and a target of 10. Comparing with the levels left also avoids overflow from
  // adding a huge request.
  quote.to = quote.from + std::min(levels, quote.maxLevel - quote.from);
  // Decided on the levels left after the cut. A level 0 node asked for 5 levels is no unlock
  // unless its maximum is 1, and super cash is then refused.
  quote.unlock = quote.from == 0 && quote.Levels() == 1;
  if (superCash && !quote.unlock) {
    quote.refusal = Logged(RefusalReason::SuperCashBuildsOnly, "Cannot use supercash to upgrade");
    return quote;
  }
  if (superCash) {
    quote.cost = design->GetUnlockCostSuperCash(1.0f);
    quote.currency = SuperCashKey(*dataManager_);
  } else {
    quote.cost = factory->GetNodeUpgradeCost(nodeId, quote.Levels()).second;
    quote.currency = stage.Currency();
  }
  std::shared_ptr<StageContainer> container;
  // A stage without a container, or one never prestiged, counts as the first time; the container
  // is read only when it was found.
  const bool firstTime = !stageContainerController_->TryGetValue(stage.StageName(), container) ||
                         container->stageData.prestigeLevel == 0;
  quote.reward = design->GetUpgradeSuperCashReward(quote.from, quote.to, firstTime);
  quote.rewardCurrency = SuperCashKey(*dataManager_);
  // Checked last, so a quote refused for lack of cash still shows its cost and reward.
  if (!IsAffordable(*inventoryManager_, quote.currency, quote.cost))
    quote.refusal = NotEnoughCash(quote.currency);
  return quote;
}

// Reckons with the stage's own currency, not super cash, and returns a number of levels to add
// instead of a level to reach.
int32_t LevelUpOperations::AffordableLevels(const std::string& nodeId) const {
  const auto machine = FindActiveMachine(*nodeFactories_, nodeId);
  const auto& [factory, node, design] = machine;
  if (!machine || !design->upgradeCosts) return 0;
  BigInteger wallet;
  inventoryManager_->Wallet()->TryGetValue(factory->Stage()->Currency(), wallet);
  const int32_t reachable = design->GetMaxUpgrade(node->Level(), wallet, node->UpgradeCostMultiplier()).first;
  // At level 4 with 9 reachable and a maximum of 7, the clamp of 5 to the range 0 to 3 gives 3.
  // The inner max keeps the upper bound from going below 0, for which std::clamp is undefined.
  return std::clamp(reachable - node->Level(), 0, std::max(design->GetMaxLevel() - node->Level(), 0));
}

LevelUpQuote LevelUpOperations::LevelUp(const std::string& nodeId, int32_t levels, bool superCash) {
  LevelUpQuote quote = QuoteLevelUp(nodeId, levels, superCash);
  if (quote.refusal) {
    events_->Refuse(kOperation, *quote.refusal);
    return quote;
  }
  const auto factory = ActiveFactory(*nodeFactories_);
  const auto node = ActiveNode(*nodeFactories_, nodeId);
  // The level first, so that whoever hears of the charge finds the node raised.
  factory->Upgrade(nodeId, quote.Levels());
  // The activity follows the kind of node that was raised; for other kinds both casts give null
  // and nothing is applied.
  if (dynamic_cast<ProductionCompositeNode*>(node.get()))
    ApplyProductionLineActivity(*factory);
  else if (dynamic_cast<WarehouseCompositeNode*>(node.get()))
    ApplyWarehouseActivity(*factory);
  playerSaveDataManager_->UpdatePlayerData(*factory);
  Charge(*inventoryManager_, quote.currency, quote.cost);

  NodeLeveledUp leveled{quote.stageId, nodeId,     quote.from,     quote.to, quote.unlock,
                        superCash,     quote.cost, quote.currency, nullptr};
  if (quote.reward.Sign() > 0) {
    leveled.reward = std::make_shared<PendingCredit>(inventoryManager_, quote.rewardCurrency, quote.reward);
    // Dropping expired entries first keeps the list from growing with every rewarded level-up.
    std::erase_if(pendingRewards_, [](const auto& weak) { return weak.expired(); });
    pendingRewards_.push_back(leveled.reward);
  }

  auto parameters = analyticsEventController_->GetStageCommonParameters(
      analyticsEventController_->GetAccumulatedSessionTime(std::nullopt));
  parameters.Set("machine_id", nodeId);
  // Logged for unlocks alone, as the quote refuses super cash for any other level-up.
  if (quote.unlock) parameters.Set("supercash_used", superCash ? "True" : "False");
  analyticsEventController_->LogEvent(quote.unlock ? "machine_created" : "machine_upgraded", parameters);

  // A listener that wants to delay the reward must copy the shared pointer during this call,
  // because the reference held here is dropped right after it.
  events_->Raise(leveled);
  // A reward nobody took to fly is the player's at once.
  leveled.reward.reset();
  return quote;
}

}  // namespace Velmora::Grillhaus::Operations
