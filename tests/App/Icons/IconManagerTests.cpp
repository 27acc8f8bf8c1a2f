/*
 * Tests IconManager's two sources of sprites: the icons shipped in the data folder, found by
 * folder and name, and the "ui/icons" bundle, loaded into a store and looked up by name. The
 * fixture points the asset store at the real data but gives the bundle manager an empty temporary
 * folder, so a bundle exists only after WriteIconBundle. Asynchronous loads and unloads finish
 * while the test pumps the game loop.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../Support/TaskPump.h"
#include "App/Bundles/AssetBundleManager.h"
#include "App/Icons/IconManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Bundles/BundleFile.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Web/LocalWebServer.h"

namespace Velmora::Grillhaus {
namespace {

namespace fs = std::filesystem;
using Platform::BundleContents;
using Platform::BundleEntry;
namespace BundleFile = Platform::BundleFile;

// Lets a missing sprite show up as "(none)" in a failed comparison instead of crashing on a null
// pointer.
std::string NameOf(const IconManager::SpritePtr& sprite) { return sprite ? sprite->Name() : "(none)"; }

// The manager over the shipped icons of data/, and a bundle folder of the test's own.
class IconManagerTest : public ::testing::Test {
 protected:
  ~IconManagerTest() override { fs::remove_all(root_); }

  // The bundle "ui/icons" holding these PNG files of data/UI/Icons under the given names.
  void WriteIconBundle(const std::vector<std::pair<std::string, std::string>>& entries) {
    BundleContents contents{IconManager::ASSET_BUNDLE_NAME, {}};
    for (const auto& [name, source] : entries) {
      std::ifstream in(fs::path(VELMORA_DATA_DIR) / "UI" / "Icons" / (source + ".png"), std::ios::binary);
      // The stream iterators copy the bytes as they are, without skipping white space. The extra
      // parentheses keep the line from being read as a function declaration.
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A PNG that cannot be opened gives no bytes, so a wrong source name is reported here and
      // not later as a broken sprite.
      ASSERT_FALSE(bytes.empty()) << source;
      contents.entries.push_back(BundleEntry{name + ".png", "Sprite", std::move(bytes)});
    }
    // The folders repeat the bundle's name, "ui/icons", below AssetBundles.
    const auto file = root_ / "AssetBundles" / "ui" / "icons";
    fs::create_directories(file.parent_path());
    const auto bytes = BundleFile::Write(contents);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Platform::GameLoop loop_;
  fs::path root_ = fs::temp_directory_path() / ("icon-manager-" + std::to_string(getpid()));
  std::shared_ptr<AssetBundleManager> bundles_ = std::make_shared<AssetBundleManager>(
      std::make_shared<Platform::LocalWebServer>(), std::make_shared<Platform::StoredSettings>(),
      AssetBundleManager::Settings{root_, "b"});
  // Uses bundles_, so it has to stay declared after it.
  IconManager icons_{bundles_, std::make_shared<Platform::AssetStore>(VELMORA_DATA_DIR)};
};

TEST_F(IconManagerTest, BoostIconsAreChosenByTheFirstUpperBoundThatHoldsTheMultiplier) {
  // The bounds are inclusive: 2 still gives boost2, while 3 moves up to boost4 and 4.5 to boost5.
  // 999 and 1000 share boost1000, and a multiplier far above that gets boost_black.
  const std::pair<float, const char*> cases[] = {
      {1, "boost2"},   {2, "boost2"},      {3, "boost4"},       {4.5f, "boost5"},
      {10, "boost10"}, {999, "boost1000"}, {1000, "boost1000"}, {1000000, "boost_black"}};
  for (const auto& [multiplier, name] : cases)
    EXPECT_EQ(NameOf(icons_.GetBoostIcon(multiplier)), name) << multiplier;
}

TEST(IconManagerKeyTest, BoostItemIdsGiveTheKeyOfTheMultiplierTheyName) {
  // The number may stand on either side of the x and case does not matter: "boost_x20_1h" and
  // "item_boost_20x" both give boost20. The key is empty when there is no x next to the number, as
  // in "boost_2", or when the multiplier has no icon key, as with 7.
  const std::pair<const char*, const char*> cases[] = {{"boost_x2_1h", "boost2"},
                                                       {"boost_x2_permanent", "boost2"},
                                                       {"boost_x3_30m", "boost3"},
                                                       {"boost_x20_1h", "boost20"},
                                                       {"boost_x7_1h", ""},
                                                       {"Boost_ad", ""},
                                                       {"item_boost_2x_1h", "boost2"},
                                                       {"ITEM_BOOST_10X_30M", "boost10"},
                                                       {"shop_Boost_10x", "boost10"},
                                                       {"item_boost_20x", "boost20"},
                                                       {"boost_1000x", "boost1000"},
                                                       {"boost_500x_perm", "boost500"},
                                                       {"boost_3x", "boost3"},
                                                       {"item_boost_x2", "boost2"},
                                                       {"boost_2", ""},
                                                       {"", ""}};
  for (const auto& [id, key] : cases) EXPECT_EQ(IconManager::GetBoostKey(id), key) << id;
}

TEST_F(IconManagerTest, PathGettersFindTheShippedIconsAndNoneForAnUnknownOne) {
  EXPECT_EQ(NameOf(icons_.GetCashIcon("cash_map1")), "cash_map1");
  EXPECT_EQ(NameOf(icons_.GetCashLabel("cash_map1")), "label_cash_map1");
  EXPECT_EQ(NameOf(icons_.GetStageIcon("icon_stage1")), "icon_stage1");
  EXPECT_EQ(NameOf(icons_.GetSkillIcon("skill_speed")), "skill_speed");
  // Joins the two steps: the item id gives the key "boost50", which is then the file name looked
  // for in the boost folder.
  EXPECT_EQ(
      NameOf(icons_.GetResources(IconManager::GetBoostKey("item_boost_50x"), {IconManager::BoostFolder})),
      "boost50");
  EXPECT_EQ(NameOf(icons_.GetResources("skill_load", {"Managers", "Skills"})), "skill_load");
  EXPECT_EQ(NameOf(icons_.GetNodeTypeIcon(1)), "ico_post_warehouse");
  EXPECT_EQ(NameOf(icons_.GetNodeTypeIcon(2)), "ico_post_elevator");
  EXPECT_EQ(NameOf(icons_.GetNodeTypeIcon(4)), "ico_post_machine");
  // The type is matched as a whole number, not as a set of flags: 3 finds nothing, although 1 and
  // 2 both have icons.
  for (int type : {0, 3, 5, -1}) EXPECT_EQ(icons_.GetNodeTypeIcon(type), nullptr) << type;
  EXPECT_EQ(icons_.GetCashIcon("no_such_currency"), nullptr);
  // boost2 does exist among the boost icons, but the search keeps to the folders it is given.
  EXPECT_EQ(icons_.GetResources("boost2", {"NoSuchFolder"}), nullptr);
}

TEST_F(IconManagerTest, TheBundleStoreHoldsItsSpritesByNameAndIsGivenBackOnce) {
  EXPECT_EQ(icons_.Get("coin"), nullptr) << "nothing before a load";
  // Loading without a bundle on disk must not throw, and it must not block the later load that
  // finds one.
  icons_.LoadIcons();
  EXPECT_EQ(icons_.Get("coin"), nullptr) << "no bundle: the store stays unset";

  // The images are borrowed from other icons; the sprites must carry the entry names, coin and
  // gem, and not those of the source files.
  WriteIconBundle({{"coin", "Cashes/cash_map1"}, {"gem", "Cashes/super"}});
  auto load = icons_.LoadIconsAsync();
  ASSERT_TRUE(Testing::Settle(loop_, load));
  load.Result();
  EXPECT_EQ(NameOf(icons_.Get("coin")), "coin");
  EXPECT_EQ(NameOf(icons_.Get("gem")), "gem");
  EXPECT_EQ(bundles_->ReferenceCount(IconManager::ASSET_BUNDLE_NAME), 1)
      << "kept once, the sprites' load given back";
  // The second round has nothing left to give back. It must still complete, and the count has to
  // stay at 0.
  for (int i = 0; i < 2; ++i) {
    auto unload = icons_.UnloadIconsAsync();
    ASSERT_TRUE(Testing::Settle(loop_, unload));
    unload.Result();
  }
  EXPECT_EQ(bundles_->ReferenceCount(IconManager::ASSET_BUNDLE_NAME), 0);
}

TEST_F(IconManagerTest, TwoSpritesOfOneNameInTheBundleFailTheLoad) {
  WriteIconBundle({{"coin", "Cashes/cash_map1"}, {"coin", "Cashes/super"}});
  EXPECT_THROW(icons_.LoadIcons(), Platform::InvalidOperationException);
  // The failed load leaves no half-filled store behind: even the first "coin" cannot be found.
  EXPECT_EQ(icons_.Get("coin"), nullptr);
}

}  // namespace
}  // namespace Velmora::Grillhaus
