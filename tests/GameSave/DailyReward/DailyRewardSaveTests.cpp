/*
 * Sends a daily reward record through a store to its committed file and back, then gives the
 * converter malformed bytes directly. Every store is opened the same way, with the record's
 * converter added, because the writing and the reading side both need it.
 */
#include <gtest/gtest.h>

#include "../Store/SaveTestFolder.h"
#include "GameSave/DailyReward/DailyRewardSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Store/SaveErrors.h"

namespace Velmora::GameSave {
namespace {

using Record = std::shared_ptr<Mintwell::DailyRewardData>;

class DailyRewardSaveTest : public ::testing::Test {
 public:
  std::shared_ptr<GameSaveRef> Open() {
    auto store = factory.Create("Player");
    // Goes in front of the default converter, and has to be there before the first read or write
    // of the record.
    store->converters().insert(store->converters().begin(), std::make_shared<DailyRewardSaveConverter>());
    return store;
  }

  Testing::SaveTestFolder folder;
  GameSaveRefFactory factory{SaveSettings{folder.Path(), "test password"},
                             std::make_shared<DefaultSaveConverter>()};
};

TEST_F(DailyRewardSaveTest, TheCalendarRecordComesBackFromTheCommittedFile) {
  const Mintwell::DailyRewardData collected{3, Platform::DateTime(2024, 5, 10, 5, 0, 0).ToBinary()};
  auto store = Open();
  store->Write(Mintwell::DailyRewardData::SAVE_KEY, std::make_shared<Mintwell::DailyRewardData>(collected));
  store->Commit();

  // A newly opened store has none of the first one's entries in memory, so the record must come
  // from the file.
  const Record read = Open()->Read<Record>(Mintwell::DailyRewardData::SAVE_KEY);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, collected);
}

TEST_F(DailyRewardSaveTest, BytesThatAreNoRecordFailWithASerializationError) {
  DailyRewardSaveConverter converter;
  // No bytes at all, an array of one element, and an array of two whose first element is a string
  // instead of a number.
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{0x91, 0x01},
                                            std::vector<uint8_t>{0x92, 0xa1, 'x', 0x01}})
    EXPECT_THROW(converter.Deserialize("", bytes), SerializationException) << bytes.size();
}

}  // namespace
}  // namespace Velmora::GameSave
