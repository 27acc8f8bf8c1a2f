#pragma once
// Where the player is: the stage on screen, as the player's saved records give it.
#include <string>

namespace Velmora::Mintwell {

class ICurrentStageProvider {
 public:
  virtual ~ICurrentStageProvider() = default;
  virtual std::string CurrentStageId() const = 0;
};

}  // namespace Velmora::Mintwell
