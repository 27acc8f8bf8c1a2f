/*
 * Supplies formatters for plain values and two set types, the resolvers that hand out formatters
 * by type, and the key table behind map records. The composite resolver asks its list in order and
 * takes the first answer. The standard resolver knows seven value types and returns null for
 * others, which lets such a search go on. Both resolver instances and the slot counter are shared
 * by the whole program.
 */
#include "GameSave/Formats/StandardFormatters.h"

#include <mutex>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Time/DateTime.h"

namespace Velmora::GameSave {

using Velmora::Mintwell::AttributeEffectPtr;
using Velmora::Mintwell::AttributeEffectSet;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;

namespace detail {

// Slots start at 0 and are not given back. The atomic increment keeps two threads from receiving
// the same number.
size_t NextFormatterSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

std::string FormatterTypeName(std::type_index type) { return type.name(); }

}  // namespace detail

const std::shared_ptr<CompositeResolver>& CompositeResolver::Instance() {
  static const auto instance = std::make_shared<CompositeResolver>();
  return instance;
}

// Replaces the former list rather than adding to it. The cache is emptied too, so that nothing
// kept under the old list outlives the change.
void CompositeResolver::Register(std::vector<std::shared_ptr<IFormatterResolver>> resolvers) {
  resolvers_ = std::move(resolvers);
  cache_.clear();
}

// List order is priority: if two resolvers know a type, the earlier one wins. Null means that none
// of them knows it.
std::shared_ptr<IMessagePackFormatterBase> CompositeResolver::GetFormatter(std::type_index type) {
  for (const auto& resolver : resolvers_) {
    if (auto formatter = resolver->GetFormatter(type)) return formatter;
  }
  return nullptr;
}

namespace {

// Builds a formatter from two function objects. They are default-constructed on each call, so they
// cannot carry state from one value to the next.
template <class T, class WriteFn, class ReadFn>
class ValueFormatter final : public IMessagePackFormatter<T> {
 public:
  void Serialize(MessagePackWriter& writer, const T& value, const MessagePackSerializerOptions&) override {
    WriteFn{}(writer, value);
  }
  T Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions&) override {
    return ReadFn{}(reader);
  }
};

struct WritePlain {
  template <class T>
  void operator()(MessagePackWriter& writer, const T& value) const {
    writer.Write(value);
  }
};
struct ReadBool {
  bool operator()(const MessagePackReader& r) const { return r.ReadBoolean(); }
};
struct ReadInt32 {
  int32_t operator()(const MessagePackReader& r) const { return r.ReadInt32(); }
};
struct ReadInt64 {
  int64_t operator()(const MessagePackReader& r) const { return r.ReadInt64(); }
};
struct ReadFloat {
  float operator()(const MessagePackReader& r) const { return r.ReadSingle(); }
};
struct ReadString {
  std::string operator()(const MessagePackReader& r) const { return r.ReadString(); }
};
struct WriteString {
  void operator()(MessagePackWriter& writer, const std::string& value) const {
    writer.Write(std::string_view(value));
  }
};
struct ReadBig {
  BigInteger operator()(const MessagePackReader& r) const { return r.ReadBigInteger(); }
};
struct ReadDate {
  DateTime operator()(const MessagePackReader& r) const { return r.ReadDateTime(); }
};

}  // namespace

const std::shared_ptr<StandardResolver>& StandardResolver::Instance() {
  static const auto instance = std::make_shared<StandardResolver>();
  return instance;
}

// Types must match exactly, so int16_t gets null even though int32_t is known. Each successful
// call makes a new formatter, and reusing one is up to the caller.
std::shared_ptr<IMessagePackFormatterBase> StandardResolver::GetFormatter(std::type_index type) {
  if (type == typeid(bool)) return std::make_shared<ValueFormatter<bool, WritePlain, ReadBool>>();
  if (type == typeid(int32_t)) return std::make_shared<ValueFormatter<int32_t, WritePlain, ReadInt32>>();
  if (type == typeid(int64_t)) return std::make_shared<ValueFormatter<int64_t, WritePlain, ReadInt64>>();
  if (type == typeid(float)) return std::make_shared<ValueFormatter<float, WritePlain, ReadFloat>>();
  if (type == typeid(std::string))
    return std::make_shared<ValueFormatter<std::string, WriteString, ReadString>>();
  if (type == typeid(BigInteger)) return std::make_shared<ValueFormatter<BigInteger, WritePlain, ReadBig>>();
  if (type == typeid(DateTime)) return std::make_shared<ValueFormatter<DateTime, WritePlain, ReadDate>>();
  return nullptr;
}

// Each key is encoded once, here, with encoded_[i] belonging to keys_[i]. The loop has to read the
// member, because the parameter has already been moved from.
KeyTable::KeyTable(std::vector<std::string> keys) : keys_(std::move(keys)) {
  encoded_.reserve(keys_.size());
  for (const auto& key : keys_) encoded_.push_back(EncodeKey(key));
}

size_t KeyTable::Find(std::string_view key) const {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return i;
  }
  // The size stands for "not found", as it is one past the last valid index. Callers must not use
  // it to index the table.
  return keys_.size();
}

void AttributeEffectSetFormatter::Serialize(MessagePackWriter& writer, const AttributeEffectSet& set,
                                            const MessagePackSerializerOptions&) {
  // The count goes out before the members, so ForEach has to visit exactly Count() effects or the
  // array would not match its header.
  writer.WriteArrayHeader(static_cast<uint32_t>(set.Count()));
  set.ForEach([&writer](const AttributeEffectPtr& effect) { SerializeWith(writer, effect); });
}

AttributeEffectSet AttributeEffectSetFormatter::Deserialize(MessagePackReader& reader,
                                                            const MessagePackSerializerOptions& options) {
  AttributeEffectSet set;
  // Nil becomes an empty set, since a set returned by value has no null form.
  if (reader.IsNil()) return set;
  const uint32_t count = reader.ArrayLength();
  for (uint32_t i = 0; i < count; ++i) {
    // A null member (an effect of an unknown tag) has no place in a set of values.
    if (auto effect = DeserializeWith<AttributeEffectPtr>(reader.Element(i), options)) set.Add(effect);
  }
  return set;
}

void StringSetFormatter::Serialize(MessagePackWriter& writer, const std::set<std::string>& set,
                                   const MessagePackSerializerOptions&) {
  writer.WriteArrayHeader(static_cast<uint32_t>(set.size()));
  // std::set iterates in sorted order, so equal sets produce the same sequence whatever order they
  // were filled in.
  for (const auto& value : set) writer.Write(std::string_view(value));
}

std::set<std::string> StringSetFormatter::Deserialize(MessagePackReader& reader,
                                                      const MessagePackSerializerOptions&) {
  std::set<std::string> set;
  if (reader.IsNil()) return set;
  const uint32_t count = reader.ArrayLength();
  // Repeated values collapse on insertion: an array of "a", "b", "a" gives a set of two.
  for (uint32_t i = 0; i < count; ++i) set.insert(reader.Element(i).ReadString());
  return set;
}

}  // namespace Velmora::GameSave
