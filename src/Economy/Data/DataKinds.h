#pragma once
// Every design-data kind the data manager loads, one line each, in load order: the line drives the
// kind's property, its load, its dispose, the preload's steps and its list reader's registration.
// To add a kind: give its item a reader in RegisterEconomyDataKinds and a list asset in
// EconomyDataAssets.h, then add its line here (a list loads "GameData/<Folder>/<ListAsset>.json").
//
//   LIST(Property, member_, ListAsset, Item, "Folder")         a list of items
//   DESIGN_LIST(Property, member_, ListAsset, Item, "Folder")  a list IDesignData exposes
//   SETTINGS(Property, member_, Type, "Folder", "file")        one settings asset
#define VELMORA_DATA_KINDS(LIST, DESIGN_LIST, SETTINGS)                                                      \
  LIST(ConfigData, configData_, StringConfigDataAsset, StringConfig, "Configs")                              \
  LIST(Abilities, abilities_, AbilityDataAsset, AbilityAsset, "Abilities")                                   \
  LIST(AtlasData, atlasData_, AtlasDataAsset, Atlas, "Atlases")                                              \
  DESIGN_LIST(MapData, mapData_, MapDataAsset, Map, "Maps")                                                  \
  DESIGN_LIST(StageData, stageData_, StageDataAsset, Stage, "Stages")                                        \
  LIST(ManagerData, managerData_, ManagerDataAsset, ManagerAsset, "Managers")                                \
  LIST(ManagerVisualData, managerVisualData_, ManagerVisualDataAsset, ManagerVisualAsset, "ManagerVisuals")  \
  LIST(ResearchData, researchData_, ResearchDataAsset, Research, "Research")                                 \
  LIST(InstantCashData, instantCashData_, InstantCashDataAsset, InstantCash, "InstantCash")                  \
  LIST(BoostData, boostData_, BoostDataAsset, Boost, "Boosts")                                               \
  LIST(OutfitData, outfitData_, OutfitDataAsset, Outfit, "Outfits")                                          \
  LIST(ChestData, chestData_, ChestDataAsset, Chest, "Chests")                                               \
  SETTINGS(generalSettings, generalSettings_, GeneralSettings, "General", "general_settings")                \
  SETTINGS(researchSettings, researchSettings_, ResearchSettings, "Research", "research_settings")           \
  SETTINGS(shopViewSettings, shopViewSettings_, ShopViewSettings, "Shop", "shop_view_settings")              \
  LIST(ShopPackageGroupData, shopPackageGroupData_, ShopPackageGroupDataAsset, ShopPackageGroupAsset,        \
       "Shop/ShopPackageGroup")                                                                              \
  LIST(ShopPackageLayoutGroupData, shopPackageLayoutGroupData_, ShopPackageLayoutGroupDataAsset,             \
       ShopPackageLayoutGroupAsset, "Shop/ShopPackageLayoutGroup")                                           \
  LIST(ShopPackageData, shopPackageData_, ShopPackageDataAsset, DefaultShopPackageAsset, "Shop/ShopPackage") \
  LIST(ShopPackageItemData, shopPackageItemData_, ShopPackageItemDataAsset, DefaultShopPackageItemAsset,     \
       "Shop/ShopPackageItem")                                                                               \
  LIST(GachaBundleData, gachaBundleData_, GachaBundleDataAsset, GachaBundleAsset, "Shop/GachaBundle")        \
  LIST(DailyRewardData, dailyRewardData_, DailyRewardDataAsset, DailyReward, "DailyReward")
