#pragma once
// Turns a gacha bundle id into randomly drawn shop items: each pool of the bundle is drawn its
// count of times, every draw a weighted pick over the pool's entries.
#include <memory>
#include <string>
#include <vector>

#include "Economy/Data/GachaAssets.h"
#include "Economy/Managers/IAnalyticsEventLog.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Mintwell {

class DataManager;

class IGachaManager {
 public:
  virtual ~IGachaManager() = default;
  virtual std::vector<std::shared_ptr<ShopPackageItemAsset>> PullGacha(const std::string& id) = 0;
};

class GachaManager : public IGachaManager {
 public:
  // Every draw comes from random; a null one throws ArgumentException.
  GachaManager(std::shared_ptr<const DataManager> dataManager,
               std::shared_ptr<IAnalyticsEventLog> analyticsEventController,
               std::shared_ptr<Velmora::Platform::RandomGenerator> random);

  // An unknown bundle gives an empty list and sends no "pull_gacha".
  std::vector<std::shared_ptr<ShopPackageItemAsset>> PullGacha(const std::string& id) override;
  // Null when no entry is picked (an empty pool, only zero weights, or rounding that leaves
  // the draw above the running sum); a pull then yields nothing for that draw.
  static std::shared_ptr<ShopPackageItemAsset> PullGachaPool(const GachaPoolAsset& pool,
                                                             Velmora::Platform::RandomGenerator& random);

 private:
  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<IAnalyticsEventLog> analyticsEventController_;
  std::shared_ptr<Velmora::Platform::RandomGenerator> random_;
};

}  // namespace Velmora::Mintwell
