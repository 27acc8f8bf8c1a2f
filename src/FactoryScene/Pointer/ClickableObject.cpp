#include "FactoryScene/Pointer/ClickableObject.h"

#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Maths/Bounds.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Util/LogUtil.h"

namespace Velmora::Grillhaus {

namespace {

// The world box of a mesh: its local box's eight corners carried into the world.
Velmora::Platform::Bounds WorldBounds(const Velmora::Platform::MeshRenderer& renderer) {
  const auto& local = renderer.GetMesh()->GetBounds();
  const glm::vec3 min = local.Min(), max = local.Max();
  const auto& transform = renderer.GetTransform();
  Velmora::Platform::Bounds box(transform.TransformPoint(min), glm::vec3(0.0f));
  for (int corner = 1; corner < 8; ++corner)
    box.Encapsulate(transform.TransformPoint(
        {corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z}));
  return box;
}

}  // namespace

void ClickableObject::Start() {
  boxCollider_ = GetComponent<Velmora::Platform::BoxCollider>();
  if (boxCollider_ == nullptr) boxCollider_ = &GameObject().AddComponent<Velmora::Platform::BoxCollider>();

  std::vector<Velmora::Platform::MeshRenderer*> renderers;
  GameObject().GetComponentsInChildren(renderers, true);
  // Grown from the first mesh, not from the world origin, so a machine far from the origin gets
  // a box around itself only.
  std::optional<Velmora::Platform::Bounds> box;
  for (const auto* renderer : renderers) {
    if (renderer == nullptr || !renderer->GetMesh()) continue;
    const auto bounds = WorldBounds(*renderer);
    if (box)
      box->Encapsulate(bounds);
    else
      box = bounds;
  }
  Velmora::Platform::LogUtil::Log("mesh renderers: " + std::to_string(renderers.size()));
  if (box) {
    boxCollider_->SetCenter(box->center - GetTransform().Position());
    boxCollider_->SetSize(box->size);
  }
  GameObject().SetTag(MachineTag);
}

}  // namespace Velmora::Grillhaus
