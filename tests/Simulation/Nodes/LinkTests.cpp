/*
 * Fixes the rules by which links move resources between nodes, and how they keep track of their
 * two ends. A link is either asked to receive from its upstream node or to send to its downstream
 * node, and many kinds allow just one direction or neither. Several tests build a link and set its
 * ends by hand, which leaves out the bookkeeping that ConnectOutput does on the nodes. Others
 * cover stage IDs, ends restored by ID, a sink's single shared link, and the order in which a
 * graph is listed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NodeTestSupport.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/GraphUtil.h"
#include "Simulation/Nodes/NodeLinks.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {
namespace {

using Platform::BigInteger;

using Platform::InvalidOperationException;
using Testing::FakeCollections;
using Testing::S;
using Testing::SetAttribute;

TEST(NodeLinkTest, RefusedDirectionsThrowTheirMessage) {
  struct Case {
    std::function<NodeLinkPtr()> make;
    // Picks the direction under test: true sends, false receives.
    bool send;
    const char* message;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_shared<SourceNodeLink>(); }, true, "Cannot send resources to source"},
      {[] { return std::make_shared<SinkInputLink>(); }, false, "Cannot receive resources from a sink"},
      {[] { return std::make_shared<WorkerNodeLink>(); }, true, "Cannot send resources to worker"},
      {[] { return std::make_shared<WorkerNodeLink>(); }, false, "Cannot receive resources from worker"},
      {[] { return std::make_shared<CompositeNodeLink>(); }, true,
       "Cannot send resources to composite node from outside"},
      {[] { return std::make_shared<CompositeNodeLink>(); }, false,
       "Cannot receive resources from outside composite node"},
  };
  for (const auto& c : cases) {
    // The link has no ends, so the refusal depends on its type and not on the nodes around it.
    const NodeLinkPtr link = c.make();
    try {
      if (c.send) {
        link->SendResource(VLResource(1));
      } else {
        link->ReceiveResource(VLResource(1));
      }
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const InvalidOperationException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(NodeLinkTest, SourceLinkAnswersEveryRequestInFull) {
  SourceNodeLink link;
  // Nothing is clamped: a negative request comes back as it is, and 10^40 is far beyond 64 bits.
  for (const BigInteger& amount : {BigInteger(-1), BigInteger(0), BigInteger::Pow(10, 40)}) {
    EXPECT_EQ(link.ReceiveResource(VLResource(amount)).Amount(), amount);
  }
}

TEST(NodeLinkTest, BaseLinkMovesNothing) {
  BaseNodeLink link;
  // The base class reports a move of nothing by an amount of 0 and a refused send by false; it
  // does not throw as the refusing links do.
  EXPECT_EQ(link.ReceiveResource(VLResource(5)).Amount(), 0);
  EXPECT_FALSE(link.SendResource(VLResource(5)));
}

TEST(NodeLinkTest, StorageLinkHandsOverAtMostWhatTheStorageHolds) {
  auto storage = std::make_shared<StorageNode>();
  auto link = storage->GetOutputLink();
  // GetOutputLink does not set the upstream end for this test, and a storage link reads its stock
  // through that end.
  link->SetUpstream(storage);
  storage->SetOutputResource(VLResource(30));

  // The answer is the smaller of request and stock, 30 of 50, and exactly that much is taken out.
  EXPECT_EQ(link->ReceiveResource(VLResource(50)).Amount(), 30);
  EXPECT_EQ(storage->OutputResource().Amount(), 0);

  storage->SetOutputResource(VLResource(30));
  storage->InfiniteResource = true;
  // With an infinite resource the full 50 is granted although 30 is stored, and the store is left
  // untouched.
  EXPECT_EQ(link->ReceiveResource(VLResource(50)).Amount(), 50);
  EXPECT_EQ(storage->OutputResource().Amount(), 30);
}

TEST(NodeLinkTest, StorageLinkHandsOverTheSameIntoAReusedValueAtAnyRate) {
  struct Case {
    int64_t rate;
    int64_t added;
    int64_t requested;
  };
  // Requests lie below and above the stock, one is negative, and rates under S bring in fractions.
  const Case cases[] = {{S, 30, 50},    {S, 30, 12},   {2 * S, 15, 12}, {2 * S, 15, 40},
                        {3 * S, 7, -4}, {S / 2, 9, 3}, {S / 2, 9, 40},  {S / 3, 10, 2}};
  VLResource received(999);  // reused: a stale value must not leak into the next answer
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.added << " " << c.requested);
    // Receiving changes the storage, so each of the two calls gets its own, prepared in the same
    // way.
    std::shared_ptr<StorageNode> storages[2] = {std::make_shared<StorageNode>(),
                                                std::make_shared<StorageNode>()};
    for (const auto& storage : storages) {
      SetAttribute(*storage, AttributeKeys::CONVERSION_RATE, c.rate);
      storage->Add(VLResource(c.added));
    }
    auto plain = storages[0]->GetOutputLink();
    plain->SetUpstream(storages[0]);
    auto reused = storages[1]->GetOutputLink();
    reused->SetUpstream(storages[1]);
    // The plain call supplies the expected value. The test therefore ties the two methods together
    // without fixing what the rounding has to be.
    const VLResource expected = plain->ReceiveResource(VLResource(c.requested));
    reused->ReceiveInto(VLResource(c.requested), received);
    EXPECT_EQ(received, expected);
    // The raw amounts are compared as well, because equal answers could still leave different
    // remainders behind.
    EXPECT_EQ(storages[1]->RawInputResource(), storages[0]->RawInputResource());
    EXPECT_EQ(storages[1]->RawOutputResource(), storages[0]->RawOutputResource());
  }
}

TEST(NodeLinkTest, ALinkFollowsAnEndThatIsReplaced) {
  auto first = std::make_shared<StorageNode>();
  auto second = std::make_shared<StorageNode>();
  auto link = first->GetInputLink();
  link->SetDownstream(first);
  link->SendResource(VLResource(3));
  // The target is looked up at each send, so 4 goes to the second storage and the first keeps its
  // 3.
  link->SetDownstream(second);
  link->SendResource(VLResource(4));
  EXPECT_EQ(first->OutputResource().Amount(), 3);
  EXPECT_EQ(second->OutputResource().Amount(), 4);
  link->SetDownstream(std::make_shared<WorkerNode>());
  EXPECT_THROW(link->SendResource(VLResource(1)), Platform::InvalidCastException);
  link->SetDownstream(nullptr);
  // An absent end raises the same exception as an end of the wrong type.
  EXPECT_THROW(link->SendResource(VLResource(1)), Platform::InvalidCastException);
}

TEST(NodeLinkTest, LinksToTheWrongKindOfNodeAreInvalidCasts) {
  auto worker = std::make_shared<WorkerNode>();
  SinkInputLink sinkLink;
  sinkLink.SetDownstream(worker);
  EXPECT_THROW(sinkLink.SendResource(VLResource(1)), Platform::InvalidCastException);
  StorageNodeLink storageLink;
  // No upstream was ever set here, which counts as a failed cast too.
  EXPECT_THROW(storageLink.ReceiveResource(VLResource(1)), Platform::InvalidCastException);
}

TEST(NodeLinkTest, StageIdFollowsTheEndsOnceSet) {
  BaseNodeLink link;
  link.SetStageId("stored");
  EXPECT_EQ(link.StageId(), "stored");

  auto node = std::make_shared<StorageNode>();
  node->SetStageID("stage1");
  link.SetUpstream(node);
  // A connected node's stage takes the place of the stored one.
  EXPECT_EQ(link.StageId(), "stage1");
  link.SetUpstream(nullptr);
  // Clearing the end does not bring back "stored"; the last stage read from a node remains.
  EXPECT_EQ(link.StageId(), "stage1");  // remembered
}

TEST(NodeLinkTest, RestoringEndsByIdFindsThemInTheStagesFactory) {
  auto collections = std::make_shared<FakeCollections>();
  auto storage = std::make_shared<StorageNode>();
  storage->SetNodeID("WorkerStorage_01");
  storage->SetStageID("stage1");
  collections->nodes["stage1"]["WorkerStorage_01"] = storage;
  // The same object serves as node lookup and as manager lookup.
  auto container = std::make_shared<NodeContext>(NodeContext{collections, collections});

  StorageNodeLink link(container);
  // The stage is set before the node IDs, since a node is looked up within its stage and the
  // lookup throws for a stage it does not know.
  link.SetStageId("stage1");
  link.SetUpStreamNodeId("WorkerStorage_01");
  link.SetDownStreamNodeId("missing");
  EXPECT_EQ(link.Upstream(), storage);
  // An unknown node ID leaves the end empty and is no error.
  EXPECT_EQ(link.Downstream(), nullptr);
  EXPECT_EQ(link.upStreamNodeId(), "WorkerStorage_01");

  BaseNodeLink withoutContainer;
  // Without a container there is nothing to search, and that is reported when the ID is set and
  // not later on use.
  EXPECT_THROW(withoutContainer.SetUpStreamNodeId("WorkerStorage_01"), InvalidOperationException);
}

TEST(NodeLinkTest, ASinksOneLinkIsTakenOverByASecondUpstream) {
  auto sink = std::make_shared<SinkNode>();
  auto first = std::make_shared<StorageNode>();
  auto second = std::make_shared<StorageNode>();
  // A sink hands out the same link on each call, a storage a new one.
  EXPECT_EQ(sink->GetInputLink(), sink->GetInputLink());
  EXPECT_NE(first->GetInputLink(), first->GetInputLink());

  first->ConnectOutput(sink, 1.0f);
  second->ConnectOutput(sink, 2.0f);
  const NodeLinkPtr link = sink->GetInputLink();
  EXPECT_EQ(link->Upstream(), second);
  EXPECT_FLOAT_EQ(link->Weight(), 2.0f);
  // The first storage still lists the link, although its upstream end and weight now belong to the
  // second.
  EXPECT_EQ(first->outputs().front(), link);
}

struct TreeNode {
  std::string name;
  std::vector<std::shared_ptr<TreeNode>> upstream;
};

TEST(GraphUtilTest, ListsDepthFirstAndRepeatsSharedNodes) {
  // The traversal gets its edges from this function, so it needs to know nothing about nodes.
  const auto children = [](const std::shared_ptr<TreeNode>& node) { return node->upstream; };
  const auto names = [](const std::vector<std::shared_ptr<TreeNode>>& list) {
    std::string joined;
    for (const auto& node : list) joined += node->name;
    return joined;
  };
  EXPECT_TRUE((GraphUtil::GetAllNodesFromGraph<std::shared_ptr<TreeNode>>(
                   std::vector<std::shared_ptr<TreeNode>>{}, children))
                  .empty());

  auto shared = std::make_shared<TreeNode>(TreeNode{"s", {}});
  auto a = std::make_shared<TreeNode>(TreeNode{"a", {shared}});
  auto b = std::make_shared<TreeNode>(TreeNode{"b", {shared, std::make_shared<TreeNode>(TreeNode{"c", {}})}});
  const auto list = GraphUtil::GetAllNodesFromGraph<std::shared_ptr<TreeNode>>(
      std::vector<std::shared_ptr<TreeNode>>{a, b}, children);
  // Each root is followed to its end before the next one. The shared node is reached through a and
  // again through b, and is listed both times: a, s, b, s, c.
  EXPECT_EQ(names(list), "asbsc");
}

}  // namespace
}  // namespace Velmora::Mintwell
