#pragma once
// What the player does with outfits and chests: make an owned outfit the one its workers wear,
// and open a chest, whose cards go to outfits of the pulled rarities.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/Refusal.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class OutfitController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Operations {

struct OutfitActivationQuote {
  std::string outfitId;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct ChestOpeningQuote {
  std::string chestId;
  int32_t owned = 0;
  // After the opening: outfit id -> cards gained, in the order they were dealt.
  OutfitCards cards;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

class OutfitOperations {
 public:
  OutfitOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                   std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                   std::shared_ptr<Mintwell::OutfitController> outfitController,
                   std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                   std::shared_ptr<OperationEvents> events);

  // Refused for an outfit the design data does not hold, one not owned, and the one already worn.
  OutfitActivationQuote QuoteActivation(const std::string& outfitId) const;
  // The outfit becomes the only active one of its kind; a normal save follows.
  OutfitActivationQuote Activate(const std::string& outfitId);
  // Refused for a chest the design data does not hold and one the player has none of.
  ChestOpeningQuote QuoteChestOpening(const std::string& chestId) const;
  // Takes one chest and deals its cards; the save is written at once.
  ChestOpeningQuote OpenChest(const std::string& chestId);

 private:
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::OutfitController> outfitController_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<OperationEvents> events_;
};

}  // namespace Velmora::Grillhaus::Operations
