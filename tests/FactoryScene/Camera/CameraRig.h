#pragma once
// A camera rig over a floor stack, as the main scene authors it: the rig's root with the
// controller and both gestures, its moving part "cam_point" with the camera looking down the
// stack, the listener and the look-at point; the stack's two drag points and the rig's origin.
#include <memory>

#include "App/Audio/Deejay.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Input/Gestures.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus::Testing {

using Velmora::Platform::SceneObject;

struct CameraRig {
  // The stack in the rig's local space once the rig stands at the origin (0, 5, 0): x from -2
  // to 2, y at -5, z from 3 (top) down to -27; closer in, 1 wider on x, 2 on z and 1 further down.
  explicit CameraRig(std::shared_ptr<Mintwell::NodeFactoryCollection> nodes = nullptr) {
    auto stack = scene->CreateObject("SceneBuilder");
    builder = &stack->AddComponent<SceneBuilder>();
    dragStart = stack->CreateChild("CamDragStart");
    dragStart->GetTransform().SetPosition({-2, 0, 3});
    dragEnd = stack->CreateChild("CamDragEnd");
    dragEnd->GetTransform().SetPosition({2, 0, -27});
    builder->camDragStartPoint = &dragStart->GetTransform();
    builder->camDragEndPoint = &dragEnd->GetTransform();
    origin = scene->CreateObject("CameraOrigin");
    origin->GetTransform().SetPosition({0, 5, 0});

    rig = scene->CreateObject("InGameCamera");
    controller = &rig->AddComponent<InGameCameraController>();
    transformGesture = &rig->AddComponent<Velmora::Platform::ScreenTransformGesture>();
    tapGesture = &rig->AddComponent<Velmora::Platform::TapGesture>();
    camPoint = rig->CreateChild("cam_point");
    auto eye = camPoint->CreateChild("Camera");
    camera = &eye->AddComponent<Velmora::Platform::Camera>();
    listener = camPoint->CreateChild("AudioListener");
    lookAt = camPoint->CreateChild("LookAt");

    controller->targetCamera = camera;
    controller->tapGesture = tapGesture;
    controller->targetMoveTransform = &camPoint->GetTransform();
    controller->audioListenerTransform = &listener->GetTransform();
    controller->cameraLookAt = &lookAt->GetTransform();
    InGameCameraSetting setting;
    setting.name = "Default";
    setting.dragSensitivity = {0.02f, 0.02f};
    setting.zoomInDragSensitivity = {0.01f, 0.01f};
    setting.zoomInBounds = Velmora::Platform::Bounds({0, 0, -1}, {2, 0, 4});
    setting.lookAtPosition = {0, 0, 5};
    setting.camPosition = {0, 20, -5};
    setting.camRotation = {60, 0, 0};
    setting.fieldOfViewMinMax = {30, 60};
    controller->currentSetting = setting;

    for (const char* name : {Deejay::BGM_SNAPSHOT, Deejay::MACHINE_SNAPSHOT, Deejay::SMALL_WORLD_SNAPSHOT})
      mixer->AddSnapshot(name);
    controller->Inject(builder, deejay, std::move(nodes), &tweens);
  }

  glm::vec3 Position() const { return camPoint->GetTransform().LocalPosition(); }
  float Zoom() const { return controller->ZoomFactor().Value(); }
  std::string Snapshot() const { return mixer->CurrentSnapshot() ? mixer->CurrentSnapshot()->Name() : ""; }
  void Step(float seconds) { tweens.Update(seconds, seconds); }

  Velmora::Platform::SceneWorld world;
  std::shared_ptr<Velmora::Platform::Scene> scene = world.CreateScene("Main");
  Velmora::Platform::TweenRunner tweens;
  std::shared_ptr<Velmora::Platform::AudioMixer> mixer =
      std::make_shared<Velmora::Platform::AudioMixer>("Master");
  std::shared_ptr<Deejay> deejay = std::make_shared<Deejay>(mixer);
  SceneBuilder* builder = nullptr;
  InGameCameraController* controller = nullptr;
  Velmora::Platform::ScreenTransformGesture* transformGesture = nullptr;
  Velmora::Platform::TapGesture* tapGesture = nullptr;
  Velmora::Platform::Camera* camera = nullptr;
  std::shared_ptr<SceneObject> dragStart, dragEnd, origin, rig, camPoint, listener, lookAt;
};

}  // namespace Velmora::Grillhaus::Testing
