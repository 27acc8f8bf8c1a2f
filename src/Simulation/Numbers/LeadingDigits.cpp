#include "Simulation/Numbers/LeadingDigits.h"

namespace Velmora::Mintwell {

namespace {

// RAII for the few GMP temporaries of a scan.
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

LeadingDigits ScanLeadingDigits(const Velmora::Platform::BigInteger& value) {
  const mpz_t& raw = value.Raw();
  if (mpz_sizeinbase(raw, 2) <= 64) {
    // Most amounts fit a machine word: no GMP powers needed. get_ui ignores the sign.
    uint64_t magnitude = mpz_get_ui(raw);
    const int32_t count = SmallDigitCount(magnitude);
    for (int32_t i = 4; i < count; ++i) magnitude /= 10;
    return {count, static_cast<uint32_t>(magnitude)};
  }
  // sizeinbase is exact or one too large; the quotient's size tells which.
  auto estimate = static_cast<int32_t>(mpz_sizeinbase(raw, 10));
  Mpz power, quotient;
  mpz_ui_pow_ui(power.v, 10, static_cast<unsigned long>(estimate - 4));
  mpz_tdiv_q(quotient.v, raw, power.v);
  mpz_abs(quotient.v, quotient.v);
  if (mpz_cmp_ui(quotient.v, 1000) < 0) {
    --estimate;
    mpz_divexact_ui(power.v, power.v, 10);
    mpz_tdiv_q(quotient.v, raw, power.v);
    mpz_abs(quotient.v, quotient.v);
  }
  return {estimate, static_cast<uint32_t>(mpz_get_ui(quotient.v))};
}

}  // namespace Velmora::Mintwell
