/*
 * Turns requests to unlock, change or prestige stages into quotes and, when nothing stands against
 * them, into changes of the player's save. Each operation is a pair: a const quote method gathers
 * ids, prices and a possible refusal, and an acting method calls it first. A refused quote goes to
 * the event sink and back to the caller before anything is written. An allowed one is carried out
 * through the save, the inventory or the prestige controller, and then raised as an event built
 * from the quote's values.
 */
#include "App/Operations/StageOperations.h"

#include <utility>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/OperationSupport.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Prestige/PrestigeController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Design/Atlas.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

namespace {

// The multiplier of the stage's prestige ability at `level`; `fallback` past the last level.
float RateAt(const Stage& stage, int32_t level, float fallback) {
  // Levels index the list from 0, so with 3 entries level 2 is the last that has a rate and level
  // 3 gives the fallback. A stage without a list gives it too.
  const auto& levels = stage.Prestige();
  if (!levels || level < 0 || level >= levels->Count()) return fallback;
  const auto ability = std::dynamic_pointer_cast<AttributeEffectAbility>(levels->Item(level));
  if (!ability) return fallback;
  // The first effect that is not null decides the rate; later ones are not looked at.
  for (const auto& effect : ability->Values())
    if (effect) return NumberUtil::ToMultiplierValue(effect->Value());
  return fallback;
}

}  // namespace

StageOperations::StageOperations(std::shared_ptr<DataManager> dataManager,
                                 std::shared_ptr<InventoryManager> inventoryManager,
                                 std::shared_ptr<NodeFactoryCollection> nodeFactories,
                                 std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                 std::shared_ptr<PrestigeController> prestigeController,
                                 std::shared_ptr<AnalyticsEventController> analyticsEventController,
                                 std::shared_ptr<OperationEvents> events)
    : dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      nodeFactories_(std::move(nodeFactories)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      prestigeController_(std::move(prestigeController)),
      analyticsEventController_(std::move(analyticsEventController)),
      events_(std::move(events)) {
  // The members are tested, not the parameters, which the moves above have left empty.
  if (!dataManager_ || !inventoryManager_ || !nodeFactories_ || !playerSaveDataManager_ ||
      !prestigeController_ || !analyticsEventController_ || !events_)
    throw Velmora::Platform::ArgumentException("StageOperations is missing a collaborator");
}

// ---- unlock

StageUnlockQuote StageOperations::QuoteStageUnlock(const MapGraphNode& stage) const {
  StageUnlockQuote quote;
  // Everything below reads the stage, so a node without one leaves here with the id, cost and
  // currency unset.
  if (!stage.Stage()) {
    quote.refusal = Logged(RefusalReason::UnknownTarget, "The map node '" + stage.Name() + "' has no stage");
    return quote;
  }
  const Stage& unlocked = *stage.Stage();
  quote.stageId = unlocked.Name();
  quote.cost = unlocked.UnlockCost();
  quote.currency = unlocked.UnlockCurrency();
  // A node with no parent link, or a link with no parent, skips the parent test below and depends
  // on the price alone.
  const auto* parentLink = stage.ParentLink();
  const MapGraphNode* parent = parentLink ? parentLink->Parent() : nullptr;
  // The first matching reason wins, so an unlocked stage reports AlreadyDone even when the wallet
  // could not pay for it, and a locked parent is reported before a lack of cash.
  if (playerSaveDataManager_->IsStageUnlocked(quote.stageId))
    // Paying again would buy nothing.
    quote.refusal = Logged(RefusalReason::AlreadyDone, "Stage '" + quote.stageId + "' is already unlocked");
  else if (parent && parent->Stage() && !playerSaveDataManager_->IsStageUnlocked(parent->Stage()->Name()))
    quote.refusal = Refusal{
        RefusalReason::ParentLocked,
        {"unlock_continent_first", "Message", {OperationText{parent->Stage()->Name(), "StageName", {}}}}};
  else if (!IsAffordable(*inventoryManager_, quote.currency, quote.cost))
    quote.refusal = NotEnoughCash(quote.currency);
  return quote;
}

// Quotes afresh instead of taking a quote from the caller, so the checks hold for the save and
// wallet as they are now.
StageUnlockQuote StageOperations::UnlockStage(const MapGraphNode& stage) {
  StageUnlockQuote quote = QuoteStageUnlock(stage);
  if (quote.refusal) {
    events_->Refuse("UnlockStage", *quote.refusal);
    return quote;
  }
  // Nothing has been written up to here. The record and the charge both use the quote's own copies
  // of id, currency and cost.
  playerSaveDataManager_->AddStageUnlockRecord(quote.stageId);
  Charge(*inventoryManager_, quote.currency, quote.cost);
  // The event describes the stage that was unlocked, not the one it hangs from.
  auto parameters = analyticsEventController_->GetStageCommonParameters(
      analyticsEventController_->GetAccumulatedSessionTime(std::nullopt), stage.Stage());
  analyticsEventController_->LogEvent("stage_unlocked", parameters);
  // Raised last, so listeners find the unlock recorded and the price charged.
  events_->Raise(StageUnlocked{quote.stageId, quote.cost, quote.currency});
  return quote;
}

MapUnlockQuote StageOperations::QuoteMapUnlock(const AtlasGraphNode& continent) const {
  MapUnlockQuote quote;
  const auto& map = continent.Map();
  // The root node is needed as well as the map, because its name is the stage id that stands for
  // the whole continent in the save.
  if (!map || !map->RootNode()) {
    quote.refusal =
        Logged(RefusalReason::UnknownTarget, "The atlas node '" + continent.Name() + "' has no map");
    return quote;
  }
  quote.mapId = map->Name();
  quote.stageId = map->RootNode()->Name();
  quote.cost = map->UnlockCost();
  const auto* parentLink = continent.ParentLink();
  const AtlasGraphNode* previous = parentLink ? parentLink->Parent() : nullptr;
  // Null when the continent has no parent link, the link has no parent, or the parent node carries
  // no map; the chain below treats these alike.
  const Map* previousMap = previous ? previous->Map().get() : nullptr;
  // The price belongs to the map being opened but the currency to the one before it. Without a
  // previous map the currency stays empty, and the quote is refused below before it is used.
  if (previousMap) quote.currency = previousMap->Currency();
  // Tested before the missing previous map, so a first continent that is already open reports
  // AlreadyDone and not UnknownTarget.
  if (playerSaveDataManager_->IsStageUnlocked(quote.stageId))
    quote.refusal = Logged(RefusalReason::AlreadyDone, "Map '" + quote.mapId + "' is already unlocked");
  else if (!previousMap)
    // The first continent is opened by a new game, never bought.
    quote.refusal = Logged(RefusalReason::UnknownTarget, "Map '" + quote.mapId + "' has no previous map");
  else if (!playerSaveDataManager_->CheckMapStageUnlockCompletion(*previousMap))
    quote.refusal = Refusal{RefusalReason::ParentLocked,
                            {"unlock_all_factories_of_continent_first",
                             "Message",
                             {OperationText{previousMap->Name(), "MapName", {}}}}};
  else if (!IsAffordable(*inventoryManager_, quote.currency, quote.cost))
    quote.refusal = NotEnoughCash(quote.currency);
  return quote;
}

MapUnlockQuote StageOperations::UnlockMap(const AtlasGraphNode& continent) {
  MapUnlockQuote quote = QuoteMapUnlock(continent);
  if (quote.refusal) {
    events_->Refuse("UnlockMap", *quote.refusal);
    return quote;
  }
  // The continent is opened by recording its first stage; no record under the map's own id is made
  // here.
  playerSaveDataManager_->AddStageUnlockRecord(quote.stageId);
  Charge(*inventoryManager_, quote.currency, quote.cost);
  // The same event type as for a single stage, carrying the first stage's id and not the map's.
  events_->Raise(StageUnlocked{quote.stageId, quote.cost, quote.currency});
  return quote;
}

// ---- change

StageChangeQuote StageOperations::QuoteStageChange(const std::string& mapId, const std::string& stageId,
                                                   bool force) const {
  // The braces fill the fields in their declared order: the current map and stage, then the
  // requested ones.
  StageChangeQuote quote{playerSaveDataManager_->CurrentMapId(), playerSaveDataManager_->CurrentStageId(),
                         mapId, stageId, std::nullopt};
  // Both ids must match to count as the same stage. Force lifts this test alone: an unknown or
  // locked stage is still refused.
  if (!force && mapId == quote.fromMapId && stageId == quote.fromStageId)
    quote.refusal = Silent(RefusalReason::SameStage);
  else if (!dataManager_->StageData()->ContainsKey(stageId))
    quote.refusal = Logged(RefusalReason::UnknownTarget, "There is no stage '" + stageId + "' to change to");
  else if (!playerSaveDataManager_->IsStageUnlocked(stageId))
    // The next scene would find no simulation for it.
    quote.refusal = Logged(RefusalReason::Locked, "Stage '" + stageId + "' is locked");
  return quote;
}

StageChangeQuote StageOperations::ChangeStage(const std::string& mapId, const std::string& stageId,
                                              bool force) {
  StageChangeQuote quote = QuoteStageChange(mapId, stageId, force);
  if (quote.refusal) {
    events_->Refuse("ChangeStage", *quote.refusal);
    return quote;
  }
  // From here the save names the new stage, so the event takes the old ids from the quote, which
  // copied them beforehand. After a forced change to the current stage both pairs are equal.
  playerSaveDataManager_->SetCurrentStage(mapId, stageId);
  events_->Raise(StageChanged{quote.fromMapId, quote.fromStageId, mapId, stageId});
  return quote;
}

// ---- prestige

PrestigeQuote StageOperations::QuotePrestige(const std::string& stageId) const {
  PrestigeQuote quote;
  quote.stageId = stageId;
  std::shared_ptr<Stage> stage;
  // Covers both a missing key and a key with a null entry, since the stage is dereferenced below.
  if (!dataManager_->StageData()->TryGetValue(stageId, stage) || !stage) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  quote.level = prestigeController_->GetPrestigeLevel(stageId);
  quote.cost = prestigeController_->GetPrestigeCost(stageId);
  quote.currency = stage->Currency();
  // One reward from the general settings, the same for each stage and level.
  quote.reward = BigInteger(dataManager_->generalSettings()->PRESTIGE_REWARD);
  quote.rewardCurrency = CurrencyKeys::super;
  quote.originRate = prestigeController_->GetPrestigeMultiplier(stageId);
  // At level 2 this reads entry 3. If the list ends at entry 2, the current rate is the fallback,
  // so the quote shows no gain instead of a drop.
  quote.newRate = RateAt(*stage, quote.level + 1, quote.originRate);
  // The last level has no price; the player is told as for a price not paid.
  if (quote.cost.Sign() < 0)
    quote.refusal = Refusal{RefusalReason::LastLevel, NotEnoughCash(quote.currency).message};
  else if (!prestigeController_->IsPrestigeAffordable(stageId))
    quote.refusal = NotEnoughCash(quote.currency);
  return quote;
}

// The controller can still turn down a quote that was allowed; that becomes a refusal too, so both
// cases leave through the same branch and the steps after it run only for a prestige that took
// place.
PrestigeQuote StageOperations::Prestige(const std::string& stageId) {
  PrestigeQuote quote = QuotePrestige(stageId);
  if (!quote.refusal && !prestigeController_->PrestigeStage(stageId))
    quote.refusal = NotEnoughCash(quote.currency);
  if (quote.refusal) {
    events_->Refuse("Prestige", *quote.refusal);
    return quote;
  }
  // Hires on a stage started over are priced from the first again.
  playerSaveDataManager_->ClearManagerHireCount(stageId);
  // The running factory is written to the save only if it simulates the stage just prestiged; for
  // another stage, or with no active factory, this step is skipped.
  if (stageId == playerSaveDataManager_->CurrentStageId())
    if (const auto factory = ActiveFactory(*nodeFactories_);
        factory && factory->Stage()->StageName() == stageId)
      playerSaveDataManager_->UpdatePlayerData(*factory);
  // The quote was taken before the prestige, so its level is the old one: a quote at level 2 is
  // announced as level 3.
  events_->Raise(StagePrestiged{stageId, quote.level + 1, quote.cost, quote.currency, quote.reward,
                                quote.rewardCurrency});
  return quote;
}

}  // namespace Velmora::Grillhaus::Operations
