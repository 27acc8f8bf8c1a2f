/*
 * Turns a package's cost into the icon and text of a price button, chosen by the cost's type.
 * FirstPackageCostPair takes the front of the manager's visible cost list and hands it to
 * PackageCostPair. Either can return no pair, so callers must check before using the result.
 */
#include "MetaScreens/Panels/Elements/PackageCostPair.h"

#include <string>

#include "Economy/Shop/ShopPackageManager.h"

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

using Scenes::Common::Elements::CostPair;

std::optional<CostPair> PackageCostPair(const Mintwell::DefaultShopPackageManager& packages,
                                        const Mintwell::DefaultShopPackageData& package,
                                        const Mintwell::DefaultShopPackageCost& cost,
                                        bool useDailyBoughtForLevelTable,
                                        const Scenes::Common::Elements::ILocalizedTexts* texts) {
  // The manager works out the price from the package and the cost; the flag is passed on to it
  // unchanged.
  if (cost.Type() == "Currency")
    return CostPair(CostPair::CostPairType::volumeWithIcon, cost.Id(),
                    packages.GetPackageCostValue(package, cost, useDailyBoughtForLevelTable));
  // Without a text service the button falls back to the plain word.
  if (cost.Type() == "VideoAd")
    return CostPair(CostPair::CostPairType::volumeWithIcon, "VideoAd",
                    texts != nullptr ? texts->Get("FREE", "Common") : std::string("FREE"));
  return std::nullopt;
}

std::optional<CostPair> FirstPackageCostPair(const Mintwell::DefaultShopPackageManager& packages,
                                             const Mintwell::DefaultShopPackageData& package,
                                             const Scenes::Common::Elements::ILocalizedTexts* texts) {
  const auto costs = packages.GetPriorityVisibleCostList(package);
  // Only the first cost is looked at: if it is null or of another kind, there is no pair, even
  // when later costs could give one.
  if (costs.empty() || costs.front() == nullptr) return std::nullopt;
  return PackageCostPair(packages, package, *costs.front(), false, texts);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
