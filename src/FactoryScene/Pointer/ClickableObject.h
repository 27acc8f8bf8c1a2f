#pragma once
// Makes a machine tappable: fits a box collider around every mesh of the object and below it
// and tags the object "Machine".
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class BoxCollider;
}

namespace Velmora::Grillhaus {

class ClickableObject : public Velmora::Platform::Component {
 public:
  static constexpr const char* MachineTag = "Machine";

  Velmora::Platform::BoxCollider* Collider() const { return boxCollider_; }

 protected:
  void Start() override;

 private:
  Velmora::Platform::BoxCollider* boxCollider_ = nullptr;
};

}  // namespace Velmora::Grillhaus
