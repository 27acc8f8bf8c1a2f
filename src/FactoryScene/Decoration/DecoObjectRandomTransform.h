#pragma once
// Gives a decoration a random visibility, offset, rotation and size when it starts, around the
// transform it had then. Each part is switched on by its flag; a value v draws from -v/2 to v/2
// per axis. A hidden decoration keeps its remembered transform.
#include <glm/vec3.hpp>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class SceneObject;
class Transform;
}  // namespace Velmora::Platform

class DecoObjectRandomTransform : public Velmora::Platform::Component {
 public:
  // Remembers the target's transform, then RandomTransform (also an authoring command).
  void Init();
  void RandomTransform();

  Velmora::Platform::SceneObject* visibleTarget = nullptr;
  bool randomVisible = false;
  Velmora::Platform::Transform* transformTarget = nullptr;
  bool randomOffset = false;
  glm::vec3 offsetValue{0.0f};
  bool randomRotate = false;
  glm::vec3 rotateValue{0.0f};
  bool randomSize = false;
  glm::vec3 sizeValue{0.0f};
  glm::vec3 origPos{0.0f};
  glm::vec3 origRotate{0.0f};
  glm::vec3 origSize{1.0f};

 protected:
  void Start() override { Init(); }
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

// A marker component with no behaviour of its own.
class VisualContent : public Velmora::Platform::Component {};
