#pragma once
// Formatters of values and collections, and the pieces every record formatter shares: the union
// of [tag, body] and the key table of a map record.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GameSave/Formats/Formatter.h"
#include "Platform/Reactive/ReactiveDictionary.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Attributes/AttributeEffectSet.h"

namespace Velmora::GameSave {

// Integers, booleans, floats, text, big integers and dates.
class StandardResolver final : public IFormatterResolver {
 public:
  static const std::shared_ptr<StandardResolver>& Instance();
  std::shared_ptr<IMessagePackFormatterBase> GetFormatter(std::type_index type) override;
};

// A value read with the formatter of its declared type: "array of N" records read element i when
// it is there, and the empty value when the record is shorter.
template <class T>
T ReadElement(const MessagePackReader& array, uint32_t index, const MessagePackSerializerOptions& options) {
  if (index >= array.ArrayLength()) return T{};
  return DeserializeWith<T>(array.Element(index), options);
}

// The members of a map record, their keys encoded once.
class KeyTable {
 public:
  explicit KeyTable(std::vector<std::string> keys);
  size_t Count() const { return keys_.size(); }
  void WriteKey(MessagePackWriter& writer, size_t index) const { writer.WriteRaw(encoded_[index]); }
  // The index of a key read from the file, or Count() when it is not one of these.
  size_t Find(std::string_view key) const;

 private:
  std::vector<std::string> keys_;
  std::vector<std::vector<uint8_t>> encoded_;
};

// [tag, body] over the exact class of the value; nil for null and for an unlisted class.
template <class Base>
class UnionFormatter : public IMessagePackFormatter<std::shared_ptr<Base>> {
 public:
  using Pointer = std::shared_ptr<Base>;
  using Write = std::function<void(MessagePackWriter&, const Pointer&)>;
  using Read = std::function<Pointer(MessagePackReader&, const MessagePackSerializerOptions&)>;

  void Serialize(MessagePackWriter& writer, const Pointer& value,
                 const MessagePackSerializerOptions&) override {
    if (!value) return writer.WriteNil();
    const Member* found = Find(typeid(*value));
    if (!found) return writer.WriteNil();
    writer.WriteArrayHeader(2);
    writer.WriteInt32Fixed(found->tag);
    found->write(writer, value);
  }

  Pointer Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions& options) override {
    if (reader.IsNil()) return nullptr;
    if (!reader.IsArray() || reader.ArrayLength() != 2) {
      throw MessagePackSerializationException("Invalid Union data was detected. Type:global::" + typeName_);
    }
    const int32_t tag = reader.Element(0).ReadInt32();
    const auto found = byTag_.find(tag);
    if (found == byTag_.end()) return nullptr;
    MessagePackReader body = reader.Element(1);
    return found->second(body, options);
  }

  // The tag the value's exact class is written with; none for an unlisted class.
  std::optional<int32_t> TagOf(const Base& value) const {
    const Member* found = Find(typeid(value));
    return found ? std::optional<int32_t>(found->tag) : std::nullopt;
  }

  void Add(int32_t tag, const std::type_info& type, Write write, Read read) {
    members_.push_back(Member{&type, tag, std::move(write)});
    byTag_.emplace(tag, std::move(read));
  }

  // A member written and read by the formatter of shared_ptr<Kind>.
  template <class Kind>
  void Add(int32_t tag) {
    Add(
        tag, typeid(Kind),
        [](MessagePackWriter& writer, const Pointer& value) {
          // The exact type was matched, so a static cast is safe where the hierarchy allows one.
          if constexpr (requires { static_cast<Kind*>(std::declval<Base*>()); }) {
            SerializeWith(writer, std::static_pointer_cast<Kind>(value));
          } else {
            SerializeWith(writer, std::dynamic_pointer_cast<Kind>(value));
          }
        },
        [](MessagePackReader& reader, const MessagePackSerializerOptions& options) -> Pointer {
          return DeserializeWith<std::shared_ptr<Kind>>(reader, options);
        });
  }

 protected:
  explicit UnionFormatter(std::string typeName) : typeName_(std::move(typeName)) {}

 private:
  struct Member {
    const std::type_info* type;
    int32_t tag;
    Write write;
  };

  // A union has a dozen members at most: comparing the type_info addresses (unique within one
  // binary) costs less than hashing the type's name; the name comparison catches the rest.
  const Member* Find(const std::type_info& type) const {
    for (const Member& member : members_)
      if (member.type == &type) return &member;
    for (const Member& member : members_)
      if (*member.type == type) return &member;
    return nullptr;
  }

  std::string typeName_;
  std::vector<Member> members_;
  std::unordered_map<int32_t, Read> byTag_;
};

// A list, array or vector of E.
template <class E>
class ListFormatter final : public IMessagePackFormatter<std::vector<E>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::vector<E>& values,
                 const MessagePackSerializerOptions&) override {
    writer.WriteArrayHeader(static_cast<uint32_t>(values.size()));
    for (const E& value : values) SerializeWith(writer, value);
  }
  std::vector<E> Deserialize(MessagePackReader& reader,
                             const MessagePackSerializerOptions& options) override {
    std::vector<E> values;
    if (reader.IsNil()) return values;
    const uint32_t count = reader.ArrayLength();
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) values.push_back(DeserializeWith<E>(reader.Element(i), options));
    return values;
  }
};

template <class Map>
struct MapTraits;
template <class V>
struct MapTraits<Velmora::Platform::OrderedDictionary<std::string, V>> {
  using Value = V;
  static void Add(Velmora::Platform::OrderedDictionary<std::string, V>& map, std::string key, V value) {
    map.Add(std::move(key), std::move(value));
  }
};
template <class V>
struct MapTraits<std::map<std::string, V>> {
  using Value = V;
  static void Add(std::map<std::string, V>& map, std::string key, V value) {
    if (!map.emplace(key, std::move(value)).second) {
      throw Velmora::Platform::ArgumentException("An item with the same key has already been added. Key: " +
                                                 key);
    }
  }
};
template <class V>
struct MapTraits<Velmora::Platform::ReactiveDictionary<std::string, V>> {
  using Value = V;
  static void Add(Velmora::Platform::ReactiveDictionary<std::string, V>& map, std::string key, V value) {
    map.Add(key, std::move(value));
  }
};

// A string-keyed dictionary: a map of its entries in enumeration order.
template <class Map>
class DictionaryFormatter final : public IMessagePackFormatter<Map> {
 public:
  using V = typename MapTraits<Map>::Value;

  void Serialize(MessagePackWriter& writer, const Map& map, const MessagePackSerializerOptions&) override {
    uint32_t count = 0;
    for ([[maybe_unused]] const auto& entry : map) ++count;
    writer.WriteMapHeader(count);
    for (const auto& [key, value] : map) {
      writer.Write(std::string_view(key));
      SerializeWith(writer, value);
    }
  }
  Map Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions& options) override {
    Map map;
    if (reader.IsNil()) return map;
    const uint32_t count = reader.MapLength();
    for (uint32_t i = 0; i < count; ++i) {
      MapTraits<Map>::Add(map, std::string(reader.KeyBytes(i)), DeserializeWith<V>(reader.Value(i), options));
    }
    return map;
  }
};

// A set of attribute effects: equal effects read back as one.
class AttributeEffectSetFormatter final
    : public IMessagePackFormatter<Velmora::Mintwell::AttributeEffectSet> {
 public:
  void Serialize(MessagePackWriter& writer, const Velmora::Mintwell::AttributeEffectSet& set,
                 const MessagePackSerializerOptions& options) override;
  Velmora::Mintwell::AttributeEffectSet Deserialize(MessagePackReader& reader,
                                                    const MessagePackSerializerOptions& options) override;
};

class StringSetFormatter final : public IMessagePackFormatter<std::set<std::string>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::set<std::string>& set,
                 const MessagePackSerializerOptions& options) override;
  std::set<std::string> Deserialize(MessagePackReader& reader,
                                    const MessagePackSerializerOptions& options) override;
};

// An enumeration as its 32-bit value.
template <class E>
class EnumFormatter : public IMessagePackFormatter<E> {
 public:
  void Serialize(MessagePackWriter& writer, const E& value, const MessagePackSerializerOptions&) override {
    writer.Write(static_cast<int32_t>(value));
  }
  E Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions&) override {
    return static_cast<E>(reader.ReadInt32());
  }
};

}  // namespace Velmora::GameSave
