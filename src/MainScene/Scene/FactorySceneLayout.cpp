#include "MainScene/Scene/FactorySceneLayout.h"

#include <memory>
#include <string>

#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/Installers/InGameInstaller.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Input/Gestures.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {

using Platform::SceneObject;

namespace {

constexpr const char* CameraOriginObject = "CameraOrigin";
constexpr const char* LineAnchorsObject = "LineAnchors";
constexpr float LiftX = 5.0f;
constexpr float StackCentreX = 1.3f;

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

SceneObject* Root(Platform::Scene& scene, const std::string& name) {
  for (const auto& root : scene.RootObjects())
    if (root->Name() == name) return root.get();
  return nullptr;
}

// The rig stands above the top of the stack; its moving point pans along the floors and the camera
// looks down the stack from above the warehouse.
InGameCameraController& BuildCameraRig(Platform::Scene& scene) {
  auto rig = scene.CreateObject(FactorySceneLayout::CameraRigObject);
  auto& controller = rig->AddComponent<InGameCameraController>();
  rig->AddComponent<Platform::ScreenTransformGesture>();
  controller.tapGesture = &rig->AddComponent<Platform::TapGesture>();
  auto point = rig->CreateChild("cam_point");
  auto eye = point->CreateChild("Main Camera");
  eye->SetTag(Platform::Camera::MainCameraTag);
  auto& camera = eye->AddComponent<Platform::Camera>();
  camera.SetClipPlanes(0.3f, 150);
  auto listener = point->CreateChild("AudioListener");
  auto lookAt = point->CreateChild("LookAt");
  controller.targetCamera = &camera;
  controller.targetMoveTransform = &point->GetTransform();
  controller.audioListenerTransform = &listener->GetTransform();
  controller.cameraLookAt = &lookAt->GetTransform();
  InGameCameraSetting setting;
  setting.name = "Default";
  setting.dragSensitivity = {0.02f, 0.02f};
  setting.zoomInDragSensitivity = {0.01f, 0.01f};
  setting.zoomInBounds = Platform::Bounds({0, 0, -1}, {2, 0, 4});
  // Centred between the floors' left end and the lift, so a portrait screen shows both.
  setting.lookAtPosition = {StackCentreX, 0, -6};
  setting.camPosition = {StackCentreX, 13, 6};
  setting.camRotation = {55, 180, 0};
  setting.fieldOfViewMinMax = {35, 60};
  controller.settings = {setting};
  controller.currentSetting = setting;
  return controller;
}

}  // namespace

FactorySceneLayout FactorySceneLayout::Build(Platform::Scene& scene) {
  const Look look;
  auto root = scene.CreateObject(InGameInstaller::SceneBuilderObject);
  auto& builder = root->AddComponent<SceneBuilder>();

  // The top end: the warehouse with its loading bay.
  auto ground = root->CreateChild("ZeroFloor");
  AddBox(*ground, "Warehouse", {0, 0.4f, 0}, {10, 0.8f, 2.6f}, {0.55f, 0.4f, 0.3f, 1}, look);
  builder.zeroFloor = ground.get();
  builder.zeroFloorPos = {0, 0, FloorStep};
  builder.floorPosOffset = {0, 0, 0};

  // Every production floor is a copy of this inactive one: its slab and its machine's place.
  auto floorTemplate = root->CreateChild("FloorTemplate");
  floorTemplate->SetActive(false);
  AddBox(*floorTemplate, "Slab", {0, -0.05f, 0}, {8, 0.1f, 2.4f}, {0.8f, 0.8f, 0.75f, 1}, look);
  builder.floorPrefab = floorTemplate.get();
  auto floors = root->CreateChild("Floors");
  builder.floorParent = floors.get();

  auto barrier = root->CreateChild("Barrier");
  AddBox(*barrier, "Gate", {0, 0.6f, 0}, {8.4f, 1.2f, 2.6f}, {0.45f, 0.45f, 0.5f, 1}, look);
  builder.barrier = barrier.get();

  constexpr float Depth = 30 * FloorStep;
  auto lift = root->CreateChild("Elevator");
  AddBox(*lift, "Shaft", {LiftX, 0.25f, FloorStep - Depth / 2}, {1.2f, 0.5f, Depth}, {0.3f, 0.5f, 0.9f, 1},
         look);

  // The camera pans between the top end and the last floor slot.
  auto start = root->CreateChild("CamDragStart");
  start->GetTransform().SetLocalPosition({-2, 0, FloorStep});
  builder.camDragStartPoint = &start->GetTransform();
  auto end = root->CreateChild("CamDragEnd");
  end->GetTransform().SetLocalPosition({2, 0, FloorStep - Depth});
  builder.camDragEndPoint = &end->GetTransform();

  // The lines stand on the floors' slots: floor 1 and floor 2 give the step between floors.
  auto anchors = root->CreateChild(LineAnchorsObject);
  const auto point = [&](const char* name, glm::vec3 position) {
    auto object = anchors->CreateChild(name);
    object->GetTransform().SetLocalPosition(position);
    return &object->GetTransform();
  };
  FactorySceneLayout layout;
  layout.lineAnchors.productionLineStartPoint = point("FloorStart", {0, 0, 0});
  layout.lineAnchors.productionLineOffsetPoint = point("FloorOffset", {0, 0, -FloorStep});
  layout.lineAnchors.transportLinePoint = point("Lift", {LiftX, 0, FloorStep});
  layout.lineAnchors.warehouseLinePoint = point("Warehouse", {0, 0, FloorStep});

  auto origin = scene.CreateObject(CameraOriginObject);
  origin->GetTransform().SetPosition({0, 5, 0});
  layout.sceneBuilder = &builder;
  layout.camera = &BuildCameraRig(scene);
  layout.cameraOrigin = &origin->GetTransform();
  return layout;
}

FactorySceneLayout FactorySceneLayout::Find(Platform::Scene& scene) {
  FactorySceneLayout layout;
  if (auto* root = Root(scene, InGameInstaller::SceneBuilderObject)) {
    layout.sceneBuilder = root->GetComponent<SceneBuilder>();
    for (const auto& child : root->Children()) {
      if (child->Name() != LineAnchorsObject) continue;
      auto& anchors = layout.lineAnchors;
      for (const auto& anchor : child->Children()) {
        const auto& name = anchor->Name();
        auto* transform = &anchor->GetTransform();
        if (name == "FloorStart") anchors.productionLineStartPoint = transform;
        if (name == "FloorOffset") anchors.productionLineOffsetPoint = transform;
        if (name == "Lift") anchors.transportLinePoint = transform;
        if (name == "Warehouse") anchors.warehouseLinePoint = transform;
      }
    }
  }
  if (auto* rig = Root(scene, CameraRigObject)) layout.camera = rig->GetComponent<InGameCameraController>();
  if (auto* origin = Root(scene, CameraOriginObject)) layout.cameraOrigin = &origin->GetTransform();
  return layout;
}

}  // namespace Velmora::Grillhaus
