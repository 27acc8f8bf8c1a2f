// The player's progress record as one value: bytes built by hand from the layout, and what a
// read makes of short, long and nil records.
#include <gtest/gtest.h>

#include "Economy/Timers/CountdownTimerManager.h"
#include "FormatsTestSupport.h"
#include "GameSave/Formats/PlayerDataFormatter.h"

namespace Velmora::GameSave::Testing {
namespace {

using PlayerRecord = SmallGraph;

// The expected bytes are MessagePack with one element per member: 9e opens an array of 14, and the
// pointers and the optional left unset here are written as c0. An empty set is still a container,
// so TutorialCompletionRecord closes the record as 90, not as nil. Position is the only link
// between a value and its member, so reordering members would misread saves already written.
TEST_F(PlayerRecord, WritesItsFourteenMembersInOrder) {
  auto record = std::make_shared<PlayerData>();
  record->CountdownTimers = std::make_shared<M::CountdownTimerManager>();
  record->CountdownTimers->countdownTimers["t"] = 45;
  record->CurrentMapId = "map1";
  record->ManagerHireCounts["s1"]["mine"] = 2;
  record->StageUnlockRecord = {"s1", "s2"};
  // The timer controller is nested as an array of one, 91, around its map: 81 is one pair and 2d
  // is 45. Near the end, 92 counts the two unlocked stages.
  const std::string expected = "9e c0 c0 c0 91 81 " + Str("t") + " 2d c0 c0 c0 c0 c0 " + Str("map1") +
                               " c0 81 " + Str("s1") + " 81 " + Str("mine") + " 02 92 " + Str("s1") + " " +
                               Str("s2") + " 90";
  EXPECT_EQ(ToHex(Write(record)), expected);

  const auto read = Read<std::shared_ptr<PlayerData>>(Hex(expected));
  ASSERT_TRUE(read);
  EXPECT_NE(read->CountdownTimers, record->CountdownTimers) << "a new controller, not the written one";
  EXPECT_EQ(read->CountdownTimers->countdownTimers, record->CountdownTimers->countdownTimers);
  EXPECT_EQ(read->CurrentMapId, "map1");
  EXPECT_EQ(read->CurrentStageId, std::nullopt);
  EXPECT_EQ(read->ManagerHireCounts, record->ManagerHireCounts);
  EXPECT_EQ(read->StageUnlockRecord, record->StageUnlockRecord);
  EXPECT_FALSE(read->Sim);
  // Row and row count are pinned, so adding an entry to the resolver's table has to be matched
  // here.
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::Row(typeid(std::shared_ptr<PlayerData>)), 93);
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::RowCount(), 95u);
}

TEST_F(PlayerRecord, ReadsNilShortAndLongRecords) {
  EXPECT_FALSE(Read<std::shared_ptr<PlayerData>>(Hex("c0")));

  // Only the first ten elements: the rest are left empty.
  const auto shortRecord =
      Read<std::shared_ptr<PlayerData>>(Hex("9a c0 c0 c0 c0 c0 c0 c0 c0 c0 " + Str("map2")));
  EXPECT_EQ(shortRecord->CurrentMapId, "map2");
  EXPECT_EQ(shortRecord->CurrentStageId, std::nullopt);
  EXPECT_TRUE(shortRecord->StageUnlockRecord.empty());

  // Elements past the fourteenth are skipped.
  const auto longRecord = Read<std::shared_ptr<PlayerData>>(Hex(
      "dc 00 10 c0 c0 c0 c0 c0 c0 c0 c0 c0 c0 " + Str("s3") + " 80 90 91 " + Str("Tutorial1") + " 07 c3"));
  // dc 00 10 announces 16 elements. Ten nils fill indexes 0 to 9, s3 lands at 10 and the tutorial
  // set at 13, which leaves 07 and c3 as the two surplus ones.
  EXPECT_EQ(longRecord->CurrentStageId, "s3");
  EXPECT_EQ(longRecord->TutorialCompletionRecord, std::set<std::string>{"Tutorial1"});
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
