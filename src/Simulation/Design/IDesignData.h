#pragma once
// What the simulation reads of the loaded design data: the stages and the maps, each keyed by
// asset name in authored order. The design data manager of the economy provides it.
#include <memory>

#include "Simulation/Data/IData.h"
#include "Simulation/Design/Graphs.h"

namespace Velmora::Mintwell {

class IDesignData {
 public:
  virtual ~IDesignData() = default;
  // None before the data are loaded and after they are disposed.
  virtual std::shared_ptr<IData<Stage>> StageData() const = 0;
  virtual std::shared_ptr<IData<Map>> MapData() const = 0;
};

}  // namespace Velmora::Mintwell
