// Attribute values, effects, sets and abilities: their fixed bytes, their unions, and what reading
// restores and what it leaves alone.
#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "GameSave/Formats/AttributeFormatters.h"
#include "Platform/Core/Log.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::GameSave::Testing {
namespace {

using Velmora::Platform::BigInteger;

using AttributeFormats = SmallGraph;

// The operation is fixed to Multiply, which shows up as the 01 after the attribute name in the
// expected bytes.
M::AttributeEffectPtr Effect(const char* tag, const char* attribute, int64_t value) {
  return M::AttributeEffect::Create(tag, attribute, M::AttributeEffectOperation::Multiply, BigInteger(value));
}

TEST_F(AttributeFormats, AttributeSetBytesFollowTheLayout) {
  M::AttributeSet::Dictionary attributes;
  // 255 is written as ff 00: the bytes are little-endian two's complement, and ff alone would read
  // as -1. The value 1 needs only 01.
  attributes.Add("k", std::make_shared<M::AttributeData>(BigInteger(255), BigInteger(1)));
  auto set = std::make_shared<M::AttributeSet>(std::move(attributes));
  set->effects.Add(Effect("t", "k", 2));
  // The static type chooses the format: through the interface pointer the set is wrapped in its
  // union, while a pointer to the class is written bare.
  const M::AttributeSetPtr asInterface = set;

  // Union [tag 0, set]; set is [attributes map, effects array]; each value is a union as well.
  const std::string expected = "92 d2 00 00 00 00 92 81 " + Str("k") +
                               " 92 d2 00 00 00 00 92 c4 02 ff 00 c4 01 01"
                               " 91 92 d2 00 00 00 00 94 " +
                               Str("t") + " " + Str("k") + " 01 c4 01 02";
  EXPECT_EQ(ToHex(Write(asInterface)), expected);

  const auto read = std::dynamic_pointer_cast<M::AttributeSet>(Read<M::AttributeSetPtr>(Hex(expected)));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Item("k")->BaseValue(), BigInteger(255));
  EXPECT_EQ(read->Item("k")->CurrentValue(), BigInteger(1));
  EXPECT_EQ(read->effects.Count(), 1u);
}

// The two effects are separate objects after reading, so the set must compare them by content and
// not by pointer for the count to be 1.
TEST_F(AttributeFormats, EqualEffectsOfOneSetReadBackAsOne) {
  const std::string effect = "92 d2 00 00 00 00 94 " + Str("t") + " " + Str("k") + " 01 c4 01 02";
  const auto read = Read<std::shared_ptr<M::AttributeSet>>(Hex("92 80 92 " + effect + " " + effect));
  EXPECT_EQ(read->effects.Count(), 1u);
}

TEST_F(AttributeFormats, UnionsTolerateOtherTagsAndRefuseOtherShapes) {
  // A one-byte tag from another writer still reads.
  EXPECT_TRUE(Read<M::AttributeEffectPtr>(Hex("92 00 94 " + Str("t") + " " + Str("k") + " 01 c4 01 02")));
  // An unknown tag reads as nothing; the rest of the list still reads.
  const auto list = Read<M::AttributeEffects>(
      Hex("92 92 d2 00 00 00 05 c0 92 d2 00 00 00 00 94 " + Str("t") + " " + Str("k") + " 01 c4 01 02"));
  // The unknown entry keeps its place as a null, so the positions of later entries do not shift
  // and callers must expect gaps.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0]);
  EXPECT_TRUE(list[1]);
  // A try block is used because the message is checked as well; the type name in it is compared in
  // full.
  try {
    Read<M::AbilityPtr>(Hex("93 00 c0 c0"));
    FAIL() << "a union of three elements read";
  } catch (const MessagePackSerializationException& error) {
    EXPECT_STREQ(error.what(), "Invalid Union data was detected. Type:global::Velmora.Mintwell.IAbility");
  }
  // This type is read by value and has no null form, so nil is refused here, although it is
  // accepted for the pointer types.
  EXPECT_THROW(Read<M::AttributeData>(Hex("c0")), MessagePackSerializationException);
}

TEST_F(AttributeFormats, NullsWriteNilAndReadBackAsNull) {
  EXPECT_EQ(ToHex(Write(M::AttributeSetPtr())), "c0");
  EXPECT_EQ(ToHex(Write(M::AbilityPtr())), "c0");
  EXPECT_FALSE(Read<M::AbilityPtr>(Hex("c0")));
}

TEST_F(AttributeFormats, AnAbilityReadsBackAsSavedWithoutBeingAppliedAgain) {
  auto target = AddNode<M::ProductionSourceNode>("s1", "src");
  auto ability = std::make_shared<M::AttributeEffectAbility>(
      "a1", 60'000, "Boost",
      M::AttributeEffects{Effect("Boost", M::AttributeKeys::CONVERSION_RATE, 2 * M::NumberUtil::SCALE)});
  ability->Apply(target);
  // Ten of the sixty seconds pass, which leaves the 50'000 expected after reading.
  ability->Step(10'000);
  ASSERT_TRUE(ability->Active());
  // Taken while the effect is active, as the value the node must return to.
  const BigInteger rateAtSave = target->Attributes()->Item(M::AttributeKeys::CONVERSION_RATE)->CurrentValue();
  const M::AbilityPtr saved = ability;
  const std::vector<uint8_t> bytes = Write(saved);
  // Removes the effect from the live node after the bytes are made. The rate seen at the end can
  // then only come from reading, and a second application on top would make it differ.
  ability->Unapply();

  const auto read = std::dynamic_pointer_cast<M::AttributeEffectAbility>(Read<M::AbilityPtr>(bytes));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Active());
  EXPECT_EQ(read->RemainingTime(), 50'000);
  EXPECT_EQ(read->Duration(), 60'000);
  // The target is the very node already in the graph, not a copy built from the record.
  EXPECT_EQ(read->Target(), target);
  ASSERT_EQ(read->effects.size(), 1u);
  // The target's record inside the ability restores the node as it was saved, effect included,
  // and the effect is not applied a second time.
  EXPECT_EQ(target->Attributes()->Item(M::AttributeKeys::CONVERSION_RATE)->CurrentValue(), rateAtSave);
}

TEST_F(AttributeFormats, TheDurationComesFromTheAbilitysOwnSet) {
  auto ability = std::make_shared<M::AttributeEffectAbility>("a1", 1'000, "t", M::AttributeEffects{});
  std::vector<uint8_t> bytes = Write(ability);
  // Element 3, the written duration (cd 03 e8), disagrees with element 5 once changed.
  const std::vector<uint8_t> written = Hex("cd 03 e8");
  // The search can only hit element 3: the ability's own set stores 1,000 as a little-endian big
  // integer, e8 03, so this sequence does not occur there.
  auto at = std::search(bytes.begin(), bytes.end(), written.begin(), written.end());
  ASSERT_NE(at, bytes.end());
  // Changes the written duration from 03 e8 (1,000) to 09 e8 (2,536), so the two sources now
  // disagree.
  at[1] = 0x09;
  EXPECT_EQ(Read<std::shared_ptr<M::AttributeEffectAbility>>(bytes)->Duration(), 1'000);
}

TEST_F(AttributeFormats, AnAbilityOnTheGlobalContainerReplacesItsSet) {
  // One instance serves the whole process, so a set put on it here stays after the test.
  auto global = M::GlobalAttributesContainer::instance();
  auto ability = std::make_shared<M::AttributeEffectAbility>("g", 0, "t", M::AttributeEffects{});
  ability->SetTarget(global);
  const auto bytes = Write(ability);
  // Tag 11 of the receiver union.
  EXPECT_NE(ToHex(bytes).find("92 d2 00 00 00 0b 81 " + Str("Attributes")), std::string::npos);

  const M::AttributeSetPtr before = global->Attributes();
  // Replaces the set with one that lacks the multiplier key, so finding that key afterwards proves
  // that the read brought it back.
  global->SetAttributes(std::make_shared<M::AttributeSet>(std::vector<std::string>{"other"}));
  const auto read = Read<std::shared_ptr<M::AttributeEffectAbility>>(bytes);
  EXPECT_EQ(read->Target(), global);
  EXPECT_TRUE(global->Attributes()->ContainsKey(M::GlobalAttributesContainer::IDLE_CASH_MULTIPLIER_KEY));
  EXPECT_NE(global->Attributes(), before);
}

TEST_F(AttributeFormats, AReceiverOfAnUnknownTagReadsAsNoTarget) {
  auto ability = std::make_shared<M::AttributeEffectAbility>("a", 0, "t", M::AttributeEffects{});
  std::vector<uint8_t> bytes = Write(ability);
  // Element 2 is nil (no target): give it tag 12 with a body.
  const auto at = std::find(bytes.begin() + 5, bytes.end(), 0xc0);
  ASSERT_NE(at, bytes.end());
  // Kept as an index because erasing and inserting invalidate the iterator.
  const auto position = at - bytes.begin();
  bytes.erase(bytes.begin() + position);
  // The body is an empty array, which the reader has to skip to find the elements after it in the
  // right place.
  const auto tagged = Hex("92 d2 00 00 00 0c 90");
  bytes.insert(bytes.begin() + position, tagged.begin(), tagged.end());
  const auto read = Read<std::shared_ptr<M::AttributeEffectAbility>>(bytes);
  EXPECT_FALSE(read->Target());
  EXPECT_EQ(read->Id(), "a");
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
