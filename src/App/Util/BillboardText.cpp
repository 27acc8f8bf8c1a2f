/*
 * Turns the object towards the main camera each update, keeping its rotation when there is none.
 */
#include "App/Util/BillboardText.h"

#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {

void BillboardText::Update() {
  if (auto* camera = Velmora::Platform::Camera::Main(World())) GetTransform().LookAt(camera->GetTransform());
}

}  // namespace Velmora::Grillhaus
