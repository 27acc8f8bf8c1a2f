#include "MainScene/Scene/FactorySceneLayout.h"

#include <memory>
#include <string>

#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/Installers/InGameInstaller.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {

using Platform::SceneObject;

namespace {

struct Look {
  std::shared_ptr<const Platform::Mesh> cube =
      std::make_shared<const Platform::Mesh>(Platform::Mesh::Cube("box"));
  std::shared_ptr<Platform::Material> material = std::make_shared<Platform::Material>("factory");
};

void AddBox(SceneObject& parent, const std::string& name, glm::vec3 position, glm::vec3 size, glm::vec4 color,
            const Look& look) {
  auto object = parent.CreateChild(name);
  object->GetTransform().SetLocalPosition(position);
  object->GetTransform().SetLocalScale(size);
  auto& renderer = object->AddComponent<Platform::MeshRenderer>();
  renderer.SetMesh(look.cube);
  renderer.SetSharedMaterial(look.material);
  renderer.SetColor(color);
}

}  // namespace

SceneBuilder& FactorySceneLayout::Build(Platform::Scene& scene) {
  const Look look;
  auto root = scene.CreateObject(InGameInstaller::SceneBuilderObject);
  auto& builder = root->AddComponent<SceneBuilder>();

  // The ground floor: the warehouse and its loading bay.
  auto ground = root->CreateChild("ZeroFloor");
  AddBox(*ground, "Warehouse", {0, -0.5f, 0}, {10, 1, 3}, {0.55f, 0.4f, 0.3f, 1}, look);
  builder.zeroFloor = ground.get();
  builder.zeroFloorPos = {0, 0, 0};
  builder.floorPosOffset = {0, FloorHeight, 0};

  // Every production floor is a copy of this inactive one: a slab and its back wall.
  auto floorTemplate = root->CreateChild("FloorTemplate");
  floorTemplate->SetActive(false);
  AddBox(*floorTemplate, "Slab", {0, -0.55f, 0}, {8, 0.1f, 2}, {0.8f, 0.8f, 0.75f, 1}, look);
  AddBox(*floorTemplate, "Wall", {0, 0.1f, 1.05f}, {8, 1.2f, 0.1f}, {0.93f, 0.86f, 0.7f, 1}, look);
  builder.floorPrefab = floorTemplate.get();
  auto floors = root->CreateChild("Floors");
  builder.floorParent = floors.get();

  auto barrier = root->CreateChild("Barrier");
  AddBox(*barrier, "Gate", {0, 0, 0}, {8.4f, 1.3f, 2.2f}, {0.45f, 0.45f, 0.5f, 1}, look);
  builder.barrier = barrier.get();

  auto lift = root->CreateChild("Elevator");
  AddBox(*lift, "Shaft", {4.8f, 8 * FloorHeight, 0}, {1, 16 * FloorHeight, 1.5f}, {0.3f, 0.5f, 0.9f, 1},
         look);

  auto start = root->CreateChild("CamDragStart");
  start->GetTransform().SetLocalPosition({0, 0, 0});
  builder.camDragStartPoint = &start->GetTransform();
  auto end = root->CreateChild("CamDragEnd");
  end->GetTransform().SetLocalPosition(builder.floorPosOffset * 30.0f);
  builder.camDragEndPoint = &end->GetTransform();

  auto eye = scene.CreateObject(CameraObject);
  eye->SetTag(Platform::Camera::MainCameraTag);
  eye->GetTransform().SetPosition({0, 3 * FloorHeight, -16});
  eye->GetTransform().SetEulerAngles({8, 0, 0});
  eye->AddComponent<Platform::Camera>().SetClipPlanes(0.3f, 120);
  return builder;
}

}  // namespace Velmora::Grillhaus
