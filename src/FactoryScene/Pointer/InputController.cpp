/*
 * Casts a ray from the main camera through the pointer and writes a log entry for each tagged
 * collider it meets, with Update choosing the frames and Probe doing the cast.
 */
#include "FactoryScene/Pointer/InputController.h"

#include "Platform/Core/Log.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {

void InputController::Update() {
  const auto& input = World().Service<Velmora::Platform::InputSystem>();
  // The two tests are independent, so a frame with a finger down and a mouse release probes twice.
  if (input.TouchCount() > 0) Probe();
  if (input.GetMouseButtonUp(Velmora::Platform::PointerButton::Left)) Probe();
}

void InputController::Probe() {
  Velmora::Platform::Log::Information("...");
  auto* camera = Velmora::Platform::Camera::Main(World());
  if (camera == nullptr) return;
  // The ray is taken from the mouse position for touches as well, and has no length limit.
  const auto ray =
      camera->ScreenPointToRay(World().Service<Velmora::Platform::InputSystem>().MousePosition());
  Velmora::Platform::Physics::RaycastAll(World(), ray, std::numeric_limits<float>::infinity(),
                                         Velmora::Platform::AllLayers,
                                         Velmora::Platform::QueryTriggerInteraction::UseGlobal, hits_);
  for (const auto& hit : hits_)
    if (hit.collider != nullptr && hit.collider->GameObject().CompareTag(MachineTag))
      Velmora::Platform::Log::Information("Hit");
}

}  // namespace Velmora::Grillhaus
