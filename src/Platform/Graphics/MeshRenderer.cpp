/*
 * Decides whether a renderer shows for a camera's mask, which has one bit per layer.
 */
#include "Platform/Graphics/MeshRenderer.h"

#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform {

bool MeshRenderer::IsVisibleTo(int cullingMask) const {
  if (!IsActiveAndEnabled() || !mesh_) return false;
  const int layer = GameObject().Layer();
  // Mask 5 holds layers 0 and 2: shifted by 2 it leaves 1, shifted by 1 it leaves 2, whose lowest
  // bit is clear.
  return (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
}

}  // namespace Velmora::Platform
