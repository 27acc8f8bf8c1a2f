/*
 * Builds two strings from shop data: the key that purchases are counted under and the name of a
 * list-item template.
 */
#include "Economy/Data/ShopAssets.h"

#include <array>
#include <utility>

namespace Velmora::Mintwell {

// An option "gem" with priority 1, limits 3 and 0 and value 50 gives "gem_1_3_0_50".
std::string ShopPackageCost::BoughtCountId() const {
  return name + "_" + std::to_string(priority) + "_" + std::to_string(dailyLimit) + "_" +
         std::to_string(lifetimeLimit) + "_" + value.ToBigInteger().ToString();
}

std::string DefaultShopPackageItemAsset::ConvertPrefabId(const std::string& prefabId) {
  static const std::array<std::pair<const char*, const char*>, 7> kTemplates{{
      {"GridX3", "GridX3ShopDataListItem"},
      {"GridX3Boost", "GridX3BoostShopDataListItem"},
      {"GridX3WithHeader", "GridX3WithHeaderShopDataListItem"},
      {"GridX2", "GridX2FatDataListItem"},
      {"GridX2SuperManagerGacha", "GridX2SuperManagerLargeDataListItem"},
      {"GridX2BoostGacha", "GridX2BoostLargeDataListItem"},
      {"SuperManagerPageDirectButton", "SuperManagerPageDirectButton"},
  }};
  if (prefabId.empty()) return "";
  for (const auto& [id, name] : kTemplates)
    if (prefabId == id) return name;
  // An id outside the table just gets the suffix: "Banner" becomes "BannerDataListItem".
  return prefabId + "DataListItem";
}

}  // namespace Velmora::Mintwell
