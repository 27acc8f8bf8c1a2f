#pragma once
// The list assets of the design kinds of the simulation, each keyed by its items' asset names.
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Design/Graphs.h"

namespace Velmora::Mintwell {

class AbilityDataAsset : public DataAsset<AbilityAsset> {
 public:
  using DataAsset::DataAsset;
};
class AtlasDataAsset : public DataAsset<Atlas> {
 public:
  using DataAsset::DataAsset;
};
class MapDataAsset : public DataAsset<Map> {
 public:
  using DataAsset::DataAsset;
};
class StageDataAsset : public DataAsset<Stage> {
 public:
  using DataAsset::DataAsset;
};
class ResearchDataAsset : public DataAsset<Research> {
 public:
  using DataAsset::DataAsset;
};

}  // namespace Velmora::Mintwell
