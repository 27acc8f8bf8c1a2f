/*
 * Gives each economy kind its own list class over DataAsset, so that the store can register and
 * load the list by type and DataManager can take the file name from the class name. The classes
 * add no data or behaviour.
 */
#pragma once
// The list assets of the economy's design kinds.
#include "Economy/Data/Boost.h"
#include "Economy/Data/CollectionAssets.h"
#include "Economy/Data/DailyReward.h"
#include "Economy/Data/GachaAssets.h"
#include "Economy/Data/InstantCash.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Data/ShopAssets.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Mintwell {

// The inherited constructors are what lets RegisterList build a list straight from the items it
// has read.
#define VELMORA_LIST_ASSET(Name, Item)  \
  class Name : public DataAsset<Item> { \
   public:                              \
    using DataAsset::DataAsset;         \
  };

// The item type must agree with the kind's line in DataKinds.h, since LoadList returns the list as
// IData of that item.
VELMORA_LIST_ASSET(ManagerDataAsset, ManagerAsset)
VELMORA_LIST_ASSET(ManagerVisualDataAsset, ManagerVisualAsset)
VELMORA_LIST_ASSET(InstantCashDataAsset, InstantCash)
VELMORA_LIST_ASSET(BoostDataAsset, Boost)
VELMORA_LIST_ASSET(OutfitDataAsset, Outfit)
VELMORA_LIST_ASSET(ChestDataAsset, Chest)
VELMORA_LIST_ASSET(ShopPackageGroupDataAsset, ShopPackageGroupAsset)
VELMORA_LIST_ASSET(ShopPackageLayoutGroupDataAsset, ShopPackageLayoutGroupAsset)
VELMORA_LIST_ASSET(ShopPackageDataAsset, DefaultShopPackageAsset)
VELMORA_LIST_ASSET(ShopPackageItemDataAsset, DefaultShopPackageItemAsset)
VELMORA_LIST_ASSET(GachaBundleDataAsset, GachaBundleAsset)
VELMORA_LIST_ASSET(DailyRewardDataAsset, DailyReward)

#undef VELMORA_LIST_ASSET

}  // namespace Velmora::Mintwell
