#pragma once
// The player's operations on the research trees: buying a node's next level with its tree's
// research points, resetting one branch or every branch for a price (the points come back), and
// buying missing research points with super cash, one one-point pack at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/Refusal.h"
#include "Economy/Research/ResearchController.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class ShopPackageManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {

class OperationEvents;

struct ResearchLevelUpQuote {
  std::string nodeId;  // the node's asset name
  int32_t level = 0;   // the level now
  Velmora::Platform::BigInteger cost;
  std::string currency;
  // What the wallet lacks of the cost; 0 when it covers it.
  Velmora::Platform::BigInteger missing;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct ResearchResetQuote {
  std::string branch;  // a tree's branch type; empty for every branch
  Velmora::Platform::BigInteger price;
  std::string priceCurrency;
  // What comes back, per currency.
  Mintwell::ResearchController::CurrencyAmounts refund;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

// Missing points bought as that many purchases of the currency's one-point pack.
struct ResearchPointPurchaseQuote {
  std::string currency;
  int32_t missing = 0;  // the points to buy
  std::string packageId;
  Velmora::Platform::BigInteger cost;  // for all of them
  std::string costCurrency;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct ResearchPointPurchaseResult {
  ResearchPointPurchaseQuote quote;
  int32_t bought = 0;
  // Why the run stopped before the last point; none when it bought them all.
  std::optional<Refusal> refusal;
};

class ResearchOperations {
 public:
  ResearchOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                     std::shared_ptr<Mintwell::ResearchController> researchController,
                     std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                     std::shared_ptr<Mintwell::ShopPackageManager> shopPackageManager,
                     std::shared_ptr<OperationEvents> events);

  ResearchLevelUpQuote QuoteLevelUp(const std::string& nodeId) const;
  ResearchLevelUpQuote LevelUp(const std::string& nodeId);

  ResearchResetQuote QuoteReset(const std::string& branch) const;
  ResearchResetQuote Reset(const std::string& branch);

  // `needed` is what the level costs; the points the wallet lacks of it are bought.
  ResearchPointPurchaseQuote QuotePointPurchase(const std::string& currency,
                                                const Velmora::Platform::BigInteger& needed) const;
  // One run at a time: a second one while the first buys is refused. The run stops at the first
  // purchase that fails, and says so.
  Velmora::Platform::Task<ResearchPointPurchaseResult> BuyPointsAsync(std::string currency,
                                                                      Velmora::Platform::BigInteger needed);
  bool IsBuyingPoints() const { return *buying_; }

  // "ResearchPoint3_1x" for "researchpoint3".
  static std::string OnePointPackageId(const std::string& currency);

 private:
  Velmora::Platform::BigInteger WalletAmount(const std::string& currency) const;

  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::ResearchController> researchController_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::ShopPackageManager> shopPackageManager_;
  std::shared_ptr<OperationEvents> events_;
  // Shared with a running purchase, which may end after the operations are gone.
  std::shared_ptr<bool> buying_ = std::make_shared<bool>(false);
};

}  // namespace Velmora::Grillhaus::Operations
