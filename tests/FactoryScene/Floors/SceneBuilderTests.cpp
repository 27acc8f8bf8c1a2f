/*
 * Checks how a stack of floors is laid out: Setup makes a floor for every slot and shows the open
 * ones, Expand later shows more, and both move the barrier. A small struct wires a builder to a
 * scene of its own, so cases share nothing. Setup has to come before Expand, which works on the
 * floors it made.
 */
#include <gtest/gtest.h>

#include "FactoryScene/Floors/SceneBuilder.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {
namespace {

using Velmora::Platform::SceneObject;
using Velmora::Platform::SceneWorld;

// A stack whose ground floor is at y 1 and whose floors are 2 apart: slot n is at y 1 + 2n.
struct Stack {
  Stack() {
    auto root = scene_->CreateObject("Factory");
    builder_ = &root->AddComponent<SceneBuilder>();
    zero_ = root->CreateChild("ZeroFloor");
    barrier_ = root->CreateChild("Barrier");
    parent_ = root->CreateChild("Floors");
    prefab_ = root->CreateChild("FloorTemplate");
    prefab_->SetActive(false);
    builder_->zeroFloorPos = {0, 1, 0};
    // This is the place of slot 1, not the gap between floors: the gap is 3 - 1 = 2.
    builder_->floorPosOffset = {0, 3, 0};
    builder_->zeroFloor = zero_.get();
    builder_->barrier = barrier_.get();
    builder_->floorPrefab = prefab_.get();
    builder_->floorParent = parent_.get();
  }

  int Shown() const {
    int shown = 0;
    for (const auto& floor : builder_->Floors()) shown += floor->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Turns the height back into a slot number: y 9 gives (9 - 1) / 2 = 4.
  float BarrierSlot() const { return (barrier_->GetTransform().LocalPosition().y - 1.0f) / 2.0f; }

  SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  SceneBuilder* builder_ = nullptr;
  std::shared_ptr<SceneObject> zero_, barrier_, parent_, prefab_;
};

TEST(SceneBuilderTest, SetupShowsTheOpenFloorsAndPutsTheBarrierAboveThem) {
  struct Case {
    int32_t open;
    int shown;
    float barrierSlot;
  };
  // Floor i stands in slot i + 1, so three open floors fill slots 1 to 3 and the barrier takes 4.
  // With none open it still stands in slot 2, leaving slot 1 empty.
  const Case cases[] = {{3, 3, 4}, {0, 0, 2}, {30, 30, 31}};
  for (const Case& c : cases) {
    Stack fresh;
    fresh.builder_->Setup(30, c.open);
    ASSERT_EQ(fresh.builder_->Floors().size(), 30u) << c.open;
    EXPECT_EQ(fresh.Shown(), c.shown) << c.open;
    EXPECT_FLOAT_EQ(fresh.BarrierSlot(), c.barrierSlot) << c.open;
    EXPECT_FLOAT_EQ(fresh.builder_->Floors()[9]->GetTransform().LocalPosition().y, 1 + 2 * 10)
        << "floor 9 in slot 10";
    EXPECT_EQ(fresh.builder_->Floors()[0]->Parent(), fresh.parent_.get());
    EXPECT_FLOAT_EQ(fresh.zero_->GetTransform().LocalPosition().y, 1.0f);
  }
}

TEST(SceneBuilderTest, ExpandShowsMoreFloorsAndNeverHidesAny) {
  Stack stack;
  stack.builder_->Setup(30, 3);
  stack.builder_->Expand(5);
  EXPECT_EQ(stack.Shown(), 5);
  EXPECT_FLOAT_EQ(stack.BarrierSlot(), 6);
  stack.builder_->Expand(4);
  EXPECT_EQ(stack.Shown(), 5) << "a smaller count hides nothing";
  // The barrier follows the count passed in, not the floors on show: 4 puts it in slot 5.
  EXPECT_FLOAT_EQ(stack.BarrierSlot(), 5);
  stack.builder_->Expand(40);
  EXPECT_EQ(stack.Shown(), 30) << "past the stack's slots there is nothing more to show";

  Stack empty;
  empty.builder_->Setup(30, 0);
  empty.builder_->Expand(1);
  EXPECT_EQ(empty.Shown(), 1);
  // The same slot as with no open floor, so opening the first one leaves the barrier in place.
  EXPECT_FLOAT_EQ(empty.BarrierSlot(), 2);
}

}  // namespace
}  // namespace Velmora::Grillhaus
