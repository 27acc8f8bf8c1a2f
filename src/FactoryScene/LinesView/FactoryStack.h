#pragma once
// The factory as the game lays it out: the ground with the sky over it, the warehouse and its
// truck on it, the floors going down below it with the lift's shaft on their left (a line's
// origin is where the lift's car stops for it, on the shaft's axis), the barrier in the slot of
// the next floor to open, the scene's light, and the points the lines, the camera and the cash
// effects stand on. The main scene and the lines' own tests build the same one.
#include "FactoryScene/LinesView/FactoryLinesView.h"

namespace Velmora::Platform {
class AssetStore;
class SceneObject;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class SceneBuilder;

struct FactoryStack {
  // Floors follow each other down the stack, this far apart.
  static constexpr float FloorStep = 2.4f;
  // The middle of what a player sees across: the shaft, the rooms, the warehouse.
  static constexpr float CenterX = 4.2f;
  static constexpr float WarehouseX = 6.1f;
  static constexpr float TruckX = 10.5f;
  static constexpr const char* LineAnchorsObject = "LineAnchors";
  static constexpr const char* TruckPointObject = "TruckPoint";

  SceneBuilder* sceneBuilder = nullptr;
  FactoryLinesView::Anchors anchors;
  // Where the cash from the warehouse is seen: the truck's load.
  Velmora::Platform::Transform* truckPoint = nullptr;

  // Puts the floor stack on `root` (its SceneBuilder with the floor template, the barrier, the
  // truck and the drag points) and everything else under it. The floors are made when the
  // driver sets the stack up.
  static FactoryStack Build(Velmora::Platform::AssetStore& store, Velmora::Platform::SceneObject& root);
  // The parts of a stack built before on `root`.
  static FactoryStack Find(Velmora::Platform::SceneObject& root);
};

}  // namespace Velmora::Grillhaus
