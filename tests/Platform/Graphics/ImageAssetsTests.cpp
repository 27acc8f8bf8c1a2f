/*
 * Loads sprites from the real data folder and from PNGs made on the spot, and checks what comes
 * out. The fixture registers the image kinds on a store over the data folder; its tests look at
 * single icons, at the icons the design data names, and at the borders in the kit's art. The
 * remaining tests write their own files: one that is not a picture, and PNGs with a text chunk
 * spliced in, from which DecodeSpritePng must read the sprite's border or fail with an error that
 * names the picture.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/ImageAssets.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"

namespace Velmora::Platform {
namespace {

class ImageAssetsTest : public ::testing::Test {
 protected:
  // Each test gets a fixture and so a store of its own; the kinds are registered before the test
  // body first calls Load.
  ImageAssetsTest() { RegisterImageKinds(store_); }
  AssetStore store_{VELMORA_DATA_DIR};
};

TEST_F(ImageAssetsTest, IconsLoadAsSpritesOverTheirWholeTexture) {
  auto coin = store_.Load<Sprite>("UI/Icons/Cashes/cash_map1");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Name(), "cash_map1");
  // The cast proves that the sprite's texture has pixels in memory, which GetPixel below needs.
  const auto* texture = dynamic_cast<const Texture2D*>(coin->GetTexture().get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 128);
  EXPECT_EQ(coin->Rect().width, 128);
  // A round coin: clear in the corner, opaque in the middle.
  EXPECT_EQ(texture->GetPixel(0, 0) & 0xFF, 0u);
  // GetPixel keeps alpha in the lowest byte, so the mask leaves 0 for clear and 0xFF for opaque.
  EXPECT_EQ(texture->GetPixel(64, 64) & 0xFF, 0xFFu);
  // Loading the path again gives the same object, not a second decode.
  EXPECT_EQ(store_.Load<Sprite>("UI/Icons/Cashes/cash_map1"), coin);
  // A path with no file gives null, whereas a file that cannot be decoded throws, as the
  // broken.png test shows.
  EXPECT_EQ(store_.Load<Sprite>("UI/Icons/Cashes/no_such_currency"), nullptr);
}

TEST_F(ImageAssetsTest, EveryIconTheContentSetNamesIsWhereTheScreensLookItUp) {
  // The icon tool reads these names from the design data; a name added without rerunning it shows
  // here. Each member names an icon in the folders below UI/Icons that the screens look in, by the
  // design data's folder ("" for any).
  struct Lookup {
    const char* member;
    const char* dataFolder;
    // An entry that ends in '_' is a prefix of the file name, not a folder: "Cashes/label_" with
    // "idle" gives "Cashes/label_idle". An icon must exist under each entry of the list.
    std::vector<std::string> iconFolders;
  };
  const std::vector<Lookup> lookups = {
      {"currency", "", {"Cashes", "Cashes/label_"}},
      {"iconId", "Stages", {"Stages"}},
      {"icon", "Boosts", {"Cashes", "Boost"}},
      {"icon", "Abilities", {"Managers/Skills"}},
      {"icon", "InstantCash", {"Shop"}},
      {"icon", "ManagerVisuals", {"Managers/Icons"}},
      {"statue", "ManagerVisuals", {"Managers/Statues"}},
      {"closedSprite", "Chests", {"Chests"}},
      {"openedSprite", "Chests", {"Chests"}},
      {"image", "Outfits", {"Outfits"}},
      {"sprite", "Shop", {"Shop"}},
      {"bgSprite", "Shop", {"Shop"}},
  };
  // A set, as many files may name the same icon and one check for each is enough.
  std::set<std::string> wanted;
  const std::filesystem::path data = std::filesystem::path(VELMORA_DATA_DIR) / "GameData";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    // The first path component below GameData. For a file directly in GameData it is the file's
    // own name, which matches none of the folders in the lookups.
    const std::string folder = entry.path().lexically_relative(data).begin()->string();
    // The large tables name no icons.
    if (entry.path().extension() != ".json" || folder == "LevelTables" || folder == "Localizations") continue;
    std::ifstream in(entry.path());
    // With exceptions off, malformed JSON comes back as a discarded value, which is no object and
    // is skipped on the next line.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) continue;
    for (const Lookup& lookup : lookups) {
      if (*lookup.dataFolder != '\0' && folder != lookup.dataFolder) continue;
      const auto found = json.find(lookup.member);
      // An empty name means no icon; without this check the bare folder, such as "Stages/", would
      // be looked up.
      if (found == json.end() || !found->is_string() || found->get<std::string>().empty()) continue;
      for (const std::string& iconFolder : lookup.iconFolders)
        wanted.insert(iconFolder + (iconFolder.back() == '_' ? "" : "/") + found->get<std::string>());
    }
  }
  // Guards against an empty pass: if the data were moved or a member renamed, too few names would
  // be collected and the loop below would prove little.
  ASSERT_GT(wanted.size(), 40u);
  // The header's idle rate, the research points and the boost badge past every multiplier.
  for (const char* fixed :
       {"Cashes/idle", "Cashes/label_idle", "Cashes/researchpoint1", "Cashes/researchpoint5",
        "Cashes/boost_black", "Boost/boost_black", "Managers/Icons/m_t0_s"})
    wanted.insert(fixed);
  // EXPECT, not ASSERT, so that one run lists all the missing icons.
  for (const std::string& icon : wanted) EXPECT_TRUE(store_.Load<Sprite>("UI/Icons/" + icon)) << icon;
}

TEST(ImageAssetsFileTest, AFileThatIsNoPictureIsAnErrorNamingIt) {
  // The process id keeps test runs that share the temporary folder apart.
  const auto root = std::filesystem::temp_directory_path() / ("image_assets_" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // store reads it.
  std::ofstream(root / "broken.png") << "not a picture";
  {
    // The inner block ends the store's life before its folder is removed.
    AssetStore store(root);
    RegisterImageKinds(store);
    try {
      // The path has no extension, yet the error must give the file name with it.
      store.Load<Sprite>("broken");
      ADD_FAILURE() << "no error";
    } catch (const AssetLoadException& e) {
      EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(root);
}

// A 20 x 10 PNG with a tEXt chunk of the keyword and text right after its header, as the art
// tools write it.
std::vector<std::uint8_t> PngWithText(const std::string& keyword, const std::string& text) {
  const auto file = std::filesystem::temp_directory_path() / ("slice_" + std::to_string(getpid()) + ".png");
  Texture2D("plain", 20, 10).SavePng(file.string());
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(file);
  // Adding '\0' as a char puts one real zero byte between keyword and text, as a tEXt chunk needs.
  std::string body = keyword + '\0' + text;
  std::vector<std::uint8_t> chunk;
  // PNG numbers are big-endian: 35 is written as 0, 0, 0, 35.
  const auto put = [&chunk](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  // The length counts the data alone, so it is written before the type is put in front; the
  // checksum further down covers type and data. For "slice" and "left=6 top=2 right=4 bottom=3" it
  // is 5 + 1 + 29 = 35.
  put(static_cast<std::uint32_t>(body.size()));
  body = "tEXt" + body;
  chunk.insert(chunk.end(), body.begin(), body.end());
  put(static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  // IHDR must stay the first chunk, so the text goes in at byte 33: 8 of signature, then 8 of
  // length and type, 13 of data and 4 of checksum.
  constexpr std::size_t afterHeader = 8 + 8 + 13 + 4;  // signature, IHDR
  png.insert(png.begin() + afterHeader, chunk.begin(), chunk.end());
  return png;
}

struct SliceCase {
  const char* name;
  std::string keyword, text;
  glm::vec4 border;  // left, bottom, right, top; unused when it fails
  bool fails;
};

class SliceBorderTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceBorderTest, ThePngsSliceTextBecomesTheSpritesBorder) {
  const SliceCase& c = GetParam();
  const auto png = PngWithText(c.keyword, c.text);
  // A failing case must name the picture and quote the bad text, so that whoever sees the error
  // can find both.
  if (c.fails) {
    try {
      DecodeSpritePng("button", png.data(), png.size());
      ADD_FAILURE() << "no error";
    } catch (const IOException& e) {
      EXPECT_NE(std::string(e.what()).find("'button'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
    return;
  }
  const auto sprite = DecodeSpritePng("button", png.data(), png.size());
  EXPECT_EQ(sprite->Name(), "button");
  EXPECT_EQ(sprite->Rect().width, 20);
  EXPECT_EQ(sprite->Border(), c.border);
}

// The text names its sides in any order, but the border is left, bottom, right, top, so "left=6
// top=2 right=4 bottom=3" gives {6, 3, 4, 2}. Opposite sides may together fill the 20 x 10 picture
// but not pass it: 10 + 10 = 20 is accepted, while 12 + 9 = 21 across and 6 + 5 = 11 down are
// refused. A chunk with another keyword is ignored, even if its text would not parse.
INSTANTIATE_TEST_SUITE_P(
    Texts, SliceBorderTest,
    ::testing::Values(
        SliceCase{"AllFourSides", "slice", "left=6 top=2 right=4 bottom=3", {6, 3, 4, 2}, false},
        SliceCase{"AnyOrder", "slice", "bottom=1 right=2 left=3 top=4", {3, 1, 2, 4}, false},
        SliceCase{"WholeWidth", "slice", "left=10 top=0 right=10 bottom=10", {10, 10, 10, 0}, false},
        SliceCase{"OtherKeywordIsNoSlice", "Comment", "left=x", {0, 0, 0, 0}, false},
        SliceCase{"MissingSide", "slice", "left=6 top=2 right=4", {}, true},
        SliceCase{"RepeatedSide", "slice", "left=6 left=2 right=4 bottom=1", {}, true},
        SliceCase{"UnknownSide", "slice", "left=6 top=2 right=4 middle=1", {}, true},
        SliceCase{"Negative", "slice", "left=-6 top=2 right=4 bottom=1", {}, true},
        SliceCase{"NotWhole", "slice", "left=6.5 top=2 right=4 bottom=1", {}, true},
        SliceCase{"WiderThanThePicture", "slice", "left=12 top=2 right=9 bottom=1", {}, true},
        SliceCase{"TallerThanThePicture", "slice", "left=1 top=6 right=1 bottom=5", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageAssetsTest, TheKitsArtLoadsWithItsSliceBorders) {
  // The art tool writes the borders into the pictures; a panel keeps its rounded corners whole.
  const auto panel = store_.Load<Sprite>("UI/Icons/Kit/panel");
  ASSERT_TRUE(panel);
  EXPECT_GT(panel->Border().x, 0);
  EXPECT_EQ(panel->Border().x, panel->Border().z);
  // Strictly less, so that at least some width is left between the two borders to stretch.
  EXPECT_LT(panel->Border().x + panel->Border().z, panel->Rect().width);
  // A plain icon has none.
  EXPECT_EQ(store_.Load<Sprite>("UI/Icons/Cashes/super")->Border(), glm::vec4(0.0f));
}

}  // namespace
}  // namespace Velmora::Platform
