#pragma once
// A view of one worker node that moves along a path of world points given by its line.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FactoryScene/Workers/BaseNodeAnimator.h"

namespace Velmora::Platform {
class Animator;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class BaseWorkerNodeAnimator : public BaseNodeAnimator {
 public:
  using BaseNodeAnimator::Init;
  virtual void Init(const std::shared_ptr<Mintwell::INode>& workerNode, const std::vector<glm::vec3>& path);

  const std::vector<glm::vec3>& Path() const { return path_; }

 protected:
  // Sets "offset" to a random value in [0, 0.5) and fires the trigger on every animator that
  // has a controller, unless it is the trigger fired last: a state held over many frames
  // starts its animation once.
  static void FireTrigger(const std::vector<Velmora::Platform::Animator*>& animators,
                          std::string& lastTrigger, std::string_view trigger);

  std::vector<glm::vec3> path_;
  Velmora::Platform::Transform* cacheTransform_ = nullptr;
};

}  // namespace Velmora::Grillhaus
