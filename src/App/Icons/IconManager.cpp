/*
 * Finds icon sprites in two separate ways. The path getters build a path below "UI/Icons" and ask
 * the resource store for it on each call, while GetBoostIcon loads its whole table once and then
 * picks from that cache by multiplier. The bundle side shares nothing with these: LoadIcons or
 * LoadIconsAsync has to fill icons_ before Get can answer, and UnloadIconsAsync hands the bundle
 * back. GetBoostKey only parses text and needs no instance.
 */
#include "App/Icons/IconManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "App/Bundles/AssetBundleManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Bundles/AssetBundle.h"
#include "Platform/Bundles/AssetBundleTypes.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/ImageAssets.h"
#include "Platform/Graphics/Sprite.h"

namespace Velmora::Grillhaus {

namespace {

// generic_string writes forward slashes on every platform. The part has to be relative, because an
// absolute one replaces the base instead of extending it.
std::string Join(std::string_view base, std::string_view part) {
  return (std::filesystem::path(base) / std::filesystem::path(part)).generic_string();
}

}  // namespace

// Has to stay defined above BoostIconBasePath, which is built from it: statics of one source file
// are initialized in the order of their definitions.
const std::string IconManager::BasePath = Join("UI", "Icons");
// The boost folder of every other caller: on a case-sensitive file system "boost" and "Boost"
// would be two folders, and the icons by multiplier are the boost folder's own.
const std::string IconManager::BoostIconBasePath = Join(BasePath, BoostFolder);

// Rows stay in ascending order of upperBound, because GetBoostIcon takes the first row that is
// large enough. The last row holds the largest float, so a multiplier of 1001 still finds an icon,
// "boost_black".
const std::vector<IconManager::BoostIcon>& IconManager::BoostIconTable() {
  static const std::vector<BoostIcon> table{
      {2, "boost2"},       {4, "boost4"},
      {5, "boost5"},       {10, "boost10"},
      {20, "boost20"},     {50, "boost50"},
      {100, "boost100"},   {500, "boost500"},
      {1000, "boost1000"}, {std::numeric_limits<float>::max(), "boost_black"}};
  return table;
}

IconManager::IconManager(std::shared_ptr<AssetBundleManager> assetBundleManager,
                         std::shared_ptr<Platform::AssetStore> resources)
    : assetBundleManager_(std::move(assetBundleManager)), resources_(std::move(resources)) {
  if (resources_ && !resources_->HasKind<Platform::Sprite>()) Platform::RegisterImageKinds(*resources_);
}

IconManager::~IconManager() = default;

IconManager::SpritePtr IconManager::GetIcon(std::string_view path) const {
  if (!resources_) return nullptr;
  return resources_->Load<Platform::Sprite>(Join(BasePath, path));
}

// With "a" and the folders {"Shop", "Big"} this asks GetIcon for "Shop/Big/a". Leading empty
// folders drop out, so a list holding just "" looks the name up directly below BasePath.
IconManager::SpritePtr IconManager::GetResources(std::string_view name,
                                                 std::initializer_list<std::string_view> folders) const {
  std::string path;
  for (std::string_view folder : folders) path = path.empty() ? std::string(folder) : Join(path, folder);
  return GetIcon(path.empty() ? std::string(name) : Join(path, name));
}

IconManager::SpritePtr IconManager::GetResources(std::string_view name,
                                                 const std::vector<std::string>& folders) const {
  std::string path;
  for (const std::string& folder : folders) path = path.empty() ? folder : Join(path, folder);
  return GetIcon(path.empty() ? std::string(name) : Join(path, name));
}

IconManager::SpritePtr IconManager::GetCashIcon(std::string_view name) const {
  return GetIcon(Join(CashesFolder, name));
}

IconManager::SpritePtr IconManager::GetCashLabel(std::string_view name) const {
  return GetIcon("Cashes/label_" + std::string(name));
}

IconManager::SpritePtr IconManager::GetStageIcon(std::string_view name) const {
  return GetIcon("Stages/" + std::string(name));
}

IconManager::SpritePtr IconManager::GetNodeTypeIcon(int type) const {
  const char* name = type == 1   ? "ico_post_warehouse"
                     : type == 2 ? "ico_post_elevator"
                     : type == 4 ? "ico_post_machine"
                                 : nullptr;
  if (name == nullptr) return nullptr;
  return GetIcon(Join("NodeTypes", name));
}

IconManager::SpritePtr IconManager::GetSkillIcon(std::string_view name) const {
  return GetIcon(Join(Join("Managers", "Skills"), name));
}

// A multiplier between two rows takes the upper one: 3 gives "boost4", and 1 gives "boost2". The
// first call loads every row, and a sprite that is not found still takes a null slot, so that
// boostIcons_ and the table keep the same indices.
IconManager::SpritePtr IconManager::GetBoostIcon(float multiplier) {
  const auto& table = BoostIconTable();
  if (!boostIconsLoaded_) {
    boostIconsLoaded_ = true;
    for (const BoostIcon& icon : table)
      boostIcons_.push_back(
          resources_ ? resources_->Load<Platform::Sprite>(Join(BoostIconBasePath, icon.name)) : nullptr);
  }
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].upperBound >= multiplier) return boostIcons_[i];
  return nullptr;  // NaN, or past the largest float
}

std::string IconManager::GetBoostKey(std::string_view id) {
  // The design data names boosts "boost_x2_1h"; older ids put the multiplier first ("boost_2x").
  static constexpr int kMultipliers[] = {2, 3, 4, 5, 10, 20, 50, 100, 500, 1000};
  std::string lower(id);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto digitsAt = [&lower](size_t at) {
    size_t end = at;
    while (end < lower.size() && std::isdigit(static_cast<unsigned char>(lower[end])) != 0) ++end;
    return lower.substr(at, end - at);
  };
  // An occurrence that names no known multiplier does not end the search. In "boost_boost_x5" the
  // first hit is followed by "b" and yields no digits; the second yields "5", so the key is
  // "boost5".
  for (size_t at = lower.find("boost_"); at != std::string::npos; at = lower.find("boost_", at + 1)) {
    const size_t after = at + std::string_view("boost_").size();
    std::string digits;
    if (after < lower.size() && lower[after] == 'x') {
      digits = digitsAt(after + 1);
    } else {
      digits = digitsAt(after);
      if (after + digits.size() >= lower.size() || lower[after + digits.size()] != 'x') digits.clear();
    }
    // The largest known multiplier, 1000, has four digits, so a longer number cannot match, and
    // dropping it here keeps std::stoi within the range of int.
    if (digits.empty() || digits.size() > 4) continue;
    const int multiplier = std::stoi(digits);
    for (const int known : kMultipliers)
      if (known == multiplier) return "boost" + digits;
  }
  return {};
}

void IconManager::RegisterSpriteKind() {
  if (Platform::AssetBundleTypes::KindOf<Platform::Sprite>() != nullptr) return;
  // The decoder gets the file name without folder and extension: an asset called "icons/shop.png"
  // is decoded under the name "shop".
  Platform::AssetBundleTypes::Register<Platform::Sprite>("Sprite", [](const Platform::BundleAsset& asset) {
    const std::string name = std::filesystem::path(asset.name).stem().string();
    return Platform::DecodeSpritePng(name, asset.bytes.data(), asset.bytes.size());
  });
}

// Fills a local map and moves it into icons_ last, so a duplicate name throws while the icons of
// an earlier load are still in place. Null sprites are skipped.
void IconManager::TakeIcons(const std::vector<SpritePtr>& sprites) {
  auto icons = std::make_unique<std::map<std::string, SpritePtr, std::less<>>>();
  for (const SpritePtr& sprite : sprites) {
    if (!sprite) continue;
    if (!icons->emplace(sprite->Name(), sprite).second)
      throw Platform::InvalidOperationException("The bundle " + std::string(ASSET_BUNDLE_NAME) +
                                                " holds two sprites named " + sprite->Name());
  }
  icons_ = std::move(icons);
}

// If the bundle loads but has no sprites, icons_ stays as it was, yet assetBundle_ is set, so
// UnloadIconsAsync still gives the bundle back.
void IconManager::LoadIcons() {
  RegisterSpriteKind();
  assetBundle_ = assetBundleManager_->LoadAssetBundle(ASSET_BUNDLE_NAME);
  if (!assetBundle_) return;
  auto sprites = assetBundleManager_->LoadAllAssets<Platform::Sprite>(ASSET_BUNDLE_NAME, true);
  if (!sprites || sprites->empty()) return;
  TakeIcons(*sprites);
}

// Follows the steps of LoadIcons but writes members after each wait, so the manager has to outlive
// the task.
Platform::Task<void> IconManager::LoadIconsAsync() {
  RegisterSpriteKind();
  assetBundle_ = co_await assetBundleManager_->LoadAssetBundleAsync(ASSET_BUNDLE_NAME);
  if (!assetBundle_) co_return;
  auto sprites = co_await assetBundleManager_->LoadAllAssetsAsync<Platform::Sprite>(ASSET_BUNDLE_NAME, true);
  if (!sprites || sprites->empty()) co_return;
  TakeIcons(*sprites);
}

// Leaves icons_ alone: the map shares ownership of its sprites, and Get goes on answering from it
// after the unload.
Platform::Task<void> IconManager::UnloadIconsAsync() {
  if (!assetBundle_) co_return;
  // Forgotten first: a second unload must not give the bundle back again.
  assetBundle_.reset();
  co_await assetBundleManager_->UnloadAssetBundleAsync(ASSET_BUNDLE_NAME);
}

IconManager::SpritePtr IconManager::Get(std::string_view name) const {
  if (!icons_) return nullptr;
  const auto found = icons_->find(name);
  return found != icons_->end() ? found->second : nullptr;
}

}  // namespace Velmora::Grillhaus
