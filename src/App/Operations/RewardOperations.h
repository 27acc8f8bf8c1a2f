#pragma once
// What the player collects: the items of the inventory (boosts and instant cash), the idle
// income of the active stage, plain or doubled after a video, and rewards of one currency.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/Refusal.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class BoostController;
class DataManager;
class IdleCashCalculator;
class InstantCashController;
class InventoryManager;
class SimulationController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Operations {

struct ItemUseQuote {
  std::string itemId;
  ItemKind kind = ItemKind::Boost;
  // The items used: the quantity asked for, at most the ones owned; one for instant cash,
  // whatever was asked.
  int32_t quantity = 0;
  int32_t owned = 0;
  Velmora::Platform::BigInteger cash;
  std::string currency;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct IdleCashQuote {
  std::string stageId;
  Velmora::Platform::BigInteger amount;
  std::string currency;
  bool boosted = false;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct CurrencyRewardQuote {
  std::string currency;
  Velmora::Platform::BigInteger amount;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

class RewardOperations {
 public:
  RewardOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                   std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                   std::shared_ptr<Mintwell::SimulationController> simulationController,
                   std::shared_ptr<Mintwell::BoostController> boostController,
                   std::shared_ptr<Mintwell::InstantCashController> instantCashController,
                   std::shared_ptr<Mintwell::IdleCashCalculator> idleCashCalculator,
                   std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                   std::shared_ptr<OperationEvents> events);

  ItemUseQuote QuoteItemUse(const std::string& itemId, int32_t quantity) const;
  ItemUseQuote UseItem(const std::string& itemId, int32_t quantity);
  IdleCashQuote QuoteIdleCashCollect(bool boosted) const;
  IdleCashQuote CollectIdleCash(bool boosted);
  // A reward needs a currency and an amount above 0; anything else pays nothing.
  CurrencyRewardQuote QuoteCurrencyReward(const std::string& currency,
                                          const Velmora::Platform::BigInteger& amount) const;
  CurrencyRewardQuote CollectCurrencyReward(const std::string& currency,
                                            const Velmora::Platform::BigInteger& amount);

 private:
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::SimulationController> simulationController_;
  std::shared_ptr<Mintwell::BoostController> boostController_;
  std::shared_ptr<Mintwell::InstantCashController> instantCashController_;
  std::shared_ptr<Mintwell::IdleCashCalculator> idleCashCalculator_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<OperationEvents> events_;
};

}  // namespace Velmora::Grillhaus::Operations
