/*
 * Runs the manager collection over the game's design data and checks that live managers and their
 * inventory records stay in step. Hiring and adding fragments create or update records, Assign and
 * Unassign write the node into them, Fire removes manager and record, and Initialize rebuilds the
 * managers from what the inventories hold. The design data is loaded once and shared by the suite,
 * while each test gets its own inventory, clock, frame stream and collection. The last tests fix
 * the clock and the seed to show where hire dates and ids come from.
 */
#include <gtest/gtest.h>

#include <regex>

#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Mintwell {
namespace {

class NoAnalytics final : public IAnalyticsEventLog {
 public:
  void LogEvent(const std::string&, const Velmora::Platform::AnalyticsParameters&) override {}
  Velmora::Platform::AnalyticsParameters GetAccumulatedSessionTime(
      Velmora::Platform::AnalyticsParameters p) override {
    return p;
  }
};

// The game's managers and pools, with empty inventories.
class ManagerCollectionTest : public ::testing::Test {
 protected:
  // Loaded once for all tests of the suite, so a test must not change this data: the ones after it
  // would see the change.
  static void SetUpTestSuite() {
    store_ = std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
    data_ = std::make_shared<DataManager>(store_);
    data_->Initialize();
  }
  static void TearDownTestSuite() {
    data_.reset();
    store_.reset();
  }

  ManagerCollectionTest() {
    // The inventory comes first, since the collection builds its managers from the records in it.
    inventory_->Initialize();
    managers_.Initialize();
  }

  // Stage, node and type keep their defaults, so the record describes a manager that is not
  // assigned anywhere.
  ManagerInventoryItemPtr Record(const std::string& id, const std::string& design, int32_t fragments) {
    auto record = std::make_shared<ManagerInventoryItem>();
    record->Id = id;
    record->ManagerId = design;
    record->Fragments = fragments;
    return record;
  }

  std::shared_ptr<BaseNode> Node(const std::string& id) {
    auto node = std::make_shared<BaseNode>();
    node->SetNodeID(id);
    node->SetStageID("stage1");
    node->SetAttributes(MakeAttributeSet({{AttributeKeys::RATE, 1},
                                          {AttributeKeys::UPGRADE_COST_MULTIPLIER, 1},
                                          {AttributeKeys::LOADING_SPEED, 1}}));
    return node;
  }

  static std::shared_ptr<Velmora::Platform::AssetStore> store_;
  static std::shared_ptr<DataManager> data_;
  std::shared_ptr<InventoryManager> inventory_ = std::make_shared<InventoryManager>();
  Velmora::Platform::Subject<FrameStats> frames_;
  // A new generator with the same seed on every call, so what a test draws does not depend on the
  // tests that ran before it.
  static std::shared_ptr<GachaManager> Gacha() {
    return std::make_shared<GachaManager>(data_, std::make_shared<NoAnalytics>(),
                                          std::make_shared<Velmora::Platform::RandomGenerator>(1));
  }
  static std::shared_ptr<Velmora::Platform::RandomGenerator> Random(uint64_t seed = 2) {
    return std::make_shared<Velmora::Platform::RandomGenerator>(seed);
  }

  // This clock does not move by itself, which lets a test compare a hire date with UtcNow for
  // exact equality.
  std::shared_ptr<Velmora::Platform::ManualUtcClock> clock_ =
      std::make_shared<Velmora::Platform::ManualUtcClock>(Velmora::Platform::DateTime(2031, 5, 6, 7, 8, 9));
  // Declared after the inventory, the frames and the clock it is given, so it is built after them
  // and destroyed before them.
  ManagerCollection managers_{data_, Gacha(), frames_.AsObservable(), inventory_, clock_, Random()};
};
std::shared_ptr<Velmora::Platform::AssetStore> ManagerCollectionTest::store_;
std::shared_ptr<DataManager> ManagerCollectionTest::data_;

TEST_F(ManagerCollectionTest, HiresGetDistinctGuidsAndOneRecordEach) {
  const auto first = managers_.Hire("stage1", NodeType::Mine, "manager_pool_mine");
  const auto second = managers_.Hire("stage1", NodeType::Mine, "manager_pool_mine");
  ASSERT_TRUE(first && second);
  // Both hires draw from the same pool and may get the same design, so the id, not ManagerId,
  // tells them apart.
  EXPECT_NE(first->ID(), second->ID());
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(first->ID(), guid)) << first->ID();
  ASSERT_EQ(inventory_->ManagerInventory()->Count(), 2);
  const auto& record = inventory_->ManagerInventory()->Item(first->ID());
  EXPECT_EQ(record->ManagerId, first->ManagerID);
  // For an ordinary manager Fragments holds the level itself. A super manager's fragments are
  // instead turned into a level through its level table.
  EXPECT_EQ(record->Fragments, first->Level);
  EXPECT_EQ(record->StageId, "stage1");
  EXPECT_EQ(record->Type, NodeType::Mine);
  EXPECT_TRUE(record->NodeId.empty());
  EXPECT_TRUE(managers_.ContainsKey(first->ID()));
}

TEST_F(ManagerCollectionTest, HireFromAnUnknownPoolChangesNothing) {
  // A failed hire returns null and leaves no trace: neither a live manager nor a record.
  EXPECT_EQ(managers_.Hire("stage1", NodeType::Mine, "no_such_pool"), nullptr);
  EXPECT_EQ(managers_.Count(), 0u);
  EXPECT_EQ(inventory_->ManagerInventory()->Count(), 0);
}

TEST_F(ManagerCollectionTest, FragmentsAddUpAndTheLiveManagerKeepsItsNode) {
  const auto manager = managers_.AddSuperManageFragments("super_manager_mine", 5);
  EXPECT_EQ(manager->Level, 0);
  // Fetched once and read again after Assign and after more fragments, so the later checks see
  // what those calls write to the stored record.
  const auto& record = inventory_->SuperManagerInventory()->Item("super_manager_mine");
  EXPECT_EQ(record->Fragments, 5);
  EXPECT_TRUE(record->StageId.empty());
  EXPECT_EQ(record->Type, NodeType::Mine);

  const auto node = Node("floor1");
  managers_.Assign("super_manager_mine", "stage1", node);
  EXPECT_EQ(record->StageId, "stage1");
  EXPECT_EQ(record->NodeId, "floor1");

  // The same object comes back each time: its level rises in place, so the node's link to it stays
  // valid.
  EXPECT_EQ(managers_.AddSuperManageFragments("super_manager_mine", 4), manager);
  EXPECT_EQ(manager->Level, 0) << "9 fragments do not reach the first level of 10";
  EXPECT_EQ(record->Fragments, 9);
  // 9 + 21 makes 30, enough for level 2, while the 25 fragments in the rebuild test stop at level
  // 1.
  EXPECT_EQ(managers_.AddSuperManageFragments("super_manager_mine", 21), manager);
  EXPECT_EQ(manager->Level, 2);
  EXPECT_EQ(manager->Node(), node);
  EXPECT_EQ(node->ActiveManager(), manager);
}

TEST_F(ManagerCollectionTest, UnassignClearsWhatTheKindOfManagerKeeps) {
  managers_.AddSuperManageFragments("super_manager_mine", 10);
  const auto hired = managers_.Hire("stage1", NodeType::Mine, "manager_pool_mine");
  const auto superNode = Node("floor1");
  const auto ordinaryNode = Node("floor2");
  managers_.Assign("super_manager_mine", "stage1", superNode);
  // The stage passed here differs from the hiring stage on purpose. A super manager takes its
  // stage from Assign and loses it on Unassign; an ordinary one keeps the stage of its hire, and
  // only its node is cleared.
  managers_.Assign(hired->ID(), "stage9", ordinaryNode);
  const auto& superRecord = inventory_->SuperManagerInventory()->Item("super_manager_mine");
  const auto& ordinaryRecord = inventory_->ManagerInventory()->Item(hired->ID());
  EXPECT_EQ(ordinaryRecord->StageId, "stage1") << "an ordinary manager keeps the stage it was hired for";

  managers_.Unassign(superNode);
  managers_.Unassign(ordinaryNode);
  EXPECT_TRUE(superRecord->StageId.empty());
  EXPECT_TRUE(superRecord->NodeId.empty());
  EXPECT_EQ(ordinaryRecord->StageId, "stage1");
  EXPECT_TRUE(ordinaryRecord->NodeId.empty());
  // Taken together these two checks cover both ends of the link: the node lets go of its manager,
  // and the manager of its node.
  EXPECT_EQ(superNode->ActiveManager(), nullptr);
  EXPECT_EQ(hired->Node(), nullptr);
}

TEST_F(ManagerCollectionTest, AssignOfAnUnhiredIdDoesNothing) {
  const auto node = Node("floor1");
  // Assign and SetVisualId ignore an id they do not know, without throwing and without creating a
  // record for it.
  managers_.Assign("nobody", "stage1", node);
  EXPECT_EQ(node->ActiveManager(), nullptr);
  managers_.SetVisualId("nobody", "x/y");
  EXPECT_EQ(inventory_->ManagerInventory()->Count(), 0);
}

TEST_F(ManagerCollectionTest, FireRemovesFromCollectionAndInventory) {
  const auto hired = managers_.Hire("stage1", NodeType::Mine, "manager_pool_mine");
  managers_.SetVisualId(hired->ID(), "settings/texture");
  EXPECT_EQ(inventory_->ManagerInventory()->Item(hired->ID())->VisualId, "settings/texture");
  managers_.Fire(hired->ID());
  EXPECT_FALSE(managers_.ContainsKey(hired->ID()));
  EXPECT_FALSE(inventory_->ManagerInventory()->ContainsKey(hired->ID()));
  // Asking for a missing manager throws, where Hire answers an unknown pool with null. The test's
  // own pointer keeps the fired manager alive, so its id can still be read.
  EXPECT_THROW(managers_.GetManager(hired->ID()), Velmora::Platform::KeyNotFoundException);
}

TEST_F(ManagerCollectionTest, RebuildsFromTheInventoriesAndTicksOnFrames) {
  // The fixture has already built the collection from empty inventories, so these records enter it
  // through the second Initialize below.
  inventory_->SuperManagerInventory()->Add("super_manager_mine",
                                           Record("super_manager_mine", "super_manager_mine", 25));
  inventory_->ManagerInventory()->Add("a", Record("a", "manager_mine_0", 0));
  inventory_->ManagerInventory()->Add("b", Record("b", "manager_mine_1", 3));
  inventory_->ManagerInventory()->Add("c", Record("c", "manager_deleted_from_design", 1));
  managers_.Initialize();

  // Super managers come first, then ordinary ones in the order they were added. Record c names a
  // design that the data does not have, so no manager is built for it.
  ASSERT_EQ(managers_.Keys(), (std::vector<std::string>{"super_manager_mine", "a", "b"}));
  // 25 fragments pay 10 for the first level, and the 15 left do not pay for the second.
  EXPECT_EQ(managers_.Item("super_manager_mine")->Level, 1);
  EXPECT_EQ(managers_.Item("a")->Level, 0);
  EXPECT_EQ(managers_.Item("b")->Level, 3);
  EXPECT_TRUE(inventory_->ManagerInventory()->ContainsKey("c")) << "an unknown record is kept, not lost";

  managers_.Item("b")->RemainingTime = 5'000;
  frames_.OnNext(FrameStats(1, 2'000, 2'000));
  EXPECT_EQ(managers_.Item("b")->RemainingTime, 3'000);
  managers_.Initialize();  // a second rebuild replaces the frame subscription instead of adding one
  managers_.Item("b")->RemainingTime = 5'000;
  // The third number is the time that passes: 5'000 less 1'000 leaves 4'000. With the old
  // subscription still alive the step would count twice and leave 3'000.
  frames_.OnNext(FrameStats(2, 3'000, 1'000));
  EXPECT_EQ(managers_.Item("b")->RemainingTime, 4'000);
}

TEST_F(ManagerCollectionTest, EmptyRecordsFromASaveAreLeftOutAndReplacedByNewFragments) {
  // The key exists but its record is null. A rebuild has to skip it, and adding fragments has to
  // put a real record in its place, not add to the null one.
  inventory_->SuperManagerInventory()->Add("super_manager_elevator", nullptr);
  inventory_->ManagerInventory()->Add("empty", nullptr);
  inventory_->ManagerInventory()->Add("a", Record("a", "manager_mine_0", 2));
  managers_.Initialize();
  EXPECT_EQ(managers_.Keys(), (std::vector<std::string>{"a"}));

  const auto manager = managers_.AddSuperManageFragments("super_manager_elevator", 10);
  EXPECT_EQ(manager->Level, 1);
  const auto& record = inventory_->SuperManagerInventory()->Item("super_manager_elevator");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Fragments, 10);
}

TEST(ManagerCacheTest, AssignMovesTheNodesManagerIntoTheCache) {
  ManagerCache cache;
  auto node = std::make_shared<BaseNode>();
  auto waiting = std::make_shared<Manager>();
  waiting->SetID("waiting");
  auto working = std::make_shared<Manager>();
  working->SetID("working");
  node->SetActiveManager(working);
  cache.AddManager("mine", waiting);
  // Added twice on purpose: the cache keeps one entry per manager. If it kept two, one copy of
  // waiting would stay behind after the assignment and the size below would be 2.
  cache.AddManager("mine", waiting);
  cache.AssignManager("mine", waiting, node);
  EXPECT_EQ(node->ActiveManager(), waiting);
  ASSERT_EQ(cache.GetManagers("mine").size(), 1u);
  EXPECT_EQ(cache.GetManagers("mine")[0], working);
  // A kind that was never added gives an empty list, not an exception.
  EXPECT_TRUE(cache.GetManagers("elevator").empty());
}

// Hire dates, and so loans, follow the clock the game clock reads, not the device's.
TEST_F(ManagerCollectionTest, HireDatesComeFromTheGivenClock) {
  const auto hired = managers_.Hire("stage1", NodeType::Mine, "manager_pool_mine");
  ASSERT_TRUE(hired);
  EXPECT_EQ(hired->AcquiredDate(), clock_->UtcNow());
  const auto super = managers_.AddSuperManageFragments("super_manager_mine", 10);
  EXPECT_EQ(super->AcquiredDate(), clock_->UtcNow());
  EXPECT_THROW(ManagerCollection(data_, Gacha(), frames_.AsObservable(), inventory_, nullptr, Random()),
               Velmora::Platform::ArgumentException);
}

// The ids of hired managers come from the given random source: the same seed, the same ids.
TEST_F(ManagerCollectionTest, HireIdsFollowTheGivenSeed) {
  auto hireIds = [&](uint64_t seed) {
    // Each run has its own inventory and starts from the same gacha seed, so the id seed is the
    // only thing that differs between runs.
    auto records = std::make_shared<InventoryManager>();
    records->Initialize();
    ManagerCollection seeded{data_, Gacha(), frames_.AsObservable(), records, clock_, Random(seed)};
    seeded.Initialize();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i)
      ids.push_back(seeded.Hire("stage1", NodeType::Mine, "manager_pool_mine")->ID());
    seeded.Dispose();
    return ids;
  };
  EXPECT_EQ(hireIds(5), hireIds(5));
  EXPECT_NE(hireIds(5), hireIds(6));
  EXPECT_THROW(ManagerCollection(data_, Gacha(), frames_.AsObservable(), inventory_, clock_, nullptr),
               Velmora::Platform::ArgumentException);
}

}  // namespace
}  // namespace Velmora::Mintwell
