/*
 * Checks how a quality level becomes engine settings and how it survives a restart. Setting a
 * level writes index, frame rate and drawing costs to the graphics settings and, where a store is
 * given, saves the level. Initialize goes the other way: it takes the stored level if it is a
 * valid one, otherwise the level the graphics settings already have, and applies it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "App/Quality/QualityManager.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::QualityManagement {
namespace {

TEST(QualityManagerTest, EachLevelSetsItsEngineIndexFrameRateAndDrawingCost) {
  using Velmora::Platform::LightShadows;
  auto graphics = std::make_shared<Velmora::Platform::GraphicsSettings>();
  QualityManager manager(graphics);
  struct Case {
    QualityLevel level;
    int index;
    int frameRate;
    float renderScale;
    LightShadows shadows;
    int particleBudget;
  };
  for (const Case c : {Case{QualityLevel::Medium, 1, 40, 0.75f, LightShadows::Hard, 300},
                       Case{QualityLevel::Low, 0, 30, 0.5f, LightShadows::None, 100},
                       Case{QualityLevel::High, 2, 60, 1.0f, LightShadows::Soft, 1000}}) {
    SCOPED_TRACE(static_cast<int>(c.level));
    manager.SetQualityLevel(c.level);
    EXPECT_EQ(graphics->GetQualityLevel(), c.index);
    EXPECT_EQ(graphics->TargetFrameRate(), c.frameRate);
    EXPECT_EQ(graphics->RenderScale(), c.renderScale);
    EXPECT_EQ(graphics->SceneLightShadows(), c.shadows);
    EXPECT_EQ(graphics->ParticleBudget(), c.particleBudget);
    EXPECT_EQ(manager.GetQualityLevel(), c.level);
  }
  // Setting a number outside the levels throws, while the frame rate helper below answers 0 for
  // one.
  EXPECT_THROW(manager.SetQualityLevel(static_cast<QualityLevel>(3)),
               Velmora::Platform::ArgumentOutOfRangeException);
  EXPECT_EQ(Extensions::GetAssetBundleVariant(QualityLevel::Low), "sd");
  EXPECT_EQ(Extensions::GetTargetFrameRate(static_cast<QualityLevel>(9)), 0);
}

TEST(QualityManagerTest, StartUpAppliesTheFrameRateOfTheStartingLevel) {
  auto graphics = std::make_shared<Velmora::Platform::GraphicsSettings>();
  // No store is given, so index 1 in the graphics settings is the sole source of the starting
  // level: Medium, 40 frames.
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
  // Low is stored as 0, so the fallback of -1 tells it from a missing entry.
  EXPECT_EQ(settings->GetInt(QualityManager::QUALITY_LEVEL_KEY, -1), 0);

  auto graphics = std::make_shared<Velmora::Platform::GraphicsSettings>();
  // Shares the store but not the graphics settings with the first manager, so Low can have come
  // only from the store.
  QualityManager next(graphics, settings);
  next.Initialize();
  EXPECT_EQ(next.GetQualityLevel(), QualityLevel::Low);
  EXPECT_EQ(graphics->TargetFrameRate(), 30);

  settings->SetInt(QualityManager::QUALITY_LEVEL_KEY, 7);
  // Sets the engine level to Medium, so the fallback can be told from the Low applied just before.
  graphics->SetQualityLevel(1);
  QualityManager edited(graphics, settings);
  edited.Initialize();
  EXPECT_EQ(edited.GetQualityLevel(), QualityLevel::Medium);
}

}  // namespace
}  // namespace Velmora::QualityManagement
