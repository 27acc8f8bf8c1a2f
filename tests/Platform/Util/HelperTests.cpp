/*
 * Exercises small helpers for text, sequences, boxed values, files, JSON and command-line
 * switches, each through its public calls. The tests share no fixture, and those that touch the
 * disk build their own path in the temporary directory and remove it at the end. Several of them
 * pin down how bad input is reported, which differs by helper: an exception, an empty result,
 * false, or a logged error with defaults kept.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Util/ClassExtensions.h"
#include "Platform/Util/CommandLineArgsReader.h"
#include "Platform/Util/FileIO.h"
#include "Platform/Util/IEnumerableExtensions.h"
#include "Platform/Util/MiniJsonTools.h"
#include "Platform/Util/StringExtensions.h"
#include "Platform/Util/Util.h"

namespace Velmora::Platform {
namespace {

TEST(StringExtensions, CutsAndRotates) {
  // The first n characters move to the end, so a shift of 2 turns abcde into cdeab. A shift by the
  // full length gives the text back, and one more is out of range.
  EXPECT_EQ(StringExtensions::Shift("abcde", 2), "cdeab");
  EXPECT_EQ(StringExtensions::Shift("abc", 3), "abc");
  EXPECT_THROW(StringExtensions::Shift("abc", 4), ArgumentOutOfRangeException);
  EXPECT_EQ(StringExtensions::GetFirst("stage1_node3_x", '_'), "stage1");
  EXPECT_EQ(StringExtensions::GetLast("stage1_node3_x", "_"), "x");
  // When the separator does not occur, the whole text is returned.
  EXPECT_EQ(StringExtensions::GetLast("single", '/'), "single");
  // The final newline opens one more, empty line, so two breaks count as three lines.
  EXPECT_EQ(StringExtensions::LineCount("a\nb\n"), 3);
  EXPECT_EQ(StringExtensions::ToVector2("5").x, 0.0f);  // too few parts: the zero vector
  EXPECT_EQ(StringExtensions::ToVector3("1,2,3").z, 3.0f);
}

TEST(IEnumerableExtensions, MaxAndMinKeepTheEarlierOfEqualKeys) {
  const std::vector<std::pair<char, int>> items{{'a', 1}, {'b', 3}, {'c', 3}, {'d', 0}, {'e', 0}};
  const auto key = [](const auto& item) { return item.second; };
  EXPECT_EQ(IEnumerableExtensions::MaxByOrDefault(items, key)->first, 'b');
  EXPECT_EQ(IEnumerableExtensions::MinByOrDefault(items, key)->first, 'd');
  EXPECT_EQ(IEnumerableExtensions::MaxByOrDefault(std::vector<int>{}, [](int v) { return v; }), std::nullopt);
  // The reversed comparer turns the maximum into the smallest key. Both d and e have key 0, and
  // the earlier one still wins.
  EXPECT_EQ(IEnumerableExtensions::MaxByOrDefault(items, key, std::greater<>{})->first, 'd');
}

TEST(IEnumerableExtensions, GroupsAndText) {
  const std::vector<int> numbers{3, 1, 4, 1, 5};
  const auto groups = IEnumerableExtensions::ToDictionaryOfList(
      numbers, [](int v) { return v % 2 == 1 ? std::string("odd") : std::string("even"); },
      [](int v) { return v * 10; });
  // Keys keep the order of first appearance: 3 comes first, so odd precedes even.
  EXPECT_EQ(groups.Keys(), (std::vector<std::string>{"odd", "even"}));
  EXPECT_EQ(groups.At("odd"), (std::vector<int>{30, 10, 10, 50}));
  // Each item is followed by a space, the last one included.
  EXPECT_EQ(IEnumerableExtensions::ToPrettyString(numbers), "3 1 4 1 5 ");
  EXPECT_EQ(IEnumerableExtensions::ToPrettyString(std::vector<int>{}), "");
}

TEST(ClassExtensions, BoxedValueKinds) {
  // Width decides the kind, not the value: a boxed 16-bit 1 is an int, while a 64-bit 1 is not and
  // falls under long, signed or unsigned. A bool does not count as a number.
  EXPECT_TRUE(ClassExtensions::IsInt(std::any(int16_t{1})));
  EXPECT_FALSE(ClassExtensions::IsInt(std::any(int64_t{1})));
  EXPECT_TRUE(ClassExtensions::IsLong(std::any(uint64_t{1})));
  EXPECT_TRUE(ClassExtensions::IsNumber(std::any(uint8_t{1})));
  EXPECT_TRUE(ClassExtensions::IsDecimal(std::any(1.5)));
  EXPECT_FALSE(ClassExtensions::IsNumber(std::any(true)));
  EXPECT_TRUE(ClassExtensions::IsBool(std::any(true)));
  EXPECT_FALSE(ClassExtensions::IsBool(std::any()));
}

TEST(FileIO, WritesAppendsAndReadsLines) {
  // The process id in the name keeps test runs in parallel from sharing one file.
  const auto path =
      (std::filesystem::temp_directory_path() / ("fileio_" + std::to_string(::getpid()) + ".txt")).string();
  EXPECT_TRUE(FileIO::WriteStringToFile(path, "one\r\ntwo\n", false));
  // Passing true appends, so "three" follows the earlier text. Both kinds of line ending are
  // stripped on reading.
  EXPECT_TRUE(FileIO::WriteStringToFile(path, "three", true));
  EXPECT_EQ(FileIO::ReadFileToStringsArray(path), (std::vector<std::string>{"one", "two", "three"}));
  // The lines are joined with nothing between them, so the original breaks are lost.
  EXPECT_EQ(FileIO::ReadFileToStrings(path), "onetwothree");
  std::filesystem::remove(path);
  // A missing file reads as empty text instead of throwing.
  EXPECT_EQ(FileIO::ReadFileToStrings(path), "");
  EXPECT_FALSE(FileIO::WriteStringToFile("/nonexistent-dir/x.txt", "x", false));
}

TEST(Util, PlainObjectsRoundTripThroughAFile) {
  struct Record {
    int32_t level;
    double speed;
  };
  const auto path =
      (std::filesystem::temp_directory_path() / ("record_" + std::to_string(::getpid()) + ".bin")).string();
  // A file left by an earlier run would make the first load succeed, so the path is cleared first.
  std::filesystem::remove(path);
  EXPECT_FALSE(Util::LoadFileData<Record>(path).has_value());
  EXPECT_TRUE(std::filesystem::exists(path));  // created empty
  // The file now exists but is empty, so it still yields no Record.
  EXPECT_FALSE(Util::LoadFileData<Record>(path).has_value());
  ASSERT_TRUE(Util::SaveDataToFile(path, Record{7, 2.5}));
  const auto loaded = Util::LoadFileData<Record>(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->level, 7);
  EXPECT_EQ(loaded->speed, 2.5);
  std::filesystem::remove(path);
}

TEST(MiniJsonTools, DictionariesAndListsInTextOrder) {
  const auto dictionary = MiniJsonTools::JsonToDictionary(R"({"z": 1, "a": [true, null]})");
  ASSERT_TRUE(dictionary);
  EXPECT_EQ(dictionary->Keys(), (std::vector<std::string>{"z", "a"}));
  // Order is kept in both directions: z stays before a, where a sorted map would swap them.
  EXPECT_EQ(MiniJsonTools::ToJson(*dictionary), R"({"z":1,"a":[true,null]})");
  EXPECT_EQ(MiniJsonTools::JsonToList("[1, \"x\"]")->size(), 2u);
  // Absent input gives an absent result, whereas valid JSON of the wrong kind, such as an array
  // here, throws.
  EXPECT_EQ(MiniJsonTools::JsonToDictionary(std::nullopt), std::nullopt);
  EXPECT_THROW(MiniJsonTools::JsonToDictionary("[1]"), FormatException);
  EXPECT_THROW(MiniJsonTools::JsonToList("{"), FormatException);

  const auto nested = MiniJsonTools::DeserializeTo2DDict(R"({"s1": {"lv": 3}, "s2": null})");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->At("s1")->At("lv"), 3);
  // A null section keeps its key but holds no inner dictionary. Any code that reads one must check
  // before dereferencing; a number in its place throws.
  EXPECT_FALSE(nested->At("s2").has_value());
  EXPECT_THROW(MiniJsonTools::DeserializeTo2DDict(R"({"s1": 5})"), FormatException);
}

TEST(CommandLineArgsReader, ReadsSwitchesAndStopsAtTheFirstBadValue) {
  LogCapture log;
  const CommandLineArgsReader defaults({}, "/data");
  EXPECT_EQ(defaults.port, 9527);
  EXPECT_EQ(defaults.assetBundlePath, "/data/GameData/");
  EXPECT_TRUE(defaults.instantSim);

  const CommandLineArgsReader read({"-port", "7000", "-testRun", "True", "-trDelay", "0.25"}, "/data");
  EXPECT_EQ(read.port, 7000);
  EXPECT_TRUE(read.testRunMode);
  EXPECT_EQ(read.testRunDelay, 0.25f);
  EXPECT_TRUE(log.Contains("Arg -port"));

  // The constructor does the reading, so capture has to start before the object is built.
  testing::internal::CaptureStdout();
  // The switches are applied in order: 12 is stored, "many" fails and leaves the port at 9527, and
  // the last pair is not reached.
  const CommandLineArgsReader bad({"-trTotal", "12", "-port", "many", "-trSimutaneous", "3"}, "/data");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error reading argument lines... \n");
  EXPECT_EQ(bad.testRunTotal, 12);
  EXPECT_EQ(bad.port, 9527);
  EXPECT_EQ(bad.testRunSimutaneous, 100);  // reading stopped
  EXPECT_FALSE(log.Messages(LogLevel::Exception).empty());
}

}  // namespace
}  // namespace Velmora::Platform
