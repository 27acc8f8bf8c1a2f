#include "Platform/Numbers/BigInteger.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

// The fast paths below read limbs and longs as 64-bit words.
static_assert(sizeof(long) == 8, "BigInteger expects a 64-bit long");
static_assert(GMP_NUMB_BITS == 64 && GMP_NAIL_BITS == 0, "BigInteger expects 64-bit limbs without nails");

namespace {

constexpr const char* kDivideByZero = "Attempted to divide by zero.";

bool IsValidDecimal(std::string_view text) {
  size_t start = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) start = 1;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Parses text already checked by IsValidDecimal.
void SetDecimal(mpz_t target, std::string_view text) {
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
  const std::string digits(text);
  mpz_set_str(target, digits.c_str(), 10);
  if (negative) mpz_neg(target, target);
}

// Nearest double, ties to even.
double NearestDouble(const mpz_t value) {
  const size_t limbs = mpz_size(value);
  if (limbs == 0) return 0.0;
  const bool negative = mpz_sgn(value) < 0;
  if (limbs == 1) {
    const double magnitude = static_cast<double>(mpz_getlimbn(value, 0));  // rounds to nearest even
    return negative ? -magnitude : magnitude;
  }
  const size_t bits = mpz_sizeinbase(value, 2);
  if (bits > 1100) return negative ? -HUGE_VAL : HUGE_VAL;
  // Take the top 64 bits and fold every bit below them into the lowest one (sticky bit): the
  // hardware conversion then rounds exactly as the full value would, and ldexp only scales.
  const size_t shift = bits - 64;
  const size_t index = shift / 64;
  const unsigned offset = shift % 64;
  uint64_t top = mpz_getlimbn(value, index) >> offset;
  if (offset != 0) top |= mpz_getlimbn(value, index + 1) << (64 - offset);
  if (mpz_scan1(value, 0) < shift) top |= 1;
  const double magnitude = std::ldexp(static_cast<double>(top), static_cast<int>(shift));
  return negative ? -magnitude : magnitude;
}

}  // namespace

BigInteger::BigInteger(int value) { mpz_init_set_si(value_, value); }
BigInteger::BigInteger(long value) { mpz_init_set_si(value_, value); }
BigInteger::BigInteger(long long value) { mpz_init_set_si(value_, static_cast<long>(value)); }
BigInteger::BigInteger(unsigned long value) { mpz_init_set_ui(value_, value); }
BigInteger::BigInteger(unsigned long long value) {
  mpz_init_set_ui(value_, static_cast<unsigned long>(value));
}
BigInteger::BigInteger(unsigned int value) { mpz_init_set_ui(value_, value); }

BigInteger::BigInteger(double value) {
  if (std::isnan(value)) throw OverflowException("The value is not a number.");
  if (std::isinf(value)) throw OverflowException("BigInteger cannot represent infinity.");
  mpz_init_set_d(value_, value);  // truncates toward zero, exactly
}

// One spare limb, so that adding to a copy (lhs = a; lhs += b) does not reallocate.
BigInteger::BigInteger(const BigInteger& other) {
  mpz_init2(value_, (mpz_size(other.value_) + 1) * GMP_NUMB_BITS);
  mpz_set(value_, other.value_);
}

BigInteger BigInteger::Parse(std::string_view text) {
  if (!IsValidDecimal(text)) {
    throw FormatException("The value could not be parsed as an integer: \"" + std::string(text) + "\"");
  }
  BigInteger result;
  SetDecimal(result.value_, text);
  return result;
}

bool BigInteger::TryParse(std::string_view text, BigInteger& result) {
  if (!IsValidDecimal(text)) return false;
  SetDecimal(result.value_, text);
  return true;
}

BigInteger BigInteger::FromByteArray(const std::vector<uint8_t>& bytes) {
  BigInteger result;
  result.AssignByteArray(bytes);
  return result;
}

void BigInteger::AssignByteArray(std::span<const uint8_t> bytes) {
  if (bytes.empty()) {
    mpz_set_ui(value_, 0);
    return;
  }
  if ((bytes.back() & 0x80) == 0) {
    mpz_import(value_, bytes.size(), -1, 1, 0, 0, bytes.data());
    return;
  }
  if (bytes.size() <= 8) {
    // Sign-extended from the top byte.
    uint64_t bits = ~uint64_t{0};
    for (size_t i = bytes.size(); i-- > 0;) bits = (bits << 8) | bytes[i];
    mpz_set_si(value_, static_cast<long>(bits));
    return;
  }
  // Negative: the bytes hold ~(|v| - 1).
  std::vector<uint8_t> inverted(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) inverted[i] = static_cast<uint8_t>(~bytes[i]);
  mpz_import(value_, inverted.size(), -1, 1, 0, 0, inverted.data());
  mpz_add_ui(value_, value_, 1);
  mpz_neg(value_, value_);
}

std::vector<uint8_t> BigInteger::ToByteArray() const {
  const int sign = mpz_sgn(value_);
  if (sign == 0) return {0};
  mpz_t magnitude;
  mpz_init(magnitude);
  mpz_abs(magnitude, value_);
  if (sign < 0) mpz_sub_ui(magnitude, magnitude, 1);
  std::vector<uint8_t> bytes((mpz_sizeinbase(magnitude, 2) + 7) / 8);
  size_t count = 0;
  if (mpz_sgn(magnitude) != 0) mpz_export(bytes.data(), &count, -1, 1, 0, 0, magnitude);
  bytes.resize(count);
  mpz_clear(magnitude);
  if (sign > 0) {
    if (bytes.back() & 0x80) bytes.push_back(0x00);
  } else {
    for (auto& b : bytes) b = static_cast<uint8_t>(~b);
    if (bytes.empty() || (bytes.back() & 0x80) == 0) bytes.push_back(0xFF);
  }
  return bytes;
}

BigInteger BigInteger::Pow(const BigInteger& base, unsigned long exponent) {
  BigInteger result;
  mpz_pow_ui(result.value_, base.value_, exponent);
  return result;
}

BigInteger BigInteger::Abs(const BigInteger& value) {
  BigInteger result;
  mpz_abs(result.value_, value.value_);
  return result;
}

BigInteger BigInteger::Min(const BigInteger& a, const BigInteger& b) {
  return mpz_cmp(a.value_, b.value_) <= 0 ? a : b;
}
BigInteger BigInteger::Max(const BigInteger& a, const BigInteger& b) {
  return mpz_cmp(a.value_, b.value_) >= 0 ? a : b;
}

namespace {

// ln or log10 of a positive value. Within the double range the nearest double keeps exact powers of
// ten exact (display code floors these); beyond it the mantissa and binary exponent are taken apart.
template <typename LogFn>
double LogOf(const mpz_t value, double log2Base, LogFn logFn) {
  const int sign = mpz_sgn(value);
  if (sign < 0) return std::numeric_limits<double>::quiet_NaN();
  if (sign == 0) return -std::numeric_limits<double>::infinity();
  if (mpz_sizeinbase(value, 2) < 1000) return logFn(NearestDouble(value));
  long exponent = 0;
  const double mantissa = mpz_get_d_2exp(&exponent, value);
  return logFn(mantissa) + static_cast<double>(exponent) * log2Base;
}

}  // namespace

double BigInteger::Log10(const BigInteger& value) {
  const mpz_t& v = value.value_;
  if (mpz_sgn(v) <= 0 || mpz_sizeinbase(v, 2) < 1000) {
    return LogOf(v, 0.30102999566398119521, [](double x) { return std::log10(x); });
  }
  // Past the double range the binary split loses exactness at powers of ten (10^512 fell just
  // below 512): keep about 20 leading decimal digits and add the dropped count back instead.
  const unsigned long dropped = static_cast<unsigned long>(mpz_sizeinbase(v, 10)) - 20;
  mpz_t lead;
  mpz_init(lead);
  mpz_ui_pow_ui(lead, 10, dropped);
  mpz_tdiv_q(lead, v, lead);
  const double result = std::log10(NearestDouble(lead)) + static_cast<double>(dropped);
  mpz_clear(lead);
  return result;
}

double BigInteger::Log(const BigInteger& value) {
  return LogOf(value.value_, 0.69314718055994530942, [](double x) { return std::log(x); });
}

std::string BigInteger::ToString() const {
  std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value_);
  text.resize(std::strlen(text.c_str()));
  return text;
}

bool BigInteger::FitsInt64() const { return mpz_fits_slong_p(value_) != 0; }

int64_t BigInteger::ToInt64() const {
  if (!FitsInt64())
    throw OverflowException("Value was either too large or too small for an Int64: " + ToString());
  return mpz_get_si(value_);
}

double BigInteger::ToDoubleRounded() const { return NearestDouble(value_); }

namespace {

// RAII for the few GMP temporaries of a digit scan.
struct Mpz {
  mpz_t v;
  Mpz() { mpz_init(v); }
  ~Mpz() { mpz_clear(v); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
};

int32_t SmallDigitCount(uint64_t v) {
  int32_t n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

}  // namespace

BigInteger::DecimalLead BigInteger::LeadingDigits() const {
  if (mpz_sizeinbase(value_, 2) <= 64) {
    // Most amounts fit a machine word: no GMP powers needed. get_ui ignores the sign.
    uint64_t magnitude = mpz_get_ui(value_);
    const int32_t count = SmallDigitCount(magnitude);
    for (int32_t i = 4; i < count; ++i) magnitude /= 10;
    return {count, static_cast<uint32_t>(magnitude)};
  }
  // sizeinbase is exact or one too large; the quotient's size tells which.
  auto estimate = static_cast<int32_t>(mpz_sizeinbase(value_, 10));
  Mpz power, quotient;
  mpz_ui_pow_ui(power.v, 10, static_cast<unsigned long>(estimate - 4));
  mpz_tdiv_q(quotient.v, value_, power.v);
  mpz_abs(quotient.v, quotient.v);
  if (mpz_cmp_ui(quotient.v, 1000) < 0) {
    --estimate;
    mpz_divexact_ui(power.v, power.v, 10);
    mpz_tdiv_q(quotient.v, value_, power.v);
    mpz_abs(quotient.v, quotient.v);
  }
  return {estimate, static_cast<uint32_t>(mpz_get_ui(quotient.v))};
}

size_t BigInteger::Hash() const {
  uint64_t hash = static_cast<uint64_t>(value_->_mp_size);
  const size_t limbs = mpz_size(value_);
  for (size_t i = 0; i < limbs; ++i) {
    hash ^= mpz_getlimbn(value_, i) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  }
  return static_cast<size_t>(hash);
}

void BigInteger::ThrowDivideByZero() { throw DivideByZeroException(kDivideByZero); }

BigInteger BigInteger::operator-() const {
  BigInteger result;
  mpz_neg(result.value_, value_);
  return result;
}

BigInteger& BigInteger::operator++() {
  mpz_add_ui(value_, value_, 1);
  return *this;
}

BigInteger& BigInteger::operator--() {
  mpz_sub_ui(value_, value_, 1);
  return *this;
}

BigInteger operator/(const BigInteger& lhs, const BigInteger& rhs) {
  if (mpz_sgn(rhs.value_) == 0) BigInteger::ThrowDivideByZero();
  BigInteger result;
  mpz_tdiv_q(result.value_, lhs.value_, rhs.value_);
  return result;
}

BigInteger operator%(const BigInteger& lhs, const BigInteger& rhs) {
  if (mpz_sgn(rhs.value_) == 0) BigInteger::ThrowDivideByZero();
  BigInteger result;
  mpz_tdiv_r(result.value_, lhs.value_, rhs.value_);
  return result;
}

}  // namespace Velmora::Platform
