/*
 * Keeps the records of package groups and shop shelves, and rotates which packages a shelf shows.
 * Both managers copy the definitions into asset_, then make or relink the records in dataDict_;
 * SetData swaps the records and does the linking again. UpdateLayoutGroupRotation draws packages
 * for the shelves that are due, schedules itself for the next one and hands the visibility changes
 * to the package manager. It reads each record's Asset, so the linking has to come first.
 */
#include "Economy/Shop/ShopPackageGroupManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Clock/GameTimeManager.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;

namespace {

// Records are made for a definition's Id and found by it; a definition stored under another
// key has no record.
template <class Record, class Definition>
std::shared_ptr<Record> FindOrMake(
    const Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<const Definition>>& definitions,
    Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<Record>>& records,
    const std::string& id) {
  const auto* definition = definitions.TryGetValue(id);
  if (!definition) return nullptr;
  auto* found = records.TryGetValue(id);
  // A new record starts with only its Id; one already there keeps its saved state. Either way the
  // current definition is linked again below.
  if (!found) {
    auto record = std::make_shared<Record>();
    record->Id = id;
    records.Add(id, record);
    found = records.TryGetValue(id);
  }
  (*found)->Asset = *definition;
  return *found;
}

template <class Record>
void Replace(Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<Record>>& records,
             const std::optional<std::vector<std::shared_ptr<Record>>>& data) {
  // Without data the records are just emptied, and the InitData call that follows in SetData makes
  // fresh ones.
  records.Clear();
  if (data)
    for (const auto& record : *data) records.Add(record->Id, record);
}

// One package by weight among the candidates. When the pick finds none, rounding left the draw
// past the running sum: the last candidate with weight wins, and none is drawn when every
// weight is 0.
std::optional<size_t> Draw(const std::vector<ShopPackageDataPtr>& candidates) {
  std::vector<size_t> order(candidates.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto weight = [&](size_t i) { return candidates[i]->Asset()->Probability(); };
  if (auto picked = Velmora::Platform::RandomUtil::GetRandomElementWeighted(order, weight)) return picked;
  for (size_t i = candidates.size(); i-- > 0;)
    if (weight(i) > 0) return i;
  return std::nullopt;
}

}  // namespace

ShopPackageGroupManager::ShopPackageGroupManager(std::shared_ptr<const DataManager> dataManager,
                                                 std::shared_ptr<IShopPackageManager> shopPackageManager)
    : dataManager_(std::move(dataManager)), shopPackageManager_(std::move(shopPackageManager)) {}

void ShopPackageGroupManager::Initialize() { InitData(); }

void ShopPackageGroupManager::InitData() {
  asset_.Clear();
  for (const auto& [key, definition] : *dataManager_->ShopPackageGroupData()) asset_.Add(key, definition);
  for (const auto& [key, definition] : asset_) GetPackageGroupData(definition->Id());
}

void ShopPackageGroupManager::SetData(std::optional<std::vector<ShopPackageGroupDataPtr>> data) {
  Replace(dataDict_, data);
  InitData();
}

ShopPackageGroupDataPtr ShopPackageGroupManager::GetPackageGroupData(const std::string& id) {
  return FindOrMake(asset_, dataDict_, id);
}

std::vector<ShopPackageGroupDataPtr> ShopPackageGroupManager::GetAllPackageGroupData() const {
  return dataDict_.Values();
}

ShopPackageLayoutGroupManager::ShopPackageLayoutGroupManager(
    std::shared_ptr<const DataManager> dataManager, std::shared_ptr<IShopPackageManager> shopPackageManager,
    std::shared_ptr<const GameTimeManager> gameTimeManager, Velmora::Platform::IScheduler& scheduler)
    : dataManager_(std::move(dataManager)),
      shopPackageManager_(std::move(shopPackageManager)),
      gameTimeManager_(std::move(gameTimeManager)),
      scheduler_(scheduler) {}

// Both callbacks capture this, so they are cancelled before the object goes.
ShopPackageLayoutGroupManager::~ShopPackageLayoutGroupManager() {
  offlineSubscription_.Dispose();
  updateLayoutGroupRotationDisposable_.Dispose();
}

void ShopPackageLayoutGroupManager::Initialize() {
  // The records need their Asset before the rotation reads its period.
  InitData();
  UpdateLayoutGroupRotation();
  // The timer runs on game time, which stands still while the app is away: after an absence,
  // rotate the shelves that came due meanwhile.
  offlineSubscription_ =
      gameTimeManager_->offlineTime().Subscribe([this](const FrameStats&) { UpdateLayoutGroupRotation(); });
}

void ShopPackageLayoutGroupManager::InitData() {
  asset_.Clear();
  for (const auto& [key, definition] : *dataManager_->ShopPackageLayoutGroupData())
    asset_.Add(key, definition);
  for (const auto& [key, definition] : asset_) GetPackageLayoutData(definition->Id());
}

void ShopPackageLayoutGroupManager::SetData(std::optional<std::vector<ShopPackageLayoutGroupDataPtr>> data) {
  Replace(dataDict_, data);
  InitData();
}

ShopPackageLayoutGroupDataPtr ShopPackageLayoutGroupManager::GetPackageLayoutData(const std::string& id) {
  return FindOrMake(asset_, dataDict_, id);
}

std::vector<ShopPackageLayoutGroupDataPtr> ShopPackageLayoutGroupManager::GetAllPackageLayoutData() const {
  return dataDict_.Values();
}

TimeSpan ShopPackageLayoutGroupManager::GetLayoutGroupRotateTimeSpan(const std::string& id) {
  const auto record = GetPackageLayoutData(id);
  if (!record) throw Velmora::Platform::KeyNotFoundException("No shop layout group '" + id + "'");
  // Goes negative once the rotation is due: a period of 3600 begun 20 minutes ago leaves 40
  // minutes, one begun 70 minutes ago leaves -10.
  return record->RotateStartDate.AddSeconds(record->Asset->RotatePeriod()) - gameTimeManager_->Now();
}

void ShopPackageLayoutGroupManager::UpdateLayoutGroupRotation() {
  // This also runs on the return from an absence, when a timer may still be pending; dropping it
  // keeps a single chain of timers.
  updateLayoutGroupRotationDisposable_.Dispose();
  const DateTime now = gameTimeManager_->Now();
  IShopPackageManager::Records shown, hidden;
  double wait = std::numeric_limits<double>::infinity();
  for (const auto& [id, layout] : dataDict_) {
    const float period = layout->Asset->RotatePeriod();
    // Shelves without a positive period do not rotate; the negated test also turns away NaN.
    if (!(period > 0)) continue;
    DateTime end = layout->RotateStartDate.AddSeconds(period);
    if (layout->RotateStartDate == DateTime::MinValue() || end <= now) {
      std::vector<ShopPackageDataPtr> candidates;
      for (const auto& package : shopPackageManager_->GetAllPackageData()) {
        const auto* shelf = asset_.TryGetValue(package->Asset()->LayoutGroupId());
        // Compares pointers, so a package counts only if its layout group id leads to this very
        // definition.
        if (!shelf || *shelf != layout->Asset) continue;
        package->SetVisible(true);
        // The flag has to be set first, or packages hidden by the last rotation would fail this
        // test and could not be drawn again; what is left to decide is the window and the
        // condition.
        if (shopPackageManager_->IsPackageVisible(*package)) candidates.push_back(package);
      }
      // Drawn without replacement: a count of 3 with 2 candidates shows both, as long as their
      // weights are above 0.
      for (int32_t n = 0; n < layout->Asset->RotateCount() && !candidates.empty(); ++n) {
        const auto picked = Draw(candidates);
        if (!picked) break;
        shown.push_back(candidates[*picked]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(*picked));
      }
      hidden.insert(hidden.end(), candidates.begin(), candidates.end());
      // Counted from now, not from the old end, so an absence of 5 hours with a period of 3600
      // gives one rotation, not 5.
      layout->RotateStartDate = now;
      end = now.AddSeconds(period);
    }
    // The nearest end sets the timer: with 600 and 3600 seconds left it is set to 600. If no shelf
    // rotates, wait stays infinite and no timer is set.
    if (end > now) wait = std::min(wait, (end - now).TotalSeconds());
  }
  if (std::isfinite(wait))
    updateLayoutGroupRotationDisposable_ = scheduler_.Schedule(wait, [this] { UpdateLayoutGroupRotation(); });
  // The changes of all shelves go out in one call, after the new start dates are in place.
  shopPackageManager_->UpdatePackagesVisibility(shown, hidden);
}

}  // namespace Velmora::Mintwell
