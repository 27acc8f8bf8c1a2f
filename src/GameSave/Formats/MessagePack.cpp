/*
 * Encodes saved values as MessagePack and reads them back, with an LZ4 frame around the whole
 * where the options ask for one. Going out, a writer appends to one growing buffer, which Lz4Wrap
 * compresses and offers back to a small shared pool. Coming in, Lz4Unwrap restores the plain
 * bytes, a single pass turns them into a tree of objects under the limits, and readers walk that
 * tree, collecting restore steps in a plan that is run last. Strings, bins and exts in the tree
 * point into the plain bytes and its containers live in the UnpackedValue, so both must outlive
 * the readers and the views they return.
 */
#include "GameSave/Formats/MessagePack.h"

#include <lz4.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <msgpack.hpp>
#include <mutex>

namespace Velmora::GameSave {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;

namespace {

// The ext type that the MessagePack specification reserves for timestamps.
constexpr int8_t kTimestampType = -1;
constexpr int8_t kLz4BlockType = 99;
// Values of up to this many bytes are left without a frame. The reader needs no flag for this,
// since Lz4Unwrap tells the two apart by their first bytes.
constexpr size_t kUncompressedLimit = 63;
// A tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Readers carry their object as a const void pointer. It must point at a msgpack::object, as
// nothing here can check the cast.
const msgpack::object& Object(const void* object) { return *static_cast<const msgpack::object*>(object); }

// For error messages only: both signs of integer and both widths of float share one name.
const char* TypeName(const msgpack::object& o) {
  switch (o.type) {
    case msgpack::type::NIL:
      return "nil";
    case msgpack::type::BOOLEAN:
      return "boolean";
    case msgpack::type::POSITIVE_INTEGER:
    case msgpack::type::NEGATIVE_INTEGER:
      return "integer";
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
      return "float";
    case msgpack::type::STR:
      return "str";
    case msgpack::type::BIN:
      return "bin";
    case msgpack::type::ARRAY:
      return "array";
    case msgpack::type::MAP:
      return "map";
    case msgpack::type::EXT:
      return "ext";
  }
  return "unknown";
}

// Built byte by byte, so the pointer needs no alignment and the result does not depend on the
// host's byte order. Four bytes must be readable.
uint32_t ReadBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint64_t ReadBigEndian64(const uint8_t* p) {
  return (uint64_t{ReadBigEndian32(p)} << 32) | ReadBigEndian32(p + 4);
}

// Smaller buffers are cheap to make; a save keeps about one large buffer per saved controller.
constexpr size_t kKeptBufferBytes = 64 * 1024;
// Bounds how many buffers are kept, not their total size: after very large saves the pool goes on
// holding up to four very large buffers.
constexpr size_t kKeptBuffers = 4;

// kept stays sorted by size, smallest first. Taking and giving back both rely on that order, and
// both hold the mutex while they touch it.
struct WriteBuffers {
  std::mutex mutex;
  std::vector<std::vector<uint8_t>> kept;
};

WriteBuffers& Buffers() {
  static WriteBuffers buffers;
  return buffers;
}

}  // namespace

// The buffer comes back with its old contents and its old size, so the caller must track how much
// it has written itself. With 100 KB and 300 KB kept, a request for 200 KB gets the larger one,
// and so does a request for 500 KB, which then has to grow. An empty vector means starting from
// nothing.
std::vector<uint8_t> TakeWriteBuffer(size_t expected) {
  if (expected < kKeptBufferBytes) return {};
  WriteBuffers& buffers = Buffers();
  std::lock_guard guard(buffers.mutex);
  if (buffers.kept.empty()) return {};
  // Kept by size, smallest first: the first that holds the value, else the largest.
  auto chosen = std::find_if(buffers.kept.begin(), buffers.kept.end(),
                             [expected](const auto& buffer) { return buffer.size() >= expected; });
  // There is a last element to step back to, because an empty pool has already returned.
  if (chosen == buffers.kept.end()) --chosen;
  std::vector<uint8_t> buffer = std::move(*chosen);
  buffers.kept.erase(chosen);
  return buffer;
}

// Kept with their written size: the next writer overwrites that much without clearing it first.
void GiveBackWriteBuffer(std::vector<uint8_t> buffer) {
  if (buffer.size() < kKeptBufferBytes) return;
  WriteBuffers& buffers = Buffers();
  std::lock_guard guard(buffers.mutex);
  const auto bySize = [](const auto& a, const auto& b) { return a.size() < b.size(); };
  // A full pool improves only by size. If the smallest kept buffer has 80 KB, one of 70 KB is let
  // go, while one of 90 KB takes its place.
  if (buffers.kept.size() == kKeptBuffers) {
    if (buffers.kept.front().size() >= buffer.size()) return;
    buffers.kept.erase(buffers.kept.begin());
  }
  // std::move is only a cast here: the buffer is emptied inside insert, after upper_bound has read
  // its size, so the order in which the arguments are evaluated does not matter.
  buffers.kept.insert(std::upper_bound(buffers.kept.begin(), buffers.kept.end(), buffer, bySize),
                      std::move(buffer));
}

namespace {

// Fills from the last byte backwards with the lowest byte first: 0x1234 in two bytes becomes 12
// 34. Higher bytes that do not fit in size are dropped, which is what shortens a negative number
// to its two's-complement form.
void PutBigEndian(uint8_t* at, uint64_t value, int size) {
  for (int i = size - 1; i >= 0; --i, value >>= 8) at[i] = static_cast<uint8_t>(value);
}

// The shortest form of an integer: its tag (none for the fix forms) and the size of its body.
std::pair<uint8_t, int> IntegerForm(int64_t d) {
  // Values from -32 to 127 are a single byte without a tag. Below that the signed forms apply: -33
  // takes d0 and one byte, -200 is under -128 and takes d1 and two.
  if (d < -(int64_t{1} << 5)) {
    if (d < -(int64_t{1} << 15))
      return d < -(int64_t{1} << 31) ? std::pair{uint8_t{0xd3}, 8} : std::pair{uint8_t{0xd2}, 4};
    return d < -(int64_t{1} << 7) ? std::pair{uint8_t{0xd1}, 2} : std::pair{uint8_t{0xd0}, 1};
  }
  if (d < (int64_t{1} << 7)) return {0, 0};
  // Non-negative values use the unsigned forms, which reach twice as far: 200 fits one byte after
  // cc, where a signed byte would stop at 127.
  if (d < (int64_t{1} << 8)) return {0xcc, 1};
  if (d < (int64_t{1} << 16)) return {0xcd, 2};
  if (d < (int64_t{1} << 32)) return {0xce, 4};
  return {0xcf, 8};
}

// The header of an ext value of `size` bytes into `out` (6 bytes at most); its length.
size_t ExtHeader(uint32_t size, int8_t type, uint8_t* out) {
  const auto kind = static_cast<uint8_t>(type);
  switch (size) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
      // The five fixed sizes have a tag each and need no length byte. All other sizes, 3 or 5 for
      // example, take the forms below with an explicit length.
      out[0] = size == 1 ? 0xd4 : size == 2 ? 0xd5 : size == 4 ? 0xd6 : size == 8 ? 0xd7 : 0xd8;
      out[1] = kind;
      return 2;
    default:
      break;
  }
  if (size < 256) {
    out[0] = 0xc7;
    out[1] = static_cast<uint8_t>(size);
    out[2] = kind;
    return 3;
  }
  if (size < 65536) {
    out[0] = 0xc8;
    PutBigEndian(out + 1, size, 2);
    out[3] = kind;
    return 4;
  }
  out[0] = 0xc9;
  PutBigEndian(out + 1, size, 4);
  out[5] = kind;
  return 6;
}

}  // namespace

// bytes_.size() is the room available and size_ the part written. Doubling keeps the number of
// copies low over many small writes. With 4096 bytes of room and 4090 written, 10 more bytes give
// 8192, while 10,000 more give 14,090. Pointers from earlier Grow calls may dangle afterwards.
void MessagePackWriter::Extend(size_t n) {
  bytes_.resize(std::max({bytes_.size() * 2, size_ + n, size_t{4096}}));
}

void MessagePackWriter::PutTagged(uint8_t tag, uint64_t value, int size) {
  // Tag and body are claimed in one call, so the pointer stays valid for both.
  uint8_t* at = Grow(1 + static_cast<size_t>(size));
  at[0] = tag;
  PutBigEndian(at + 1, value, size);
}

// The header of a container or a body of `count`: the fix form when `count` is below `fixLimit`,
// else the 8-bit (when `tag8` is not 0), 16-bit or 32-bit form.
void MessagePackWriter::PutHeader(uint32_t count, uint8_t fix, uint32_t fixLimit, uint8_t tag8, uint8_t tag16,
                                  uint8_t tag32) {
  // An array of 15 is the single byte 9f and one of 16 is dc 00 10. Arrays and maps pass 0 as tag8
  // because the format has no 8-bit length for them; bins pass a fixLimit of 0 because they have
  // no fix form.
  if (count < fixLimit) {
    *Grow(1) = static_cast<uint8_t>(fix | count);
  } else if (tag8 != 0 && count < 256) {
    PutTagged(tag8, count, 1);
  } else if (count < 65536) {
    PutTagged(tag16, count, 2);
  } else {
    PutTagged(tag32, count, 4);
  }
}

void MessagePackWriter::PutExtHeader(uint32_t size, int8_t type) {
  // The header is made aside because its length is known only afterwards, and Grow must claim
  // exactly that many bytes.
  uint8_t header[6];
  const size_t length = ExtHeader(size, type, header);
  std::memcpy(Grow(length), header, length);
}

void MessagePackWriter::WriteNil() { *Grow(1) = 0xc0; }
void MessagePackWriter::WriteArrayHeader(uint32_t count) { PutHeader(count, 0x90, 16, 0, 0xdc, 0xdd); }
void MessagePackWriter::WriteMapHeader(uint32_t count) { PutHeader(count, 0x80, 16, 0, 0xde, 0xdf); }
void MessagePackWriter::Write(bool value) { *Grow(1) = value ? 0xc3 : 0xc2; }
void MessagePackWriter::Write(int64_t value) {
  const auto [tag, size] = IntegerForm(value);
  // The low byte is already the whole encoding: 5 is 05 and -1 is ff.
  if (size == 0) {
    *Grow(1) = static_cast<uint8_t>(value);
  } else {
    PutTagged(tag, static_cast<uint64_t>(value), size);
  }
}
// Five bytes whatever the value, unlike Write(int64_t). ReadInt32 accepts both forms, since the
// unpacker reduces them to the same object.
void MessagePackWriter::WriteInt32Fixed(int32_t value) { PutTagged(0xd2, static_cast<uint32_t>(value), 4); }

// Always float 32: an integral value is not written as an integer.
void MessagePackWriter::Write(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutTagged(0xca, bits, 4);
}

void MessagePackWriter::Write(std::string_view value) {
  // The length counts bytes, not characters. 31 bytes take the one-byte header bf, 32 take d9 20,
  // and an empty string is a0 with nothing after it.
  const auto size = static_cast<uint32_t>(value.size());
  PutHeader(size, 0xa0, 32, 0xd9, 0xda, 0xdb);
  if (size != 0) std::memcpy(Grow(size), value.data(), size);
}

void MessagePackWriter::Write(const BigInteger& value) {
  int64_t v = 0;
  if (value.TryToInt64(v)) {
    // Most saved amounts fit 64 bits: their fewest two's-complement bytes without a byte array.
    size_t size = 1;
    // Widens until the value fits with its sign bit: 127 takes one byte, 7f, but 128 takes two, 80
    // 00, since a lone 80 would read back as -128. Stopping at 8 keeps the shift below the width
    // of int64_t.
    while (size < 8) {
      const int64_t limit = int64_t{1} << (8 * size - 1);
      if (v >= -limit && v < limit) break;
      ++size;
    }
    uint8_t* at = Grow(2 + size);
    at[0] = 0xc4;
    at[1] = static_cast<uint8_t>(size);
    // Lowest byte first, the reverse of MessagePack's own numbers, because the content follows the
    // byte array of BigInteger. The shift is done unsigned, so the sign is just carried along as
    // bits.
    for (size_t i = 0; i < size; ++i) at[2 + i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
    return;
  }
  std::vector<uint8_t> bytes = value.ToByteArray();
  if (bytes.empty()) bytes.push_back(0);
  const auto size = static_cast<uint32_t>(bytes.size());
  PutHeader(size, 0, 0, 0xc4, 0xc5, 0xc6);
  std::memcpy(Grow(size), bytes.data(), size);
}

void MessagePackWriter::Write(const DateTime& value) {
  const int64_t ticks = value.Ticks() - DateTime::UnixEpochTicks;
  int64_t seconds = ticks / kTicksPerSecond;
  int64_t rest = ticks % kTicksPerSecond;
  // Division rounds towards zero, but the fraction of a timestamp must not be negative. One tick
  // before the epoch gives 0 seconds and -1 tick, which becomes -1 second and 9,999,999 ticks, or
  // 999,999,900 nanoseconds.
  if (rest < 0) {
    rest += kTicksPerSecond;
    --seconds;
  }
  const auto nanoseconds = static_cast<uint32_t>(rest * 100);
  // The compact forms hold seconds as 34 unsigned bits. A negative count becomes a huge number in
  // the cast and so falls through to the 12-byte form.
  if ((static_cast<uint64_t>(seconds) >> 34) == 0) {
    const uint64_t packed = (uint64_t{nanoseconds} << 34) | static_cast<uint64_t>(seconds);
    // Four bytes suffice when the upper half is empty, that is with no fraction and fewer than
    // 2^32 seconds. Any fraction lands above bit 34 and forces eight.
    const int size = (packed & 0xffffffff00000000ULL) == 0 ? 4 : 8;
    PutExtHeader(static_cast<uint32_t>(size), kTimestampType);
    PutBigEndian(Grow(static_cast<size_t>(size)), packed, size);
    return;
  }
  // Covers dates before the epoch and those far after it: nanoseconds first, then the seconds as a
  // signed 64-bit number.
  PutExtHeader(12, kTimestampType);
  uint8_t* at = Grow(12);
  PutBigEndian(at, nanoseconds, 4);
  PutBigEndian(at + 4, static_cast<uint64_t>(seconds), 8);
}

void MessagePackWriter::WriteRaw(std::span<const uint8_t> bytes) {
  if (!bytes.empty()) std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
}

// Repeats the bytes an object produced earlier instead of serializing it again. That is right only
// while the object has not changed since and its address has not passed to another object. False
// means nothing was written and the caller must write the object in full.
bool MessagePackWriter::WriteAgain(const void* object) {
  const auto found = records_.find(object);
  if (found == records_.end()) return false;
  const auto [offset, size] = found->second;
  uint8_t* to = Grow(size);  // may move the buffer: the offset still holds
  // The ranges cannot overlap: the source was written before and the destination starts after
  // everything written so far.
  std::memcpy(to, bytes_.data() + offset, size);
  return true;
}

// To be called once the object's last byte is written, with the offset at which its first one
// went. The record is an offset, not a pointer, because the buffer moves as it grows. For an
// object already remembered the first record stays.
void MessagePackWriter::Remember(const void* object, size_t begin) {
  records_.emplace(object, std::make_pair(begin, size_ - begin));
}

// Gives the same bytes as Write(string_view), so a key encoded once can be appended raw many
// times. The length thresholds here and in that method have to stay in step.
std::vector<uint8_t> EncodeKey(std::string_view key) {
  std::vector<uint8_t> bytes;
  const auto size = static_cast<uint32_t>(key.size());
  if (size < 32) {
    bytes.push_back(static_cast<uint8_t>(0xa0 | size));
  } else if (size < 256) {
    bytes = {0xd9, static_cast<uint8_t>(size)};
  } else if (size < 65536) {
    bytes = {0xda, static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
  } else {
    bytes = {0xdb, static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
             static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
  }
  bytes.insert(bytes.end(), key.begin(), key.end());
  return bytes;
}

void RestorePlan::Run() {
  // Steps and order are moved out first, so a step that adds to the plan does not disturb the
  // vectors being walked. What it adds waits for the next Run.
  std::vector<std::function<void()>> steps = std::move(steps_);
  std::vector<size_t> order = std::move(order_);
  steps_.clear();
  order_.clear();
  std::vector<size_t> last(steps.size());
  // Later positions overwrite earlier ones, so each step runs once, at its last place in the
  // order. For the order 0, 1, 2, 0 the steps run as 1, 2, 0.
  for (size_t at = 0; at < order.size(); ++at) last[order[at]] = at;
  for (size_t at = 0; at < order.size(); ++at)
    if (last[order[at]] == at) steps[order[at]]();
}

// Repeats positions of the order, not the steps themselves, so no function is copied. With the
// order 0, 1, 2, repeating 1 up to 3 gives 0, 1, 2, 1, 2, and Run still calls each once. The end
// must not lie beyond the order's present length.
void RestorePlan::Repeat(size_t first, size_t end) {
  order_.reserve(order_.size() + (end - first));
  for (size_t i = first; i < end; ++i) order_.push_back(order_[i]);
}

bool MessagePackReader::SameValue(const void* other) const {
  const msgpack::object& a = Object(object_);
  const msgpack::object& b = Object(other);
  // A map unpacked once for all its occurrences.
  if (a.type == msgpack::type::MAP && b.type == msgpack::type::MAP && a.via.map.ptr == b.via.map.ptr &&
      a.via.map.size == b.via.map.size) {
    return true;
  }
  // The cheap tests come first, because comparing two different objects walks both trees to the
  // bottom.
  return object_ == other || a == b;
}

// The view points into the unpacked bytes and is not terminated by a zero. Nil gives no value,
// which keeps it distinct from an empty string.
std::optional<std::string_view> MessagePackReader::ReadStringView() const {
  const msgpack::object& o = Object(object_);
  if (o.type == msgpack::type::NIL) return std::nullopt;
  if (o.type != msgpack::type::STR) Mismatch("str");
  return std::string_view(o.via.str.ptr, o.via.str.size);
}

// Throws on every call. The readers rely on this: they touch the union member for a type right
// after the check, without a branch for the failed case.
void MessagePackReader::Mismatch(const char* expected) const {
  throw MessagePackSerializationException(std::string("Expected ") + expected + " but found " +
                                          TypeName(Object(object_)));
}

bool MessagePackReader::IsNil() const { return Object(object_).type == msgpack::type::NIL; }
bool MessagePackReader::IsArray() const { return Object(object_).type == msgpack::type::ARRAY; }
bool MessagePackReader::IsMap() const { return Object(object_).type == msgpack::type::MAP; }
bool MessagePackReader::IsBin() const { return Object(object_).type == msgpack::type::BIN; }

// Callers take the length before the elements: Element checks neither the type nor the index.
uint32_t MessagePackReader::ArrayLength() const {
  if (!IsArray()) Mismatch("array");
  return Object(object_).via.array.size;
}

MessagePackReader MessagePackReader::Element(uint32_t index) const {
  // Passes the same plan down, so restore steps from all depths end up in one order.
  return MessagePackReader(&Object(object_).via.array.ptr[index], *plan_);
}

uint32_t MessagePackReader::MapLength() const {
  if (Object(object_).type != msgpack::type::MAP) Mismatch("map");
  return Object(object_).via.map.size;
}

// The index must be below MapLength. The unpacker accepts a key of any type, so the demand for a
// str is made here, when the key is read.
std::string_view MessagePackReader::KeyBytes(uint32_t index) const {
  const msgpack::object& key = Object(object_).via.map.ptr[index].key;
  if (key.type != msgpack::type::STR) {
    throw MessagePackSerializationException(std::string("Expected a str key but found ") + TypeName(key));
  }
  return {key.via.str.ptr, key.via.str.size};
}

MessagePackReader MessagePackReader::Value(uint32_t index) const {
  return MessagePackReader(&Object(object_).via.map.ptr[index].val, *plan_);
}

bool MessagePackReader::ReadBoolean() const {
  if (Object(object_).type != msgpack::type::BOOLEAN) Mismatch("boolean");
  return Object(object_).via.boolean;
}

// Two types cover all integers, because the unpacker stores a non-negative value as unsigned
// whatever form it was written in.
int64_t MessagePackReader::ReadInt64() const {
  const msgpack::object& o = Object(object_);
  if (o.type == msgpack::type::NEGATIVE_INTEGER) return o.via.i64;
  if (o.type != msgpack::type::POSITIVE_INTEGER) Mismatch("integer");
  // Unsigned values can reach 2^64 - 1. Those above the signed maximum throw, as the cast would
  // turn them negative.
  if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    throw MessagePackSerializationException("Integer " + std::to_string(o.via.u64) + " does not fit 64 bits");
  }
  return static_cast<int64_t>(o.via.u64);
}

// Checks the value and not the encoded width: a small number written in eight bytes is accepted.
int32_t MessagePackReader::ReadInt32() const {
  const int64_t value = ReadInt64();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw MessagePackSerializationException("Integer " + std::to_string(value) + " does not fit 32 bits");
  }
  return static_cast<int32_t>(value);
}

float MessagePackReader::ReadSingle() const {
  const msgpack::object& o = Object(object_);
  // Both widths are held as a double in the object, so one member serves for both. A float 64
  // loses precision here.
  if (o.type == msgpack::type::FLOAT32 || o.type == msgpack::type::FLOAT64)
    return static_cast<float>(o.via.f64);
  // Integers are accepted too, rounded to the nearest representable float when they are large.
  if (o.type == msgpack::type::POSITIVE_INTEGER || o.type == msgpack::type::NEGATIVE_INTEGER) {
    return static_cast<float>(ReadInt64());
  }
  Mismatch("float");
}

// Copies the text, so unlike the view the result may outlive the unpacked bytes.
std::optional<std::string> MessagePackReader::ReadNullableString() const {
  const msgpack::object& o = Object(object_);
  if (o.type == msgpack::type::NIL) return std::nullopt;
  if (o.type != msgpack::type::STR) Mismatch("str");
  return std::string(o.via.str.ptr, o.via.str.size);
}

// Nil and an empty string both come out empty; where the difference matters, use
// ReadNullableString.
std::string MessagePackReader::ReadString() const { return ReadNullableString().value_or(std::string()); }

BigInteger MessagePackReader::ReadBigInteger() const {
  const msgpack::object& o = Object(object_);
  if (o.type != msgpack::type::BIN) Mismatch("bin");
  const auto* data = reinterpret_cast<const uint8_t*>(o.via.bin.ptr);
  const uint32_t size = o.via.bin.size;
  if (size > 0 && size <= 8) {
    // Sign-extended from the top byte: the same value as the byte array, without making one.
    uint64_t bits = (data[size - 1] & 0x80) != 0 ? ~uint64_t{0} : 0;
    // Walks from the top byte down, since the lowest is stored first. The bytes 80 00 start from
    // zero and give 128; a single 80 starts from all ones and gives -128.
    for (uint32_t i = size; i-- > 0;) bits = (bits << 8) | data[i];
    return BigInteger(static_cast<long long>(bits));
  }
  // Reached by an empty bin and by numbers wider than 64 bits.
  BigInteger value;
  value.AssignByteArray({data, size});
  return value;
}

// Assigns into an existing number instead of returning a new one. The type is checked first, so a
// mismatch leaves the target as it was.
void MessagePackReader::ReadBigIntegerInto(BigInteger& out) const {
  const msgpack::object& o = Object(object_);
  if (o.type != msgpack::type::BIN) Mismatch("bin");
  out.AssignByteArray({reinterpret_cast<const uint8_t*>(o.via.bin.ptr), o.via.bin.size});
}

DateTime MessagePackReader::ReadDateTime() const {
  const msgpack::object& o = Object(object_);
  if (o.type != msgpack::type::EXT || o.via.ext.type() != kTimestampType) Mismatch("timestamp");
  const auto* data = reinterpret_cast<const uint8_t*>(o.via.ext.data());
  int64_t seconds = 0;
  uint32_t nanoseconds = 0;
  switch (o.via.ext.size) {
    case 4:
      seconds = ReadBigEndian32(data);
      break;
    // Nanoseconds are the upper 30 bits and seconds the lower 34. Thirty bits can hold more than
    // 999,999,999, which is why the range is checked again below.
    case 8: {
      const uint64_t packed = ReadBigEndian64(data);
      nanoseconds = static_cast<uint32_t>(packed >> 34);
      seconds = static_cast<int64_t>(packed & 0x3ffffffffULL);
      break;
    }
    case 12:
      nanoseconds = ReadBigEndian32(data);
      seconds = static_cast<int64_t>(ReadBigEndian64(data + 4));
      break;
    default:
      throw MessagePackSerializationException("Timestamp of " + std::to_string(o.via.ext.size) + " bytes");
  }
  // The bounds are in seconds so that the check can come before the multiplication into ticks,
  // which could overflow for the 64-bit seconds of the 12-byte form.
  constexpr int64_t kMaxSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / kTicksPerSecond;
  constexpr int64_t kMinSeconds = -DateTime::UnixEpochTicks / kTicksPerSecond;
  if (nanoseconds >= 1'000'000'000 || seconds < kMinSeconds || seconds > kMaxSeconds) {
    throw MessagePackSerializationException("Timestamp out of the date range: " + std::to_string(seconds) +
                                            " s");
  }
  // Anything finer than a tick is cut off: 199 nanoseconds become one tick.
  return DateTime(seconds * kTicksPerSecond + nanoseconds / 100 + DateTime::UnixEpochTicks);
}

std::vector<uint8_t> Lz4Wrap(std::vector<uint8_t> serialized) {
  if (serialized.size() <= kUncompressedLimit) {
    // A copy sized to its content, so the small result does not hold on to whatever capacity the
    // write buffer grew to.
    std::vector<uint8_t> small(serialized.begin(), serialized.end());
    GiveBackWriteBuffer(std::move(serialized));
    return small;
  }
  const int sourceSize = static_cast<int>(serialized.size());
  // Uninitialised: the bound is about the plain size, many times what the block takes.
  const int bound = LZ4_compressBound(sourceSize);
  const std::unique_ptr<char[]> block(new char[static_cast<size_t>(bound)]);
  // With room for the worst case the block fits even when the data does not compress.
  const int compressed =
      LZ4_compress_default(reinterpret_cast<const char*>(serialized.data()), block.get(), sourceSize, bound);
  if (compressed <= 0) throw MessagePackSerializationException("LZ4 compression failed");
  // The ext header, d2 and the plain length, then the block.
  uint8_t header[11];
  // The five extra bytes are the d2 tag and the plain length, which count as part of the ext body.
  // A block of 300 bytes makes an ext of 305, so the frame begins c8 01 31 63 d2. Six bytes of ext
  // header and these five fill the array at most.
  size_t length = ExtHeader(static_cast<uint32_t>(compressed) + 5, kLz4BlockType, header);
  header[length] = 0xd2;
  PutBigEndian(header + length + 1, static_cast<uint32_t>(sourceSize), 4);
  length += 5;
  std::vector<uint8_t> out;
  out.reserve(length + static_cast<size_t>(compressed));
  out.insert(out.end(), header, header + length);
  out.insert(out.end(), block.get(), block.get() + compressed);
  // Given back after its last use: from here on another writer may take the buffer and overwrite
  // it.
  GiveBackWriteBuffer(std::move(serialized));
  return out;
}

// Accepts both outcomes of Lz4Wrap. Bytes that do not start with an ext, or start with an ext of
// another type, are returned as a copy; a broken frame throws.
std::vector<uint8_t> Lz4Unwrap(std::span<const uint8_t> bytes, const MessagePackLimits& limits) {
  if (bytes.empty()) throw MessagePackSerializationException("No bytes to read");
  // How many bytes come before the type byte: the tag and, in the forms with an explicit length,
  // the length itself.
  size_t header = 0;
  size_t length = 0;
  switch (bytes[0]) {
    case 0xd4:
    case 0xd5:
    case 0xd6:
    case 0xd7:
    case 0xd8:
      header = 1;
      // The tags double in size one after another: d4 is 1 byte, d6 is 4 and d8 is 16.
      length = size_t{1} << (bytes[0] - 0xd4);
      break;
    case 0xc7:
      header = 2;
      break;
    case 0xc8:
      header = 3;
      break;
    case 0xc9:
      header = 5;
      break;
    default:
      return {bytes.begin(), bytes.end()};
  }
  // Has to come before the length and the type are read. For c9 this asks for six bytes: the tag,
  // four of length and the type.
  if (bytes.size() < header + 1) throw MessagePackSerializationException("Truncated extension header");
  if (bytes[0] == 0xc7) length = bytes[1];
  if (bytes[0] == 0xc8) length = (size_t{bytes[1]} << 8) | bytes[2];
  if (bytes[0] == 0xc9) length = ReadBigEndian32(&bytes[1]);
  // A lone timestamp is also an ext at the start, but a plain value, so it passes through
  // unchanged.
  if (static_cast<int8_t>(bytes[header]) != kLz4BlockType) return {bytes.begin(), bytes.end()};
  const size_t body = header + 1;
  // The subtraction cannot wrap, as the header check has shown that at least body bytes are there.
  if (length > bytes.size() - body) throw MessagePackSerializationException("Truncated LZ4 block");
  if (length < 5 || bytes[body] != 0xd2) {
    throw MessagePackSerializationException("LZ4 block without its uncompressed length");
  }
  // Read as signed, the way it was written. A negative or too large claim is refused before the
  // allocation, so a few bytes cannot ask for an enormous buffer.
  const auto declared = static_cast<int32_t>(ReadBigEndian32(&bytes[body + 1]));
  if (declared < 0 || static_cast<uint32_t>(declared) > limits.bytes) {
    throw MessagePackSerializationException("LZ4 block declares " + std::to_string(declared) +
                                            " bytes, more than the limit of " + std::to_string(limits.bytes));
  }
  std::vector<uint8_t> out(static_cast<size_t>(declared));
  const int got =
      LZ4_decompress_safe(reinterpret_cast<const char*>(&bytes[body + 5]),
                          reinterpret_cast<char*>(out.data()), static_cast<int>(length - 5), declared);
  // A malformed block gives a negative result and a block that ends early a smaller one, so this
  // one comparison covers both.
  if (got != declared)
    throw MessagePackSerializationException("LZ4 block does not decode to its declared length");
  return out;
}

namespace {

[[noreturn]] void Invalid(const std::string& why) {
  throw MessagePackSerializationException("Invalid MessagePack: " + why);
}

// One pass over the bytes into msgpack-cxx's objects, under the limits. A container's elements are
// allocated when its header is met, so headers nested in one another could each claim the full
// element limit and together ask for gigabytes from a few kilobytes: every element takes at least
// one byte, so the elements all headers claim together may not pass the input's size.
//
// A save repeats large records byte for byte (a node in its factory, its composite and every
// ability aimed at it). A map met again as the same bytes is not unpacked again: it shares the
// objects of its first occurrence, so readers see one value, and equal records compare at once.
class Unpacker {
 public:
  // Keeps references to the limits and the zone, so it must not outlive either. The objects it
  // makes stay valid for as long as the zone and the input do.
  Unpacker(std::span<const uint8_t> bytes, const MessagePackLimits& limits, msgpack::zone& zone)
      : begin_(bytes.data()),
        at_(bytes.data()),
        end_(bytes.data() + bytes.size()),
        limits_(limits),
        zone_(zone) {}

  void Unpack(msgpack::object& out) { Value(out, 0); }

 private:
  // A map of at least this many bytes is kept for sharing: smaller ones cost more to look up than
  // to unpack.
  static constexpr size_t kSharedBytes = 256;
  // Bounds the comparisons for one map when many kept maps share an opening.
  static constexpr int kMaxTries = 4;

  // Positions are offsets into the input. The entry points at its own copy of the map's object in
  // the zone, whose pairs are the ones the first occurrence uses.
  struct Shared {
    size_t begin;
    size_t size;
    uint32_t height;  // containers nested in it, itself included
    const msgpack::object* value;
    int32_t next;  // the next kept map with the same opening bytes, or -1
  };

  const uint8_t* Take(size_t n) {
    // Compares with the bytes left instead of advancing first, so a huge n cannot push the pointer
    // past the end or wrap it.
    if (static_cast<size_t>(end_ - at_) < n) Invalid("insufficient bytes");
    const uint8_t* from = at_;
    at_ += n;
    return from;
  }
  uint64_t Number(int size) {
    const uint8_t* p = Take(static_cast<size_t>(size));
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | p[i];
    return value;
  }
  // No copy is made: the result points into the input.
  const char* Body(size_t size) {
    if (size > limits_.bytes) Invalid("a str, bin or ext of " + std::to_string(size) + " bytes");
    return reinterpret_cast<const char*>(Take(size));
  }
  template <class T>
  T* Claim(size_t elements, size_t perElement, uint32_t depth) {
    // Summed over the whole input and never reduced, with a map pair counting as two. In an input
    // of 1000 bytes, an array claiming 900 elements that contains another claiming 200 fails at
    // the second header, before its memory is allocated.
    claimed_ += elements * perElement;
    // Depth counts from 0 at the root, so a limit of 3 allows containers at depths 0, 1 and 2.
    if (elements > limits_.elements || claimed_ > static_cast<size_t>(end_ - begin_) ||
        depth >= limits_.depth) {
      Invalid("the containers claim more elements than " + std::to_string(end_ - begin_) +
              " bytes can hold, or nest deeper than " + std::to_string(limits_.depth));
    }
    if (elements == 0) return nullptr;
    return static_cast<T*>(zone_.allocate_align(sizeof(T) * elements, alignof(T)));
  }
  // A hash of a map's first kSharedBytes: records of one kind share their first keys, and a node's
  // id comes within them.
  static uint64_t Opening(const uint8_t* p) {
    // Reads exactly kSharedBytes; the caller has made sure that many are left. The value only
    // picks candidates, whose bytes are then compared, so a collision costs time and cannot mix up
    // two maps.
    uint64_t hash = 0;
    for (size_t i = 0; i < kSharedBytes; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, p + i, 8);
      hash = (hash ^ word) * 0x9e3779b97f4a7c15ULL;
      hash ^= hash >> 29;
    }
    return hash;
  }

  // The height of the value read into `out` (0 for a scalar).
  uint32_t Value(msgpack::object& out, uint32_t depth) {
    // Kept from before the tag, because maps are compared with their header included.
    const uint8_t* start = at_;
    const uint8_t tag = *Take(1);
    // The order of these tests matters. The two ends, small positive and small negative numbers,
    // go first; each later test then needs only an upper bound, and what remains is c0 to df.
    if (tag <= 0x7f) return SetUnsigned(out, tag);
    if (tag >= 0xe0) return SetSigned(out, static_cast<int8_t>(tag));
    if (tag <= 0x8f) return Map(out, tag & 0x0f, depth, start);
    if (tag <= 0x9f) return Array(out, tag & 0x0f, depth);
    if (tag <= 0xbf) return Text(out, msgpack::type::STR, tag & 0x1f);
    switch (tag) {
      case 0xc0:
        out.type = msgpack::type::NIL;
        return 0;
      case 0xc2:
      case 0xc3:
        out.type = msgpack::type::BOOLEAN;
        out.via.boolean = tag == 0xc3;
        return 0;
      case 0xc4:
      case 0xc5:
      case 0xc6:
        // The three tags follow one another with lengths of 1, 2 and 4 bytes, so c5 gives a shift
        // of 1 and two length bytes. The ext, unsigned and str cases below use the same step.
        return Text(out, msgpack::type::BIN, Number(1 << (tag - 0xc4)));
      case 0xc7:
      case 0xc8:
      case 0xc9:
        return Ext(out, Number(1 << (tag - 0xc7)));
      case 0xca: {
        const auto bits = static_cast<uint32_t>(Number(4));
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        out.type = msgpack::type::FLOAT32;
        // Widened into the double member, where msgpack-cxx and ReadSingle look for both widths.
        out.via.f64 = value;
        return 0;
      }
      case 0xcb: {
        const uint64_t bits = Number(8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        out.type = msgpack::type::FLOAT64;
        out.via.f64 = value;
        return 0;
      }
      case 0xcc:
      case 0xcd:
      case 0xce:
      case 0xcf:
        return SetUnsigned(out, Number(1 << (tag - 0xcc)));
      case 0xd0:
        // The cast to the narrow type restores the sign: d0 ff arrives as 255 and becomes -1. The
        // wider forms do the same with their own types.
        return SetSigned(out, static_cast<int8_t>(Number(1)));
      case 0xd1:
        return SetSigned(out, static_cast<int16_t>(Number(2)));
      case 0xd2:
        return SetSigned(out, static_cast<int32_t>(Number(4)));
      case 0xd3:
        return SetSigned(out, static_cast<int64_t>(Number(8)));
      case 0xd4:
      case 0xd5:
      case 0xd6:
      case 0xd7:
      case 0xd8:
        return Ext(out, size_t{1} << (tag - 0xd4));
      case 0xd9:
      case 0xda:
      case 0xdb:
        return Text(out, msgpack::type::STR, Number(1 << (tag - 0xd9)));
      case 0xdc:
      case 0xdd:
        return Array(out, Number(tag == 0xdc ? 2 : 4), depth);
      case 0xde:
      case 0xdf:
        return Map(out, Number(tag == 0xde ? 2 : 4), depth, start);
      default:
        Invalid("the byte c1 is never used");
    }
  }
  static uint32_t SetUnsigned(msgpack::object& out, uint64_t value) {
    out.type = msgpack::type::POSITIVE_INTEGER;
    out.via.u64 = value;
    return 0;
  }
  static uint32_t SetSigned(msgpack::object& out, int64_t value) {
    // A non-negative number in a signed form is stored as unsigned, so d2 00 00 00 05 and 05
    // become equal objects.
    if (value >= 0) return SetUnsigned(out, static_cast<uint64_t>(value));
    out.type = msgpack::type::NEGATIVE_INTEGER;
    out.via.i64 = value;
    return 0;
  }
  uint32_t Text(msgpack::object& out, msgpack::type::object_type type, uint64_t size) {
    const char* body = Body(size);
    out.type = type;
    if (type == msgpack::type::STR) {
      out.via.str.size = static_cast<uint32_t>(size);
      out.via.str.ptr = body;
    } else {
      out.via.bin.size = static_cast<uint32_t>(size);
      out.via.bin.ptr = body;
    }
    return 0;
  }
  uint32_t Ext(msgpack::object& out, uint64_t size) {
    out.type = msgpack::type::EXT;
    // msgpack-cxx expects the pointer at the type byte but a size that leaves it out, hence the
    // one byte more taken here.
    out.via.ext.ptr = Body(size + 1);  // the type byte, then the data
    out.via.ext.size = static_cast<uint32_t>(size);
    return 0;
  }
  uint32_t Array(msgpack::object& out, uint64_t count, uint32_t depth) {
    // Claimed before any element is read, so a false count fails at once.
    auto* elements = Claim<msgpack::object>(count, 1, depth);
    out.type = msgpack::type::ARRAY;
    out.via.array.size = static_cast<uint32_t>(count);
    out.via.array.ptr = elements;
    uint32_t height = 0;
    // An empty array has height 1: it counts as a container itself.
    for (uint64_t i = 0; i < count; ++i) height = std::max(height, Value(elements[i], depth + 1));
    return height + 1;
  }
  // `start` is where the map's header begins.
  uint32_t Map(msgpack::object& out, uint64_t count, uint32_t depth, const uint8_t* start) {
    // The map's length is unknown until it has been read, so the test is whether enough input is
    // left to hash its opening. The hash may run past the end of a small map, which is then not
    // kept.
    const bool keepable = static_cast<size_t>(end_ - start) >= kSharedBytes;
    uint64_t opening = 0;
    if (keepable) {
      opening = Opening(start);
      if (const auto found = firsts_.find(opening); found != firsts_.end()) {
        // A few candidates at most: maps that share their opening but differ later cost a compare each.
        int tries = 0;
        for (int32_t i = found->second; i >= 0 && tries < kMaxTries;
             i = shared_[static_cast<size_t>(i)].next, ++tries) {
          const Shared& kept = shared_[static_cast<size_t>(i)];
          // A shared map must respect the depth limit as if it were unpacked here. With a limit of
          // 10, a map of height 4 met at depth 7 is passed over and unpacked normally, which then
          // fails at depth 10. A header fixes where its map ends, so equal bytes from the start
          // mean the same map.
          if (static_cast<size_t>(end_ - start) < kept.size || depth + kept.height > limits_.depth ||
              std::memcmp(start, begin_ + kept.begin, kept.size) != 0) {
            continue;
          }
          // Copies the object but not its pairs: both maps now point at the same array, which
          // SameValue recognises without comparing contents.
          out = *kept.value;
          // Jumps over the repeated bytes. Nothing is added to claimed_, since no elements were
          // allocated.
          at_ = start + kept.size;
          return kept.height;
        }
      }
    }
    auto* pairs = Claim<msgpack::object_kv>(count, 2, depth);
    out.type = msgpack::type::MAP;
    out.via.map.size = static_cast<uint32_t>(count);
    out.via.map.ptr = pairs;
    uint32_t height = 0;
    // Nested maps are kept during this loop, so firsts_ and shared_ may change under it. That is
    // why the chain is looked up afresh afterwards and nothing found before is reused.
    for (uint64_t i = 0; i < count; ++i) {
      height = std::max(height, Value(pairs[i].key, depth + 1));
      height = std::max(height, Value(pairs[i].val, depth + 1));
    }
    const auto size = static_cast<size_t>(at_ - start);
    if (keepable && size >= kSharedBytes) {
      auto* value = static_cast<msgpack::object*>(
          zone_.allocate_align(sizeof(msgpack::object), alignof(msgpack::object)));
      *value = out;
      // The new entry becomes the head of its chain and points at the previous head. If maps 0 and
      // 3 share an opening, firsts_ holds 3 and the next of 3 is 0, so a search meets the most
      // recent maps first.
      const auto [first, added] = firsts_.try_emplace(opening, static_cast<int32_t>(shared_.size()));
      shared_.push_back(
          {static_cast<size_t>(start - begin_), size, height + 1, value, added ? -1 : first->second});
      // Comes after the push, which still needed the old head for its next.
      if (!added) first->second = static_cast<int32_t>(shared_.size() - 1);
    }
    return height + 1;
  }

  const uint8_t* begin_;
  const uint8_t* at_;
  const uint8_t* end_;
  const MessagePackLimits& limits_;
  msgpack::zone& zone_;
  size_t claimed_ = 0;
  std::unordered_map<uint64_t, int32_t> firsts_;  // opening bytes -> the last kept map with them
  std::vector<Shared> shared_;
};

}  // namespace

// Allocated apart from the UnpackedValue, so the address of root that readers hold does not
// change. The root's containers lie in the zone and are released with it.
struct UnpackedValue::Impl {
  msgpack::zone zone;
  msgpack::object root;
};

UnpackedValue::UnpackedValue(std::span<const uint8_t> bytes, const MessagePackLimits& limits)
    : impl_(std::make_unique<Impl>()) {
  // The unpacker is a temporary: its index of kept maps goes away here, while the shared objects
  // stay in the zone. If it throws, impl_ is freed as the constructor unwinds.
  Unpacker(bytes, limits, impl_->zone).Unpack(impl_->root);
}

// Defined here because deleting Impl needs its complete type.
UnpackedValue::~UnpackedValue() = default;

// The reader refers to both this value and the plan, so neither may go away while it or a reader
// derived from it is in use.
MessagePackReader UnpackedValue::Reader(RestorePlan& plan) const {
  return MessagePackReader(&impl_->root, plan);
}

}  // namespace Velmora::GameSave
