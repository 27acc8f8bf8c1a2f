/*
 * Runs the stages of a barrier removal as pairs of a const quote and an action. The quote checks
 * the target in the active stage and fills in the figures or a refusal; the action takes a fresh
 * quote, reports a refusal through the events, and otherwise changes the countdown and raises an
 * event. The countdown lives in the barrier controller under stage name and node id, so nothing is
 * kept here between calls. A removal has to be started, run out or be cut to zero, and then be
 * completed by RemoveBarrier.
 */
#include "App/Operations/BarrierOperations.h"

#include <utility>

#include "App/Operations/OperationSupport.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Notifications/NotificationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Time/TimeSpan.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

namespace {

// The node's attribute `key`, or none.
AttributeDataPtr Attribute(const BaseNode& node, const char* key) {
  // A node may have no attribute set at all; that also ends as none, and callers then keep their
  // unscaled figure.
  return node.Attributes() ? node.Attributes()->TryGetValue(key) : nullptr;
}

}  // namespace

BarrierOperations::BarrierOperations(std::shared_ptr<NodeFactoryCollection> nodeFactories,
                                     std::shared_ptr<InventoryManager> inventoryManager,
                                     std::shared_ptr<DataManager> dataManager,
                                     std::shared_ptr<NodeBarrierController> nodeBarrierController,
                                     std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                     std::shared_ptr<AnalyticsEventController> analyticsEventController,
                                     std::shared_ptr<GameTimeManager> gameTimeManager,
                                     std::shared_ptr<NotificationController> notificationController,
                                     std::shared_ptr<OperationEvents> events)
    : nodeFactories_(std::move(nodeFactories)),
      inventoryManager_(std::move(inventoryManager)),
      dataManager_(std::move(dataManager)),
      nodeBarrierController_(std::move(nodeBarrierController)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      analyticsEventController_(std::move(analyticsEventController)),
      gameTimeManager_(std::move(gameTimeManager)),
      notificationController_(std::move(notificationController)),
      events_(std::move(events)) {
  // The notification controller is missing from this test because it is optional; the code that
  // uses it checks for null first.
  if (!nodeFactories_ || !inventoryManager_ || !dataManager_ || !nodeBarrierController_ ||
      !playerSaveDataManager_ || !analyticsEventController_ || !gameTimeManager_ || !events_)
    throw Velmora::Platform::ArgumentException("BarrierOperations is missing a collaborator");
}

// Cost, currency and duration are filled in before the checks, so a refused quote still carries
// them unless the target is unknown. The checks form one chain in which the first match wins: a
// lack of cash is reported only when nothing else stands in the way.
BarrierQuote BarrierOperations::QuoteBarrierRemovalStart(const std::string& nodeId) const {
  BarrierQuote quote;
  quote.nodeId = nodeId;
  const auto machine = FindActiveMachine(*nodeFactories_, nodeId);
  const auto& [factory, node, design] = machine;
  if (!machine) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  const Stage& stage = *factory->Stage();
  // Barrier records are keyed by the stage's name.
  quote.stageId = stage.StageName();
  quote.currency = stage.Currency();
  quote.cost = design->Barrier().Cost();
  quote.duration = design->Barrier().Duration();
  // Multipliers are fixed-point numbers in units of SCALE, so a value of 2 * SCALE turns a cost of
  // 100 into 200. Multiplying before dividing keeps the fraction of the multiplier from being
  // lost.
  if (auto factor = Attribute(*node, AttributeKeys::BARRIER_REMOVAL_COST_MULTIPLIER))
    quote.cost = quote.cost * factor->CurrentValue() / BigInteger(NumberUtil::SCALE);
  // The product is formed as a BigInteger because duration times a scaled value could overflow 64
  // bits; it is narrowed only after the division.
  if (auto factor = Attribute(*node, AttributeKeys::BARRIER_REMOVAL_DURATION_MULTIPLIER))
    quote.duration = (BigInteger(static_cast<long long>(quote.duration)) * factor->CurrentValue() /
                      BigInteger(NumberUtil::SCALE))
                         .ToInt64();
  // The countdown would ignore a start without a duration.
  if (quote.duration <= 0) {
    quote.refusal =
        Logged(RefusalReason::InvalidAmount, "The barrier of '" + nodeId + "' has no duration to count down");
  } else if (nodeBarrierController_->isBarrierUnlocked(quote.stageId, nodeId)) {
    quote.refusal = Logged(RefusalReason::AlreadyDone, "The barrier of '" + nodeId + "' is already removed");
  } else if (nodeBarrierController_->GetBarrierRemovalDuration(quote.stageId, nodeId) >= 0) {
    // Zero counts as underway as well: the time is up but RemoveBarrier has not completed the
    // removal. A negative duration is read as no countdown throughout this class.
    quote.refusal =
        Logged(RefusalReason::AlreadyUnderway, "The barrier of '" + nodeId + "' is already being removed");
  } else if (!IsAffordable(*inventoryManager_, quote.currency, quote.cost)) {
    quote.refusal = NotEnoughCash(quote.currency);
  }
  return quote;
}

// Starts the countdown before taking the money and reads it back to confirm that it runs. Turning
// the order round would charge the player for a start that the controller ignored.
BarrierQuote BarrierOperations::StartBarrierRemoval(const std::string& nodeId) {
  BarrierQuote quote = QuoteBarrierRemovalStart(nodeId);
  if (!quote.refusal) {
    nodeBarrierController_->StartBarrierRemoval(quote.stageId, nodeId, quote.duration);
    // The controller keeps an old record it finds and starts nothing: nothing is paid then.
    if (nodeBarrierController_->GetBarrierRemovalDuration(quote.stageId, nodeId) < 0)
      quote.refusal =
          Logged(RefusalReason::AlreadyDone, "The barrier removal of '" + nodeId + "' did not start");
  }
  // Refusals from the quote and from a start that did not take both leave here, before the charge,
  // the analytics and the reminder.
  if (quote.refusal) {
    events_->Refuse("StartBarrierRemoval", *quote.refusal);
    return quote;
  }
  Charge(*inventoryManager_, quote.currency, quote.cost);
  auto parameters = analyticsEventController_->GetAccumulatedSessionTime(std::nullopt);
  parameters.Set("nodeId", nodeId);
  parameters.Set("stageId", quote.stageId);
  analyticsEventController_->LogEvent("barrier_unlock_started", parameters);
  ScheduleReminder(quote.duration);
  events_->Raise(BarrierRemovalStarted{quote.stageId, nodeId, quote.cost, quote.currency, quote.duration});
  return quote;
}

// Both kinds report in duration what will be left afterwards. A video fills in the cut and leaves
// cost and currency at their initial values; super cash fills in the price and leaves duration at
// 0, which means finished at once.
BarrierQuote BarrierOperations::QuoteBarrierSpeedUp(const std::string& nodeId,
                                                    BarrierSpeedUpKind kind) const {
  BarrierQuote quote;
  quote.nodeId = nodeId;
  const auto machine = FindActiveMachine(*nodeFactories_, nodeId);
  const auto& [factory, node, design] = machine;
  if (!machine) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  quote.stageId = factory->Stage()->StageName();
  const int64_t remaining = nodeBarrierController_->GetBarrierRemovalDuration(quote.stageId, nodeId);
  if (kind == BarrierSpeedUpKind::Video) {
    BigInteger cut(static_cast<long long>(dataManager_->generalSettings()->BARRIER_AD_BOOST_DURATION));
    if (auto multiplier = Attribute(*node, AttributeKeys::BARRIER_REMOVAL_AD_BOOST_MULTIPLIER))
      cut = AttributeScale::ScaleBy(cut, multiplier->CurrentValue());
    // This is the full worth of a video, even when less time than that remains.
    quote.cut = cut.ToInt64();
    // A cut beyond what is left ends the countdown now.
    const BigInteger rest = BigInteger(static_cast<long long>(remaining)) - cut;
    // With 3,600,000 ms left and a cut of 1,800,000, 1,800,000 remain; with 600,000 left the
    // difference is negative and becomes 0. A missing countdown also gives 0 here and is refused
    // below.
    quote.duration = rest.Sign() > 0 ? rest.ToInt64() : 0;
  } else {
    quote.currency = SuperCashKey(*dataManager_);
    // The controller throws ArgumentException when it can give no price for this barrier; that
    // becomes a refusal instead of reaching the caller. Without a countdown the price is not asked
    // for at all.
    try {
      if (remaining >= 0)
        quote.cost = BigInteger(
            nodeBarrierController_->GetSuperCashBoostCost(quote.stageId, nodeId, design->Barrier()));
    } catch (const Velmora::Platform::ArgumentException&) {
      quote.refusal = Logged(RefusalReason::NothingToSpeedUp,
                             "The barrier of '" + nodeId + "' cannot be finished with super cash");
      return quote;
    }
  }
  if (remaining < 0)
    quote.refusal = Silent(RefusalReason::NothingToSpeedUp);
  else if (!IsAffordable(*inventoryManager_, quote.currency, quote.cost))
    quote.refusal = NotEnoughCash(quote.currency);
  return quote;
}

// For the video kind, call this only after the video has been watched. The quote's duration is the
// new remaining time, so a single update of the controller serves both kinds.
BarrierQuote BarrierOperations::SpeedUpBarrier(const std::string& nodeId, BarrierSpeedUpKind kind) {
  BarrierQuote quote = QuoteBarrierSpeedUp(nodeId, kind);
  if (quote.refusal) {
    events_->Refuse("SpeedUpBarrier", *quote.refusal);
    return quote;
  }
  nodeBarrierController_->UpdateBarrierRemovalDuration(quote.stageId, nodeId, quote.duration);
  Charge(*inventoryManager_, quote.currency, quote.cost);
  // The end of the countdown has moved, so the reminder has to be set for the new moment.
  if (quote.duration > 0)
    ScheduleReminder(quote.duration);
  else if (notificationController_)
    // A reminder now would lie in the past.
    notificationController_->ClearBarrierUnlockCompleteNotification();
  if (kind == BarrierSpeedUpKind::SuperCash) {
    auto parameters = analyticsEventController_->GetStageCommonParameters(
        analyticsEventController_->GetAccumulatedSessionTime(std::nullopt));
    // The node id is logged as barrier_id here and in RemoveBarrier but as nodeId when the removal
    // starts, so a query over all three events needs both names.
    parameters.Set("barrier_id", nodeId);
    analyticsEventController_->LogEvent("barrier_speedup", parameters);
  } else {
    // The video was watched: keep what it bought even if the game ends soon.
    Velmora::Platform::Forget(playerSaveDataManager_->WritePlayerSaveAsync(true));
  }
  events_->Raise(BarrierSpedUp{quote.stageId, nodeId, kind, quote.cost, quote.currency, quote.duration});
  return quote;
}

// Unlike the other two quotes this one asks only for the node in the stage's design, since it
// reads no level, attribute or price from a live node.
BarrierQuote BarrierOperations::QuoteBarrierRemoval(const std::string& nodeId) const {
  BarrierQuote quote;
  quote.nodeId = nodeId;
  const auto factory = ActiveFactory(*nodeFactories_);
  if (!factory || DesignNode(*factory, nodeId) == nullptr) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  quote.stageId = factory->Stage()->StageName();
  // Either state is enough: a barrier already unlocked passes just like one whose countdown has
  // finished.
  if (!nodeBarrierController_->isBarrierUnlocked(quote.stageId, nodeId) &&
      !nodeBarrierController_->IsBarrierRemovalFinished(quote.stageId, nodeId))
    quote.refusal = Silent(RefusalReason::NotFinished);
  return quote;
}

BarrierQuote BarrierOperations::RemoveBarrier(const std::string& nodeId) {
  BarrierQuote quote = QuoteBarrierRemoval(nodeId);
  if (quote.refusal) {
    events_->Refuse("RemoveBarrier", *quote.refusal);
    return quote;
  }
  nodeBarrierController_->RemoveBarrier(quote.stageId, nodeId);
  // Comes after the removal so that the player data is taken from the changed state. It relies on
  // the factory that the quote found still being the active one.
  playerSaveDataManager_->UpdatePlayerData(*ActiveFactory(*nodeFactories_));
  auto parameters = analyticsEventController_->GetStageCommonParameters(
      analyticsEventController_->GetAccumulatedSessionTime(std::nullopt));
  parameters.Set("barrier_id", nodeId);
  analyticsEventController_->LogEvent("barrier_unlocked", parameters);
  events_->Raise(BarrierRemoved{quote.stageId, nodeId});
  return quote;
}

// Takes the remaining time in milliseconds and counts from the game clock: 1,800,000 at 12:00
// gives a reminder for 12:30.
void BarrierOperations::ScheduleReminder(int64_t remaining) {
  if (!notificationController_) return;
  notificationController_->AddBarrierUnlockCompleteNotification(
      gameTimeManager_->Now() +
      Velmora::Platform::TimeSpan::FromMilliseconds(static_cast<double>(remaining)));
}

}  // namespace Velmora::Grillhaus::Operations
