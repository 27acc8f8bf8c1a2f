#pragma once
// Turns its object to face the main camera every frame, so world-space labels stay readable.
#include <glm/vec3.hpp>

#include "Platform/Scene/Component.h"

namespace Velmora::Grillhaus {

class BillboardText : public Velmora::Platform::Component {
 public:
  // Kept for scenes that set it; the facing does not read it.
  glm::vec3 desireAngle{180.0f, 180.0f, 180.0f};

 protected:
  void Update() override;
};

}  // namespace Velmora::Grillhaus
