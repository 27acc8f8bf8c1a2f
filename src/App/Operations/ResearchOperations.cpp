/*
 * Levels up research nodes, resets research for a refund, and buys missing research points with
 * super cash. Each action first takes its own quote, which reads the wallet and the model and may
 * name a refusal; the action changes the model only if there is none, and reports through the
 * events either way. Point purchases run as a coroutine that buys one package at a time and may be
 * suspended at each, so it holds shared pointers and not the operations object. Meanwhile the
 * shared buying_ flag keeps a second run from starting.
 */
#include "App/Operations/ResearchOperations.h"

#include <limits>
#include <utility>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/OperationSupport.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;
using Velmora::Platform::Task;

namespace {

const DefaultShopPackageCost* SuperCashOption(const ShopPackageData& package, const std::string& superKey) {
  if (!package.Asset()) return nullptr;
  for (const auto& option : package.Asset()->Costs())
    if (option.Id() == superKey) return &option;
  return nullptr;
}

// Clamps to the range from 0 to the int32_t maximum before converting, so the cast cannot
// overflow. Needing 5 points with 8 in the wallet gives -3, which comes out as 0 missing.
int32_t ToInt32(const BigInteger& value) {
  if (value > BigInteger(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value < BigInteger(0)) return 0;
  return static_cast<int32_t>(value.ToInt64());
}

Refusal PurchaseFailed(int32_t bought, int32_t missing) {
  return Refusal{
      RefusalReason::PurchaseFailed,
      {"research_points_purchase_failed",
       "Message",
       {OperationText{std::to_string(bought), "", {}}, OperationText{std::to_string(missing), "", {}}}}};
}

// Wraps a result that is already known in a task, so BuyPointsAsync returns the same type whether
// or not purchases start.
Task<ResearchPointPurchaseResult> Refused(ResearchPointPurchaseResult result) { co_return result; }

// Free of the operations object: the purchases may outlive it.
Task<ResearchPointPurchaseResult> BuyPoints(ResearchPointPurchaseQuote quote,
                                            std::shared_ptr<ShopPackageManager> shop,
                                            std::shared_ptr<OperationEvents> events,
                                            std::shared_ptr<bool> buying) {
  ResearchPointPurchaseResult result{quote, 0, std::nullopt};
  // Clears the flag on each way out, an exception from a purchase included; a flag left set would
  // refuse later purchases as AlreadyUnderway.
  struct Release {
    std::shared_ptr<bool> flag;
    ~Release() { *flag = false; }
  } release{buying};
  const auto package = shop->GetPackageData(quote.packageId);
  const auto* option = package ? SuperCashOption(*package, quote.costCurrency) : nullptr;
  while (result.bought < quote.missing) {
    // Not a conditional around the await: GCC 12 destroys such a temporary twice.
    bool granted = false;
    if (option != nullptr) {
      auto items = co_await shop->PurchasePackage(quote.packageId, *option);
      granted = items.has_value();
    }
    if (!granted) {
      // What was bought stays bought; the rest is not tried with a wallet that just refused.
      result.refusal = PurchaseFailed(result.bought, quote.missing);
      events->Refuse("BuyResearchPoints", *result.refusal);
      break;
    }
    ++result.bought;
  }
  // Raised after a partial run too: with 5 missing and the fourth purchase refused, listeners get
  // the refusal naming 3 and 5, and then this event with the same counts. With 0 missing the loop
  // is skipped and the event reports 0 of 0.
  events->Raise(ResearchPointsBought{quote.currency, result.bought, quote.missing, quote.costCurrency});
  co_return result;
}

}  // namespace

ResearchOperations::ResearchOperations(std::shared_ptr<DataManager> dataManager,
                                       std::shared_ptr<ResearchController> researchController,
                                       std::shared_ptr<InventoryManager> inventoryManager,
                                       std::shared_ptr<ShopPackageManager> shopPackageManager,
                                       std::shared_ptr<OperationEvents> events)
    : dataManager_(std::move(dataManager)),
      researchController_(std::move(researchController)),
      inventoryManager_(std::move(inventoryManager)),
      shopPackageManager_(std::move(shopPackageManager)),
      events_(std::move(events)) {
  if (!dataManager_ || !researchController_ || !inventoryManager_ || !shopPackageManager_ || !events_)
    throw Velmora::Platform::ArgumentException("ResearchOperations is missing a collaborator");
}

BigInteger ResearchOperations::WalletAmount(const std::string& currency) const {
  BigInteger amount;
  if (!inventoryManager_->Wallet()->TryGetValue(currency, amount)) return BigInteger(0);
  return amount;
}

std::string ResearchOperations::OnePointPackageId(const std::string& currency) {
  // "ResearchPoint" has 13 letters and "Research" has 8, so the prefix is cut by length:
  // "ResearchPointA" (14) and "ResearchA" (9) both leave "A" and give "ResearchPointA_1x". A key
  // of 8 characters or fewer leaves nothing and gives "ResearchPoint_1x".
  const size_t from = currency.size() >= 14 ? 13 : 8;
  return "ResearchPoint" + (currency.size() > from ? currency.substr(from) : std::string()) + "_1x";
}

// ---- level-up

ResearchLevelUpQuote ResearchOperations::QuoteLevelUp(const std::string& nodeId) const {
  ResearchLevelUpQuote quote;
  quote.nodeId = nodeId;
  if (!researchController_->nodeAssetDict().ContainsKey(nodeId)) {
    quote.refusal = Logged(RefusalReason::UnknownTarget, "There is no research node '" + nodeId + "'");
    return quote;
  }
  const ResearchGraphNode& node = researchController_->GetNodeWithId(nodeId);
  quote.level = researchController_->GetNodeLevel(node);
  quote.currency = node.currency;
  if (!researchController_->IsNodeUpgradable(node)) {
    quote.refusal = Refusal{RefusalReason::MaxLevel, {"MAX_LEVEL_REACHED", "Common", {}}};
    return quote;
  }
  // The cost and the missing amount are filled in even when the node turns out to be locked: a
  // cost of 10 with 4 held gives 6 missing beside the ParentLocked refusal. The early returns
  // above, for an unknown node or one at its last level, leave both at their defaults.
  quote.cost = researchController_->GetCost(node, false).second;
  const BigInteger held = WalletAmount(quote.currency);
  if (held < quote.cost) quote.missing = quote.cost - held;
  if (!researchController_->IsNodeReachable(node))
    // Points at hand do not open a node whose branch is not researched up to it.
    quote.refusal = Refusal{RefusalReason::ParentLocked, {"research_parent_locked", "Message", {}}};
  else if (quote.missing > BigInteger(0))
    quote.refusal = NotEnoughCash(quote.currency);
  return quote;
}

ResearchLevelUpQuote ResearchOperations::LevelUp(const std::string& nodeId) {
  ResearchLevelUpQuote quote = QuoteLevelUp(nodeId);
  // A purchase can still fail after the quote has passed; that is reported as a lack of the node's
  // currency.
  if (!quote.refusal &&
      !researchController_->PurchaseResearchNode(researchController_->GetNodeWithId(nodeId), false))
    quote.refusal = NotEnoughCash(quote.currency);
  if (quote.refusal) {
    events_->Refuse("ResearchLevelUp", *quote.refusal);
    return quote;
  }
  // quote.level was read before the purchase, so a node at level 2 is reported as going from 2 to
  // 3.
  events_->Raise(ResearchLeveledUp{nodeId, quote.level, quote.level + 1, quote.cost, quote.currency});
  return quote;
}

// ---- reset

ResearchResetQuote ResearchOperations::QuoteReset(const std::string& branch) const {
  ResearchResetQuote quote;
  quote.branch = branch;
  const auto& settings = *dataManager_->researchSettings();
  // An empty branch stands for a reset of all branches, which has a price and currency of its own.
  if (branch.empty()) {
    quote.priceCurrency = settings.resetResearchCostAllCurrecyType;
    quote.price = settings.resetResearchCostAllCurrencyValue.ToBigInteger();
  } else {
    quote.priceCurrency = settings.resetResearchCostSingleBranchCurrecyType;
    quote.price = settings.resetResearchCostSingleBranchCurrencyValue.ToBigInteger();
  }
  quote.refund = researchController_->GetRefundValue(branch);
  bool anything = false;
  // Looks at amounts, not entries: a refund that lists only zeros is refused as nothing to reset,
  // before the price is compared with the wallet.
  for (const auto& [currency, amount] : quote.refund) anything = anything || amount > BigInteger(0);
  if (!anything)
    quote.refusal = Silent(RefusalReason::NothingToReset);
  else if (!IsAffordable(*inventoryManager_, quote.priceCurrency, quote.price))
    quote.refusal = NotEnoughCash(quote.priceCurrency);
  return quote;
}

ResearchResetQuote ResearchOperations::Reset(const std::string& branch) {
  ResearchResetQuote quote = QuoteReset(branch);
  if (!quote.refusal) {
    // Replaces the quoted refund with what the controller gave back. An empty one is taken to mean
    // that the reset did not go through.
    quote.refund = researchController_->RefundResearchNode(branch);
    if (quote.refund.Count() == 0) quote.refusal = NotEnoughCash(quote.priceCurrency);
  }
  if (quote.refusal) {
    events_->Refuse("ResearchReset", *quote.refusal);
    return quote;
  }
  events_->Raise(ResearchReset{branch, quote.price, quote.priceCurrency, quote.refund});
  return quote;
}

// ---- missing points

ResearchPointPurchaseQuote ResearchOperations::QuotePointPurchase(const std::string& currency,
                                                                  const BigInteger& needed) const {
  ResearchPointPurchaseQuote quote;
  quote.currency = currency;
  quote.costCurrency = SuperCashKey(*dataManager_);
  quote.packageId = OnePointPackageId(currency);
  quote.missing = ToInt32(needed - WalletAmount(currency));
  const auto package = shopPackageManager_->GetPackageData(quote.packageId);
  const auto* option = package ? SuperCashOption(*package, quote.costCurrency) : nullptr;
  if (option == nullptr) {
    quote.refusal = Logged(RefusalReason::UnknownTarget,
                           "There is no one-point pack '" + quote.packageId + "' sold for super cash");
    return quote;
  }
  // Priced for the whole run before the checks below, so a busy or unaffordable quote still
  // carries its cost.
  quote.cost = shopPackageManager_->GetPackageWithMultiTimesCostValue(*package, *option, quote.missing);
  if (*buying_)
    quote.refusal = Silent(RefusalReason::AlreadyUnderway);
  else if (!IsAffordable(*inventoryManager_, quote.costCurrency, quote.cost))
    quote.refusal = NotEnoughCash(quote.costCurrency);
  return quote;
}

Task<ResearchPointPurchaseResult> ResearchOperations::BuyPointsAsync(std::string currency,
                                                                     BigInteger needed) {
  ResearchPointPurchaseQuote quote = QuotePointPurchase(currency, needed);
  if (quote.refusal) {
    events_->Refuse("BuyResearchPoints", *quote.refusal);
    return Refused(ResearchPointPurchaseResult{quote, 0, quote.refusal});
  }
  *buying_ = true;
  // BuyPointsAsync is a plain function and not a coroutine, so the quote, a refusal and the
  // setting of buying_ are settled within the call. What BuyPoints needs is passed by value into
  // the coroutine, which can go on after this object is destroyed.
  return BuyPoints(std::move(quote), shopPackageManager_, events_, buying_);
}

}  // namespace Velmora::Grillhaus::Operations
