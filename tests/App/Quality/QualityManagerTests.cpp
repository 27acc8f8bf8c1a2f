#include <gtest/gtest.h>

#include <memory>

#include "App/Quality/QualityManager.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::QualityManagement {
namespace {

TEST(QualityManagerTest, EachLevelSetsItsEngineIndexAndFrameRate) {
  auto graphics = std::make_shared<Velmora::Platform::GraphicsSettings>();
  QualityManager manager(graphics);
  struct Case {
    QualityLevel level;
    int index;
    int frameRate;
  };
  for (const Case c :
       {Case{QualityLevel::Medium, 1, 40}, Case{QualityLevel::Low, 0, 30}, Case{QualityLevel::High, 2, 60}}) {
    manager.SetQualityLevel(c.level);
    EXPECT_EQ(graphics->GetQualityLevel(), c.index);
    EXPECT_EQ(graphics->TargetFrameRate(), c.frameRate);
    EXPECT_EQ(manager.GetQualityLevel(), c.level);
  }
  EXPECT_THROW(manager.SetQualityLevel(static_cast<QualityLevel>(3)),
               Velmora::Platform::ArgumentOutOfRangeException);
  EXPECT_EQ(Extensions::GetAssetBundleVariant(QualityLevel::Low), "sd");
  EXPECT_EQ(Extensions::GetTargetFrameRate(static_cast<QualityLevel>(9)), 0);
}

TEST(QualityManagerTest, StartUpAppliesTheFrameRateOfTheStartingLevel) {
  auto graphics = std::make_shared<Velmora::Platform::GraphicsSettings>();
  graphics->SetQualityLevel(1);
  QualityManager manager(graphics);
  manager.Initialize();
  EXPECT_EQ(graphics->TargetFrameRate(), 40);
  EXPECT_EQ(graphics->GetQualityLevel(), 1);
}

}  // namespace
}  // namespace Velmora::QualityManagement
