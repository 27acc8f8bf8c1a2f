#pragma once
// The stored form of an arbitrary-precision integer in design data: two's complement,
// least significant byte first, fewest bytes that keep the sign; empty reads as 0.
#include <cstdint>
#include <vector>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

struct BigIntegerByteArray {
  std::vector<uint8_t> bytes;

  BigIntegerByteArray() = default;
  explicit BigIntegerByteArray(const Velmora::Platform::BigInteger& value) : bytes(value.ToByteArray()) {}
  explicit BigIntegerByteArray(std::vector<uint8_t> raw) : bytes(std::move(raw)) {}

  Velmora::Platform::BigInteger ToBigInteger() const {
    return Velmora::Platform::BigInteger::FromByteArray(bytes);
  }
  friend bool operator==(const BigIntegerByteArray&, const BigIntegerByteArray&) = default;
};

}  // namespace Velmora::Mintwell
