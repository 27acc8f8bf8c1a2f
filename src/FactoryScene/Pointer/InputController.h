#pragma once
// A probe for the scene's set-up: while a finger is down, and whenever the left mouse button
// comes up, it logs which objects tagged "Machine" lie under the pointer. It changes nothing.
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Spatial/Physics.h"

namespace Velmora::Grillhaus {

class InputController : public Velmora::Platform::Component {
 public:
  static constexpr const char* MachineTag = "Machine";

 protected:
  void Update() override;

 private:
  void Probe();

  std::vector<Velmora::Platform::RaycastHit> hits_;
};

}  // namespace Velmora::Grillhaus
