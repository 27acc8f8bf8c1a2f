#pragma once
// Formatters and how they are found: one formatter per saved type, handed out by resolvers that
// a composite asks in order, keeping the first answer per type until it is registered again.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "GameSave/Formats/MessagePack.h"

namespace Velmora::GameSave {

class IMessagePackFormatterBase {
 public:
  virtual ~IMessagePackFormatterBase() = default;
};

template <class T>
class IMessagePackFormatter : public IMessagePackFormatterBase {
 public:
  virtual void Serialize(MessagePackWriter& writer, const T& value,
                         const MessagePackSerializerOptions& options) = 0;
  virtual T Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions& options) = 0;
};

class IFormatterResolver {
 public:
  virtual ~IFormatterResolver() = default;
  // A new formatter for the type, or null when this resolver has none.
  virtual std::shared_ptr<IMessagePackFormatterBase> GetFormatter(std::type_index type) = 0;

  template <class T>
  std::shared_ptr<IMessagePackFormatter<T>> GetFormatter() {
    return std::dynamic_pointer_cast<IMessagePackFormatter<T>>(GetFormatter(typeid(T)));
  }
};

namespace detail {
size_t NextFormatterSlot();
template <class T>
size_t FormatterSlot() {
  static const size_t slot = NextFormatterSlot();
  return slot;
}
std::string FormatterTypeName(std::type_index type);
}  // namespace detail

// The process-wide resolver of the save options.
class CompositeResolver final : public IFormatterResolver {
 public:
  static const std::shared_ptr<CompositeResolver>& Instance();

  // Replaces the resolver list and forgets every formatter found so far.
  void Register(std::vector<std::shared_ptr<IFormatterResolver>> resolvers);
  std::shared_ptr<IMessagePackFormatterBase> GetFormatter(std::type_index type) override;

  // The cached formatter of T; MessagePackSerializationException when no resolver has one.
  template <class T>
  IMessagePackFormatter<T>& Get() {
    const size_t slot = detail::FormatterSlot<T>();
    if (slot >= cache_.size() || !cache_[slot]) Fill<T>(slot);
    return static_cast<IMessagePackFormatter<T>&>(*cache_[slot]);
  }

 private:
  template <class T>
  void Fill(size_t slot) {
    auto found = std::dynamic_pointer_cast<IMessagePackFormatter<T>>(GetFormatter(typeid(T)));
    if (!found) {
      throw MessagePackSerializationException(detail::FormatterTypeName(typeid(T)) +
                                              " is not registered in resolver");
    }
    if (cache_.size() <= slot) cache_.resize(slot + 1);
    cache_[slot] = std::move(found);
  }

  std::vector<std::shared_ptr<IFormatterResolver>> resolvers_;
  std::vector<std::shared_ptr<IMessagePackFormatterBase>> cache_;
};

class MessagePackSerializerOptions {
 public:
  MessagePackSerializerOptions(std::shared_ptr<CompositeResolver> resolver, bool lz4Block,
                               MessagePackLimits limits)
      : resolver_(std::move(resolver)), lz4Block_(lz4Block), limits_(limits) {}

  CompositeResolver& Resolver() const { return *resolver_; }
  bool Lz4Block() const { return lz4Block_; }
  const MessagePackLimits& Limits() const { return limits_; }

 private:
  std::shared_ptr<CompositeResolver> resolver_;
  bool lz4Block_;
  MessagePackLimits limits_;
};

// A member written or read with the formatter of its declared type.
template <class T>
void SerializeWith(MessagePackWriter& writer, const T& value) {
  writer.Options().Resolver().Get<T>().Serialize(writer, value, writer.Options());
}

template <class T>
T DeserializeWith(MessagePackReader reader, const MessagePackSerializerOptions& options) {
  return options.Resolver().Get<T>().Deserialize(reader, options);
}

// A whole value: bytes in the options' framing. Reading runs the restore plan only once
// everything has been read.
template <class T>
std::vector<uint8_t> Serialize(const T& value, const MessagePackSerializerOptions& options) {
  MessagePackWriter writer(options);
  SerializeWith(writer, value);
  return options.Lz4Block() ? Lz4Wrap(writer.TakeBytes()) : writer.TakeBytes();
}

template <class T>
T Deserialize(std::span<const uint8_t> bytes, const MessagePackSerializerOptions& options) {
  std::vector<uint8_t> plain;
  if (options.Lz4Block()) {
    plain = Lz4Unwrap(bytes, options.Limits());
    bytes = plain;
  }
  const UnpackedValue value(bytes, options.Limits());
  RestorePlan plan;
  T result = DeserializeWith<T>(value.Reader(plan), options);
  plan.Run();
  return result;
}

}  // namespace Velmora::GameSave
