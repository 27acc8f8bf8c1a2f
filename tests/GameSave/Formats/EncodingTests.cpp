// The value encodings every record shares, the LZ4 block framing and the limits on untrusted bytes.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator interface (its header ships with clang only).
extern "C" {
size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, size_t),
                                              void (*free)(const volatile void*));
}
#endif

#include "FormatsTestSupport.h"
#include "GameSave/Formats/MessagePack.h"
#include "GameSave/Formats/StandardFormatters.h"

namespace Velmora::GameSave::Testing {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;

struct EncodingCase {
  const char* name;
  std::function<void(MessagePackWriter&)> write;
  const char* bytes;
};

class Encoding : public SmallGraph, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(Encoding, WritesTheExactForm) {
  MessagePackWriter writer(*options_);
  GetParam().write(writer);
  EXPECT_EQ(ToHex(writer.Bytes()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Encoding,
    ::testing::Values(
        EncodingCase{"SmallInt", [](auto& w) { w.Write(int32_t{5}); }, "05"},
        EncodingCase{"ByteInt", [](auto& w) { w.Write(int32_t{200}); }, "cc c8"},
        EncodingCase{"NegativeInt", [](auto& w) { w.Write(int64_t{-33}); }, "d0 df"},
        EncodingCase{"WideInt", [](auto& w) { w.Write(int64_t{70000}); }, "ce 00 01 11 70"},
        EncodingCase{"TagIsAlwaysFiveBytes", [](auto& w) { w.WriteInt32Fixed(11); }, "d2 00 00 00 0b"},
        EncodingCase{"Float32", [](auto& w) { w.Write(0.5f); }, "ca 3f 00 00 00"},
        EncodingCase{"IntegralFloatStaysFloat32", [](auto& w) { w.Write(2.0f); }, "ca 40 00 00 00"},
        EncodingCase{"BigZero", [](auto& w) { w.Write(BigInteger(0)); }, "c4 01 00"},
        EncodingCase{"Big255KeepsSign", [](auto& w) { w.Write(BigInteger(255)); }, "c4 02 ff 00"},
        EncodingCase{"BigMinusOne", [](auto& w) { w.Write(BigInteger(-1)); }, "c4 01 ff"},
        EncodingCase{"Big256", [](auto& w) { w.Write(BigInteger(256)); }, "c4 02 00 01"},
        EncodingCase{"Timestamp32", [](auto& w) { w.Write(DateTime::UnixEpoch().AddSeconds(1)); },
                     "d6 ff 00 00 00 01"},
        EncodingCase{"Timestamp64", [](auto& w) { w.Write(DateTime::UnixEpoch().AddTicks(15)); },
                     "d7 ff 00 00 17 70 00 00 00 00"},
        EncodingCase{"MinimumDateIs96Bit", [](auto& w) { w.Write(DateTime::MinValue()); },
                     "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallGraph, DatesAndBigIntegersReadBack) {
  for (const DateTime date : {DateTime::MinValue(), DateTime::UnixEpoch().AddTicks(15),
                              DateTime(2026, 12, 27, 17, 3), DateTime::MaxValue()}) {
    EXPECT_EQ(Read<DateTime>(Write(date)).Ticks(), date.Ticks());
  }
  for (const char* text : {"0", "-1", "255", "-256", "123456789012345678901234567890"}) {
    EXPECT_EQ(Read<BigInteger>(Write(BigInteger::Parse(text))), BigInteger::Parse(text)) << text;
  }
}

// Values that fit 64 bits take a shorter way in and out than the others; at every byte width's
// edges both must give the byte array form and read back the same value.
TEST_F(SmallGraph, BigIntegersAtEveryByteWidthEdgeWriteTheirByteArray) {
  std::vector<BigInteger> values{
      BigInteger(0), BigInteger::Parse("9223372036854775807"), BigInteger::Parse("-9223372036854775808"),
      BigInteger::Parse("9223372036854775808"), BigInteger::Parse("-9223372036854775809")};
  for (int bits = 7; bits < 64; bits += 8) {
    const BigInteger edge = BigInteger::Pow(BigInteger(2), static_cast<unsigned long>(bits));
    for (int delta : {-1, 0, 1}) {
      values.push_back(edge + BigInteger(delta));
      values.push_back(BigInteger(0) - edge + BigInteger(delta));
    }
  }
  for (const BigInteger& value : values) {
    const std::vector<uint8_t> form = value.ToByteArray();
    std::vector<uint8_t> expected{0xc4, static_cast<uint8_t>(form.size())};
    expected.insert(expected.end(), form.begin(), form.end());
    MessagePackWriter writer(*options_);
    writer.Write(value);
    EXPECT_EQ(ToHex(writer.Bytes()), ToHex(expected)) << value.ToString();
    EXPECT_EQ(Read<BigInteger>(expected), value) << value.ToString();
  }
}

TEST_F(SmallGraph, IntegersReadFromAnyFormAndRefuseWhatDoesNotFit) {
  EXPECT_EQ(Read<int32_t>(Hex("d2 00 00 00 07")), 7);
  EXPECT_EQ(Read<int32_t>(Hex("cd 01 00")), 256);
  EXPECT_EQ(Read<int64_t>(Hex("d3 ff ff ff ff ff ff ff fe")), -2);
  EXPECT_THROW(Read<int32_t>(Hex("ce 80 00 00 00")), MessagePackSerializationException);
  EXPECT_THROW(Read<int32_t>(Hex("a1 31")), MessagePackSerializationException);
}

TEST(Lz4Framing, SixtyThreeBytesStayPlainAndSixtyFourAreWrapped) {
  const std::vector<uint8_t> short_(63, 0xc0);
  EXPECT_EQ(Lz4Wrap(short_), short_);

  std::vector<uint8_t> long_(64);
  for (size_t i = 0; i < long_.size(); ++i) long_[i] = static_cast<uint8_t>(i * 37 + 11);
  const std::vector<uint8_t> wrapped = Lz4Wrap(long_);
  ASSERT_GE(wrapped.size(), 9u);
  // ext 8 of type 99, then the uncompressed length as d2 and four bytes.
  EXPECT_EQ(wrapped[0], 0xc7);
  EXPECT_EQ(wrapped[1], wrapped.size() - 3);
  EXPECT_EQ(wrapped[2], 99);
  EXPECT_EQ(ToHex({wrapped.begin() + 3, wrapped.begin() + 8}), "d2 00 00 00 40");
  EXPECT_EQ(Lz4Unwrap(wrapped, MessagePackLimits{}), long_);
}

TEST(Lz4Framing, HostileEnvelopesFailClearly) {
  std::vector<uint8_t> wrapped = Lz4Wrap(std::vector<uint8_t>(4096, 0x90));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> huge = wrapped;
  huge[3 + 1] = 0x7f;  // declares about two gigabytes
  std::vector<uint8_t> wrongLength = wrapped;
  wrongLength[3 + 4] ^= 0x01;
  std::vector<uint8_t> truncated(wrapped.begin(), wrapped.end() - 4);
  std::vector<uint8_t> negative = wrapped;
  negative[3 + 1] = 0xff;
  for (const Case& c : {Case{"huge", huge}, Case{"wrongLength", wrongLength}, Case{"truncated", truncated},
                        Case{"negative", negative}, Case{"headerOnly", Hex("c7 20 63")}}) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Lz4Unwrap(c.bytes, MessagePackLimits{}), MessagePackSerializationException);
  }
  // Another extension type is read as it stands.
  EXPECT_EQ(Lz4Unwrap(Hex("d6 ff 00 00 00 01"), MessagePackLimits{}), Hex("d6 ff 00 00 00 01"));
}

TEST(UnpackLimits, DeepNestingAndOversizedHeadersFail) {
  std::vector<uint8_t> deep(200, 0x91);
  deep.push_back(0xc0);
  EXPECT_THROW(UnpackedValue(deep, MessagePackLimits{}), MessagePackSerializationException);
  // An array header promising four billion elements in five bytes.
  EXPECT_THROW(UnpackedValue(Hex("dd ff ff ff ff"), MessagePackLimits{}), MessagePackSerializationException);
  EXPECT_THROW(UnpackedValue(Hex("c6 7f ff ff ff 00"), MessagePackLimits{}),
               MessagePackSerializationException);
  EXPECT_THROW(UnpackedValue(Hex("92 01"), MessagePackLimits{}), MessagePackSerializationException);
  EXPECT_NO_THROW(UnpackedValue(Hex("92 01 02"), MessagePackLimits{}));
}

// A map of one key whose value is `levels` arrays of one, around a 300-byte text ending in `last`.
std::vector<uint8_t> LargeMap(int levels, uint8_t last) {
  std::vector<uint8_t> bytes = Hex("81 a1 6b");
  bytes.insert(bytes.end(), static_cast<size_t>(levels), 0x91);
  bytes.insert(bytes.end(), {0xda, 0x01, 0x2c});
  bytes.insert(bytes.end(), 299, 'a');
  bytes.push_back(last);
  return bytes;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> head, const std::vector<std::vector<uint8_t>>& rest) {
  for (const auto& part : rest) head.insert(head.end(), part.begin(), part.end());
  return head;
}

// A large map met again as the same bytes is unpacked once; one that only opens the same way
// keeps its own values.
TEST(UnpackLimits, ARecurringMapReadsTheSameAndOneThatDiffersLateReadsItsOwn) {
  const auto value = Concat(Hex("93"), {LargeMap(0, 'x'), LargeMap(0, 'x'), LargeMap(0, 'y')});
  const UnpackedValue unpacked(value, MessagePackLimits{});
  RestorePlan plan;
  const MessagePackReader root = unpacked.Reader(plan);
  const std::string_view lasts[] = {"x", "x", "y"};
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const MessagePackReader map = root.Element(i);
    ASSERT_EQ(map.MapLength(), 1u);
    EXPECT_EQ(map.KeyBytes(0), "k");
    const auto text = map.Value(0).ReadStringView();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), 300u);
    EXPECT_EQ(text->substr(299), lasts[i]);
  }
  EXPECT_TRUE(root.Element(0).SameValue(root.Element(1).Identity()));
  EXPECT_FALSE(root.Element(0).SameValue(root.Element(2).Identity()));
}

// The depth limit holds for a map met again deeper than where it was first unpacked.
TEST(UnpackLimits, ARecurringMapMetDeeperStillCountsItsNesting) {
  // The map nests 62 deep: under the root array it reaches 63, two arrays further down 65.
  const auto map = LargeMap(61, 'x');
  EXPECT_NO_THROW(UnpackedValue(Concat(Hex("92"), {map, map}), MessagePackLimits{}));
  EXPECT_THROW(UnpackedValue(Concat(Hex("92"), {map, Hex("91 91"), map}), MessagePackLimits{}),
               MessagePackSerializationException);
}

// A record met again repeats its steps; each runs once, where it last occurs, which leaves what
// running every occurrence in order would.
TEST(RestorePlanOrder, RepeatedStepsRunOnceWhereTheyLastOccur) {
  RestorePlan plan;
  std::vector<std::string> ran;
  std::string field;
  plan.Add([&] {
    ran.push_back("child");
    field = "child";
  });
  plan.Add([&] {
    ran.push_back("parent");
    field = "parent";
  });
  plan.Add([&] { ran.push_back("other"); });
  plan.Repeat(0, 1);  // the child alone, after its parent
  plan.Repeat(0, 2);  // the parent with its child nested again
  EXPECT_EQ(plan.StepCount(), 6u);
  plan.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"other", "child", "parent"}));
  EXPECT_EQ(field, "parent");
  // A plan that ran is empty.
  plan.Run();
  EXPECT_EQ(ran.size(), 3u);
}

#if defined(__SANITIZE_ADDRESS__)
std::atomic<bool> countingAllocations{false};
std::atomic<size_t> peakAllocatedBytes{0};

void NoteAllocation(const volatile void*, size_t) {
  if (!countingAllocations) return;
  const size_t now = __sanitizer_get_current_allocated_bytes();
  size_t peak = peakAllocatedBytes;
  while (now > peak && !peakAllocatedBytes.compare_exchange_weak(peak, now)) {
  }
}
void NoteFree(const volatile void*) {}

// Peak heap growth while `read` runs.
size_t PeakGrowth(const std::function<void()>& read) {
  static const int installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
  (void)installed;
  const size_t before = __sanitizer_get_current_allocated_bytes();
  peakAllocatedBytes = before;
  countingAllocations = true;
  read();
  countingAllocations = false;
  return peakAllocatedBytes - before;
}

// Headers nested in one another, each claiming the full element limit, then a megabyte of nils:
// a few kilobytes once compressed.
TEST(UnpackLimits, NestedHeadersCannotClaimMoreElementsThanTheBytesHold) {
  struct Case {
    const char* name;
    std::vector<uint8_t> header;  // one level: array or map of 0x0fffff
  };
  for (const Case& c : {Case{"arrays", Hex("dd 00 0f ff ff")}, Case{"maps", Hex("df 00 0f ff ff")}}) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> hostile;
    for (int level = 0; level < 60; ++level) hostile.insert(hostile.end(), c.header.begin(), c.header.end());
    hostile.resize(hostile.size() + (1u << 20), 0xc0);
    const size_t growth = PeakGrowth([&] {
      EXPECT_THROW(UnpackedValue(hostile, MessagePackLimits{}), MessagePackSerializationException);
    });
    EXPECT_LT(growth, size_t{64} << 20);
  }
  // A value that uses what it claims still reads.
  std::vector<uint8_t> full = Hex("dd 00 0f ff ff");
  full.resize(full.size() + 0x0fffff, 0xc0);
  EXPECT_NO_THROW(UnpackedValue(full, MessagePackLimits{}));
}
#endif

}  // namespace
}  // namespace Velmora::GameSave::Testing
