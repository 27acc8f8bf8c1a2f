/*
 * Covers the nodes that hold, supply or take in resources without moving on their own. Storages
 * are checked at their limits, and a source as an endless supply with no input side. Sinks gather
 * what is sent to them and pass the sum to subscribers when stepped, provided they are connected
 * at that moment.
 */
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"

namespace Velmora::Mintwell {
namespace {

using Platform::BigInteger;

using Testing::S;

TEST(StorageNodeTest, AFiniteCapacityLosesWhatLiesAbove) {
  StorageNode storage;
  storage.InfiniteCapacity = false;
  storage.SetCapacity(100);
  storage.Add(VLResource(80));
  storage.Add(VLResource(50));
  // 80 + 50 would be 130; the 30 above the limit are dropped and not kept for later.
  EXPECT_EQ(storage.InputResource().Amount(), 100);
}

TEST(StorageNodeTest, AnInfiniteResourceIgnoresPushesAndPulls) {
  StorageNode storage;
  storage.Add(VLResource(7));
  // Set after the first Add, so 7 is the amount that then stays fixed through the push of 50 and
  // the pull of 500.
  storage.InfiniteResource = true;
  storage.Add(VLResource(50));
  storage.Remove(VLResource(500));
  EXPECT_EQ(storage.OutputResource().Amount(), 7);
}

TEST(StorageNodeTest, RemovalStopsAtZero) {
  StorageNode storage;
  storage.Add(VLResource(30));
  storage.Remove(VLResource(50));
  // Taking 50 from 30 leaves 0, not -20, and does not throw.
  EXPECT_EQ(storage.OutputResource().Amount(), 0);
}

TEST(SourceNodeTest, SuppliesWithoutLimitAndHasNoInput) {
  auto source = std::make_shared<SourceNode>();
  // A source reports -1 in place of a stock, and its estimate does the same; neither is a debt.
  EXPECT_EQ(source->OutputResource().Amount(), -1);
  source->SetInputResource(VLResource(12));
  // Setting an input is accepted but has no effect.
  EXPECT_EQ(source->InputResource().Amount(), 0);
  EXPECT_EQ(source->EstimateFlow(1000)->Value(), -1);
  source->Reset();
  EXPECT_EQ(source->GetOutputLink()->ReceiveResource(VLResource(5)).Amount(), 5);
  try {
    source->GetInputLink();
    // Reached only if nothing was thrown; it ends the test by returning, so the catch below does
    // not hide it.
    FAIL();
  } catch (const Platform::InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "SourceNode has no inputs.");
  }
}

struct SinkCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int64_t rate;
  std::vector<int64_t> deliveries;
  // Left empty when no emission is expected, which differs from an emission of 0.
  std::vector<int64_t> emitted;
};

class SinkNodeTest : public testing::TestWithParam<SinkCase> {};

TEST_P(SinkNodeTest, EmitsTheFramesSumOnceAtItsStep) {
  const SinkCase& c = GetParam();
  auto sink = std::make_shared<SinkNode>();
  Testing::SetAttribute(*sink, AttributeKeys::CONVERSION_RATE, c.rate);
  auto storage = std::make_shared<StorageNode>();
  storage->ConnectOutput(sink, 1.0f);
  std::vector<BigInteger> seen;
  auto subscription = sink->Subscribe([&](const VLResource& r) { seen.push_back(r.Amount()); });
  auto connection = sink->Connect();

  // Sends straight through the link, so the amounts need not be in the storage.
  for (const int64_t amount : c.deliveries) storage->outputs().front()->SendResource(VLResource(amount));
  sink->Step(20);
  // The second step has to stay silent: 5 and 7 give a single 12, not 12 followed by 0 or by 12
  // again.
  sink->Step(20);
  EXPECT_EQ(seen, std::vector<BigInteger>(c.emitted.begin(), c.emitted.end()));
  EXPECT_EQ(sink->OutputResource().Amount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SinkNodeTest,
                         testing::Values(SinkCase{"Nothing", S, {}, {}},
                                         SinkCase{"TwoDeliveries", S, {5, 7}, {12}},
                                         SinkCase{"DoubleRate", 2 * S, {5}, {10}}),
                         [](const auto& info) { return info.param.name; });

TEST(SinkNodeTest, NothingReachesSubscribersWhileDisconnected) {
  auto sink = std::make_shared<SinkNode>();
  std::vector<BigInteger> seen;
  auto subscription = sink->Subscribe([&](const VLResource& r) { seen.push_back(r.Amount()); });
  sink->LinkSendResource(VLResource(3));
  // The step drops the 3 even though nobody is connected. If it were kept, the next emission would
  // be 7.
  sink->Step(1);
  auto connection = sink->Connect();
  sink->LinkSendResource(VLResource(4));
  sink->Step(1);
  // Disposing the connection stops delivery while the subscription itself stays in place.
  connection.Dispose();
  sink->LinkSendResource(VLResource(5));
  sink->Step(1);
  EXPECT_EQ(seen, (std::vector<BigInteger>{4}));
  EXPECT_EQ(sink->OutputResource().Amount(), 0);
  try {
    sink->GetOutputLink();
    FAIL();
  } catch (const Platform::InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "SinkNode has no outputs.");
  }
}

}  // namespace
}  // namespace Velmora::Mintwell
