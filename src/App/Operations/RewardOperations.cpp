/*
 * Handles the player's claims in pairs: a const quote reads the current state and names any
 * refusal, and the matching action takes that quote again before it changes anything. A refused
 * quote goes to events_->Refuse and is returned as it is; an allowed one makes the change, then
 * raises one event. A caller may therefore act without quoting first, and an older quote is never
 * relied on. Instant cash and idle cash need an active simulation, whose id is looked up as a
 * stage name; boosts and currency rewards do not.
 */
#include "App/Operations/RewardOperations.h"

#include <algorithm>
#include <utility>

#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/InstantCash.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/Task.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

namespace {

// The first map whose graph holds the stage; none when no map does.
std::shared_ptr<Map> MapOfStage(const DataManager& dataManager, const std::string& stageId) {
  // Walks every map and node, so the cost grows with the number of stages. Nodes may be null or
  // carry no stage, hence both tests before the name is read.
  for (const auto& map : dataManager.MapData()->Values())
    for (const auto* node : map->Values())
      if (node != nullptr && node->Stage() && node->Stage()->StageName() == stageId) return map;
  return nullptr;
}

}  // namespace

RewardOperations::RewardOperations(std::shared_ptr<DataManager> dataManager,
                                   std::shared_ptr<InventoryManager> inventoryManager,
                                   std::shared_ptr<SimulationController> simulationController,
                                   std::shared_ptr<BoostController> boostController,
                                   std::shared_ptr<InstantCashController> instantCashController,
                                   std::shared_ptr<IdleCashCalculator> idleCashCalculator,
                                   std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                   std::shared_ptr<OperationEvents> events)
    : dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      simulationController_(std::move(simulationController)),
      boostController_(std::move(boostController)),
      instantCashController_(std::move(instantCashController)),
      idleCashCalculator_(std::move(idleCashCalculator)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      events_(std::move(events)) {
  // The methods use these pointers without testing them again, so a missing one has to fail here.
  if (!dataManager_ || !inventoryManager_ || !simulationController_ || !boostController_ ||
      !instantCashController_ || !idleCashCalculator_ || !playerSaveDataManager_ || !events_)
    throw Velmora::Platform::ArgumentException("RewardOperations is missing a collaborator");
}

// ---- items

ItemUseQuote RewardOperations::QuoteItemUse(const std::string& itemId, int32_t quantity) const {
  // Boost data is looked up before instant cash data, so an id present in both counts as a boost.
  ItemUseQuote quote;
  quote.itemId = itemId;
  if (dataManager_->BoostData()->ContainsKey(itemId)) {
    quote.kind = ItemKind::Boost;
    inventoryManager_->BoostInventory()->TryGetValue(itemId, quote.owned);
    // Asking for 5 with 3 owned gives 3. A zero or negative request passes through here and is
    // refused at the end.
    quote.quantity = std::min(quantity, quote.owned);
  } else if (dataManager_->InstantCashData()->ContainsKey(itemId)) {
    quote.kind = ItemKind::InstantCash;
    inventoryManager_->InstantCashItemInventory()->TryGetValue(itemId, quote.owned);
    quote.owned = std::max(quote.owned, 0);
    quote.quantity = std::min(1, quote.owned);
    const auto& active = simulationController_->Active();
    const auto map = active ? MapOfStage(*dataManager_, active->SimulationID()) : nullptr;
    // Instant cash is valued against the map of the active stage, so without a simulation or a map
    // for it there is no amount to quote.
    if (!map) {
      quote.refusal = Silent(RefusalReason::UnknownTarget);
      return quote;
    }
    // Worked out even when none is owned, so a refused quote can still show what one item would
    // pay.
    quote.cash = instantCashController_->GetInstantCashValue(itemId, *map);
    quote.currency = map->Currency();
  } else {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  quote.owned = std::max(quote.owned, 0);
  // Both tests are needed. Asking for 0 instant cash with 2 owned still gives a quote quantity of
  // 1, which only the first test catches; asking for 5 with none owned gives 0, which only the
  // second catches.
  if (quantity < 1 || quote.quantity < 1) quote.refusal = Silent(RefusalReason::InvalidAmount);
  return quote;
}

ItemUseQuote RewardOperations::UseItem(const std::string& itemId, int32_t quantity) {
  ItemUseQuote quote = QuoteItemUse(itemId, quantity);
  if (quote.refusal) {
    events_->Refuse("UseItem", *quote.refusal);
    return quote;
  }
  if (quote.kind == ItemKind::Boost) {
    // Boosts are used one call at a time, and the quote's quantity, already capped by what is
    // owned, sets the number of calls.
    for (int32_t i = 0; i < quote.quantity; ++i) boostController_->UseBoost(itemId);
  } else {
    // Both dereferences rest on the quote just taken: it is refused when there is no active
    // simulation or no map for it.
    instantCashController_->UseInstantCashItem(
        itemId, *MapOfStage(*dataManager_, simulationController_->Active()->SimulationID()));
    // The save is started but not awaited, so this method returns without knowing how the write
    // ended.
    Velmora::Platform::Forget(playerSaveDataManager_->WritePlayerSaveAsync(false));
  }
  events_->Raise(ItemUsed{itemId, quote.kind, quote.quantity, quote.cash, quote.currency});
  return quote;
}

// ---- idle cash

IdleCashQuote RewardOperations::QuoteIdleCashCollect(bool boosted) const {
  IdleCashQuote quote;
  quote.boosted = boosted;
  const auto& active = simulationController_->Active();
  std::shared_ptr<Stage> stage;
  // The stage is needed for its currency, so an active simulation without stage data is refused
  // too.
  if (!active || !dataManager_->StageData()->TryGetValue(active->SimulationID(), stage) || !stage) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  quote.stageId = active->SimulationID();
  quote.currency = stage->Currency();
  quote.amount = idleCashCalculator_->GetIdleCash(*active, boosted);
  // The stage, currency and amount are filled in before this test, so a refused quote still names
  // them.
  if (quote.amount.Sign() <= 0) quote.refusal = Silent(RefusalReason::NothingToCollect);
  return quote;
}

IdleCashQuote RewardOperations::CollectIdleCash(bool boosted) {
  IdleCashQuote quote = QuoteIdleCashCollect(boosted);
  if (quote.refusal) {
    events_->Refuse("CollectIdleCash", *quote.refusal);
    return quote;
  }
  // The quoted amount is replaced by what the collect returns, so the event and the caller get the
  // sum collected and not the estimate.
  quote.amount = idleCashCalculator_->CollectIdleCash(*simulationController_->Active(), boosted);
  events_->Raise(IdleCashCollected{quote.stageId, quote.amount, quote.currency, boosted});
  return quote;
}

// ---- rewards of one currency

CurrencyRewardQuote RewardOperations::QuoteCurrencyReward(const std::string& currency,
                                                          const BigInteger& amount) const {
  // The wallet is not consulted: the currency only has to be named, not known to it.
  CurrencyRewardQuote quote{currency, amount, std::nullopt};
  if (currency.empty())
    quote.refusal = Silent(RefusalReason::UnknownTarget);
  else if (amount.Sign() <= 0)
    quote.refusal = Silent(RefusalReason::NothingToCollect);
  return quote;
}

CurrencyRewardQuote RewardOperations::CollectCurrencyReward(const std::string& currency,
                                                            const BigInteger& amount) {
  CurrencyRewardQuote quote = QuoteCurrencyReward(currency, amount);
  if (quote.refusal) {
    events_->Refuse("CollectCurrencyReward", *quote.refusal);
    return quote;
  }
  // The amount is above 0 here because the quote refuses the rest, so this can't take currency
  // away.
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), currency, amount);
  events_->Raise(CurrencyRewardCollected{currency, amount});
  return quote;
}

}  // namespace Velmora::Grillhaus::Operations
