/*
 * Converts flags, vectors, colours, hashes and identifiers to and from integers and text. Vector
 * text is cut by Split and read by ParseFloat, colour text is read by HexByte, and input that does
 * not fit throws FormatException instead of giving a partial value. The identifier writers share
 * InBase, which writes zero as empty text, so the readers take empty text as zero. Nothing is kept
 * between calls.
 */
#include "Platform/Util/Util.h"

#include <openssl/evp.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

constexpr std::string_view kBase36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// A character's position is its digit value, and ReadSimULong looks it up here, so reordering this
// table would change the meaning of text already written.
constexpr std::string_view kBase62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The longest run of decimal digits that always fits in uint64_t: nineteen nines stay below 2^64
// (about 1.8 * 10^19), twenty digits may not. ReadSimNumString pads to the same width, so writer
// and reader must agree on it.
constexpr size_t kDigitsPerGroup = 19;
// 0001-01-01 to 1970-01-01 in 100-ns ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The mask keeps the shift below 32, where a larger one would be undefined: 33 means bit 1 and -1
// means bit 31.
uint32_t Bit(int32_t idx) { return uint32_t{1} << (static_cast<uint32_t>(idx) & 31u); }

// Takes digits from the lowest up and puts each in front: 62 in base 62 gives "0", then "1" before
// it, so "10". Zero never enters the loop and gives "".
std::string InBase(uint64_t value, std::string_view digits) {
  std::string text;
  while (value > 0) {
    text.insert(text.begin(), digits[value % digits.size()]);
    value /= digits.size();
  }
  return text;
}

std::string FloatText(float value) {
  char buffer[64];
  // Without a format, to_chars writes the shortest text that reads back as the same float,
  // whatever the locale. That fits easily in 64 characters, so only the end pointer is used.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// The parts are views into input and must not outlive it. There is always at least one: "" gives
// one empty part, and "1,,2" gives three with an empty middle.
std::vector<std::string_view> Split(std::string_view input, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    // An empty separator would be found at start each time and the loop would never advance, so
    // the whole input becomes one part.
    const size_t at = separator.empty() ? std::string_view::npos : input.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(input.substr(start));
      return parts;
    }
    parts.push_back(input.substr(start, at - start));
    start = at + separator.size();
  }
}

float ParseFloat(std::string_view part) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  // from_chars does not accept a leading plus sign.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Checking the end as well rejects "1.5x", where from_chars stops at the x without an error. An
  // empty part fails with an error code.
  if (error != std::errc() || end != part.data() + part.size()) {
    throw FormatException("'" + std::string(part) + "' is not a number");
  }
  return value;
}

std::vector<float> ParseParts(std::string_view input, std::string_view separator, size_t needed) {
  const auto parts = Split(input, separator);
  if (parts.size() < needed) {
    throw FormatException("'" + std::string(input) + "' has fewer than " + std::to_string(needed) + " parts");
  }
  std::vector<float> values;
  // Parts beyond the needed count are parsed too, so a malformed extra part also throws.
  for (const auto part : parts) values.push_back(ParseFloat(part));
  return values;
}

uint8_t HexByte(std::string_view hex, size_t at) {
  const auto fail = [&] { return FormatException("'" + std::string(hex) + "' is not a hexadecimal colour"); };
  // The length first: a short text must not be read past its end.
  if (hex.size() < at + 2) throw fail();
  unsigned value = 0;
  const auto [end, error] = std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
  // Both characters must be used: "1G" parses as 1 but stops one character early.
  if (error != std::errc() || end != hex.data() + at + 2) throw fail();
  return static_cast<uint8_t>(value);
}

// width is a minimum: 0x1A2B3 with width 6 gives "01A2B3", while a longer value keeps all its
// digits.
std::string HexDigits(uint32_t value, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  while (value > 0 || static_cast<int>(text.size()) < width) {
    text.insert(text.begin(), kDigits[value & 15u]);
    value >>= 4;
  }
  return text;
}

// 32-bit FNV-1a: the xor comes before the multiplication, which wraps modulo 2^32. Reading bytes
// as unsigned char gives the same hash whether plain char is signed or not.
uint32_t Fnv1a(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

std::string Base64(const unsigned char* bytes, int length) {
  // Four characters for each started group of three bytes: 16 bytes give 4 * 6 = 24.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string text(static_cast<size_t>(4 * ((length + 2) / 3)), '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, length);
  return text;
}

}  // namespace

bool Util::GetBool(int32_t num, int32_t idx) { return (static_cast<uint32_t>(num) & Bit(idx)) != 0; }
int32_t Util::SetTrue(int32_t num, int32_t idx) {
  return static_cast<int32_t>(static_cast<uint32_t>(num) | Bit(idx));
}
int32_t Util::SetFalse(int32_t num, int32_t idx) {
  return static_cast<int32_t>(static_cast<uint32_t>(num) & ~Bit(idx));
}
int32_t Util::FlipBool(int32_t num, int32_t idx) {
  return static_cast<int32_t>(static_cast<uint32_t>(num) ^ Bit(idx));
}

std::string Util::FirstCharToUpper(std::string input) {
  // Only ASCII letters change, so a leading multi-byte UTF-8 character stays intact.
  if (!input.empty() && input[0] >= 'a' && input[0] <= 'z')
    input[0] = static_cast<char>(input[0] - 'a' + 'A');
  return input;
}

std::string Util::Vector2ToString(const Vector2& v, std::string_view separator) {
  return FloatText(v.x) + std::string(separator) + FloatText(v.y);
}

std::string Util::Vector3ToString(const Vector3& v, float f, std::string_view separator) {
  // With f = 0.01, both 0.004 and -0.004 become "0", which keeps tiny remainders out of the text.
  const auto part = [f](float c) { return std::fabs(c) < f ? std::string("0") : FloatText(c); };
  const std::string sep(separator);
  return part(v.x) + sep + part(v.y) + sep + part(v.z);
}

Vector2 Util::StringToVector2(std::string_view input, std::string_view separator) {
  const auto values = ParseParts(input, separator, 2);
  return {values[0], values[1]};
}

Vector3 Util::StringToVector3(std::string_view input, std::string_view separator) {
  const auto values = ParseParts(input, separator, 3);
  return {values[0], values[1], values[2]};
}

std::vector<float> Util::StringToFloatArray(std::string_view input, std::string_view separator) {
  return ParseParts(input, separator, 1);
}

Color Util::NewAlpha(Color color, float a) {
  color.a = a;
  return color;
}

Color Util::HexToColor(std::string_view hex) {
  // "FF8000" gives 255, 128, 0. Alpha is always 255, and characters after the sixth are not read.
  return {static_cast<float>(HexByte(hex, 0)), static_cast<float>(HexByte(hex, 2)),
          static_cast<float>(HexByte(hex, 4)), 255.0f};
}

std::string Util::ColorToHex(const Color& color) {
  // The fraction is dropped, so 127.9 is written as "7F".
  const auto channel = [](float c) { return HexDigits(static_cast<uint32_t>(c) & 0xFFu, 2); };
  return channel(color.r) + channel(color.g) + channel(color.b);
}

// Padding to six digits keeps each channel at the offset HexToColor reads: 255 becomes "0000FF",
// which is blue.
Color Util::IntToColor(int32_t i) { return HexToColor(HexDigits(static_cast<uint32_t>(i), 6)); }

int32_t Util::ColorToInt(const Color& color) {
  // Six hexadecimal digits reach at most 0xFFFFFF, so the result is never negative. Alpha is lost.
  return static_cast<int32_t>(std::stoul(ColorToHex(color), nullptr, 16));
}

std::string Util::Md5Sum(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

int64_t Util::GetInt64HashCode(std::string_view input) {
  // Each half fills 32 bits of the result: "abcde" hashes "ab" into the high part and "cde" into
  // the low part. With one character the first half is empty and contributes the hash's starting
  // value.
  const size_t half = input.size() / 2;
  const uint64_t high = Fnv1a(input.substr(0, half));
  const uint64_t low = Fnv1a(input.substr(half));
  return static_cast<int64_t>((high << 32) | low);
}

std::string Util::CreateGuid() {
  std::random_device device;
  unsigned char bytes[16];
  for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: never all zero
  return Base64(bytes, sizeof bytes);
}

std::string Util::UniqueID() {
  const auto sinceUnix =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
          std::chrono::system_clock::now().time_since_epoch());
  // Present-day tick counts take 12 base-36 digits, and the digits rise in ASCII order, so these
  // ids sort as text by time.
  return InBase(static_cast<uint64_t>(sinceUnix.count() + kUnixEpochTicks), kBase36);
}

std::string Util::SimID(int64_t id) {
  if (id < 0) throw ArgumentException("SimID needs a non-negative id, got " + std::to_string(id));
  return InBase(static_cast<uint64_t>(id), kBase36);
}

std::string Util::SimULong(uint64_t num) { return InBase(num, kBase62); }

uint64_t Util::ReadSimULong(std::string_view text) {
  uint64_t value = 0;
  for (const char c : text) {
    const size_t digit = kBase62.find(c);
    // Tested before multiplying, because unsigned overflow would wrap silently: value * 62 + digit
    // fits exactly when value is at most (UINT64_MAX - digit) / 62.
    if (digit == std::string_view::npos || value > (UINT64_MAX - digit) / 62) {
      throw FormatException("'" + std::string(text) + "' is not a base-62 number of 64 bits");
    }
    value = value * 62 + digit;
  }
  return value;
}

std::string Util::SimNumString(std::string_view digits) {
  std::vector<std::string_view> groups;
  // Cutting from the right leaves only the leftmost group shorter than 19 digits, which is what
  // lets the reader restore the others.
  for (size_t end = digits.size(); end > 0;) {
    const size_t start = end > kDigitsPerGroup ? end - kDigitsPerGroup : 0;
    groups.insert(groups.begin(), digits.substr(start, end - start));
    end = start;
  }
  std::string text;
  for (const auto group : groups) {
    uint64_t value = 0;
    const auto [ptr, error] = std::from_chars(group.data(), group.data() + group.size(), value);
    // Nineteen digits cannot overflow, so a failure here means a character that is not a digit, a
    // minus sign included.
    if (error != std::errc() || ptr != group.data() + group.size()) {
      throw FormatException("'" + std::string(digits) + "' is not a string of decimal digits");
    }
    if (!text.empty()) text += "-";
    text += SimULong(value);
  }
  return text;
}

std::string Util::ReadSimNumString(std::string_view text) {
  std::string digits;
  bool first = true;
  for (const auto group : Split(text, "-")) {
    std::string part = std::to_string(ReadSimULong(group));
    // The number form drops a group's leading zeros, so later groups are padded back: "1-10" gives
    // 1, then 62 as 17 zeros and "62". The first group is not padded, so leading zeros of the
    // whole number do not return.
    if (!first && part.size() < kDigitsPerGroup) part.insert(0, kDigitsPerGroup - part.size(), '0');
    digits += part;
    first = false;
  }
  return digits;
}

}  // namespace Velmora::Platform
