/*
 * Builds three machine hierarchies for the factory by placing a model, looking up its named parts
 * and hanging colliders, anchors and animators on them. Each builder adds its line component to
 * the root first, then fills that component's pointers as the parts are found or created, so
 * control runs from the shared helpers into the fields the line model later reads. The manager
 * parts are wired before the machine's own animations, and the fever comes after the content's
 * animator has been found. The root is switched off last and returned. A required part or animator
 * that the model lacks ends the build with an exception.
 */
#include "FactoryScene/LineModels/LineModelTemplates.h"

#include <string>

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/AnimatorEventTrigger.h"
#include "FactoryScene/Animators/AnimatorSynchronizer.h"
#include "FactoryScene/Animators/AnimatorTimeStep.h"
#include "FactoryScene/Animators/MovementAnimator.h"
#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/LineModels/WarehouseLineModel.h"
#include "FactoryScene/Machines/FactoryMachineSkillButton.h"
#include "FactoryScene/Machines/MachineFever.h"
#include "FactoryScene/Models/FactoryModels.h"
#include "FactoryScene/Products/PackingAnimator.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/BoxCollider.h"

namespace Velmora::Grillhaus::LineModelTemplates {

namespace {

using Platform::SceneObject;

// The path is relative to root and may go down several levels, as in "content/press". Callers
// dereference the result at once, so a renamed part in a model stops here with both names in the
// message.
SceneObject& Part(SceneObject& root, const std::string& path) {
  SceneObject* found = root.Find(path);
  if (found == nullptr)
    throw Platform::InvalidOperationException("The model " + root.Name() + " has no " + path);
  return *found;
}

// The position is in the parent's space, so the same numbers under root and under content mean
// different places.
SceneObject& Point(SceneObject& parent, const std::string& name, glm::vec3 at) {
  SceneObject& point = *parent.CreateChild(name);
  point.GetTransform().SetLocalPosition(at);
  return point;
}

// Center and size are in the object's own space. The callers that need a box standing on the
// origin pass half the height as the center's y, such as 0.6 for a height of 1.2.
Platform::PointerClickTrigger& Tappable(SceneObject& object, glm::vec3 center, glm::vec3 size) {
  auto& collider = object.AddComponent<Platform::BoxCollider>();
  collider.SetCenter(center);
  collider.SetSize(size);
  return object.AddComponent<Platform::PointerClickTrigger>();
}

// Both end points are in local space. A caller that wants another object moved sets
// targetTransform on the result, as the press does.
TranslateAnimator& Move(SceneObject& object, glm::vec3 from, glm::vec3 to, bool pingPong) {
  auto& move = object.AddComponent<TranslateAnimator>();
  move.Local = true;
  move.StartPoint = from;
  move.EndPoint = to;
  move.PingPong = pingPong;
  return move;
}

// The animator a model gives one of its parts; the machine's clips need it.
Platform::Animator& AnimatorOf(SceneObject& part) {
  auto* animator = part.GetComponent<Platform::Animator>();
  if (animator == nullptr)
    throw Platform::InvalidOperationException("The model's " + part.Name() + " has no animator");
  return *animator;
}

// While the manager's skill runs, the machine's own animator plays faster.
void Fever(SceneObject& root, FactoryMachine& machine, Platform::Animator& animator) {
  // The fever holds just the animator passed in. Other animators of the same machine keep their
  // speed while the skill runs.
  auto& fever = root.AddComponent<MachineFever>();
  fever.animators = {&animator};
  machine.tweenAnimation = &fever;
}

// The manager slot, its empty-slot marker and the skill button, common to every machine.
void ManagerParts(Platform::AssetStore& store, SceneObject& root, FactoryMachine& machine) {
  SceneObject& anchor = Part(root, "anchor_manager");
  machine.ManagerModelAnchor = &anchor.GetTransform();
  // The tap box sits on the anchor and not on the indicator, so the indicator's smaller scale
  // leaves the tappable area as it is.
  machine.ManagerClickTrigger = &Tappable(anchor, {0, 0.6f, 0}, {0.6f, 1.2f, 0.6f});
  SceneObject& indicator = FactoryModels::Place(store, FactoryModels::SkillButton, anchor);
  indicator.SetName("indicator");
  indicator.GetTransform().SetLocalScale(glm::vec3(0.6f));
  machine.managerIndicatorGO = &indicator;

  SceneObject& skillAnchor = Part(root, "anchor_skill");
  SceneObject& skill = FactoryModels::Place(store, FactoryModels::SkillButton, skillAnchor);
  auto& button = skill.AddComponent<FactoryMachineSkillButton>();
  // These paths start at the placed skill button, not at the machine's root.
  button.button = &Part(skill, "button");
  button.iconMeshRenderer = Part(skill, "button/icon").GetComponent<Platform::MeshRenderer>();
  button.onEffectMeshRenderer = Part(skill, "button/glow").GetComponent<Platform::MeshRenderer>();
  machine.ManagerSkillButton = &button;
  machine.ManagerSkillClickTrigger = &Tappable(skill, {0, 0.2f, 0}, {0.55f, 0.45f, 0.55f});
  machine.alertSignGO = &Part(root, "alert");
  machine.workerContiner = &root.CreateChild("workers")->GetTransform();
}

}  // namespace

// Any model passed here needs content with press, hopper and conveyor below it, the manager, skill
// and storage anchors and an alert. Content, hopper and conveyor must each carry an animator too.
SceneObject& Production(Platform::AssetStore& store, SceneObject& parent, std::string_view model) {
  SceneObject& root = FactoryModels::Place(store, model, parent);
  auto& line = root.AddComponent<Production::ProductionLineModel>();
  SceneObject& content = Part(root, "content");
  line.content = &content;
  line.MachineClickTrigger = &Tappable(content, {0, 0.75f, 0}, {2.2f, 1.5f, 1.2f});
  ManagerParts(store, root, line);
  line.StorageAnchor = &Part(root, "anchor_storage").GetTransform();
  line.SkillUIAnchor = &Part(root, "anchor_skill").GetTransform();
  line.UpgradeUIAnchor = &Point(root, "anchor_upgrade", {3.3f, 1.8f, -0.8f}).GetTransform();
  line.unlockAnchor = &Point(root, "anchor_unlock", {4.8f, 1.0f, -1.0f}).GetTransform();
  line.CrusherAnchor = &Part(root, "content/press").GetTransform();
  line.CrusherVolumeAnchor = line.CrusherAnchor;
  line.newLineContent = &Point(root, "new_line", {0.0f, 0.0f, 0.0f});
  line.newLineContent->SetActive(false);

  // The product path, right to left (a group's rows trail behind it in +x): in at the room's far
  // end, the bin, under the press, over the belt and to the storage by the lift, each more than a
  // group's length (three rows of 0.3) from the one before.
  const glm::vec3 keys[] = {{8.9f, 0.95f, 0.1f},
                            {7.4f, 0.95f, 0.1f},
                            {5.6f, 0.95f, 0.1f},
                            {3.75f, 0.95f, 0.1f},
                            {2.1f, 0.95f, 0.1f}};
  // The order of the points is the order of the path that GetWorkerPath returns. The smallest gap
  // is 8.9 - 7.4 = 1.5, against a group length of 3 * 0.3 = 0.9. The loop bound has to follow the
  // number of keys.
  for (int i = 0; i < 5; ++i)
    line.stepPoints.push_back(&Point(root, "step_" + std::to_string(i), keys[i]).GetTransform());

  SceneObject& hopper = Part(root, "content/hopper");
  // The rest position comes from the model, so the 0.06 bob stays right if the hopper is moved
  // there. It is in content's space, which is why the placing point below can reuse it as a child
  // of content.
  const glm::vec3 hopperAt = hopper.GetTransform().LocalPosition();
  line.EnteringAnimator = &Move(hopper, hopperAt, hopperAt + glm::vec3(0, 0.06f, 0), true);

  // Raw goods drop into the bin.
  auto& placing = Point(content, "placing", hopperAt).AddComponent<OffsetAnimatorSequence>();
  // Each drop falls 0.45, from 0.8 to 0.35 above the hopper's origin. PlaceProducts later puts one
  // material model under each of these animators.
  for (int i = 0; i < 3; ++i) {
    SceneObject& drop = Point(placing.GameObject(), "drop_" + std::to_string(i), {0, 0.8f, 0});
    placing.Animators.push_back(&Move(drop, {0, 0.8f, 0}, {0, 0.35f, 0}, false));
  }
  line.PlacingAnimator = &placing;

  SceneObject& press = Part(root, "content/press");
  const glm::vec3 pressAt = press.GetTransform().LocalPosition();
  auto& crushing = press.AddComponent<AnimatorSynchronizer>();
  // The animator lives on a helper child but moves the press itself. Its points are therefore
  // replaced below with positions in the space of the press's parent, 0.12 apart.
  auto& pressMove = Move(*press.CreateChild("stroke"), glm::vec3(0.0f), glm::vec3(0.0f), true);
  pressMove.targetTransform = &press.GetTransform();
  pressMove.StartPoint = pressAt;
  pressMove.EndPoint = pressAt - glm::vec3(0, 0.12f, 0);
  auto& crushSound = press.CreateChild("crush")->AddComponent<AnimatorEventTrigger>();
  // HandleOnEventTrigger compares against this exact string to play the crushing sound.
  crushSound.Events.push_back({0.5f, "Crush", true});
  // The event trigger must stay second: CrusherTrigger looks for it at index 1, and with the order
  // swapped the floor would not subscribe to it.
  crushing.Animators = {&pressMove, &crushSound};
  line.CrushingAnimator = &crushing;

  SceneObject& conveyor = Part(root, "content/conveyor");
  auto& cloner = conveyor.AddComponent<AnimatorCloner>();
  // The package is the cloner's pattern and travels 1.5 along the belt in the conveyor's space.
  // The line model puts a packed product under it before it sets the cloner up.
  SceneObject& box = Point(conveyor, "package", {0.75f, 0.05f, 0});
  cloner.animatorToClone = &Move(box, {0.75f, 0.05f, 0}, {-0.75f, 0.05f, 0}, false);
  line.AnimatorCloner = &cloner;

  // The machine, the bin taking goods in and the belt sending them out.
  Platform::Animator& machine = AnimatorOf(content);
  // The order matches the index constants in ProductionLineModel.cpp: 0 machine, 1 receiving, 2
  // sending. Swapping two would switch the wrong part on.
  line.animators = {&machine, &AnimatorOf(hopper), &AnimatorOf(conveyor)};
  Fever(root, line, machine);

  // The template stays hidden itself; it is there to be copied.
  root.SetActive(false);
  return root;
}

SceneObject& Transport(Platform::AssetStore& store, SceneObject& parent) {
  SceneObject& root = FactoryModels::Place(store, FactoryModels::TransportMachine, parent);
  auto& lift = root.AddComponent<Transport::TransportLineModel>();
  SceneObject& content = Part(root, "content");
  lift.content = &content;
  lift.MachineClickTrigger = &Tappable(content, {0.8f, 1.3f, 0.0f}, {2.8f, 2.6f, 1.6f});
  ManagerParts(store, root, lift);
  lift.SkillUIAnchor = &Part(root, "anchor_skill").GetTransform();
  lift.UpgradeUIAnchor = &Point(root, "anchor_upgrade", {1.75f, 2.2f, -0.6f}).GetTransform();
  // The goods the car brings up wait past the packing table for the carts.
  lift.StorageAnchor = &Point(root, "anchor_storage", {2.95f, 0.0f, -0.35f}).GetTransform();
  // The points lie in a row at x = 1.25, 1.75 and 2.25, with the same height and depth.
  for (int i = 0; i < 3; ++i)
    lift.packingPath.push_back(
        &Point(root, "pack_" + std::to_string(i), {1.25f + 0.5f * static_cast<float>(i), 0.8f, 0.5f})
             .GetTransform());

  SceneObject& roller = Part(root, "content/roller");
  auto& packer = roller.AddComponent<AnimatorCloner>();
  // The station is the cloner's pattern. Its path and events sit on child objects, and the path is
  // aimed back at the station, so its points are in the roller's space and begin where the station
  // stands.
  SceneObject& station = Point(roller, "packing", {-0.5f, 0.1f, 0});
  auto& packing = station.AddComponent<PackingAnimator>();
  auto& path = station.CreateChild("path")->AddComponent<PathMoveAnimator>();
  path.Local = true;
  path.Path = {{-0.5f, 0.1f, 0}, {0.5f, 0.1f, 0}};
  path.targetTransform = &station.GetTransform();
  auto& events = station.CreateChild("events")->AddComponent<AnimatorEventTrigger>();
  // The events are listed by rising time, from start at 0 to end at 0.95.
  events.Events = {{0.0f, "start", true}, {0.3f, "pack", true}, {0.95f, "end", true}};
  packing.Animators = {&path, &events};
  packer.animatorToClone = &packing;
  lift.PackerAnimator = &packer;

  SceneObject& boxes = Part(root, "content/boxes");
  // The wrap step sits on the root, outside the station that is handed to the cloner. The packing
  // animator and the lift both point to this one object.
  auto& wrap = root.AddComponent<AnimatorTimeStep>();
  const glm::vec3 boxesAt = boxes.GetTransform().LocalPosition();
  wrap.targetAnimator = &Move(boxes, boxesAt, boxesAt + glm::vec3(0, 0.08f, 0), true);
  packing.WrapingAnimator = &wrap;
  lift.WrapAnimator = &wrap;

  Platform::Animator& machine = AnimatorOf(content);
  // The lift has a single animator, the one the fever also speeds up.
  lift.animators = {&machine};
  Fever(root, lift, machine);

  root.SetActive(false);
  return root;
}

SceneObject& Warehouse(Platform::AssetStore& store, SceneObject& parent) {
  SceneObject& root = FactoryModels::Place(store, FactoryModels::WarehouseMachine, parent);
  auto& warehouse = root.AddComponent<Warehouse::WarehouseLineModel>();
  SceneObject& content = Part(root, "content");
  warehouse.content = &content;
  warehouse.MachineClickTrigger = &Tappable(content, {0.3f, 1.5f, 1.0f}, {4.6f, 3.0f, 1.9f});
  ManagerParts(store, root, warehouse);
  warehouse.SkillUIAnchor = &Part(root, "anchor_skill").GetTransform();
  warehouse.UpgradeUIAnchor = &Point(root, "anchor_upgrade", {-1.5f, 2.6f, -0.6f}).GetTransform();
  warehouse.HUDAnchor = &Point(root, "anchor_hud", {0.3f, 4.0f, 0.3f}).GetTransform();
  // Carts drive from the lift's head (left) to the door; each lane 0.35 further back.
  warehouse.startPoint = &Point(root, "lane_start", {-2.6f, 0.0f, -1.15f}).GetTransform();
  // The lane step is the difference between this point and the start: -0.8 - (-1.15) = 0.35 in z.
  // Moving one of the two points alone changes the spacing of the lanes.
  warehouse.offsetPoint = &Point(root, "lane_offset", {-2.6f, 0.0f, -0.8f}).GetTransform();
  // Start and end share z = -1.15, so the first lane runs straight along x for 2.1.
  warehouse.endPoint = &Point(root, "lane_end", {-0.5f, 0.0f, -1.15f}).GetTransform();
  Platform::Animator& machine = AnimatorOf(content);
  warehouse.animators = {&machine};
  Fever(root, warehouse, machine);
  root.SetActive(false);
  return root;
}

}  // namespace Velmora::Grillhaus::LineModelTemplates
