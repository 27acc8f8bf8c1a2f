#pragma once
// The factory's scene objects, built in code: the camera looking at the floor stack, the ground
// floor with the warehouse, the lift shaft, the template every production floor is copied from,
// the barrier and the floor stack that places them (SceneBuilder, found by name by the in-game
// installer).
namespace Velmora::Platform {
class Scene;
}

namespace Velmora::Grillhaus {

class SceneBuilder;

struct FactorySceneLayout {
  static constexpr float FloorHeight = 1.6f;
  static constexpr const char* CameraObject = "Main Camera";

  // Returns the floor stack; its floors are made when the driver sets it up.
  static SceneBuilder& Build(Platform::Scene& scene);
};

}  // namespace Velmora::Grillhaus
