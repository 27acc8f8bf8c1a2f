#pragma once
// Whether a package is shown (its flag, its limited-time window, its condition) and whether it
// can be bought, and the setting of both flags.
#include <memory>

#include "Economy/Shop/IShopPackageHandlers.h"

namespace Velmora::Mintwell {

class GameTimeManager;

class ShopPackageAvailibilityHandler : public IShopPackageAvailabliltyHandler {
 public:
  explicit ShopPackageAvailibilityHandler(std::shared_ptr<const GameTimeManager> gameTimeManager);

  // A running limited-time window decides alone; otherwise the condition "false" (any case)
  // or "invisible" (exactly) hides the package.
  bool IsPackageVisible(const DefaultShopPackageData& data) const override;
  bool IsPackageAvailable(const DefaultShopPackageData& data) const override;
  // Shown limited-time packages start their window if it has not started; hidden ones lose it.
  void UpdatePackagesVisibility(const std::vector<ShopPackageDataPtr>& visible,
                                const std::vector<ShopPackageDataPtr>& invisible) override;
  void UpdatePackagesAvailability(const std::vector<ShopPackageDataPtr>& available,
                                  const std::vector<ShopPackageDataPtr>& unavailable) override;

 private:
  std::shared_ptr<const GameTimeManager> gameTimeManager_;
};

class DefaulShopPackageAvailibilityHandler final : public ShopPackageAvailibilityHandler {
 public:
  using ShopPackageAvailibilityHandler::ShopPackageAvailibilityHandler;
};

// Whether the package has a limited-time window.
bool IsLimitedTime(const DefaultShopPackageData& data);

}  // namespace Velmora::Mintwell
