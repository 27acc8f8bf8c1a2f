#include "FactoryScene/LinesView/FactoryLines.h"

#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/LineModels/LineModelTemplates.h"
#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/LineModels/WarehouseLineModel.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/LinesView/LineViewTemplates.h"
#include "FactoryScene/Models/FactoryModels.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScene/Workers/ProductionWorker.h"
#include "FactoryScene/Workers/WarehouseWorker.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Design/Stage.h"

namespace Velmora::Grillhaus {

using Platform::SceneObject;

namespace {

SceneObject& Point(SceneObject& parent, const std::string& name, glm::vec3 at) {
  SceneObject& point = *parent.CreateChild(name);
  point.GetTransform().SetLocalPosition(at);
  return point;
}

// Every copy of a machine template gets its services before it is handed out.
ComponentFromTemplateFactory<Platform::Transform>::InstantiatedCallback InjectMachines(
    const std::function<void(FactoryMachine&)>& inject) {
  if (!inject) return {};
  return [inject](SceneObject& copy) {
    if (auto* machine = copy.GetComponent<FactoryMachine>()) inject(*machine);
  };
}

}  // namespace

FactoryLines::FactoryLines(Platform::SceneWorld& world, Platform::AssetStore& store, SceneObject& root,
                           Services services, std::function<void()> resetDragBounds)
    : world_(world), store_(store), root_(root), services_(std::move(services)) {
  templates_ = root_.CreateChild("Templates").get();
  templates_->SetActive(false);
  lines_ = root_.CreateChild("Lines").get();
  products_ = std::make_shared<ProductModelContent::Factory>(world_, [this] { return ProductTemplate(); });

  // The storage piles count one product per worker load; the lift's pile counts cart loads.
  auto& production = LineModelTemplates::Production(store_, *templates_);
  auto& floorLine = *production.GetComponent<Production::ProductionLineModel>();
  floorLine.productModelFactory = products_;
  floorLine.StorageNodeAnimator = &LineViewTemplates::StoragePile(store_, *floorLine.StorageAnchor, true,
                                                                  products_, services_.storageLook);
  auto& transport = LineModelTemplates::Transport(store_, *templates_);
  auto& lift = *transport.GetComponent<Transport::TransportLineModel>();
  lift.productModelFactory = products_;
  lift.StorageNodeAnimator =
      &LineViewTemplates::StoragePile(store_, *lift.StorageAnchor, true, products_, services_.storageLook);
  auto& warehouse = LineModelTemplates::Warehouse(store_, *templates_);

  auto& worker = LineViewTemplates::ProductionWorker(store_, *templates_, products_);
  auto& car = LineViewTemplates::TransportWorker(store_, *templates_, products_, services_.carLook);
  auto& cart = LineViewTemplates::WarehouseWorker(store_, *templates_, *products_);

  const auto inject = InjectMachines(services_.injectMachine);
  auto productionController = std::make_shared<Production::ProductionStateController>(
      services_.dataManager, services_.nodeFactories, services_.inventoryManager, services_.looks,
      std::make_shared<Production::ProductionLineModel::Factory>(world_, production, *lines_, inject),
      std::make_shared<Production::ProductionWorker::Factory>(world_, worker, *lines_));
  auto transportController = std::make_shared<Transport::TransportStateController>(
      services_.dataManager, services_.nodeFactories, services_.inventoryManager, services_.looks,
      std::make_shared<Transport::TransportLineModel::Factory>(world_, transport, *lines_, inject),
      std::make_shared<Transport::TransportWorker::Factory>(world_, car, *lines_));
  auto warehouseController = std::make_shared<Warehouse::WarehouseStateController>(
      services_.dataManager, services_.nodeFactories, services_.inventoryManager, services_.looks,
      std::make_shared<Warehouse::WarehouseLineModel::Factory>(world_, warehouse, *lines_, inject),
      std::make_shared<Warehouse::WarehouseWorker::Factory>(world_, cart, *lines_));

  FactoryLinesView::Anchors points = services_.anchors;
  sceneBuilder_ = services_.floorStack;
  if (sceneBuilder_ == nullptr) {
    BuildFloorStack();
    SceneObject& anchors = *root_.CreateChild("Anchors");
    points.productionLineStartPoint = &Point(anchors, "FloorStart", {0, FloorStep, 0}).GetTransform();
    points.productionLineOffsetPoint = &Point(anchors, "FloorOffset", {0, 2 * FloorStep, 0}).GetTransform();
    points.transportLinePoint = &Point(anchors, "Lift", {LiftX, 0, 0}).GetTransform();
    points.warehouseLinePoint = &Point(anchors, "Warehouse", {0, 0, 0}).GetTransform();
  }
  view_ = std::make_unique<FactoryLinesView>(std::move(productionController), std::move(transportController),
                                             std::move(warehouseController), *sceneBuilder_, points,
                                             std::move(resetDragBounds));
}

FactoryLines::~FactoryLines() = default;

const SceneObject* FactoryLines::ProductTemplate() {
  std::string look;
  if (services_.currentLook) {
    look = services_.currentLook();
  } else if (services_.nodeFactories) {
    look = Mintwell::NodeFactoryUtility::GetActiveStage(*services_.nodeFactories)->VisualSettingsId();
  }
  auto& made = productTemplates_[look];
  if (made == nullptr) made = &ProductModelContent::MakeTemplate(store_, look, *templates_);
  return made;
}

void FactoryLines::BuildFloorStack() {
  SceneObject& stack = *root_.CreateChild("Floors");
  sceneBuilder_ = &stack.AddComponent<SceneBuilder>();
  sceneBuilder_->zeroFloorPos = {0, 0, 0};
  sceneBuilder_->floorPosOffset = {0, FloorStep, 0};
  sceneBuilder_->zeroFloor = &FactoryModels::Place(store_, FactoryModels::Floor, stack);
  sceneBuilder_->floorParent = stack.CreateChild("Stack").get();
  SceneObject& floor = *templates_->CreateChild("Floor");
  FactoryModels::Place(store_, FactoryModels::Floor, floor);
  // Each floor carries its piece of the lift's shaft.
  FactoryModels::Place(store_, FactoryModels::LiftShaft, floor)
      .GetTransform()
      .SetLocalPosition({LiftX, -FloorStep, 0});
  floor.SetActive(false);
  sceneBuilder_->floorPrefab = &floor;
  sceneBuilder_->barrier = &FactoryModels::Place(store_, FactoryModels::Barrier, stack);

  SceneObject& truck = FactoryModels::Place(store_, FactoryModels::Truck, stack);
  truck.GetTransform().SetLocalPosition({-5.6f, 0, -1.4f});
  auto& animator = truck.AddComponent<Platform::Animator>();
  animator.SetRuntimeAnimatorController(LineViewTemplates::WorkerController({"leave"}));
  sceneBuilder_->truckAnimator = &animator;
  sceneBuilder_->camDragStartPoint = &Point(stack, "DragStart", {0, 0, 0}).GetTransform();
  sceneBuilder_->camDragEndPoint = &Point(stack, "DragEnd", {0, FloorStep * 31, 0}).GetTransform();
}

}  // namespace Velmora::Grillhaus
