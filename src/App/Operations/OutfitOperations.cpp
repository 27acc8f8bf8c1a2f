/*
 * Activates owned outfits and opens chests. Both take the same path: a const quote method checks
 * the design data and then the inventory without changing anything, and the acting method runs
 * that quote again itself, so a quote a screen took earlier is not relied on. A refusal goes to
 * the events and ends the call; otherwise the controller changes the model, a save is started and
 * the event is raised, in that order.
 */
#include "App/Operations/OutfitOperations.h"

#include <utility>

#include "Economy/Data/CollectionAssets.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Outfits/OutfitController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/Task.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;

OutfitOperations::OutfitOperations(std::shared_ptr<DataManager> dataManager,
                                   std::shared_ptr<InventoryManager> inventoryManager,
                                   std::shared_ptr<OutfitController> outfitController,
                                   std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                   std::shared_ptr<OperationEvents> events)
    : dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      outfitController_(std::move(outfitController)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      events_(std::move(events)) {
  // Tests the members, since the parameters have been moved from by now.
  if (!dataManager_ || !inventoryManager_ || !outfitController_ || !playerSaveDataManager_ || !events_)
    throw Velmora::Platform::ArgumentException("OutfitOperations is missing a collaborator");
}

OutfitActivationQuote OutfitOperations::QuoteActivation(const std::string& outfitId) const {
  OutfitActivationQuote quote;
  quote.outfitId = outfitId;
  if (!dataManager_->OutfitData()->ContainsKey(outfitId)) {
    quote.refusal = Logged(RefusalReason::UnknownTarget, "No outfit named '" + outfitId + "'");
    return quote;
  }
  OutfitInventoryTuple owned;
  // A missing inventory entry means the outfit is not owned; owned is read only after a successful
  // lookup.
  if (!inventoryManager_->OutfitInventory()->TryGetValue(outfitId, owned))
    quote.refusal = Silent(RefusalReason::Locked);
  else if (owned.active)
    quote.refusal = Silent(RefusalReason::AlreadyDone);
  return quote;
}

OutfitActivationQuote OutfitOperations::Activate(const std::string& outfitId) {
  OutfitActivationQuote quote = QuoteActivation(outfitId);
  if (quote.refusal) {
    events_->Refuse("ActivateOutfit", *quote.refusal);
    return quote;
  }
  outfitController_->Activate(outfitId);
  // Forget does not wait for the write, so listeners may get the event below before the save is
  // done.
  Velmora::Platform::Forget(playerSaveDataManager_->WritePlayerSaveAsync(false));
  events_->Raise(OutfitActivated{outfitId});
  return quote;
}

ChestOpeningQuote OutfitOperations::QuoteChestOpening(const std::string& chestId) const {
  ChestOpeningQuote quote;
  quote.chestId = chestId;
  if (!dataManager_->ChestData()->ContainsKey(chestId)) {
    quote.refusal = Logged(RefusalReason::UnknownTarget, "No chest named '" + chestId + "'");
    return quote;
  }
  // A chest without an inventory entry needs no case of its own: owned starts at 0, which is below
  // 1, and the quote is refused.
  inventoryManager_->ChestInventory()->TryGetValue(chestId, quote.owned);
  if (quote.owned < 1) quote.refusal = Silent(RefusalReason::NothingToCollect);
  return quote;
}

ChestOpeningQuote OutfitOperations::OpenChest(const std::string& chestId) {
  ChestOpeningQuote quote = QuoteChestOpening(chestId);
  if (quote.refusal) {
    events_->Refuse("OpenChest", *quote.refusal);
    return quote;
  }
  // Only cards is filled in after the opening. owned keeps the count from before it, so a player
  // with 3 chests gets a quote that still says 3.
  quote.cards = outfitController_->OpenChest(chestId);
  // A chest is opened for good: its cards are written at once, whatever the save interval.
  Velmora::Platform::Forget(playerSaveDataManager_->WritePlayerSaveAsync(true));
  events_->Raise(ChestOpened{chestId, quote.cards});
  return quote;
}

}  // namespace Velmora::Grillhaus::Operations
