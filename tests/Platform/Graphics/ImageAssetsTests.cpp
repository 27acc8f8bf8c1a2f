#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Graphics/ImageAssets.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"

namespace Velmora::Platform {
namespace {

class ImageAssetsTest : public ::testing::Test {
 protected:
  ImageAssetsTest() { RegisterImageKinds(store_); }
  AssetStore store_{VELMORA_DATA_DIR};
};

TEST_F(ImageAssetsTest, IconsLoadAsSpritesOverTheirWholeTexture) {
  auto coin = store_.Load<Sprite>("UI/Icons/Cashes/cash_map1");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Name(), "cash_map1");
  const auto* texture = dynamic_cast<const Texture2D*>(coin->GetTexture().get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 96);
  EXPECT_EQ(coin->Rect().width, 96);
  // A round coin: clear in the corner, opaque in the middle.
  EXPECT_EQ(texture->GetPixel(0, 0) & 0xFF, 0u);
  EXPECT_EQ(texture->GetPixel(48, 48) & 0xFF, 0xFFu);
  EXPECT_EQ(store_.Load<Sprite>("UI/Icons/Cashes/cash_map1"), coin);
  EXPECT_EQ(store_.Load<Sprite>("UI/Icons/Cashes/no_such_currency"), nullptr);
}

TEST_F(ImageAssetsTest, EveryCurrencyAndStageOfTheContentSetHasItsIcon) {
  // The icon tool reads these names from the design data; a name added without rerunning it shows here.
  std::set<std::string> currencies, stages;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(VELMORA_DATA_DIR) + "/GameData")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) continue;
    if (json.contains("currency") && json["currency"].is_string()) currencies.insert(json["currency"]);
    if (json.contains("iconId") && json["iconId"].is_string()) stages.insert(json["iconId"]);
  }
  ASSERT_FALSE(currencies.empty());
  ASSERT_FALSE(stages.empty());
  for (const std::string& c : currencies) {
    EXPECT_TRUE(store_.Load<Sprite>("UI/Icons/Cashes/" + c)) << c;
    EXPECT_TRUE(store_.Load<Sprite>("UI/Icons/Cashes/label_" + c)) << c;
  }
  for (const std::string& s : stages) EXPECT_TRUE(store_.Load<Sprite>("UI/Icons/Stages/" + s)) << s;
}

TEST(ImageAssetsFileTest, AFileThatIsNoPictureIsAnErrorNamingIt) {
  const auto root = std::filesystem::temp_directory_path() / ("image_assets_" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "broken.png") << "not a picture";
  {
    AssetStore store(root);
    RegisterImageKinds(store);
    try {
      store.Load<Sprite>("broken");
      ADD_FAILURE() << "no error";
    } catch (const AssetLoadException& e) {
      EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Velmora::Platform
