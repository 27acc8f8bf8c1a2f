#pragma once
// What one price button of a shop package shows: a currency's icon and the price of the next
// purchase, or the video's icon and "FREE"; none for a price of another kind.
#include <optional>

#include "UI/Common/PriceItem.h"

namespace Velmora::Mintwell {
class DefaultShopPackageCost;
class DefaultShopPackageData;
class DefaultShopPackageManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

std::optional<Scenes::Common::Elements::CostPair> PackageCostPair(
    const Mintwell::DefaultShopPackageManager& packages, const Mintwell::DefaultShopPackageData& package,
    const Mintwell::DefaultShopPackageCost& cost, bool useDailyBoughtForLevelTable,
    const Scenes::Common::Elements::ILocalizedTexts* texts);

// The pair of the package's first price on offer; none when it offers none.
std::optional<Scenes::Common::Elements::CostPair> FirstPackageCostPair(
    const Mintwell::DefaultShopPackageManager& packages, const Mintwell::DefaultShopPackageData& package,
    const Scenes::Common::Elements::ILocalizedTexts* texts);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
