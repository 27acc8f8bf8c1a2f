/*
 * Checks how types get the names that saves store them under: a name or a type is taken once, a
 * container's name is built from its parts, and a store refuses values of unregistered types. The
 * registry is one object for the whole process, so what one test registers remains for the next,
 * and the tests guard their registrations with RegisterOnce or static locals. The last test writes
 * one entry per built-in type, commits, and has a separate program read the folder, because this
 * process has already used the types.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/SaveErrors.h"
#include "GameSave/Store/SaveTypeRegistry.h"
#include "SaveTestFolder.h"

namespace Velmora::GameSave {
namespace {

using Platform::InvalidOperationException;
using Testing::SaveTestFolder;

enum class Shade { Light, Dark };
// No registration of this type succeeds here, and the refusal tests rely on that.
enum class Tone { Warm, Cold };
struct Crate {
  int size = 0;
};
struct Unnamed {};

void RegisterShadeAndCrate(SaveTypeRegistry& types) {
  types.Register<Shade>("Velmora.GameSave.Tests.Shade, GameSave");
  types.Register<std::shared_ptr<Crate>>("Velmora.GameSave.Tests.Crate, GameSave");
}

class SaveTypeRegistryTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture; a plain Register would throw from the second test on,
  // since the names are then taken.
  void SetUp() override { registry_.RegisterOnce(&RegisterShadeAndCrate); }
  SaveTypeRegistry& registry_ = SaveTypeRegistry::Instance();
};

TEST_F(SaveTypeRegistryTest, ANameOrATypeIsRegisteredOnce) {
  EXPECT_THROW(registry_.Register<Tone>("Velmora.GameSave.Tests.Shade, GameSave"), InvalidOperationException);
  // Refused for the type, as Shade already has a name; the call before was refused for the name.
  EXPECT_THROW(registry_.Register<Shade>("Velmora.GameSave.Tests.OtherShade, GameSave"),
               InvalidOperationException);
  EXPECT_THROW(registry_.Register<std::string>(), InvalidOperationException);
  EXPECT_THROW(registry_.Register<std::vector<std::string>>(), InvalidOperationException);
  EXPECT_EQ(registry_.Resolve("Velmora.GameSave.Tests.Shade, GameSave"), &TypeOf<Shade>());
  // A refused registration leaves nothing behind: neither the new name here nor, below, the type
  // Tone.
  EXPECT_EQ(registry_.Resolve("Velmora.GameSave.Tests.OtherShade, GameSave"), nullptr);
  EXPECT_FALSE(TypeOf<Tone>().IsRegistered());
}

TEST_F(SaveTypeRegistryTest, AListOrMapNeedsItsPartsRegisteredAndTakesTheirNames) {
  EXPECT_THROW(registry_.Register<std::vector<Unnamed>>(), InvalidOperationException);
  // The map's value type is itself an unregistered vector of an unregistered type, so a gap deeper
  // down blocks the outer type too.
  EXPECT_THROW((registry_.Register<std::map<std::string, std::vector<Tone>>>()), InvalidOperationException);
  // Static, so that repeating the test within one process does not register the types again, which
  // would throw.
  static const SaveType& crates = registry_.Register<std::vector<std::shared_ptr<Crate>>>();
  static const SaveType& shades = registry_.Register<std::unordered_map<std::string, Shade>>();
  EXPECT_EQ(crates.Name(), "std.vector[[Velmora.GameSave.Tests.Crate, GameSave]], std");
  EXPECT_EQ(shades.Name(),
            "std.unordered_map[[std.string, std],[Velmora.GameSave.Tests.Shade, GameSave]], std");
  EXPECT_EQ(registry_.Resolve(shades.Name()), &shades);
}

TEST_F(SaveTypeRegistryTest, RegisterOnceRunsAModuleListOnce) {
  static int runs = 0;
  static const auto count = [](SaveTypeRegistry&) { ++runs; };
  registry_.RegisterOnce(count);
  registry_.RegisterOnce(count);
  EXPECT_EQ(runs, 1);
}

// Takes any object type, registered or not, as its size in one byte.
class CrateConverter : public GameSaveConverter {
 public:
  // Judges by kind and ignores registration, so when the store refuses an unregistered pointer
  // below, the lack of a converter is not the reason.
  bool CanSerialize(const SaveType& type) override { return type.Kind() == SaveTypeKind::Object; }
  SerializedValue Serialize(const SaveValue& value) override {
    // Comparing addresses works because TypeOf gives the same object for the same type.
    if (value.Type() == &TypeOf<std::shared_ptr<Crate>>())
      return {value.Type()->Name(), {static_cast<uint8_t>(value.As<std::shared_ptr<Crate>>()->size)}};
    return {value.Type()->Name(), {}};
  }
  SaveValue Deserialize(const std::string&, const std::vector<uint8_t>& bytes) override {
    auto crate = std::make_shared<Crate>();
    crate->size = bytes.at(0);
    return SaveValue::From(crate);
  }
};

TEST_F(SaveTypeRegistryTest, AValueWhoseTypeIsNotRegisteredIsNotWritten) {
  SaveTestFolder folder;
  EncryptedGameSave store("Player", SaveSettings{folder.Path(), "test password"},
                          std::make_shared<DefaultSaveConverter>());
  store.converters().push_back(std::make_shared<CrateConverter>());
  auto crate = std::make_shared<Crate>();
  crate->size = 3;
  store.Write("Crate", crate);
  store.Write("Other", int32_t{1});
  EXPECT_THROW(store.Write("Crate", std::make_shared<Unnamed>()), SerializationException);
  // int16_t has a name of its own, but a vector of it needs a separate registration.
  EXPECT_THROW(store.Write("Other", std::vector<int16_t>{}), SerializationException);
  // Both refused writes left the earlier values in place.
  EXPECT_EQ(store.Read<std::shared_ptr<Crate>>("Crate")->size, 3);
  EXPECT_EQ(store.Read<int32_t>("Other"), 1);
}

// Collects standard output only. A command that cannot be started gives an empty string, which
// then fails the comparison with the expected lines.
std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// Text after the last newline is dropped, so "a\nb" gives only "a". The set makes the order of
// lines and any duplicates irrelevant to the comparison.
std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.insert(text.substr(start, end - start));
  return lines;
}

// One entry per type the store registers, and what an untyped read gives back for it.
struct FreshRead {
  std::string typeName;
  std::function<void(GameSaveRef&, const std::string&)> write;
  std::string untypedType;
  std::string json;
};

// Captures the value by copy and writes it with its static type T, so int8_t{-8} is stored as an
// int8 and not as an int.
template <class T>
std::function<void(GameSaveRef&, const std::string&)> Writes(T value) {
  return [value](GameSaveRef& store, const std::string& key) { store.Write(key, value); };
}

// A separate process, which has used none of the types, reads every kind of entry untyped.
TEST(SaveTypeNames, EveryRegisteredTypeReadsUntypedInAFreshProcess) {
  using HireCounts = std::map<std::string, std::map<std::string, int32_t>>;
  // Read untyped, the integers come back as int64, except the uint64 case 2^64 - 1, which int64
  // cannot hold; char becomes a string and float a double. 0.25 is exact in binary, so widening it
  // does not change its text.
  const std::vector<FreshRead> cases = {
      {"std.bool, std", Writes(true), "std.bool, std", "true"},
      {"std.char, std", Writes('q'), "std.string, std", "\"q\""},
      {"std.int8, std", Writes(int8_t{-8}), "std.int64, std", "-8"},
      {"std.uint8, std", Writes(uint8_t{200}), "std.int64, std", "200"},
      {"std.int16, std", Writes(int16_t{-16000}), "std.int64, std", "-16000"},
      {"std.uint16, std", Writes(uint16_t{60000}), "std.int64, std", "60000"},
      {"std.int32, std", Writes(int32_t{-42}), "std.int64, std", "-42"},
      {"std.uint32, std", Writes(uint32_t{4'000'000'000u}), "std.int64, std", "4000000000"},
      {"std.int64, std", Writes(int64_t{1'700'000'000'000}), "std.int64, std", "1700000000000"},
      {"std.uint64, std", Writes(uint64_t{18'446'744'073'709'551'615u}), "std.uint64, std",
       "18446744073709551615"},
      {"std.float, std", Writes(0.25f), "std.double, std", "0.25"},
      {"std.double, std", Writes(0.1), "std.double, std", "0.1"},
      {"std.string, std", Writes(std::string("map_1")), "std.string, std", "\"map_1\""},
      {"std.vector[[std.string, std]], std", Writes(std::vector<std::string>{"stage_1", "stage_2"}),
       "std.vector[[std.string, std]], std", R"(["stage_1","stage_2"])"},
      {"std.map[[std.string, std],[std.int32, std]], std",
       Writes(std::map<std::string, int32_t>{{"Production", 2}}),
       "std.map[[std.string, std],[std.int32, std]], std", R"({"Production":2})"},
      {"std.map[[std.string, std],[std.map[[std.string, std],[std.int32, std]], std]], std",
       Writes(HireCounts{{"stage_1", {{"Production", 2}}}}),
       "std.map[[std.string, std],[std.map[[std.string, std],[std.int32, std]], std]], std",
       R"({"stage_1":{"Production":2}})"},
  };
  const std::string tool = VELMORA_SAVE_FILE_TOOL;
  std::set<std::string> covered;
  for (const FreshRead& c : cases) covered.insert(c.typeName);
  // Whole sets are compared, so a type the tool lists without a case here fails, and so does a
  // case the tool does not list. Shade and Crate do not appear, being registered in this process
  // and not in the tool's.
  EXPECT_EQ(Lines(RunCommand("'" + tool + "' types")), covered) << "every registered type needs a case here";

  SaveTestFolder folder;
  const std::string password = "fresh process password";
  EncryptedGameSave store("Player", SaveSettings{folder.Path(), password},
                          std::make_shared<DefaultSaveConverter>());
  std::string keys;
  std::set<std::string> expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string key = "Key" + std::to_string(i);
    cases[i].write(store, key);
    keys += " " + key;
    expected.insert(key + "\t" + cases[i].untypedType + "\t" + cases[i].json);
  }
  // The tool reads the folder, so the entries must be on disk first.
  store.Commit();
  // 2>&1 mixes the tool's error text into the output, so a failure there shows up in the mismatch.
  EXPECT_EQ(
      Lines(RunCommand("'" + tool + "' read '" + folder.Path() + "' '" + password + "'" + keys + " 2>&1")),
      expected);
}

}  // namespace
}  // namespace Velmora::GameSave
