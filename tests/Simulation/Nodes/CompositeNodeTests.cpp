/*
 * Checks that a composite node and its child workers act as one node towards the rest of the
 * graph. Links, managers and effects are given to the composite and then looked for on the
 * children, while time, activity and the flow estimate are asked of the composite itself. The
 * fixture starts with two workers and no links, so a test that needs an edge connects it first.
 * Links are compared as pointers: a child has to hold the composite's own link object, not an
 * equal copy.
 */
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {
namespace {

using Testing::CurrentOf;
using Testing::FakeManager;
using Testing::Override;
using Testing::S;

class FixedEstimateWorker final : public WorkerNode {
 public:
  using WorkerNode::WorkerNode;
  // Ignores the duration, so a factor applied by the composite shows up plainly in the result.
  std::unique_ptr<IResource> EstimateFlow(int64_t) override { return std::make_unique<VLResource>(7); }
};

struct CompositeFixture : testing::Test {
  void SetUp() override {
    composite = std::make_shared<CompositeNode>();
    first = std::make_shared<WorkerNode>();
    second = std::make_shared<WorkerNode>();
    composite->AddChild(first);
    composite->AddChild(second);
  }
  std::shared_ptr<CompositeNode> composite;
  std::shared_ptr<WorkerNode> first;
  std::shared_ptr<WorkerNode> second;
};

TEST(CompositeNodeTest, WithoutChildrenItOnlyKeepsTime) {
  auto composite = std::make_shared<CompositeNode>();
  composite->SetActive(true);
  // Activity comes from the children: with none, switching the composite on has no effect, yet its
  // clock still runs.
  EXPECT_FALSE(composite->Active());
  composite->Step(25);
  EXPECT_EQ(composite->SimTime(), 25);
  // The estimate is built on a child's, so an empty composite has nothing to multiply and throws
  // instead of answering zero.
  EXPECT_THROW(composite->EstimateFlow(1000), Platform::InvalidOperationException);
}

TEST(CompositeNodeTest, EstimatesOneChildTimesTheWorkerCount) {
  auto composite = std::make_shared<CompositeNode>();
  composite->AddChild(std::make_shared<FixedEstimateWorker>());
  // The factor is the WORKER_COUNT attribute and not the number of children: one child estimating
  // 7 with a count of 3 gives 21.
  composite->ApplyEffects({Override(AttributeKeys::WORKER_COUNT, 3)});
  EXPECT_EQ(composite->EstimateFlow(1000)->Value(), 21);
  // A composite hands its flow on unconverted.
  Testing::SetAttribute(*composite, AttributeKeys::CONVERSION_RATE, 5 * S);
  auto storage = std::make_shared<StorageNode>();
  auto source = std::make_shared<SourceNode>();
  source->ConnectOutput(composite, 1.0f);
  composite->ConnectOutput(storage, 1.0f);
  // Applying the rate of 5 here would turn 21 into 105.
  EXPECT_EQ(composite->RunBackgroundSim(1000, BackgroundSimMode::IdleCash)->Value(), 21);
}

TEST_F(CompositeFixture, ChildrenShareTheCompositesLinkObjects) {
  auto storage = std::make_shared<StorageNode>();
  composite->ConnectOutput(storage, 2.0f);
  ASSERT_EQ(composite->outputs().size(), 1u);
  const NodeLinkPtr link = composite->outputs().front();
  // Comparing whole vectors also proves that the child has no second link.
  EXPECT_EQ(first->outputs(), std::vector<NodeLinkPtr>{link});
  EXPECT_EQ(second->outputs(), std::vector<NodeLinkPtr>{link});

  // A child added after the connection still receives the existing link.
  auto late = std::make_shared<WorkerNode>();
  composite->AddChild(late);
  EXPECT_EQ(late->outputs(), std::vector<NodeLinkPtr>{link});
  composite->RemoveChild(late);
  EXPECT_EQ(composite->Children().size(), 2u);
  // Removal takes the child out of the composite but leaves its links in place, so a removed
  // worker still refers to the storage.
  EXPECT_EQ(late->outputs(), std::vector<NodeLinkPtr>{link});

  composite->DisconnectOutput(storage);
  EXPECT_TRUE(composite->outputs().empty());
  EXPECT_TRUE(first->outputs().empty());
  EXPECT_TRUE(second->outputs().empty());
  EXPECT_TRUE(storage->inputs().empty());
}

TEST_F(CompositeFixture, InputsAreSharedAndRemovedTheSameWay) {
  auto source = std::make_shared<SourceNode>();
  source->ConnectOutput(composite, 3.0f);
  ASSERT_EQ(first->inputs().size(), 1u);
  // Same pointer on both sides, so a change to the link is seen by the composite and the child
  // alike.
  EXPECT_EQ(first->inputs().front(), composite->inputs().front());
  source->DisconnectOutput(composite);
  EXPECT_TRUE(composite->inputs().empty());
  EXPECT_TRUE(first->inputs().empty());
  EXPECT_TRUE(second->inputs().empty());
}

TEST_F(CompositeFixture, ConnectingTwiceLeavesTheChildrenOneLinkThatDisconnectingRemoves) {
  auto source = std::make_shared<SourceNode>();
  auto storage = std::make_shared<StorageNode>();
  // The second round asks for weights 8 and 7 between ends that are already connected.
  for (float extra : {0.0f, 5.0f}) {
    source->ConnectOutput(composite, 3.0f + extra);
    composite->ConnectOutput(storage, 2.0f + extra);
  }
  for (const auto& child : {first, second}) {
    EXPECT_EQ(child->inputs(), composite->inputs());
    EXPECT_EQ(child->outputs(), composite->outputs());
  }
  // The first connection wins: the weight stays 2 and is not raised to 7.
  EXPECT_EQ(first->outputs().front()->Weight(), 2.0f);

  source->DisconnectOutput(composite);
  composite->DisconnectOutput(storage);
  for (const auto& child : {first, second}) {
    EXPECT_TRUE(child->inputs().empty());
    EXPECT_TRUE(child->outputs().empty());  // a leftover link would keep the workers delivering here
  }
}

TEST_F(CompositeFixture, EffectsLandWhereTheAttributeExists) {
  // CAPACITY is known to the composite and its workers, WORKER_COUNT to the composite alone. The
  // effect a worker has no attribute for is skipped there and does not create one.
  composite->ApplyEffects({Override(AttributeKeys::WORKER_COUNT, 2), Override(AttributeKeys::CAPACITY, 40)});
  EXPECT_EQ(CurrentOf(*composite, AttributeKeys::WORKER_COUNT), 2);
  EXPECT_FALSE(first->Attributes()->ContainsKey(AttributeKeys::WORKER_COUNT));
  for (const auto& node :
       {std::static_pointer_cast<BaseNode>(composite), std::static_pointer_cast<BaseNode>(first),
        std::static_pointer_cast<BaseNode>(second)}) {
    EXPECT_EQ(CurrentOf(*node, AttributeKeys::CAPACITY), 40);
  }
}

TEST_F(CompositeFixture, AManagerStandsOnTheCompositeAndOnEveryChild) {
  auto manager = std::make_shared<FakeManager>();
  composite->SetActiveManager(manager);
  // Though the children hold the manager as well, its own node has to be the composite; a child
  // registering itself would overwrite that.
  EXPECT_EQ(manager->Node(), composite);
  EXPECT_EQ(first->ActiveManager(), manager);
  EXPECT_EQ(second->ActiveManager(), manager);

  composite->SetActive(true);
  EXPECT_TRUE(composite->Active());
  // Reset has to undo both directions, the manager's node and the children's reference to the
  // manager.
  composite->Reset();
  EXPECT_EQ(manager->Node(), nullptr);
  EXPECT_EQ(first->ActiveManager(), nullptr);
}

}  // namespace
}  // namespace Velmora::Mintwell
