#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/QueueNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"

namespace Velmora::Mintwell {
namespace {

// A queue with a storage behind it, and senders whose links push into the queue.
struct QueueFixture {
  QueueFixture() {
    queue->SetNodeID("queue");
    queue->ConnectOutput(storage, 1);
  }
  std::shared_ptr<SourceNode> Sender(const std::string& id) {
    auto sender = std::make_shared<SourceNode>();
    sender->SetNodeID(id);
    auto link = std::make_shared<QueueNode::QueueNodeLink>();
    link->SetUpstream(sender);
    link->SetDownstream(queue);
    links[sender.get()] = link;
    return sender;
  }
  bool Send(const std::shared_ptr<SourceNode>& sender, int64_t amount) {
    return links.at(sender.get())->SendResource(VLResource(amount));
  }

  std::shared_ptr<QueueNode> queue = std::make_shared<QueueNode>();
  std::shared_ptr<StorageNode> storage = std::make_shared<StorageNode>();
  std::unordered_map<const INode*, std::shared_ptr<QueueNode::QueueNodeLink>> links;
};

// One sender through the whole line: it joins at the tail (10), walks 0.005 per ms, reaches the
// head at 2,000 ms and leaves on the first step below 0; only then does its resource get through.
struct LoneStep {
  int64_t stepMs;
  float position;  // NaN: no longer in the line
  bool sendAfter;
};

TEST(QueueNodeTest, ALoneQueuerWalksToTheHeadAndIsThroughOnTheFirstStepBelowZero) {
  QueueFixture f;
  const auto sender = f.Sender("a");
  EXPECT_FALSE(f.Send(sender, 5));
  EXPECT_FLOAT_EQ(f.queue->GetPosition(*sender), 10);
  const std::vector<LoneStep> steps = {
      {1000, 5, false}, {999, 0.005f, false}, {1, 0, false}, {20, NAN, true}};
  for (const auto& step : steps) {
    f.queue->Step(step.stepMs);
    if (std::isnan(step.position)) {
      EXPECT_EQ(f.queue->GetQueueCount(), 0);
      EXPECT_TRUE(f.queue->Contains(*sender));
      EXPECT_THROW(f.queue->GetPosition(*sender), Platform::KeyNotFoundException);
    } else {
      EXPECT_NEAR(f.queue->GetPosition(*sender), step.position, 1e-4) << "after " << step.stepMs;
    }
    EXPECT_EQ(f.Send(sender, 5), step.sendAfter) << "after " << step.stepMs;
  }
  EXPECT_EQ(f.storage->InputResource().Amount(), 5);
  EXPECT_FALSE(f.queue->Contains(*sender));
}

TEST(QueueNodeTest, ASecondSenderWaitsUntilTheLastQueuerIsMoreThanASlotFromTheTail) {
  QueueFixture f;
  const auto first = f.Sender("a");
  const auto second = f.Sender("b");
  f.Send(first, 1);
  f.queue->Step(200);  // first at 9: 9 + 1 is not below 10
  EXPECT_FALSE(f.queue->CanEnqueue(*second));
  f.Send(second, 1);
  EXPECT_EQ(f.queue->GetQueueCount(), 1);
  f.queue->Step(20);  // first at 8.9
  EXPECT_TRUE(f.queue->CanEnqueue(*second));
  f.Send(second, 1);
  EXPECT_EQ(f.queue->GetQueueCount(), 2);
  EXPECT_FLOAT_EQ(f.queue->GetPosition(*second), 10);
}

TEST(QueueNodeTest, AQueueWhoseLastQueuerIsAtNineAndAHalfTakesNoOne) {
  QueueFixture f;
  const auto first = f.Sender("a");
  f.Send(first, 1);
  f.queue->Step(100);
  ASSERT_FLOAT_EQ(f.queue->GetPosition(*first), 9.5f);
  EXPECT_FALSE(f.queue->CanEnqueue(*f.Sender("b")));
  EXPECT_FALSE(f.queue->CanEnqueue(*first));  // already in the line
}

// The head walks slower than the one behind it: the faster one closes up to one slot and stays
// there, never overtaking.
class SlowHeadQueue final : public QueueNode {
 public:
  float GetMoveSpeed(const INode& queuer) const override {
    return queuer.NodeID() == "slow" ? 0.0005f : 0.01f;
  }
};

TEST(QueueNodeTest, QueuersKeepOneSlotApartAndNeverOvertake) {
  QueueFixture f;
  f.queue = std::make_shared<SlowHeadQueue>();
  f.queue->ConnectOutput(f.storage, 1);
  const auto slow = f.Sender("slow");
  const auto fast = f.Sender("fast");
  f.Send(slow, 1);
  f.queue->Step(400);  // slow at 9.8
  f.queue->SetQueueDistance(12);
  f.Send(fast, 1);  // joins at 12
  for (int i = 0; i < 20; ++i) {
    f.queue->Step(100);
    EXPECT_GE(f.queue->GetPosition(*fast) - f.queue->GetPosition(*slow), 1 - 1e-5) << "step " << i;
  }
  EXPECT_NEAR(f.queue->GetPosition(*fast), f.queue->GetPosition(*slow) + 1, 1e-5);
}

TEST(QueueNodeTest, ADequeuedQueuerThatHasNotSentIsNotLinedUpAgain) {
  QueueFixture f;
  const auto sender = f.Sender("a");
  f.Send(sender, 1);
  f.queue->Step(2100);
  ASSERT_EQ(f.queue->GetQueueCount(), 0);
  f.queue->Enqueue(sender);
  EXPECT_EQ(f.queue->GetQueueCount(), 0);
  EXPECT_TRUE(f.queue->IsNodeReady(*sender));
  EXPECT_FALSE(f.queue->IsNodeReady(*sender));
}

TEST(QueueNodeTest, LinksRefusePullsAndAQueueWithoutOutputHasNowhereToSend) {
  QueueFixture f;
  try {
    f.queue->GetInputLink()->ReceiveResource(VLResource(1));
    FAIL();
  } catch (const Platform::InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "Cannot receive resources from queue");
  }
  EXPECT_NE(f.queue->GetInputLink(), f.queue->GetInputLink());
  QueueNode alone;
  EXPECT_THROW(alone.GetOutputLink(alone), Platform::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Velmora::Mintwell
