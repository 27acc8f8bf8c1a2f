/*
 * Checks what nodes share: converting amounts by rate, linking, stepping, estimating flow for the
 * background simulation, and holding a manager. Small graphs are wired with ConnectOutput and then
 * driven from their last node, since both Visit and RunBackgroundSim work back through the inputs.
 * ProbeNode stands in where a test needs a fixed estimate or a record of the steps. Rates are
 * scaled integers, with S standing for a rate of one.
 */
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/NodeLinks.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"

namespace Velmora::Mintwell {
namespace {

using Platform::BigInteger;

using Testing::FakeManager;
using Testing::S;
using Testing::SetAttribute;
const std::string kRate = AttributeKeys::CONVERSION_RATE;

// A pass-through node with an estimate of its own, recording the steps it takes.
class ProbeNode final : public BaseNode {
 public:
  // Steps may be null when no record is wanted; otherwise the vector must outlive the node. A
  // negative estimate selects the estimate of BaseNode.
  ProbeNode(std::vector<std::string>* steps, std::string name, int64_t estimate)
      : steps_(steps), estimate_(estimate) {
    SetNodeID(std::move(name));
  }
  // BaseNode throws when asked for a link, so both link methods are overridden to let the probe be
  // connected.
  NodeLinkPtr GetInputLink() override { return std::make_shared<BaseNodeLink>(); }
  NodeLinkPtr GetOutputLink() override { return std::make_shared<BaseNodeLink>(); }
  void Step(int64_t ms) override {
    // The base step comes first because it advances SimTime, which the visiting test reads.
    BaseNode::Step(ms);
    if (steps_) steps_->push_back(NodeID() + ":" + std::to_string(ms));
  }
  std::unique_ptr<IResource> EstimateFlow(int64_t) override {
    // The duration plays no part in either branch: the base is asked with 0 and the fixed estimate
    // is returned as it is.
    if (estimate_ < 0) return BaseNode::EstimateFlow(0);
    return std::make_unique<VLResource>(estimate_);
  }

 private:
  std::vector<std::string>* steps_;
  int64_t estimate_;
};

// Added amounts are in input units and pass through the rate: at a rate of two, 5 reads as 10, and
// adding 3 gives (5 + 3) * 2 = 16. At one half, 5 reads as 2 after rounding down, yet the input
// still reads 5, so the unrounded input is what is kept. Adding 3 then gives 8 / 2 = 4; adding to
// the rounded output would have given 2 + 1 = 3.
TEST(BaseNodeTest, TheConversionRateDecidesWhereTheAmountLives) {
  struct Case {
    int64_t rate;
    int64_t input;        // set as input
    int64_t output;       // read as output afterwards
    int64_t inputBack;    // read as input afterwards
    int64_t added;        // then AddResource
    int64_t outputAfter;  // output after adding
  };
  const Case cases[] = {
      {S, 5, 5, 5, 3, 8},
      {2 * S, 5, 10, 5, 3, 16},
      {S / 2, 5, 2, 5, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    BaseNode node;
    SetAttribute(node, kRate, c.rate);
    node.SetInputResource(VLResource(c.input));
    EXPECT_EQ(node.OutputResource().Amount(), c.output);
    EXPECT_EQ(node.InputResource().Amount(), c.inputBack);
    node.AddResource(c.added);
    EXPECT_EQ(node.OutputResource().Amount(), c.outputAfter);
  }
}

// Setting an output of 3 at a rate of one half stores 3 / 0.5 = 6 as input. A rate of 0 has no
// inverse, so the input becomes 0 rather than dividing by zero, and a later AddResource leaves it
// at 0.
TEST(BaseNodeTest, BelowRateOneTheOutputIsConvertedBackToInput) {
  BaseNode node;
  SetAttribute(node, kRate, S / 2);
  node.SetOutputResource(VLResource(3));
  EXPECT_EQ(node.InputResource().Amount(), 6);

  SetAttribute(node, kRate, 0);
  node.SetOutputResource(VLResource(3));
  EXPECT_EQ(node.InputResource().Amount(), 0);
  node.AddResource(5);
  EXPECT_EQ(node.InputResource().Amount(), 0);
}

// Subscribing and three writes give just two values: adding 0 and setting the output to the 4 it
// already has bring nothing new.
TEST(BaseNodeTest, ResourcePublishesOnlyChanges) {
  auto node = std::make_shared<BaseNode>();
  std::vector<BigInteger> seen;
  auto subscription = node->Resource().Subscribe([&](const VLResource& r) { seen.push_back(r.Amount()); });
  node->AddResource(0);
  node->AddResource(4);
  node->SetOutputResource(VLResource(4));
  EXPECT_EQ(seen, (std::vector<BigInteger>{0, 4}));
}

// A connection is two link objects, one in each node's list, carrying the same weight. The second
// call with 9.0 neither adds a link nor updates the weight, so changing a weight takes a
// disconnect first.
TEST(BaseNodeTest, ConnectingTwiceKeepsOneLinkOnEachSideWithTheFirstWeight) {
  auto upstream = std::make_shared<StorageNode>();
  auto downstream = std::make_shared<StorageNode>();
  upstream->ConnectOutput(downstream, 1.5f);
  upstream->ConnectOutput(downstream, 9.0f);
  ASSERT_EQ(upstream->outputs().size(), 1u);
  ASSERT_EQ(downstream->inputs().size(), 1u);
  EXPECT_FLOAT_EQ(upstream->outputs()[0]->Weight(), 1.5f);
  EXPECT_FLOAT_EQ(downstream->inputs()[0]->Weight(), 1.5f);
  EXPECT_NE(upstream->outputs()[0], downstream->inputs()[0]);

  // Disconnecting a node that was never connected is harmless and leaves the existing link alone.
  auto stranger = std::make_shared<StorageNode>();
  upstream->DisconnectOutput(stranger);
  EXPECT_EQ(upstream->outputs().size(), 1u);

  // Called on the downstream end, yet it clears both lists, so neither side keeps a one-way link.
  downstream->DisconnectInput(upstream);
  EXPECT_TRUE(upstream->outputs().empty());
  EXPECT_TRUE(downstream->inputs().empty());
}

TEST(BaseNodeTest, TheBaseNodeHasNoLinks) {
  auto node = std::make_shared<BaseNode>();
  auto storage = std::make_shared<StorageNode>();
  // Caught by hand because the message is checked as well; FAIL is reached if connecting did not
  // throw.
  try {
    storage->ConnectOutput(node, 1.0f);
    FAIL();
  } catch (const Platform::InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "BaseNode has no inputs.");
  }
  EXPECT_THROW(node->GetOutputLink(), Platform::InvalidOperationException);
}

// Visiting the root goes through its inputs before stepping itself, so within one visit each node
// of the chain sees what its upstream has just produced. All three get the full 7 ms.
TEST(BaseNodeTest, VisitStepsTheSourcesFirstAndTheRootLast) {
  std::vector<std::string> steps;
  auto source = std::make_shared<ProbeNode>(&steps, "source", -1);
  auto middle = std::make_shared<ProbeNode>(&steps, "middle", -1);
  auto root = std::make_shared<ProbeNode>(&steps, "root", -1);
  source->ConnectOutput(middle, 1.0f);
  middle->ConnectOutput(root, 1.0f);
  root->Visit(7);
  EXPECT_EQ(steps, (std::vector<std::string>{"source:7", "middle:7", "root:7"}));
  EXPECT_EQ(middle->SimTime(), 7);
}

// The source sets no limit, so the middle node's estimate of 100 is the bottleneck, and its rate
// is applied after that: 100 * 2 = 200. Instant cash uses the root of the rate, so a rate of four
// also gives 100 * 2 = 200.
TEST(BaseNodeTest, BackgroundSimTakesTheBottleneckAfterConversion) {
  struct Case {
    BackgroundSimMode mode;
    int64_t middleRate;
    int64_t expected;
  };
  const Case cases[] = {
      {BackgroundSimMode::IdleCash, S, 100},
      {BackgroundSimMode::IdleCash, 2 * S, 200},
      {BackgroundSimMode::InstantCash, 4 * S, 200},  // the square root of the rate
  };
  for (const auto& c : cases) {
    auto source = std::make_shared<SourceNode>();
    auto middle = std::make_shared<ProbeNode>(nullptr, "middle", 100);
    auto sink = std::make_shared<SinkNode>();
    SetAttribute(*middle, kRate, c.middleRate);
    source->ConnectOutput(middle, 1.0f);
    middle->ConnectOutput(sink, 1.0f);
    const auto flow = sink->RunBackgroundSim(60'000, c.mode);
    EXPECT_EQ(flow->Value(), c.expected) << c.middleRate;
  }

  // With neither inputs nor an estimate of its own, a node returns a named empty resource of value
  // 0, not a null pointer.
  auto lonely = std::make_shared<BaseNode>();
  const auto none = lonely->RunBackgroundSim(1000, BackgroundSimMode::IdleCash);
  EXPECT_EQ(none->Name(), "EMPTY");
  EXPECT_EQ(none->Value(), 0);
}

// An unlimited flow is reported as -1, so it cannot go through a plain minimum: the smaller of -1
// and 40 would be -1, while the answer here has to be 40.
TEST(BaseNodeTest, UnlimitedUpstreamGivesWayToTheSmallerOwnEstimate) {
  auto first = std::make_shared<SourceNode>();
  auto second = std::make_shared<SourceNode>();
  auto storage = std::make_shared<StorageNode>();
  first->ConnectOutput(storage, 1.0f);
  EXPECT_EQ(storage->RunBackgroundSim(1000, BackgroundSimMode::IdleCash)->Value(), -1);

  auto narrow = std::make_shared<ProbeNode>(nullptr, "narrow", 40);
  storage->ConnectOutput(narrow, 1.0f);
  EXPECT_EQ(narrow->RunBackgroundSim(1000, BackgroundSimMode::IdleCash)->Value(), 40);
}

// Limited upstreams add up, and the node passes on the smaller of that sum and its own estimate.
TEST(BaseNodeTest, ALimitedUpstreamIsTheBottleneckWhenItGivesLess) {
  struct Case {
    const char* name;
    std::vector<int64_t> upstream;
    int64_t own;
    int64_t expected;
  };
  const Case cases[] = {
      {"upstream narrower", {30}, 100, 30},
      {"own narrower", {150}, 100, 100},
      {"equal", {100}, 100, 100},
      {"two upstreams add up below", {30, 50}, 100, 80},
      {"two upstreams add up above", {30, 50}, 60, 60},
      {"an upstream with nothing", {0}, 100, 0},
  };
  for (const auto& c : cases) {
    auto node = std::make_shared<ProbeNode>(nullptr, "node", c.own);
    SetAttribute(*node, kRate, S);
    std::vector<std::shared_ptr<ProbeNode>> upstreams;  // links hold their ends weakly
    for (const int64_t flow : c.upstream) {
      upstreams.push_back(std::make_shared<ProbeNode>(nullptr, "upstream", flow));
      SetAttribute(*upstreams.back(), kRate, S);
      upstreams.back()->ConnectOutput(node, 1.0f);
    }
    // With upstreams of 30 and 50 the sum is 80: it passes whole under an estimate of 100 and is
    // cut to 60 under one of 60. An upstream of 0 is a real limit and gives 0, unlike the -1 of an
    // unlimited one.
    EXPECT_EQ(node->RunBackgroundSim(1000, BackgroundSimMode::IdleCash)->Value(), c.expected) << c.name;
  }
}

TEST(BaseNodeTest, ManagersMoveWithTheNodeAndResetClearsThem) {
  auto node = std::make_shared<StorageNode>();
  auto first = std::make_shared<FakeManager>("a");
  auto second = std::make_shared<FakeManager>("b");
  node->SetActiveManager(first);
  // Setting the same manager again must not count as a move, which the next check reads from the
  // fake.
  node->SetActiveManager(first);
  EXPECT_EQ(first->moves, 1);
  // Replacing a manager also detaches the previous one, so no two managers point at the same node.
  node->SetActiveManager(second);
  EXPECT_EQ(first->Node(), nullptr);
  EXPECT_EQ(second->Node(), node);
  EXPECT_EQ(node->activeManagerId(), "b");

  node->SetLevel(3);
  node->SetOutputResource(VLResource(9));
  // Clears the level and the resource and detaches the manager from both sides, as the checks on
  // the node and on the manager show.
  node->Reset();
  EXPECT_EQ(node->Level(), 0);
  EXPECT_EQ(node->ActiveManager(), nullptr);
  EXPECT_EQ(second->Node(), nullptr);
  EXPECT_EQ(node->OutputResource().Amount(), 0);
}

// An empty id means no manager and is accepted without a lookup failure, whereas an id the
// collection does not know throws. The collection must therefore hold the managers before saved
// ids are set.
TEST(BaseNodeTest, TheSavedManagerIdIsLookedUpInTheCollection) {
  auto collections = std::make_shared<Testing::FakeCollections>();
  auto manager = std::make_shared<FakeManager>("m1");
  collections->managers["m1"] = manager;
  auto node =
      std::make_shared<StorageNode>(std::make_shared<NodeContext>(NodeContext{collections, collections}));
  node->SetActiveManagerId("");
  EXPECT_EQ(node->ActiveManager(), nullptr);
  node->SetActiveManagerId("m1");
  EXPECT_EQ(node->ActiveManager(), manager);
  EXPECT_THROW(node->SetActiveManagerId("unknown"), Platform::KeyNotFoundException);
}

// The fallback is the full name with its namespaces, used until a node id is set.
TEST(BaseNodeTest, ToStringFallsBackToTheClassName) {
  StorageNode node;
  EXPECT_EQ(node.ToString(), "Velmora::Mintwell::StorageNode");
  node.SetNodeID("WorkerStorage_01");
  EXPECT_EQ(node.ToString(), "WorkerStorage_01");
}

}  // namespace
}  // namespace Velmora::Mintwell
