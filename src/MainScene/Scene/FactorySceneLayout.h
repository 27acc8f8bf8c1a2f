#pragma once
// The factory's scene objects: the floor stack as the game lays it out (FactoryStack: the
// ground, the floors going down from it, the lift's shaft, the warehouse's truck and the light;
// its SceneBuilder found by name by the in-game installer), and the camera rig that pans along
// the stack and zooms (InGameCameraController with its gestures). The rig's root is turned so
// that its pan plane is the stack's face: its local z runs up the stack, its x across it.
#include "FactoryScene/LinesView/FactoryLinesView.h"

namespace Velmora::Platform {
class AssetStore;
class Scene;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class InGameCameraController;
class SceneBuilder;

struct FactorySceneLayout {
  static constexpr const char* CameraRigObject = "InGameCamera";

  SceneBuilder* sceneBuilder = nullptr;
  InGameCameraController* camera = nullptr;
  Platform::Transform* cameraOrigin = nullptr;
  // Where the factory's lines stand on the stack: the first two floors, the lift and the warehouse.
  FactoryLinesView::Anchors lineAnchors;
  // Where the cash the warehouse takes in is seen: the truck at its bay.
  Platform::Transform* truckPoint = nullptr;

  // The floors are made when the driver sets the stack up.
  static FactorySceneLayout Build(Platform::Scene& scene, Platform::AssetStore& store);
  // The parts of a scene built before.
  static FactorySceneLayout Find(Platform::Scene& scene);
};

}  // namespace Velmora::Grillhaus
