#pragma once
// An instant-cash offer: the earning time one item pays.
#include <cstdint>
#include <string>

#include "Platform/Assets/DataAsset.h"

namespace Velmora::Mintwell {

class InstantCash : public Velmora::Platform::DataAsset {
 public:
  int64_t Duration() const { return duration; }
  const std::string& Icon() const { return icon; }
  const std::string& Localisation() const { return localisation; }

  int64_t duration = 0;
  std::string icon;
  std::string localisation;
};

}  // namespace Velmora::Mintwell
