#pragma once
// The MessagePack forms of the saved records. The writer emits the shortest forms msgpack-cxx's
// packer would, and exact widths where the layout fixes them (a tag is always the 5-byte int32, a
// float always float 32), straight into a reused buffer; the reader is a view of one value of a
// tree of msgpack-cxx objects that our unpacker built in one pass under limits, so hostile input
// never nests or allocates beyond them (a large record met again as the same bytes is built once).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Time/DateTime.h"

namespace Velmora::GameSave {

class MessagePackSerializationException : public std::runtime_error {
 public:
  explicit MessagePackSerializationException(const std::string& message) : std::runtime_error(message) {}
};

class MessagePackSerializerOptions;

// Buffers of large values kept for the next ones: a save writes megabytes, and fresh memory costs
// a page fault per 4 KB. Taking gives the kept buffer that best holds `expected` bytes (its
// contents are room to overwrite), or a new one; giving back keeps a few large ones. Any thread.
std::vector<uint8_t> TakeWriteBuffer(size_t expected);
void GiveBackWriteBuffer(std::vector<uint8_t> buffer);

class MessagePackWriter {
 public:
  // Writes into a buffer of TakeWriteBuffer, for about `expected` bytes.
  explicit MessagePackWriter(const MessagePackSerializerOptions& options, size_t expected = 0)
      : options_(options), bytes_(TakeWriteBuffer(expected)) {}
  ~MessagePackWriter() { GiveBackWriteBuffer(std::move(bytes_)); }
  MessagePackWriter(const MessagePackWriter&) = delete;
  MessagePackWriter& operator=(const MessagePackWriter&) = delete;

  const MessagePackSerializerOptions& Options() const { return options_; }
  void WriteNil();
  void WriteArrayHeader(uint32_t count);
  void WriteMapHeader(uint32_t count);
  void Write(bool value);
  // The shortest integer form.
  void Write(int64_t value);
  void Write(int32_t value) { Write(static_cast<int64_t>(value)); }
  // d2 and four bytes, whatever the value: the form of union tags.
  void WriteInt32Fixed(int32_t value);
  void Write(float value);
  void Write(std::string_view value);
  void Write(const char* value) { Write(std::string_view(value)); }
  // bin of the two's-complement little-endian bytes, fewest that keep the sign.
  void Write(const Velmora::Platform::BigInteger& value);
  // The timestamp extension (-1) in its smallest form.
  void Write(const Velmora::Platform::DateTime& value);
  // Bytes that already are MessagePack (pre-encoded keys).
  void WriteRaw(std::span<const uint8_t> bytes);
  // The bytes of a record this writer has written before (see Remember) written again; false
  // when it has none for the object.
  bool WriteAgain(const void* object);
  // The bytes from `begin` to the end are the whole record of the object, while this value is written.
  void Remember(const void* object, size_t begin);
  size_t Size() const { return size_; }

  std::vector<uint8_t> Bytes() const {
    return {bytes_.begin(), bytes_.begin() + static_cast<ptrdiff_t>(size_)};
  }
  std::vector<uint8_t> TakeBytes() {
    bytes_.resize(size_);
    size_ = 0;
    return std::move(bytes_);
  }

 private:
  // n more bytes at the end, for the caller to fill.
  uint8_t* Grow(size_t n) {
    if (bytes_.size() - size_ < n) Extend(n);
    uint8_t* at = bytes_.data() + size_;
    size_ += n;
    return at;
  }
  void Extend(size_t n);
  void PutTagged(uint8_t tag, uint64_t value, int size);
  void PutHeader(uint32_t count, uint8_t fix, uint32_t fixLimit, uint8_t tag8, uint8_t tag16, uint8_t tag32);
  void PutExtHeader(uint32_t size, int8_t type);

  const MessagePackSerializerOptions& options_;
  // Written up to size_; the rest is room (a buffer of TakeWriteBuffer is all room).
  std::vector<uint8_t> bytes_;
  size_t size_ = 0;
  std::unordered_map<const void*, std::pair<size_t, size_t>> records_;  // object -> offset, size
};

// A MessagePack str value, encoded once.
std::vector<uint8_t> EncodeKey(std::string_view key);

// Work done once a whole record has been read: restoring live objects waits until nothing can fail.
class RestorePlan {
 public:
  void Add(std::function<void()> step) {
    order_.push_back(steps_.size());
    steps_.push_back(std::move(step));
  }
  // Runs each step once, where it last occurs: a step only sets what its record holds, so its
  // earlier occurrences are overwritten by the later one anyway (and a node can recur hundreds
  // of times).
  void Run();

  // A record read before in this value, so that an equal one read again repeats its steps instead
  // of being read anew (a node recurs many times in one save, as the same bytes).
  struct Remembered {
    const void* value;  // what the reader viewed
    const void* kind;   // the reader's own tag
    std::shared_ptr<void> result;
    size_t firstStep;
    size_t endStep;
  };
  size_t StepCount() const { return order_.size(); }
  // Adds the steps from `first` to `end` again, in their order.
  void Repeat(size_t first, size_t end);
  std::unordered_map<std::string, Remembered>& Memo() { return memo_; }

 private:
  std::vector<std::function<void()>> steps_;
  std::vector<size_t> order_;  // indexes into steps_, one per occurrence
  std::unordered_map<std::string, Remembered> memo_;
};

// A view of one unpacked value. Type mismatches throw MessagePackSerializationException naming
// what was expected and what was found.
class MessagePackReader {
 public:
  MessagePackReader(const void* object, RestorePlan& plan) : object_(object), plan_(&plan) {}

  RestorePlan& Plan() const { return *plan_; }
  bool IsNil() const;
  bool IsArray() const;
  bool IsMap() const;
  bool IsBin() const;
  uint32_t ArrayLength() const;
  MessagePackReader Element(uint32_t index) const;
  uint32_t MapLength() const;
  // A key's UTF-8 bytes, without making a string.
  std::string_view KeyBytes(uint32_t index) const;
  MessagePackReader Value(uint32_t index) const;

  // Whether both view equal values (the same bytes read the same way).
  bool SameValue(const void* other) const;
  const void* Identity() const { return object_; }
  // A str value without copying it; nil reads as none.
  std::optional<std::string_view> ReadStringView() const;

  bool ReadBoolean() const;
  int32_t ReadInt32() const;
  int64_t ReadInt64() const;
  float ReadSingle() const;
  // Nil reads as none.
  std::optional<std::string> ReadNullableString() const;
  // Nil reads as an empty string.
  std::string ReadString() const;
  Velmora::Platform::BigInteger ReadBigInteger() const;
  // The same value read into `out`, keeping its memory.
  void ReadBigIntegerInto(Velmora::Platform::BigInteger& out) const;
  Velmora::Platform::DateTime ReadDateTime() const;

 private:
  [[noreturn]] void Mismatch(const char* expected) const;

  const void* object_;
  RestorePlan* plan_;
};

// Limits on what one saved value may unpack into.
struct MessagePackLimits {
  uint32_t depth = 64;
  uint32_t elements = 1u << 20;  // per array or map
  uint32_t bytes = 16u << 20;    // per str, bin or ext, and the decompressed size of a value
};

// The LZ4 block framing: values of 64 bytes or more become extension 99 holding the
// uncompressed length (as d2 and four bytes) and the LZ4 block; their serialized bytes go back to
// the write buffers.
std::vector<uint8_t> Lz4Wrap(std::vector<uint8_t> serialized);
// The serialized value inside the framing (unchanged when it is not extension 99).
std::vector<uint8_t> Lz4Unwrap(std::span<const uint8_t> bytes, const MessagePackLimits& limits);

// One unpacked value and the memory behind it. Its text, bin and ext values point into the
// bytes it was unpacked from, which must outlive it.
class UnpackedValue {
 public:
  UnpackedValue(std::span<const uint8_t> bytes, const MessagePackLimits& limits);
  ~UnpackedValue();
  UnpackedValue(const UnpackedValue&) = delete;
  UnpackedValue& operator=(const UnpackedValue&) = delete;

  MessagePackReader Reader(RestorePlan& plan) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Velmora::GameSave
