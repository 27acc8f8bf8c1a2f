/*
 * Builds the ground, floor template, barrier, truck, light and anchor points under one root, and
 * finds the main parts again by name. Build ends by returning what Find sees, so the object names
 * are the link between the two and must match. The line anchors and the floor builder share one
 * floor step, which keeps the machines level with their floors.
 */
#include "FactoryScene/LinesView/FactoryStack.h"

#include <string>

#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/Models/FactoryModels.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Graphics/Light.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {

using Platform::SceneObject;

namespace {

constexpr const char* FloorTemplateObject = "FloorTemplate";
constexpr const char* FloorsObject = "Floors";

SceneObject& Point(SceneObject& parent, const std::string& name, glm::vec3 at) {
  SceneObject& point = *parent.CreateChild(name);
  point.GetTransform().SetLocalPosition(at);
  return point;
}

// A warm key light from the upper left, in front; the shade takes the sky's blue.
void AddLight(SceneObject& root) {
  SceneObject& sun = *root.CreateChild("Sun");
  sun.GetTransform().LookAt(glm::vec3(0.45f, -0.8f, 0.4f));
  auto& light = sun.AddComponent<Platform::Light>();
  light.SetColor({0.7f, 0.62f, 0.5f});
  light.SetAmbientColor({0.4f, 0.46f, 0.5f});
}

}  // namespace

FactoryStack FactoryStack::Build(Platform::AssetStore& store, SceneObject& root) {
  auto& builder = root.AddComponent<SceneBuilder>();
  builder.zeroFloor = &FactoryModels::Place(store, FactoryModels::Ground, root);
  builder.zeroFloorPos = glm::vec3(0.0f);
  builder.floorPosOffset = {0, -FloorStep, 0};

  // Every floor is a copy of this inactive one.
  SceneObject& floor = *root.CreateChild(FloorTemplateObject);
  floor.SetActive(false);
  FactoryModels::Place(store, FactoryModels::Floor, floor);
  builder.floorPrefab = &floor;
  builder.floorParent = root.CreateChild(FloorsObject).get();
  builder.barrier = &FactoryModels::Place(store, FactoryModels::Barrier, root);

  SceneObject& truck = FactoryModels::Place(store, FactoryModels::Truck, root);
  truck.GetTransform().SetLocalPosition({TruckX, 0, 0.1f});
  builder.truckAnimator = truck.GetComponent<Platform::Animator>();

  // The camera pans from the ground down to the barrier, which the end point rides with, so the
  // view stays on the floors that are open.
  builder.camDragStartPoint = &Point(root, "CamDragStart", {CenterX, -3.4f, 0}).GetTransform();
  // The height counts from the barrier, not from the root: with the barrier at -7.2 and no
  // scaling, this point lies at -6.0.
  builder.camDragEndPoint = &Point(*builder.barrier, "CamDragEnd", {CenterX, 1.2f, 0}).GetTransform();

  SceneObject& anchors = *root.CreateChild(LineAnchorsObject);
  // The gap between these two points has to match floorPosOffset. They lie at -2.4 and -4.8, so
  // the gap is the same -2.4; changing only one side would part the machines from their floors.
  Point(anchors, "FloorStart", {0, -FloorStep, 0});
  Point(anchors, "FloorOffset", {0, -2 * FloorStep, 0});
  Point(anchors, "Lift", {0, 0, 0});
  Point(anchors, "Warehouse", {WarehouseX, 0, 0});
  // This works out at x = 10.05, just left of the truck's own origin. It is a child of the root,
  // not of the truck, so it stays put when the truck moves.
  Point(root, TruckPointObject, {TruckX - 0.45f, 1.2f, 0.1f});
  AddLight(root);
  return Find(root);
}

FactoryStack FactoryStack::Find(SceneObject& root) {
  FactoryStack stack;
  stack.sceneBuilder = root.GetComponent<SceneBuilder>();
  // A missing object leaves its pointer null and nothing is thrown here. FactoryLinesView is where
  // null anchors are refused.
  if (SceneObject* anchors = root.Find(LineAnchorsObject)) {
    const auto at = [anchors](const char* name) -> const Platform::Transform* {
      SceneObject* point = anchors->Find(name);
      return point != nullptr ? &point->GetTransform() : nullptr;
    };
    stack.anchors.productionLineStartPoint = at("FloorStart");
    stack.anchors.productionLineOffsetPoint = at("FloorOffset");
    stack.anchors.transportLinePoint = at("Lift");
    stack.anchors.warehouseLinePoint = at("Warehouse");
  }
  if (SceneObject* truck = root.Find(TruckPointObject)) stack.truckPoint = &truck->GetTransform();
  return stack;
}

}  // namespace Velmora::Grillhaus
