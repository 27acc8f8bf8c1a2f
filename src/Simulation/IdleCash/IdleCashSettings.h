#pragma once
#include <cstdint>

namespace Velmora::Mintwell {

// The general settings the idle cash reads, authored with the design data.
struct IdleCashSettings {
  float DEFAULT_IDLE_CASH_MULTIPLIER = 1;           // applied to every idle estimate
  float DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER = 1;  // part of the video multiplier on collection
  int64_t IDLE_CASH_MIN_OFFLINE_TIME = 0;           // ms: a shorter absence earns nothing
  int64_t IDLE_CASH_MAX_OFFLINE_TIME = 0;           // ms: the most one catch-up credits a stage
};

}  // namespace Velmora::Mintwell
