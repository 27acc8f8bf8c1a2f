// BigInteger against raw GMP on the game's hot operations: adding amounts, the fixed-point product
// a * b / 10^10, and decimal text. Each wrapper benchmark has a raw twin doing the same work with
// the same allocations a caller would need (a fresh result per operation), so the ratio is the
// wrapper's own cost. Arguments are the decimal exponent of the operands: 15, 60, 300.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstring>
#include <string>

#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Numbers/NumberUtil.h"

using Velmora::Platform::BigInteger;

namespace {

// Two operands of about 10^exponent with digits in every limb.
struct Operands {
  BigInteger a;
  BigInteger b;
  BigInteger scale = Velmora::Mintwell::NumberUtil::SCALE;

  explicit Operands(unsigned long exponent) {
    a = BigInteger::Pow(10, exponent) / 7 * 5 + 123456789;
    b = BigInteger::Pow(10, exponent) / 3 + 987654321;
  }
};

// The same operands as GMP values of the raw twins' own.
struct RawOperands {
  mpz_t a;
  mpz_t b;
  mpz_t scale;

  explicit RawOperands(unsigned long exponent) {
    const Operands ops(exponent);
    mpz_init_set_str(a, ops.a.ToString().c_str(), 10);
    mpz_init_set_str(b, ops.b.ToString().c_str(), 10);
    mpz_init_set_str(scale, ops.scale.ToString().c_str(), 10);
  }
  ~RawOperands() {
    mpz_clear(a);
    mpz_clear(b);
    mpz_clear(scale);
  }
  RawOperands(const RawOperands&) = delete;
  RawOperands& operator=(const RawOperands&) = delete;
};

void BM_Add_Wrapper(benchmark::State& state) {
  const Operands ops(state.range(0));
  for (auto _ : state) {
    BigInteger sum = ops.a + ops.b;
    benchmark::DoNotOptimize(sum);
  }
}

void BM_Add_RawGmp(benchmark::State& state) {
  const RawOperands ops(state.range(0));
  for (auto _ : state) {
    mpz_t sum;
    mpz_init(sum);
    mpz_add(sum, ops.a, ops.b);
    benchmark::DoNotOptimize(sum);
    mpz_clear(sum);
  }
}

// Accumulating into one amount (the wallet's case): no allocation on either side.
void BM_AddInPlace_Wrapper(benchmark::State& state) {
  const Operands ops(state.range(0));
  BigInteger total = ops.a;
  for (auto _ : state) {
    total += ops.b;
    benchmark::DoNotOptimize(total);
  }
}

void BM_AddInPlace_RawGmp(benchmark::State& state) {
  const RawOperands ops(state.range(0));
  mpz_t total;
  mpz_init_set(total, ops.a);
  for (auto _ : state) {
    mpz_add(total, total, ops.b);
    benchmark::DoNotOptimize(total);
  }
  mpz_clear(total);
}

void BM_FixedPoint_Wrapper(benchmark::State& state) {
  const Operands ops(state.range(0));
  for (auto _ : state) {
    BigInteger product = ops.a * ops.b / ops.scale;
    benchmark::DoNotOptimize(product);
  }
}

void BM_FixedPoint_RawGmp(benchmark::State& state) {
  const RawOperands ops(state.range(0));
  for (auto _ : state) {
    mpz_t product;
    mpz_init(product);
    mpz_mul(product, ops.a, ops.b);
    mpz_tdiv_q(product, product, ops.scale);
    benchmark::DoNotOptimize(product);
    mpz_clear(product);
  }
}

void BM_ToString_Wrapper(benchmark::State& state) {
  const Operands ops(state.range(0));
  for (auto _ : state) {
    std::string text = ops.a.ToString();
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_ToString_RawGmp(benchmark::State& state) {
  const RawOperands ops(state.range(0));
  for (auto _ : state) {
    std::string text(mpz_sizeinbase(ops.a, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, ops.a);
    text.resize(std::strlen(text.c_str()));
    benchmark::DoNotOptimize(text.data());
  }
}

}  // namespace

#define VELMORA_BIGINT_BENCH(name) BENCHMARK(name)->Arg(15)->Arg(60)->Arg(300)

VELMORA_BIGINT_BENCH(BM_Add_Wrapper);
VELMORA_BIGINT_BENCH(BM_Add_RawGmp);
VELMORA_BIGINT_BENCH(BM_AddInPlace_Wrapper);
VELMORA_BIGINT_BENCH(BM_AddInPlace_RawGmp);
VELMORA_BIGINT_BENCH(BM_FixedPoint_Wrapper);
VELMORA_BIGINT_BENCH(BM_FixedPoint_RawGmp);
VELMORA_BIGINT_BENCH(BM_ToString_Wrapper);
VELMORA_BIGINT_BENCH(BM_ToString_RawGmp);
