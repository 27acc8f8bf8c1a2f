#include <gtest/gtest.h>

#include <memory>

#include "App/Quality/QualityManager.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Settings/StoredSettings.h"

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

TEST(QualityManagerTest, TheChosenLevelIsStoredAndANumberThatIsNoLevelIsIgnored) {
  auto settings = std::make_shared<Velmora::Platform::StoredSettings>();
  QualityManager first(std::make_shared<Velmora::Platform::GraphicsSettings>(), settings);
  first.SetQualityLevel(QualityLevel::Low);
  EXPECT_EQ(settings->GetInt(QualityManager::QUALITY_LEVEL_KEY, -1), 0);

  auto graphics = std::make_shared<Velmora::Platform::GraphicsSettings>();
  QualityManager next(graphics, settings);
  next.Initialize();
  EXPECT_EQ(next.GetQualityLevel(), QualityLevel::Low);
  EXPECT_EQ(graphics->TargetFrameRate(), 30);

  settings->SetInt(QualityManager::QUALITY_LEVEL_KEY, 7);
  graphics->SetQualityLevel(1);
  QualityManager edited(graphics, settings);
  edited.Initialize();
  EXPECT_EQ(edited.GetQualityLevel(), QualityLevel::Medium);
}

}  // namespace
}  // namespace Velmora::QualityManagement
