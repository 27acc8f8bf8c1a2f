#pragma once
// The factory's scene objects, built in code: the floor stack laid out on the ground from the
// warehouse at the top end (SceneBuilder, found by name by the in-game installer), the template
// every production floor is copied from, the barrier, the lift's shaft beside the floors, and the
// camera rig that pans along the stack and zooms (InGameCameraController with its gestures).
#include "FactoryScene/LinesView/FactoryLinesView.h"

namespace Velmora::Platform {
class Scene;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class InGameCameraController;
class SceneBuilder;

struct FactorySceneLayout {
  // Floors follow each other down the stack, this far apart.
  static constexpr float FloorStep = 3.0f;
  static constexpr const char* CameraRigObject = "InGameCamera";

  SceneBuilder* sceneBuilder = nullptr;
  InGameCameraController* camera = nullptr;
  Platform::Transform* cameraOrigin = nullptr;
  // Where the factory's lines stand on the stack: the first two floors, the lift and the warehouse.
  FactoryLinesView::Anchors lineAnchors;

  // The floors are made when the driver sets the stack up.
  static FactorySceneLayout Build(Platform::Scene& scene);
  // The parts of a scene built before.
  static FactorySceneLayout Find(Platform::Scene& scene);
};

}  // namespace Velmora::Grillhaus
