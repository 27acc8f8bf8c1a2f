#pragma once
// Arbitrary-precision signed integer: a value type in front of GMP's mpz_t.
// Division and remainder truncate toward zero (like .NET's BigInteger).
#include <gmp.h>

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora::Platform {

class BigInteger {
 public:
  BigInteger();
  BigInteger(int value);  // NOLINT(google-explicit-constructor): literals mix freely
  BigInteger(long value);
  BigInteger(long long value);
  BigInteger(unsigned long value);
  BigInteger(unsigned long long value);
  BigInteger(unsigned int value);
  // Exact: the integer part of the double, truncated toward zero. NaN or infinity throws OverflowException.
  explicit BigInteger(double value);
  BigInteger(const BigInteger& other);
  BigInteger(BigInteger&& other) noexcept;
  BigInteger& operator=(const BigInteger& other);
  BigInteger& operator=(BigInteger&& other) noexcept;
  ~BigInteger();

  // Decimal text with an optional leading '-' or '+'; anything else throws FormatException.
  static BigInteger Parse(std::string_view text);
  static bool TryParse(std::string_view text, BigInteger& result);
  // Two's complement, least significant byte first (the .NET ToByteArray form); empty reads as 0.
  static BigInteger FromByteArray(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> ToByteArray() const;

  static BigInteger Pow(const BigInteger& base, unsigned long exponent);
  static BigInteger Abs(const BigInteger& value);
  static BigInteger Min(const BigInteger& a, const BigInteger& b);
  static BigInteger Max(const BigInteger& a, const BigInteger& b);
  // log10 and natural log of a positive value; NaN for negative, -infinity for zero.
  static double Log10(const BigInteger& value);
  static double Log(const BigInteger& value);

  std::string ToString() const;
  int Sign() const;
  bool IsZero() const;
  bool FitsInt64() const;
  // Throws OverflowException when the value does not fit.
  int64_t ToInt64() const;
  // Nearest double (round half to even); +-infinity beyond the double range.
  double ToDouble() const;
  explicit operator int64_t() const { return ToInt64(); }
  explicit operator double() const { return ToDouble(); }
  size_t Hash() const;

  BigInteger& operator+=(const BigInteger& rhs);
  BigInteger& operator-=(const BigInteger& rhs);
  BigInteger& operator*=(const BigInteger& rhs);
  // Division by zero throws DivideByZeroException ("Attempted to divide by zero.").
  BigInteger& operator/=(const BigInteger& rhs);
  BigInteger& operator%=(const BigInteger& rhs);
  BigInteger operator-() const;
  BigInteger& operator++();
  BigInteger& operator--();

  // A temporary left operand is reused in place; otherwise the result is computed straight into a
  // fresh value, so a chain like a * b / scale allocates once, as raw GMP would.
  friend BigInteger operator+(const BigInteger& lhs, const BigInteger& rhs);
  friend BigInteger operator-(const BigInteger& lhs, const BigInteger& rhs);
  friend BigInteger operator*(const BigInteger& lhs, const BigInteger& rhs);
  friend BigInteger operator/(const BigInteger& lhs, const BigInteger& rhs);
  friend BigInteger operator%(const BigInteger& lhs, const BigInteger& rhs);
  friend BigInteger operator+(BigInteger&& lhs, const BigInteger& rhs);
  friend BigInteger operator-(BigInteger&& lhs, const BigInteger& rhs);
  friend BigInteger operator*(BigInteger&& lhs, const BigInteger& rhs);
  friend BigInteger operator/(BigInteger&& lhs, const BigInteger& rhs);
  friend BigInteger operator%(BigInteger&& lhs, const BigInteger& rhs);

  friend bool operator==(const BigInteger& a, const BigInteger& b);
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

  // For code that needs GMP directly (benchmarks, hot loops).
  const mpz_t& Raw() const { return value_; }
  mpz_t& Raw() { return value_; }

 private:
  [[noreturn]] static void ThrowDivideByZero();

  mpz_t value_;
};

// The hot paths are inline: each is one GMP call, and an extra call layer is measurable next to it.
// A move leaves the source as a valid zero (mpz_init does not allocate).
inline BigInteger::BigInteger() { mpz_init(value_); }
inline BigInteger::BigInteger(BigInteger&& other) noexcept {
  *value_ = *other.value_;
  mpz_init(other.value_);
}
inline BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  mpz_swap(value_, other.value_);
  return *this;
}
inline BigInteger::~BigInteger() { mpz_clear(value_); }

inline BigInteger& BigInteger::operator+=(const BigInteger& rhs) {
  mpz_add(value_, value_, rhs.value_);
  return *this;
}
inline BigInteger& BigInteger::operator-=(const BigInteger& rhs) {
  mpz_sub(value_, value_, rhs.value_);
  return *this;
}
inline BigInteger& BigInteger::operator*=(const BigInteger& rhs) {
  mpz_mul(value_, value_, rhs.value_);
  return *this;
}

inline BigInteger& BigInteger::operator/=(const BigInteger& rhs) {
  if (mpz_sgn(rhs.value_) == 0) ThrowDivideByZero();
  mpz_tdiv_q(value_, value_, rhs.value_);
  return *this;
}
inline BigInteger& BigInteger::operator%=(const BigInteger& rhs) {
  if (mpz_sgn(rhs.value_) == 0) ThrowDivideByZero();
  mpz_tdiv_r(value_, value_, rhs.value_);
  return *this;
}

inline BigInteger operator+(const BigInteger& lhs, const BigInteger& rhs) {
  BigInteger result;
  mpz_add(result.value_, lhs.value_, rhs.value_);
  return result;
}
inline BigInteger operator-(const BigInteger& lhs, const BigInteger& rhs) {
  BigInteger result;
  mpz_sub(result.value_, lhs.value_, rhs.value_);
  return result;
}
inline BigInteger operator*(const BigInteger& lhs, const BigInteger& rhs) {
  BigInteger result;
  mpz_mul(result.value_, lhs.value_, rhs.value_);
  return result;
}
inline BigInteger operator+(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs += rhs); }
inline BigInteger operator-(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs -= rhs); }
inline BigInteger operator*(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs *= rhs); }
inline BigInteger operator/(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs /= rhs); }
inline BigInteger operator%(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs %= rhs); }

}  // namespace Velmora::Platform

template <>
struct std::hash<Velmora::Platform::BigInteger> {
  size_t operator()(const Velmora::Platform::BigInteger& v) const noexcept { return v.Hash(); }
};
