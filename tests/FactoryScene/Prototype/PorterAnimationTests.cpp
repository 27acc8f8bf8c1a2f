/*
 * Checks the animation side of the porters without any porter: worker states and travelled
 * distances are fed in directly. A counting subclass shows which start and finish hooks a state
 * change calls, while stepped frames let the fork's tween run. The placement test turns a distance
 * into a position between the start and the collection node.
 */
#include <gtest/gtest.h>

#include "FactoryScene/Prototype/PorterAnimations.h"
#include "PrototypeFixture.h"

namespace {

using Velmora::Visual3D::WorkerState;

// The unload hooks count and then call the base, which the fork tilt needs. The collect hooks
// count without calling it.
class CountingAnimation : public Velmora::Visual3D::TransporterAnimation {
 public:
  void UnloadStorageAnimation() override {
    ++unloads;
    TransporterAnimation::UnloadStorageAnimation();
  }
  void UnloadStorageFinishAnimation() override {
    ++unloadEnds;
    TransporterAnimation::UnloadStorageFinishAnimation();
  }
  void CollectStorageAnimation() override { ++collects; }
  void CollectStorageFinishAnimation() override { ++collectEnds; }
  int unloads = 0, unloadEnds = 0, collects = 0, collectEnds = 0;
};

class PorterAnimationTest : public Velmora::Testing::PrototypeFixture {};

TEST_F(PorterAnimationTest, StateChangesStartAndEndTheirAnimationsOnceAndTheForkTiltsOverHalfTheLoad) {
  auto object = scene_->CreateObject("Forklift");
  auto& animation = object->AddComponent<CountingAnimation>();
  animation.ForkLiftCore = &object->CreateChild("Fork")->GetTransform();
  animation.Inject(&runner_);
  Run(0.02);
  animation.SetLoadingDuration(1000);
  // Each row holds the running totals after its state is applied. The repeated Receiving and
  // Sending rows leave the totals as they were, and leaving Receiving is what ends the collect
  // animation.
  const struct {
    WorkerState state;
    int unloads, unloadEnds, collects, collectEnds;
  } steps[] = {{WorkerState::MovingToInput, 0, 0, 0, 0}, {WorkerState::Receiving, 0, 0, 1, 0},
               {WorkerState::Receiving, 0, 0, 1, 0},     {WorkerState::MovingToOutput, 0, 0, 1, 1},
               {WorkerState::Sending, 1, 0, 1, 1},       {WorkerState::Sending, 1, 0, 1, 1}};
  for (const auto& step : steps) {
    animation.UpdateWorkerState(step.state);
    EXPECT_EQ(animation.unloads, step.unloads);
    EXPECT_EQ(animation.unloadEnds, step.unloadEnds);
    EXPECT_EQ(animation.collects, step.collects);
    EXPECT_EQ(animation.collectEnds, step.collectEnds);
  }
  // A load of 1000 ms gives a tilt of 500 ms, so the fork is looked at after 0.4 s and again after
  // 0.6 s.
  Run(0.4);
  EXPECT_LT(animation.ForkLiftCore->LocalEulerAngles().x, 24.0f) << "half of 1000 ms: not up yet";
  Run(0.2);
  EXPECT_NEAR(animation.ForkLiftCore->LocalEulerAngles().x, 25.0f, 1e-2);
  // Leaving Sending ends the unload animation, which had not been counted as ended until now.
  animation.UpdateWorkerState(WorkerState::MovingToInput);
  EXPECT_EQ(animation.unloadEnds, 1);
}

TEST_F(PorterAnimationTest, AnimationsArePlacedByDistanceAlongTheirStations) {
  auto& animation =
      scene_->CreateObject("Worker")->AddComponent<Velmora::Visual3D::SellLineWorkerAnimation>();
  animation.AssignStartStationPos({0, 0, 0});
  animation.AssignCollectionNodePos({{0, 0, 6}});
  animation.AssignCollectionNodePos({{0, 0, 6}});
  EXPECT_EQ(animation.nodesDistance, std::vector<float>{6}) << "assigning again starts afresh";
  // Distances up to 6 map straight onto z; 9 lies past the node and stays at 6.
  const std::pair<float, float> cases[] = {{0, 0}, {3, 3}, {6, 6}, {9, 6}};
  for (const auto& [distance, z] : cases) {
    animation.UpdatePosition(distance);
    EXPECT_NEAR(animation.GetTransform().Position().z, z, 1e-4) << distance;
  }
  auto& still = scene_->CreateObject("Still")->AddComponent<Velmora::Visual3D::BasePorterAnimation>();
  still.AssignCollectionNodePos({{0, 0, 0}});
  still.UpdatePosition(0.5f);  // start and station are one point: no division by zero
  EXPECT_EQ(still.GetTransform().Position(), glm::vec3(0));
}

}  // namespace
