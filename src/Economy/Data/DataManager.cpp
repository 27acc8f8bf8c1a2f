#include "Economy/Data/DataManager.h"

#include <chrono>
#include <iterator>

#include "Economy/Data/EconomyDataReaders.h"
#include "Platform/Assets/AssetReader.h"
#include "Platform/Core/Log.h"
#include "Simulation/Data/StringConfigDataAsset.h"
#include "Simulation/Design/DesignDataAssets.h"
#include "Simulation/Design/DesignDataReaders.h"

namespace Velmora::Mintwell {

using Velmora::Platform::AssetLoadException;

DataManager::DataManager(std::shared_ptr<Velmora::Platform::AssetStore> store) : store_(std::move(store)) {
  if (!store_->HasKind<StageDataAsset>()) RegisterDesignDataKinds(*store_);
  if (!store_->HasKind<ManagerDataAsset>()) RegisterEconomyDataKinds(*store_);
}

template <class TList, class TItem>
std::shared_ptr<IData<TItem>> DataManager::LoadList(const std::string& folder, const std::string& listClass) {
  const std::string path = std::string(BASE_PATH) + "/" + folder + "/" + listClass;
  auto list = store_->Load<TList>(path);
  if (!list) throw AssetLoadException(path + ".json", "", "the design data list is missing");
  try {
    list->Initialize();
  } catch (const std::exception& error) {
    throw AssetLoadException(path + ".json", "data", error.what());
  }
  return list;
}

template <class T>
std::shared_ptr<T> DataManager::LoadSettings(const std::string& folder, const std::string& name) {
  const std::string path = std::string(BASE_PATH) + "/" + folder + "/" + name;
  auto settings = store_->Load<T>(path);
  // Every reader of the settings expects them: refuse to start without them.
  if (!settings) throw AssetLoadException(path + ".json", "", "the settings asset is missing");
  return settings;
}

void DataManager::Initialize() {
  configData_ = LoadList<StringConfigDataAsset, StringConfig>("Configs", "StringConfigDataAsset");
  abilities_ = LoadList<AbilityDataAsset, AbilityAsset>("Abilities", "AbilityDataAsset");
  atlasData_ = LoadList<AtlasDataAsset, Atlas>("Atlases", "AtlasDataAsset");
  mapData_ = LoadList<MapDataAsset, Map>("Maps", "MapDataAsset");
  stageData_ = LoadList<StageDataAsset, Stage>("Stages", "StageDataAsset");
  managerData_ = LoadList<ManagerDataAsset, ManagerAsset>("Managers", "ManagerDataAsset");
  managerVisualData_ =
      LoadList<ManagerVisualDataAsset, ManagerVisualAsset>("ManagerVisuals", "ManagerVisualDataAsset");
  researchData_ = LoadList<ResearchDataAsset, Research>("Research", "ResearchDataAsset");
  instantCashData_ = LoadList<InstantCashDataAsset, InstantCash>("InstantCash", "InstantCashDataAsset");
  boostData_ = LoadList<BoostDataAsset, Boost>("Boosts", "BoostDataAsset");
  outfitData_ = LoadList<OutfitDataAsset, Outfit>("Outfits", "OutfitDataAsset");
  chestData_ = LoadList<ChestDataAsset, Chest>("Chests", "ChestDataAsset");

  generalSettings_ = LoadSettings<GeneralSettings>("General", "general_settings");
  researchSettings_ = LoadSettings<ResearchSettings>("Research", "research_settings");
  shopViewSettings_ = LoadSettings<ShopViewSettings>("Shop", "shop_view_settings");

  shopPackageGroupData_ = LoadList<ShopPackageGroupDataAsset, ShopPackageGroupAsset>(
      "Shop/ShopPackageGroup", "ShopPackageGroupDataAsset");
  shopPackageLayoutGroupData_ = LoadList<ShopPackageLayoutGroupDataAsset, ShopPackageLayoutGroupAsset>(
      "Shop/ShopPackageLayoutGroup", "ShopPackageLayoutGroupDataAsset");
  shopPackageData_ =
      LoadList<ShopPackageDataAsset, DefaultShopPackageAsset>("Shop/ShopPackage", "ShopPackageDataAsset");
  shopPackageItemData_ = LoadList<ShopPackageItemDataAsset, DefaultShopPackageItemAsset>(
      "Shop/ShopPackageItem", "ShopPackageItemDataAsset");
  gachaBundleData_ =
      LoadList<GachaBundleDataAsset, GachaBundleAsset>("Shop/GachaBundle", "GachaBundleDataAsset");
  dailyRewardData_ = LoadList<DailyRewardDataAsset, DailyReward>("DailyReward", "DailyRewardDataAsset");
}

void DataManager::Dispose() {
  auto dispose = [](auto& list) {
    if (list) list->Dispose();
    list.reset();
  };
  dispose(configData_);
  dispose(abilities_);
  dispose(atlasData_);
  dispose(mapData_);
  dispose(stageData_);
  dispose(managerData_);
  dispose(managerVisualData_);
  dispose(researchData_);
  dispose(instantCashData_);
  dispose(boostData_);
  dispose(outfitData_);
  dispose(chestData_);
  dispose(shopPackageGroupData_);
  dispose(shopPackageLayoutGroupData_);
  dispose(shopPackageData_);
  dispose(shopPackageItemData_);
  dispose(gachaBundleData_);
  dispose(dailyRewardData_);
  generalSettings_.reset();
  researchSettings_.reset();
  shopViewSettings_.reset();
}

Velmora::Platform::Task<void> DataManager::PreloadAsync(std::filesystem::path dataRoot,
                                                        std::function<void(float)> progress) {
  const auto started = std::chrono::steady_clock::now();
  auto store = std::make_shared<Velmora::Platform::AssetStore>(dataRoot);
  DataManager loader(store);
  // The store has no loads of its own in flight: each asset is read in turn, in Initialize's order.
  const std::function<void(DataManager&)> steps[] = {
      [](DataManager& d) {
        d.LoadList<StringConfigDataAsset, StringConfig>("Configs", "StringConfigDataAsset");
      },
      [](DataManager& d) { d.LoadList<AbilityDataAsset, AbilityAsset>("Abilities", "AbilityDataAsset"); },
      [](DataManager& d) { d.LoadList<AtlasDataAsset, Atlas>("Atlases", "AtlasDataAsset"); },
      [](DataManager& d) { d.LoadList<MapDataAsset, Map>("Maps", "MapDataAsset"); },
      [](DataManager& d) { d.LoadList<StageDataAsset, Stage>("Stages", "StageDataAsset"); },
      [](DataManager& d) { d.LoadList<ManagerDataAsset, ManagerAsset>("Managers", "ManagerDataAsset"); },
      [](DataManager& d) {
        d.LoadList<ManagerVisualDataAsset, ManagerVisualAsset>("ManagerVisuals", "ManagerVisualDataAsset");
      },
      [](DataManager& d) { d.LoadList<ResearchDataAsset, Research>("Research", "ResearchDataAsset"); },
      [](DataManager& d) {
        d.LoadList<InstantCashDataAsset, InstantCash>("InstantCash", "InstantCashDataAsset");
      },
      [](DataManager& d) { d.LoadList<BoostDataAsset, Boost>("Boosts", "BoostDataAsset"); },
      [](DataManager& d) { d.LoadList<OutfitDataAsset, Outfit>("Outfits", "OutfitDataAsset"); },
      [](DataManager& d) { d.LoadList<ChestDataAsset, Chest>("Chests", "ChestDataAsset"); },
      [](DataManager& d) { d.LoadSettings<GeneralSettings>("General", "general_settings"); },
      [](DataManager& d) { d.LoadSettings<ResearchSettings>("Research", "research_settings"); },
      [](DataManager& d) { d.LoadSettings<ShopViewSettings>("Shop", "shop_view_settings"); },
      [](DataManager& d) {
        d.LoadList<ShopPackageGroupDataAsset, ShopPackageGroupAsset>("Shop/ShopPackageGroup",
                                                                     "ShopPackageGroupDataAsset");
      },
      [](DataManager& d) {
        d.LoadList<ShopPackageLayoutGroupDataAsset, ShopPackageLayoutGroupAsset>(
            "Shop/ShopPackageLayoutGroup", "ShopPackageLayoutGroupDataAsset");
      },
      [](DataManager& d) {
        d.LoadList<ShopPackageDataAsset, DefaultShopPackageAsset>("Shop/ShopPackage", "ShopPackageDataAsset");
      },
      [](DataManager& d) {
        d.LoadList<ShopPackageItemDataAsset, DefaultShopPackageItemAsset>("Shop/ShopPackageItem",
                                                                          "ShopPackageItemDataAsset");
      },
      [](DataManager& d) {
        d.LoadList<GachaBundleDataAsset, GachaBundleAsset>("Shop/GachaBundle", "GachaBundleDataAsset");
      },
      [](DataManager& d) {
        d.LoadList<DailyRewardDataAsset, DailyReward>("DailyReward", "DailyRewardDataAsset");
      },
  };
  const size_t count = std::size(steps);
  for (size_t done = 0; done < count; ++done) {
    steps[done](loader);
    if (progress) progress(static_cast<float>(done + 1) / static_cast<float>(count));
  }
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  Velmora::Platform::Log::Information("Finished loading game data in " + std::to_string(elapsed.count()) +
                                      " ms");
  co_return;
}

const std::string& DataManager::Default(const std::string& key) const {
  if (!configData_)
    throw Velmora::Platform::KeyNotFoundException("The design data are not loaded: no \"defaults\" table");
  return configData_->Item("defaults")->Item(key);
}

}  // namespace Velmora::Mintwell
