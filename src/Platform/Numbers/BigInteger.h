#pragma once
// Arbitrary-precision signed integer: a value type in front of GMP's mpz_t.
// Division and remainder truncate toward zero (like .NET's BigInteger).
#include <gmp.h>

#include <compare>
#include <cstdint>
#include <span>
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
  // The same value read into this one, keeping its memory when it is large enough.
  void AssignByteArray(std::span<const uint8_t> bytes);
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

  // The sign of value - other (-1, 0 or 1), without making a BigInteger of other.
  int CompareTo(int64_t other) const;
  // The value when it is >= 0 and below 2^128.
  bool TryToUInt128(unsigned __int128& out) const;
  // The value when it fits 64 signed bits, without a call into GMP.
  bool TryToInt64(int64_t& out) const;
  // The decimal digit count of |value| (1 for zero) and its first four digits (|value| itself
  // below 10,000), without writing the value out: number texts only look at the leading digits.
  struct DecimalLead {
    int32_t digitCount = 1;
    uint32_t firstFour = 0;
  };
  DecimalLead LeadingDigits() const;

  // Arithmetic into this value, keeping its allocation: hot loops reuse one scratch value.
  // The operands may be this value itself.
  void SetDifference(const BigInteger& a, const BigInteger& b);
  void SetProduct(const BigInteger& a, const BigInteger& b);
  void SetProduct(const BigInteger& a, uint64_t b);
  // Truncated toward zero; a zero divisor throws DivideByZeroException.
  BigInteger& DivideBy(uint64_t divisor);
  // value x 2^bits, and value / 2^bits truncated toward zero.
  BigInteger& MultiplyByPowerOfTwo(uint32_t bits);
  BigInteger& DivideByPowerOfTwo(uint32_t bits);
  BigInteger& Negate();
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

 private:
  [[noreturn]] static void ThrowDivideByZero();
  double ToDoubleRounded() const;
  static void SetEmpty(mpz_t value) noexcept;

  mpz_t value_;
};

// The inline paths read 64-bit limbs (the sources check the rest of the GMP build), and an empty
// value holds no limbs, which GMP allows from 6.2 on.
static_assert(sizeof(mp_limb_t) == 8 && GMP_NAIL_BITS == 0, "BigInteger expects 64-bit limbs without nails");
static_assert(__GNU_MP_RELEASE >= 60200, "BigInteger expects GMP 6.2 or later");

namespace detail {
// What an empty value points at: GMP reads it and never writes it (it allocates first).
inline constexpr mp_limb_t kEmptyLimb = 0;
}  // namespace detail

// The hot paths are inline: each is one GMP call, and an extra call layer is measurable next to it.
// A new or moved-from value is set empty in place, as mpz_init would but without the call, and
// the destructor skips the call for a value that never allocated: a temporary moved into a
// named result (a * b / scale) then costs a few stores.
inline void BigInteger::SetEmpty(mpz_t value) noexcept {
  value->_mp_alloc = 0;
  value->_mp_size = 0;
  value->_mp_d = const_cast<mp_limb_t*>(&detail::kEmptyLimb);
}
inline BigInteger::BigInteger() { SetEmpty(value_); }
inline BigInteger::BigInteger(BigInteger&& other) noexcept {
  *value_ = *other.value_;
  SetEmpty(other.value_);
}
inline BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  std::swap(value_[0], other.value_[0]);  // what mpz_swap does, without the call
  return *this;
}
inline BigInteger::~BigInteger() {
  if (value_->_mp_alloc != 0) mpz_clear(value_);
}
inline BigInteger& BigInteger::operator=(const BigInteger& other) {
  if (this != &other) mpz_set(value_, other.value_);
  return *this;
}

inline int BigInteger::Sign() const { return mpz_sgn(value_); }
inline bool BigInteger::IsZero() const { return mpz_sgn(value_) == 0; }

// One limb converts exactly as the hardware rounds it; longer values take the rounding path.
inline double BigInteger::ToDouble() const {
  const int size = value_->_mp_size;
  if (size == 0) return 0.0;
  if (size == 1) return static_cast<double>(value_->_mp_d[0]);
  if (size == -1) return -static_cast<double>(value_->_mp_d[0]);
  return ToDoubleRounded();
}

inline int BigInteger::CompareTo(int64_t other) const {
  if (value_->_mp_size == 1 && other >= 0) {
    const mp_limb_t limb = value_->_mp_d[0];
    const auto rhs = static_cast<mp_limb_t>(other);
    return limb < rhs ? -1 : (limb > rhs ? 1 : 0);
  }
  const int order = mpz_cmp_si(value_, static_cast<long>(other));
  return (order > 0) - (order < 0);
}

inline bool BigInteger::TryToUInt128(unsigned __int128& out) const {
  const int size = value_->_mp_size;
  if (size < 0 || size > 2) return false;
  const mp_limb_t low = size > 0 ? value_->_mp_d[0] : 0;
  const mp_limb_t high = size > 1 ? value_->_mp_d[1] : 0;
  out = (static_cast<unsigned __int128>(high) << 64) | low;
  return true;
}

inline bool BigInteger::TryToInt64(int64_t& out) const {
  const int size = value_->_mp_size;
  if (size == 0) {
    out = 0;
    return true;
  }
  if (size > 1 || size < -1) return false;
  const auto magnitude = static_cast<uint64_t>(value_->_mp_d[0]);
  if (size > 0) {
    if (magnitude > static_cast<uint64_t>(INT64_MAX)) return false;
    out = static_cast<int64_t>(magnitude);
  } else {
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return false;
    out = static_cast<int64_t>(0 - magnitude);
  }
  return true;
}

inline void BigInteger::SetDifference(const BigInteger& a, const BigInteger& b) {
  mpz_sub(value_, a.value_, b.value_);
}
inline void BigInteger::SetProduct(const BigInteger& a, const BigInteger& b) {
  mpz_mul(value_, a.value_, b.value_);
}
inline void BigInteger::SetProduct(const BigInteger& a, uint64_t b) { mpz_mul_ui(value_, a.value_, b); }
inline BigInteger& BigInteger::DivideBy(uint64_t divisor) {
  if (divisor == 0) ThrowDivideByZero();
  mpz_tdiv_q_ui(value_, value_, divisor);
  return *this;
}
inline BigInteger& BigInteger::MultiplyByPowerOfTwo(uint32_t bits) {
  mpz_mul_2exp(value_, value_, bits);
  return *this;
}
inline BigInteger& BigInteger::DivideByPowerOfTwo(uint32_t bits) {
  mpz_tdiv_q_2exp(value_, value_, bits);
  return *this;
}
inline BigInteger& BigInteger::Negate() {
  mpz_neg(value_, value_);
  return *this;
}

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
inline bool operator==(const BigInteger& a, const BigInteger& b) { return mpz_cmp(a.value_, b.value_) == 0; }
inline std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
  const int c = mpz_cmp(a.value_, b.value_);
  return c < 0 ? std::strong_ordering::less
               : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

inline BigInteger operator+(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs += rhs); }
inline BigInteger operator-(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs -= rhs); }
inline BigInteger operator*(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs *= rhs); }
inline BigInteger operator/(BigInteger&& lhs, const BigInteger& rhs) {
  BigInteger result(std::move(lhs));
  result /= rhs;
  return result;
}
inline BigInteger operator%(BigInteger&& lhs, const BigInteger& rhs) { return std::move(lhs %= rhs); }

}  // namespace Velmora::Platform

template <>
struct std::hash<Velmora::Platform::BigInteger> {
  size_t operator()(const Velmora::Platform::BigInteger& v) const noexcept { return v.Hash(); }
};
