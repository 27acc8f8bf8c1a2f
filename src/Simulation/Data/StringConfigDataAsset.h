/*
 * Gives a list of string tables its own asset type with the inherited constructors.
 */
#pragma once
#include "Simulation/Data/Config.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Mintwell {

class StringConfigDataAsset : public DataAsset<StringConfig> {
 public:
  using DataAsset<StringConfig>::DataAsset;
};

}  // namespace Velmora::Mintwell
