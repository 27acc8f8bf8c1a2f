#pragma once
// Finds the sprites that screens show for currencies, stages, node kinds, manager skills, boosts
// and every other icon folder: PNG files of the built-in resource store below BasePath, loaded
// by path on each request (the manager keeps none). It also holds the boost icons by the largest
// multiplier each stands for and maps boost item ids to boost icon keys. A second store, the
// sprites of the bundle "ui/icons" by name, is filled only on request.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {
class AssetBundle;
class AssetStore;
class Sprite;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class AssetBundleManager;

class IconManager : public Platform::IInitializable {
 public:
  using SpritePtr = std::shared_ptr<Platform::Sprite>;

  static constexpr const char* ASSET_BUNDLE_NAME = "ui/icons";
  static constexpr const char* AttributesFolder = "Attributes";
  static constexpr const char* BoostFolder = "Boost";
  static constexpr const char* CashesFolder = "Cashes";
  static constexpr const char* ChestsFolder = "Chests";
  static constexpr const char* DailyRewardFolder = "DailyReward";
  static constexpr const char* GameButtonFolder = "GameButton";
  static constexpr const char* HeaderFolder = "Headers";
  static constexpr const char* IAPIconFolder = "iapIcon";
  static constexpr const char* MachinesFolder = "Machines";
  static constexpr const char* ManagerFolder = "Manager";
  static constexpr const char* ManagerRarity = "ManagerRarity";
  static constexpr const char* ManagerSkillFolder = "ManagerSkill";
  static constexpr const char* MapFolder = "Map";
  static constexpr const char* ShopFolder = "Shop";
  static constexpr const char* ShopBackgroundFolder = "ShopBackground";
  static constexpr const char* ShopCategoryFolder = "ShopCategory";
  static constexpr const char* SuperManagerFolder = "super_manager";

  // "UI" and "Icons" joined by the path separator.
  static const std::string BasePath;
  // Where the boost icons by multiplier live: the boost folder below BasePath.
  static const std::string BoostIconBasePath;

  // One boost icon: the largest multiplier it stands for, and its sprite name below
  // BoostIconBasePath.
  struct BoostIcon {
    float upperBound;
    const char* name;
  };
  static const std::vector<BoostIcon>& BoostIconTable();

  // `resources` is the built-in resource store; its PNG kind is registered when it has none.
  IconManager(std::shared_ptr<AssetBundleManager> assetBundleManager,
              std::shared_ptr<Platform::AssetStore> resources);
  ~IconManager() override;
  IconManager(const IconManager&) = delete;
  IconManager& operator=(const IconManager&) = delete;

  void Initialize() override {}

  // Each getter returns none when no sprite exists at its path.
  // The folder parts joined in order, then the name, below BasePath.
  SpritePtr GetResources(std::string_view name, std::initializer_list<std::string_view> folders) const;
  SpritePtr GetResources(std::string_view name, const std::vector<std::string>& folders) const;
  SpritePtr GetIcon(std::string_view path) const;
  SpritePtr GetCashIcon(std::string_view name) const;
  SpritePtr GetCashLabel(std::string_view name) const;
  SpritePtr GetStageIcon(std::string_view name) const;
  // 1 warehouse, 2 elevator, 4 machine; none for any other type.
  SpritePtr GetNodeTypeIcon(int type) const;
  SpritePtr GetSkillIcon(std::string_view name) const;

  // The icon of the first boost whose upper bound is at least `multiplier`.
  SpritePtr GetBoostIcon(float multiplier);
  // The boost icon key ("boost10") of a boost id that names its multiplier after "boost_", as
  // "boost_x10" or "boost_10x" in any letter case; empty when it names none with an icon.
  static std::string GetBoostKey(std::string_view id);

  // The sprites of the bundle "ui/icons" by name. A bundle that does not load leaves them
  // unset; two sprites of one name throw InvalidOperationException.
  void LoadIcons();
  Platform::Task<void> LoadIconsAsync();
  // Gives the bundle back, once.
  Platform::Task<void> UnloadIconsAsync();
  // From the bundle's sprites; none before a load.
  SpritePtr Get(std::string_view name) const;

 private:
  static void RegisterSpriteKind();
  void TakeIcons(const std::vector<SpritePtr>& sprites);

  std::shared_ptr<AssetBundleManager> assetBundleManager_;
  std::shared_ptr<Platform::AssetStore> resources_;
  std::vector<SpritePtr> boostIcons_;  // by BoostIconTable's order, loaded on first use
  bool boostIconsLoaded_ = false;
  std::unique_ptr<std::map<std::string, SpritePtr, std::less<>>> icons_;
  std::shared_ptr<Platform::AssetBundle> assetBundle_;
};

}  // namespace Velmora::Grillhaus
