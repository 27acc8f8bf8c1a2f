/*
 * Checks DataAssetManager against real files: JSON assets are written below a temporary folder, an
 * AssetStore is rooted there, and the manager must find a node by its bare name. The files have to
 * be on disk before Initialize, and Dispose comes last because the list asset is gone after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "App/Data/DataAssetManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Log.h"

namespace Velmora::Grillhaus::DataAsset {
namespace {

class DataAssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart; clearing the folder
    // first removes what an aborted run with the same id left.
    root_ = std::filesystem::temp_directory_path() / ("research_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Write(const std::string& path, const std::string& text) {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::filesystem::path root_;
};

TEST_F(DataAssetManagerTest, IndexesTheResearchNodeAssetsByNameAndLogsAMissingOne) {
  // The list refers to the node by its full path, while Find below takes just the last part,
  // research_mine_speed.
  Write("GameDataAsset/ResearchNodeAsset/ResearchTreeNodeListItemDataAsset",
        R"({"data": ["GameDataAsset/ResearchNodeAsset/research_mine_speed"]})");
  Write("GameDataAsset/ResearchNodeAsset/research_mine_speed",
        R"({"contentItemImage": "Research/mine_speed", "itemBackground": "Research/bg_blue",
            "borderColor": [1, 0.5, 0, 1]})");
  DataAssetManager manager(std::make_shared<Velmora::Platform::AssetStore>(root_));
  manager.Initialize();

  const auto asset = manager.Find("research_mine_speed");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->contentItemImage, "Research/mine_speed");
  EXPECT_FLOAT_EQ(asset->borderColor.g, 0.5f);

  Velmora::Platform::LogCapture log;
  EXPECT_EQ(manager.Find("research_unknown"), nullptr);
  EXPECT_TRUE(log.Contains("Research asset not found: research_unknown"));

  manager.Dispose();
  EXPECT_EQ(manager.GetResearchTreeNodeListItemAsset(), nullptr);
}

}  // namespace
}  // namespace Velmora::Grillhaus::DataAsset
