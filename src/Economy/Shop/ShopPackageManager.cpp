/*
 * Keeps one record per package definition and runs purchases on them, passing the visibility,
 * availability, cost and granting decisions to three handlers. A purchase goes through its checks,
 * awaits the payment, counts itself on the record, grants the items and then raises the finished
 * event. InitData must have run first, since it fills the definitions that lookups depend on and
 * links each record to its asset. Records are shared by purchases, the expiry timer and the
 * new-day reset, so a purchase changes its counters only after its payment has returned.
 */
#include "Economy/Shop/ShopPackageManager.h"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageAvailibilityHandler.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Clock/GameTimeManager.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::Log;
using Velmora::Platform::Task;
using PurchaseResult = std::optional<ShopPackagePurchaseResultItems>;

namespace {

// An exception_ptr can be read only by rethrowing it. The pointer must not be null, as rethrowing
// a null one is undefined; the caller passes a captured exception.
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void LogShopException(const std::exception_ptr& error) {
  // No stack trace is kept for C++ exceptions: the line keeps its form with an empty one.
  Log::Error("Shop exception. StackTrace: Message:" + ExceptionText(error));
}

}  // namespace

ShopPackageManager::ShopPackageManager(std::shared_ptr<GameTimeManager> gameTimeManager,
                                       std::shared_ptr<const DataManager> dataManager,
                                       std::shared_ptr<IShopPackageCostHandler> costHandler,
                                       std::shared_ptr<IShopPackageItemHandler> itemHandler,
                                       std::shared_ptr<IShopPackageAvailabliltyHandler> availabiltyHandler,
                                       Velmora::Platform::IScheduler& scheduler)
    : gameTimeManager_(std::move(gameTimeManager)),
      dataManager_(std::move(dataManager)),
      costHandler_(std::move(costHandler)),
      itemHandler_(std::move(itemHandler)),
      availabiltyHandler_(std::move(availabiltyHandler)),
      scheduler_(&scheduler) {}

// The flag drops first, so a purchase resumed from here on returns without touching members. The
// timer and the subscriptions capture this, so they are disposed while the members still exist.
ShopPackageManager::~ShopPackageManager() {
  *alive_ = false;
  updatePackageExpirationDisposable_.Dispose();
  disposables_.Dispose();
}

// Records need their assets before the expiry pass reads durations, hence InitData first. Each
// call adds two more subscriptions, so call this once per manager.
void ShopPackageManager::Initialize() {
  InitData();
  UpdatePackageExpiration();
  disposables_.Add(gameTimeManager_->newDay().Subscribe([this](const Velmora::Platform::Unit&) {
    // Only the daily counters are cleared; the lifetime counts stay. A payment that began before
    // the new day and ends after it counts towards the new day, because counting follows the
    // payment.
    for (const auto& [id, record] : packageDataDict) record->DailyBoughtCount().clear();
  }));
  // The expiry timer runs on game time, which stands still while the app is away: an absence
  // may have ended a package's time, so look again when one is reported.
  disposables_.Add(
      gameTimeManager_->offlineTime().Subscribe([this](const FrameStats&) { UpdatePackageExpiration(); }));
}

// Brings records and definitions into line: reload the definitions, add a blank record where one
// is missing, then link each record to its asset or drop it. Existing records keep their state.
// Records are added under the definition's Id but looked up by the dictionary key, so the two must
// be equal, or even a fresh record is logged and removed.
void ShopPackageManager::InitData() {
  asset_.Clear();
  for (const auto& [key, definition] : *dataManager_->ShopPackageData()) asset_.Add(key, definition);
  for (const auto& [key, definition] : asset_) {
    if (packageDataDict.ContainsKey(definition->Id())) continue;
    auto record = std::make_shared<DefaultShopPackageData>();
    record->SetId(definition->Id());
    packageDataDict.Add(definition->Id(), std::move(record));
  }
  for (const auto& record : packageDataDict.Values()) {
    if (const auto* definition = asset_.TryGetValue(record->Id())) {
      record->SetAsset(*definition);
    } else {
      Log::Error("Shop package asset not exist: " + record->Id());
      packageDataDict.Remove(record->Id());
    }
  }
}

// Entries must not be null, as their Id is read for the key. InitData then fills the gaps, so with
// definitions loaded, passing no data yields a blank record for each of them.
void ShopPackageManager::SetData(std::optional<Records> data) {
  packageDataDict.Clear();
  if (data)
    for (auto& record : *data) packageDataDict.Add(record->Id(), record);
  InitData();
}

// Walks this manager's records, so a saved package unknown here is ignored and one missing from
// the save keeps its present state. The asset is not copied: the record stays linked to the
// current definition.
void ShopPackageManager::LoadSave(const ShopPackageManager& saved) {
  for (const auto& [id, record] : packageDataDict) {
    const auto* found = saved.packageDataDict.TryGetValue(id);
    if (!found || !*found) continue;
    const DefaultShopPackageData& from = **found;
    record->SetAvailable(from.available);
    record->SetId(from.Id());
    record->SetVisible(from.Visible());
    record->SetBoughtCount(from.BoughtCount());
    record->SetDailyBoughtCount(from.DailyBoughtCount());
    record->SetStartDate(from.StartDate());
  }
}

ShopPackageDataPtr ShopPackageManager::GetPackageData(const std::string& id) const {
  // A record alone is not enough. A detached manager has no definitions, so this gives null for
  // every id there, and its records are reached through the dictionary or GetAllPackageData.
  if (!asset_.ContainsKey(id)) return nullptr;
  const auto* record = packageDataDict.TryGetValue(id);
  return record ? *record : nullptr;
}

IShopPackageManager::Records ShopPackageManager::GetAllPackageData() const {
  return packageDataDict.Values();
}

namespace {

// Turns the null of an unknown id into an exception for the callers that take an id. The reference
// stays valid only while something owns the record, which the dictionary normally does.
const DefaultShopPackageData& RecordOf(const ShopPackageDataPtr& record, const std::string& id) {
  if (!record) throw Velmora::Platform::KeyNotFoundException("No shop package '" + id + "'");
  return *record;
}

}  // namespace

bool ShopPackageManager::IsPackageVisible(const std::string& id) const {
  return IsPackageVisible(RecordOf(GetPackageData(id), id));
}

bool ShopPackageManager::IsPackageVisible(const DefaultShopPackageData& data) const {
  return availabiltyHandler_->IsPackageVisible(data);
}

bool ShopPackageManager::IsPackageAvailable(const std::string& id) const {
  return IsPackageAvailable(RecordOf(GetPackageData(id), id));
}

bool ShopPackageManager::IsPackageAvailable(const DefaultShopPackageData& data) const {
  return availabiltyHandler_->IsPackageAvailable(data);
}

bool ShopPackageManager::IsPackageAffordable(const std::string& id, int costIdx) const {
  return IsPackageAffordable(RecordOf(GetPackageData(id), id), costIdx);
}

bool ShopPackageManager::IsPackageAffordable(const DefaultShopPackageData& data, int costIdx) const {
  const ShopPackageCostList costs = GetPriorityVisibleCostList(data);
  // The sign is tested before the cast, since -1 as size_t would be a huge number. With two
  // offered options, indexes 0 and 1 go on to the handler and 2 gives false.
  if (costIdx < 0 || static_cast<size_t>(costIdx) >= costs.size()) return false;
  return IsPackageAffordable(data, *costs[static_cast<size_t>(costIdx)]);
}

bool ShopPackageManager::IsPackageAffordable(const DefaultShopPackageData& data,
                                             const DefaultShopPackageCost& cost) const {
  return costHandler_->IsPackageAffordable(data, cost);
}

ShopPackageCostList ShopPackageManager::GetPriorityVisibleCostList(const DefaultShopPackageData& data) const {
  return costHandler_->GetPriorityVisibleCostList(data);
}

BigInteger ShopPackageManager::GetPackageCostValue(const DefaultShopPackageData& data, int idx,
                                                   bool useDailyBoughtForLevelTable) const {
  // Unlike the affordability question, a bad index is not answered quietly here: at() rejects it,
  // and a negative one becomes a huge size_t and is rejected too.
  return GetPackageCostValue(data, *GetPriorityVisibleCostList(data).at(static_cast<size_t>(idx)),
                             useDailyBoughtForLevelTable);
}

BigInteger ShopPackageManager::GetPackageCostValue(const DefaultShopPackageData& data,
                                                   const DefaultShopPackageCost& cost,
                                                   bool useDailyBoughtForLevelTable) const {
  return costHandler_->GetPackageCostValue(data, cost, useDailyBoughtForLevelTable);
}

BigInteger ShopPackageManager::GetPackageWithMultiTimesCostValue(const DefaultShopPackageData& data,
                                                                 const DefaultShopPackageCost& cost,
                                                                 int times) const {
  return costHandler_->GetPackageWithMultiTimesCostValue(data, cost, times);
}

BigInteger ShopPackageManager::GetPackageItemValue(const DefaultShopPackageData& data, int idx) const {
  return GetPackageItemValue(data, data.Asset()->Items().at(static_cast<size_t>(idx)));
}

BigInteger ShopPackageManager::GetPackageItemValue(const DefaultShopPackageData& data,
                                                   const DefaultShopPackageItem& item) const {
  return itemHandler_->GetPackageItemValue(data, item);
}

Task<ShopPackagePurchaseEventArgs> ShopPackageManager::DeduceCost(ShopPackageDataPtr data, int costIdx) {
  return costHandler_->DeduceCost(std::move(data), costIdx);
}

ShopPackagePurchaseResultItems ShopPackageManager::SendItem(const ShopPackageItemAsset& item) {
  return itemHandler_->SendItem(item);
}

// Grants a line once per unit instead of multiplying its value, so each unit of a gacha line draws
// separately. A line of quantity 3 with a currency value of 100 makes three increments of 100 and
// three result entries. A quantity of zero or less grants nothing.
ShopPackagePurchaseResultItems ShopPackageManager::SendPackageItems(const DefaultShopPackageData& data) {
  ShopPackagePurchaseResultItems result;
  for (const auto& line : data.Asset()->Items()) {
    for (int32_t i = 0; i < line.Quantity(); ++i) {
      auto granted = SendItem(*line.Asset());
      result.insert(result.end(), granted.begin(), granted.end());
    }
  }
  return result;
}

// Shared ending for purchases that report an outcome. The extra data carries the exception when a
// fault ended the purchase and is empty otherwise.
void ShopPackageManager::Finish(const ShopPackageDataPtr& record, bool success,
                                ShopPackagePurchaseFailReason reason,
                                std::optional<ShopPackagePurchaseResultItems> items, std::any data) {
  ShopPackagePurchaseEventArgs args(record, success, reason, std::move(items));
  args.data = std::move(data);
  PackagePurchaseFinished.Invoke(*this, args);
}

// Coroutines, so that an unknown id fails the task rather than the call.
Task<PurchaseResult> ShopPackageManager::PurchasePackage(std::string id, int costIdx) {
  ShopPackageDataPtr record = GetPackageData(id);
  // Called only for its throw on a null record; the shared pointer itself is what Purchase needs
  // to keep the record alive across the payment.
  RecordOf(record, id);
  co_return co_await Purchase(std::move(record), costIdx);
}

Task<PurchaseResult> ShopPackageManager::PurchasePackage(std::string id, const DefaultShopPackageCost& cost) {
  ShopPackageDataPtr record = GetPackageData(id);
  const ShopPackageCostList offered = GetPriorityVisibleCostList(RecordOf(record, id));
  for (size_t i = 0; i < offered.size(); ++i) {
    // Matching by Id and Value as well as by address lets a caller pass a copy of an option. The
    // first match wins, and its position becomes the index. The cost reference is not used once
    // Purchase has been awaited.
    if (offered[i] == &cost || (offered[i]->Id() == cost.Id() && offered[i]->Value() == cost.Value()))
      co_return co_await Purchase(std::move(record), static_cast<int>(i));
  }
  co_return std::nullopt;
}

// Runs the checks in a fixed order, and the first to fail names the reason: a package both hidden
// and too expensive reports PackageNotVisible. Nothing has been changed or paid up to that point.
Task<PurchaseResult> ShopPackageManager::Purchase(ShopPackageDataPtr record, int costIdx) {
  using Reason = ShopPackagePurchaseFailReason;
  if (!IsPackageVisible(*record)) {
    Finish(record, false, Reason::PackageNotVisible, std::nullopt);
    co_return std::nullopt;
  }
  if (!IsPackageAvailable(*record)) {
    Finish(record, false, Reason::PackageNotAvailable, std::nullopt);
    co_return std::nullopt;
  }
  if (!IsPackageAffordable(*record, costIdx)) {
    Finish(record, false, Reason::PackageNotAffordable, std::nullopt);
    co_return std::nullopt;
  }

  // The option as offered when the payment begins: its key counts the purchase.
  const DefaultShopPackageCost* paid = GetPriorityVisibleCostList(*record)[static_cast<size_t>(costIdx)];
  std::optional<ShopPackagePurchaseEventArgs> payment;
  bool taken = false;
  ShopPackageData::CountDictionary boughtBefore, dailyBefore;
  ShopPackagePurchaseResultItems items;
  std::exception_ptr error;
  // A copy in the coroutine's own frame, so the flag can still be read after the manager is
  // destroyed during the payment.
  const std::shared_ptr<bool> alive = alive_;
  try {
    payment.emplace(co_await DeduceCost(record, costIdx));
    // Must come straight after the await, before any member is used.
    if (!*alive) co_return std::nullopt;
    if (payment->success) {
      taken = true;
      // The snapshots are taken after the payment, not before it, so a rollback cannot erase
      // purchases or a new-day reset that happened while it was pending. Nothing suspends between
      // here and the rollback. With a count of 2, the purchase makes it 3 and a failed grant puts
      // it back to 2.
      boughtBefore = record->BoughtCount();
      dailyBefore = record->DailyBoughtCount();
      const std::string key = paid->BoughtCountId();
      ++record->BoughtCount()[key];
      ++record->DailyBoughtCount()[key];
      items = SendPackageItems(*record);
    }
  } catch (...) {
    error = std::current_exception();
  }
  // Repeated because an exception out of the awaited payment skips the check inside the try block.
  if (!*alive) co_return std::nullopt;

  if (error) {
    // Nothing paid for stays paid: counts and price go back (items granted before the fault stay).
    if (taken) {
      record->SetBoughtCount(std::move(boughtBefore));
      record->SetDailyBoughtCount(std::move(dailyBefore));
      costHandler_->RefundCost(*record, *paid);
    }
    LogShopException(error);
    Finish(record, false, Reason::None, std::nullopt, error);
    co_return std::nullopt;
  }
  // Reading the payment is valid only after the error branch has returned, since a throwing
  // payment leaves the optional empty.
  if (!payment->success) {
    Finish(record, false, payment->failReason, std::nullopt);
    co_return std::nullopt;
  }
  try {
    // Kept apart from the first try block so that a throwing listener cannot set off the refund.
    // The items are copied, as the caller still gets them below.
    Finish(record, true, Reason::None, items);
  } catch (...) {
    // Paid, counted and granted: the purchase stands whatever a listener did.
    LogShopException(std::current_exception());
  }
  co_return items;
}

// The handler applies the change before the event, so listeners run after the update. The event
// carries every record passed in, changed or not: two visible and one invisible make a list of
// three.
void ShopPackageManager::UpdatePackagesVisibility(const Records& visible, const Records& invisible) {
  availabiltyHandler_->UpdatePackagesVisibility(visible, invisible);
  ShopPackageVisibilityChangedEventArgs args{visible};
  args.packages.insert(args.packages.end(), invisible.begin(), invisible.end());
  if (!args.packages.empty()) PackageVisibilityChanged.Invoke(*this, args);
}

void ShopPackageManager::UpdatePackagesAvailability(const Records& available, const Records& unavailable) {
  availabiltyHandler_->UpdatePackagesAvailability(available, unavailable);
  ShopPackageAvailabilityChangedEventArgs args{available};
  args.packages.insert(args.packages.end(), unavailable.begin(), unavailable.end());
  if (!args.packages.empty()) PackageAvailabilityChanged.Invoke(*this, args);
}

// Sorts the limited-time records by what the handler says of them now, and finds the nearest end
// among the visible ones. Disposing the old timer first leaves at most one pending, whether the
// call comes from the timer, an absence or elsewhere.
void ShopPackageManager::UpdatePackageExpiration() {
  updatePackageExpirationDisposable_.Dispose();
  const DateTime now = gameTimeManager_->Now();
  double next = std::numeric_limits<double>::infinity();
  Records visible, invisible;
  for (const auto& [id, record] : packageDataDict) {
    if (!IsLimitedTime(*record)) continue;
    if (IsPackageVisible(*record)) {
      // A record without a start date is measured from now, so its full duration lies ahead.
      const DateTime start = record->StartDate() != DateTime::MinValue() ? record->StartDate() : now;
      const DateTime end = start.AddSeconds(record->Asset()->Duration());
      // An end already reached sets no timer, which keeps the delay positive. With ends 200 and 50
      // seconds away, the timer is armed for 50, and that run finds the next one.
      if (end > now) next = std::min(next, (end - now).TotalSeconds());
      visible.push_back(record);
    } else {
      invisible.push_back(record);
    }
  }
  // Infinity means that no end lies ahead, so no timer is armed.
  if (std::isfinite(next) && scheduler_)
    updatePackageExpirationDisposable_ = scheduler_->Schedule(next, [this] { UpdatePackageExpiration(); });
  // Done after the loop, so the handler's update and the event's listeners do not run while the
  // dictionary is being walked.
  UpdatePackagesVisibility(visible, invisible);
}

}  // namespace Velmora::Mintwell
