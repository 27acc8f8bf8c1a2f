#include "MainScene/Scene/FactorySceneLayout.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Installers/InGameInstaller.h"
#include "FactoryScene/LinesView/FactoryStack.h"
#include "Platform/Input/Gestures.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {

using Platform::SceneObject;

namespace {

constexpr const char* CameraOriginObject = "CameraOrigin";
// The camera stands this far in front of the point it looks at, looking down a little.
constexpr float CameraDistance = 17.5f;
constexpr float CameraPitch = 12.0f;

SceneObject* Root(Platform::Scene& scene, const std::string& name) {
  for (const auto& root : scene.RootObjects())
    if (root->Name() == name) return root.get();
  return nullptr;
}

// The rig's root is turned a quarter up about x: its local z is the world's up, so a pan moves
// the view across (x) and up and down (z) the stack's face, and the view follows the finger.
InGameCameraController& BuildCameraRig(Platform::Scene& scene) {
  auto rig = scene.CreateObject(FactorySceneLayout::CameraRigObject);
  rig->GetTransform().SetLocalEulerAngles({-90, 0, 0});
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
  const float pitch = glm::radians(CameraPitch);
  InGameCameraSetting setting;
  setting.name = "Default";
  setting.dragSensitivity = {0.03f, 0.03f};
  setting.zoomInDragSensitivity = {0.015f, 0.015f};
  // Closer in, the view may go sideways along the rooms.
  setting.zoomInBounds = Platform::Bounds({0, 0, 0}, {6, 0, 1});
  setting.lookAtPosition = {0, 0, 0};
  // In the rig's turned space: in front of the stack is local y, up is local z.
  setting.camPosition = {0, CameraDistance * std::cos(pitch), CameraDistance * std::sin(pitch)};
  setting.camRotation = {90 + CameraPitch, 0, 0};
  setting.fieldOfViewMinMax = {35, 60};
  // The drag sensitivities are for a screen 640 pixels tall.
  controller.referenceScreenHeight = 640;
  // A pinch that doubles the fingers' spread takes the view about two thirds of the way in.
  controller.zoomSensitivity = 1.0f;
  controller.settings = {setting};
  controller.currentSetting = setting;
  return controller;
}

}  // namespace

FactorySceneLayout FactorySceneLayout::Build(Platform::Scene& scene, Platform::AssetStore& store) {
  auto root = scene.CreateObject(InGameInstaller::SceneBuilderObject);
  FactoryStack::Build(store, *root);
  auto origin = scene.CreateObject(CameraOriginObject);
  origin->GetTransform().SetPosition({FactoryStack::CenterX, 0, 0});
  BuildCameraRig(scene);
  return Find(scene);
}

FactorySceneLayout FactorySceneLayout::Find(Platform::Scene& scene) {
  FactorySceneLayout layout;
  if (auto* root = Root(scene, InGameInstaller::SceneBuilderObject)) {
    const FactoryStack stack = FactoryStack::Find(*root);
    layout.sceneBuilder = stack.sceneBuilder;
    layout.lineAnchors = stack.anchors;
    layout.truckPoint = stack.truckPoint;
  }
  if (auto* rig = Root(scene, CameraRigObject)) layout.camera = rig->GetComponent<InGameCameraController>();
  if (auto* origin = Root(scene, CameraOriginObject)) layout.cameraOrigin = &origin->GetTransform();
  return layout;
}

}  // namespace Velmora::Grillhaus
