#pragma once
// Loads every kind of design data once at start from the asset store under "GameData" and keeps
// it, read-only, until the container ends.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Economy/Data/EconomyDataAssets.h"
#include "Economy/Data/Settings.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Tasks/Task.h"
#include "Simulation/Data/Config.h"
#include "Simulation/Data/IData.h"
#include "Simulation/Design/IDesignData.h"

namespace Velmora::Mintwell {

class DataManager : public IDesignData,
                    public Velmora::Platform::IInitializable,
                    public Velmora::Platform::IDisposable {
 public:
  static constexpr const char* BASE_PATH = "GameData";

  // Registers the design kinds with the store when it does not know them yet.
  explicit DataManager(std::shared_ptr<Velmora::Platform::AssetStore> store);

  // Loads the lists in a fixed order; a missing or bad asset stops the load with an error
  // naming it, and the lists after it stay unloaded.
  void Initialize() override;
  // Empties every list and clears every property.
  void Dispose() override;

  std::shared_ptr<IData<Stage>> StageData() const override { return stageData_; }
  std::shared_ptr<IData<Map>> MapData() const override { return mapData_; }

#define VELMORA_PROPERTY(Type, Name, Member)                   \
  const std::shared_ptr<Type>& Name() const { return Member; } \
  void Set##Name(std::shared_ptr<Type> value) { Member = std::move(value); }

  VELMORA_PROPERTY(IData<StringConfig>, ConfigData, configData_)
  VELMORA_PROPERTY(IData<AbilityAsset>, Abilities, abilities_)
  VELMORA_PROPERTY(IData<Atlas>, AtlasData, atlasData_)
  void SetMapData(std::shared_ptr<IData<Map>> value) { mapData_ = std::move(value); }
  void SetStageData(std::shared_ptr<IData<Stage>> value) { stageData_ = std::move(value); }
  VELMORA_PROPERTY(IData<ManagerAsset>, ManagerData, managerData_)
  VELMORA_PROPERTY(IData<ManagerVisualAsset>, ManagerVisualData, managerVisualData_)
  VELMORA_PROPERTY(IData<Research>, ResearchData, researchData_)
  VELMORA_PROPERTY(IData<InstantCash>, InstantCashData, instantCashData_)
  VELMORA_PROPERTY(IData<Boost>, BoostData, boostData_)
  VELMORA_PROPERTY(IData<Outfit>, OutfitData, outfitData_)
  VELMORA_PROPERTY(IData<Chest>, ChestData, chestData_)
  VELMORA_PROPERTY(IData<ShopPackageGroupAsset>, ShopPackageGroupData, shopPackageGroupData_)
  VELMORA_PROPERTY(IData<ShopPackageLayoutGroupAsset>, ShopPackageLayoutGroupData,
                   shopPackageLayoutGroupData_)
  VELMORA_PROPERTY(IData<DefaultShopPackageAsset>, ShopPackageData, shopPackageData_)
  VELMORA_PROPERTY(IData<DefaultShopPackageItemAsset>, ShopPackageItemData, shopPackageItemData_)
  VELMORA_PROPERTY(IData<GachaBundleAsset>, GachaBundleData, gachaBundleData_)
  VELMORA_PROPERTY(IData<DailyReward>, DailyRewardData, dailyRewardData_)
  VELMORA_PROPERTY(GeneralSettings, generalSettings, generalSettings_)
  VELMORA_PROPERTY(ResearchSettings, researchSettings, researchSettings_)
  VELMORA_PROPERTY(ShopViewSettings, shopViewSettings, shopViewSettings_)
#undef VELMORA_PROPERTY

  // Loads every asset Initialize loads into a store of its own, which is dropped at the end,
  // reporting the share done after each; logs the time taken. A failed load fails the task.
  static Velmora::Platform::Task<void> PreloadAsync(std::filesystem::path dataRoot,
                                                    std::function<void(float)> progress = {});

  // The "defaults" string table's value of a key; a missing table or key throws
  // KeyNotFoundException naming it.
  const std::string& Default(const std::string& key) const;

 private:
  template <class TList, class TItem>
  std::shared_ptr<IData<TItem>> LoadList(const std::string& folder, const std::string& listClass);
  template <class T>
  std::shared_ptr<T> LoadSettings(const std::string& folder, const std::string& name);

  std::shared_ptr<Velmora::Platform::AssetStore> store_;
  std::shared_ptr<IData<StringConfig>> configData_;
  std::shared_ptr<IData<AbilityAsset>> abilities_;
  std::shared_ptr<IData<Atlas>> atlasData_;
  std::shared_ptr<IData<Map>> mapData_;
  std::shared_ptr<IData<Stage>> stageData_;
  std::shared_ptr<IData<ManagerAsset>> managerData_;
  std::shared_ptr<IData<ManagerVisualAsset>> managerVisualData_;
  std::shared_ptr<IData<Research>> researchData_;
  std::shared_ptr<IData<InstantCash>> instantCashData_;
  std::shared_ptr<IData<Boost>> boostData_;
  std::shared_ptr<IData<Outfit>> outfitData_;
  std::shared_ptr<IData<Chest>> chestData_;
  std::shared_ptr<IData<ShopPackageGroupAsset>> shopPackageGroupData_;
  std::shared_ptr<IData<ShopPackageLayoutGroupAsset>> shopPackageLayoutGroupData_;
  std::shared_ptr<IData<DefaultShopPackageAsset>> shopPackageData_;
  std::shared_ptr<IData<DefaultShopPackageItemAsset>> shopPackageItemData_;
  std::shared_ptr<IData<GachaBundleAsset>> gachaBundleData_;
  std::shared_ptr<IData<DailyReward>> dailyRewardData_;
  std::shared_ptr<GeneralSettings> generalSettings_;
  std::shared_ptr<ResearchSettings> researchSettings_;
  std::shared_ptr<ShopViewSettings> shopViewSettings_;
};

}  // namespace Velmora::Mintwell
