/*
 * Draws the items of a gacha bundle and reports the pull to analytics. PullGacha looks the bundle
 * up, walks its pools in order and calls PullGachaPool once for each draw. The items come back in
 * draw order, and a single event covers the whole pull.
 */
#include "Economy/Managers/GachaManager.h"

#include "Economy/Data/DataManager.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

GachaManager::GachaManager(std::shared_ptr<const DataManager> dataManager,
                           std::shared_ptr<IAnalyticsEventLog> analyticsEventController,
                           std::shared_ptr<Velmora::Platform::RandomGenerator> random)
    : dataManager_(std::move(dataManager)),
      analyticsEventController_(std::move(analyticsEventController)),
      random_(std::move(random)) {
  if (!random_) throw Velmora::Platform::ArgumentException("GachaManager needs a random source");
}

std::vector<std::shared_ptr<ShopPackageItemAsset>> GachaManager::PullGacha(const std::string& id) {
  std::vector<std::shared_ptr<ShopPackageItemAsset>> items;
  std::shared_ptr<GachaBundleAsset> bundle;
  if (!dataManager_->GachaBundleData()->TryGetValue(id, bundle)) return items;
  for (const GachaPoolQuantityPair& pair : bundle->Pools()) {
    // A pool with quantity 2 followed by one with quantity 1 gives at most three items. A null
    // pool or a quantity of 0 or less is passed over.
    for (int32_t i = 0; i < pair.quantity && pair.pool; ++i) {
      if (auto item = PullGachaPool(*pair.pool, *random_)) items.push_back(std::move(item));
    }
  }
  Velmora::Platform::AnalyticsParameters parameters =
      analyticsEventController_->GetAccumulatedSessionTime({});
  parameters.Set("gacha_id", id);
  // Sent even when no draw gave an item, since the bundle itself was found.
  analyticsEventController_->LogEvent("pull_gacha", parameters);
  return items;
}

std::shared_ptr<ShopPackageItemAsset> GachaManager::PullGachaPool(
    const GachaPoolAsset& pool, Velmora::Platform::RandomGenerator& random) {
  const auto picked = Velmora::Platform::RandomUtil::GetRandomElementWeighted(
      random, pool.entries, [](const GachaEntryAsset& entry) { return entry.probability; });
  // A picked entry may also hold a null item, which the caller drops in the same way.
  return picked ? picked->item : nullptr;
}

}  // namespace Velmora::Mintwell
