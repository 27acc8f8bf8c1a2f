#pragma once
// What analytics needs of the node factory collection: the stage of the active factory.
#include <memory>

#include "Simulation/Design/Graphs.h"

namespace Velmora::Mintwell {

class IActiveStage {
 public:
  virtual ~IActiveStage() = default;
  // None while no stage is active.
  virtual std::shared_ptr<const Stage> ActiveStage() const = 0;
};

}  // namespace Velmora::Mintwell
