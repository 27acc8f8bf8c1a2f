/*
 * Covers the per-stage containers built from design data, the multipliers a container applies to
 * amounts, and the single registered container of global attributes. A fake design source supplies
 * stages by name, or none at all, so the controller can be tested without content files. The
 * global container is process-wide state, so its test resets it before and after use.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {
namespace {

// Made with names, it serves one stage per name in the given order. Default-made, it returns a
// null stage table, which is how the tests stand for data that has not been loaded.
class FakeDesignData : public IDesignData {
 public:
  FakeDesignData() = default;  // nothing loaded
  explicit FakeDesignData(std::vector<std::string> names) {
    std::vector<std::shared_ptr<Stage>> items;
    for (auto& name : names) {
      items.push_back(std::make_shared<Stage>());
      items.back()->SetName(name);
    }
    stages_ = std::make_shared<DataAsset<Stage>>(items);
    stages_->Initialize();
  }
  std::shared_ptr<IData<Stage>> StageData() const override { return stages_; }
  std::shared_ptr<IData<Map>> MapData() const override { return nullptr; }

 private:
  std::shared_ptr<DataAsset<Stage>> stages_;
};

TEST(StageContainerControllerTest, OneContainerPerStageInDesignOrderAndInitializeAddsOnlyMissingOnes) {
  auto data = std::make_shared<FakeDesignData>(std::vector<std::string>{"stage1", "stage2", "stage3"});
  StageContainerController controller(data);
  controller.Initialize();
  EXPECT_EQ(controller.Keys(), (std::vector<std::string>{"stage1", "stage2", "stage3"}));
  for (const auto& [id, container] : controller) EXPECT_EQ(container->stageData.id, id);
  auto kept = controller["stage2"];
  kept->stageData.prestigeLevel = 4;
  controller.Initialize();
  EXPECT_EQ(controller.Count(), 3u);
  // The same pointer comes back, so a second Initialize keeps the existing container and the
  // prestige level written to it.
  EXPECT_EQ(controller["stage2"], kept);
  EXPECT_THROW(controller["stage9"], Velmora::Platform::KeyNotFoundException);

  // With a null stage table Initialize throws rather than leaving an empty controller behind.
  StageContainerController unloaded(std::make_shared<FakeDesignData>());
  EXPECT_THROW(unloaded.Initialize(), Velmora::Platform::InvalidOperationException);
}

TEST(StageContainerTest, PrestigeMultiplierStartsAtOneAndFollowsEffects) {
  StageContainer container;
  EXPECT_EQ(container.MultiplyByMultiplier(500, AttributeKeys::PRESTIGE_COST_MULTIPLIER), 500);
  // The multiplier is a scaled integer: 500 times 8,000,000,000 over 10,000,000,000 is 400. The
  // null entry must be skipped both when the effects are applied and when they are removed.
  AttributeEffects effects = {
      AttributeEffect::Create("Research", AttributeKeys::PRESTIGE_COST_MULTIPLIER,
                              AttributeEffectOperation::Multiply, BigInteger(8'000'000'000LL)),
      nullptr};
  container.ApplyEffects(effects);
  EXPECT_EQ(container.MultiplyByMultiplier(500, AttributeKeys::PRESTIGE_COST_MULTIPLIER), 400);
  container.RemoveEffects(effects);
  EXPECT_EQ(container.MultiplyByMultiplier(500, AttributeKeys::PRESTIGE_COST_MULTIPLIER), 500);
  EXPECT_THROW(container.MultiplyByMultiplier(500, "Stage.Unknown"), Velmora::Platform::KeyNotFoundException);
}

TEST(GlobalAttributesContainerTest, ASecondContainerLeavesTheFirstRegistered) {
  // An instance left by an earlier test would make the first Create here the duplicate.
  GlobalAttributesContainer::ResetInstance();
  auto first = GlobalAttributesContainer::Create();
  // Capturing starts after the first Create, so the text compared is that of the second one alone.
  testing::internal::CaptureStdout();
  auto second = GlobalAttributesContainer::Create();
  EXPECT_EQ(
      testing::internal::GetCapturedStdout(),
      "Error!!! GlobalAttributesContainer already exist!!! Creating multiple GlobalAttributesContainer!!!\n");
  EXPECT_NE(first, second);
  EXPECT_EQ(GlobalAttributesContainer::instance(), first);
  EXPECT_EQ(first->Attributes()->Item(GlobalAttributesContainer::AD_BOOST_MAX_DURATION_KEY)->CurrentValue(),
            108'000'000);
  EXPECT_EQ(first->Attributes()->Keys().size(), 6u);
  GlobalAttributesContainer::ResetInstance();
  // The test still holds the first container, so its address cannot be reused and a differing
  // pointer proves a new object.
  EXPECT_NE(GlobalAttributesContainer::instance(), first);  // made afresh on demand
  GlobalAttributesContainer::ResetInstance();
}

}  // namespace
}  // namespace Velmora::Mintwell
