/*
 * Assembles the factory's lines in one constructor run. It builds the machine and worker templates
 * under an inactive node, fills in their links, and only then wraps them in factories whose copies
 * go under a separate node. Three controllers take those factories, and the lines view takes the
 * controllers together with a floor stack that is either handed in or built here. Product
 * templates are made on demand, one per stage look, through a callback that points back at this
 * object. The view checks its controllers and anchors as it is built, so it has to come last.
 */
#include "FactoryScene/LinesView/FactoryLines.h"

#include <vector>

#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/LineModels/LineModelTemplates.h"
#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/LineModels/WarehouseLineModel.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/LinesView/FactoryStack.h"
#include "FactoryScene/LinesView/LineViewTemplates.h"
#include "FactoryScene/Models/FactoryModels.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScene/Workers/ProductionWorker.h"
#include "FactoryScene/Workers/WarehouseWorker.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Design/Stage.h"

namespace Velmora::Grillhaus {

using Platform::SceneObject;

namespace {

// The shared material of that name under an object, or none.
std::shared_ptr<Platform::Material> MaterialNamed(const SceneObject& object, const std::string& name) {
  std::vector<Platform::MeshRenderer*> renderers;
  object.GetComponentsInChildren(renderers, true);
  // The first match wins, and renderers without a shared material are passed over. The caller gets
  // the shared material itself, not a copy, so a change to it shows wherever that material is
  // used.
  for (const auto* renderer : renderers)
    if (renderer->SharedMaterial() && renderer->SharedMaterial()->Name() == name)
      return renderer->SharedMaterial();
  return nullptr;
}

// The machine of the active stage: its own model when the stage has one.
std::string ProductionModel(Platform::AssetStore& store,
                            const std::shared_ptr<Mintwell::NodeFactoryCollection>& stages) {
  // The name stays empty when there is no stage collection or the lookup throws, and the machine
  // is then chosen for that empty name.
  std::string stage;
  try {
    if (stages) stage = Mintwell::NodeFactoryUtility::GetActiveStage(*stages)->StageName();
  } catch (const Platform::InvalidOperationException&) {
    // No stage is active yet: the default machine.
  }
  return FactoryModels::ProductionMachineFor(store, stage);
}

// Every copy of a machine template gets its services before it is handed out.
ComponentFromTemplateFactory<Platform::Transform>::InstantiatedCallback InjectMachines(
    const std::function<void(FactoryMachine&)>& inject) {
  if (!inject) return {};
  // The lambda keeps its own copy of inject, because copies are made long after the reference
  // passed in here may be gone.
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
  // A callback is given instead of a fixed template, so the look is worked out when a template is
  // asked for. It holds this, so the factory must not ask for one after this object is gone.
  products_ = std::make_shared<ProductModelContent::Factory>(world_, [this] { return ProductTemplate(); });

  // The storage piles count one product per worker load; the lift's pile counts cart loads.
  auto& production =
      LineModelTemplates::Production(store_, *templates_, ProductionModel(store_, services_.nodeFactories));
  // The links are set on the template before the line factory exists, so one assignment here
  // serves the floors copied from it later.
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
  // This call takes the factory by reference because it creates a product on the spot. That
  // happens inside this constructor, so templates_ and services_ must already be set.
  auto& cart = LineViewTemplates::WarehouseWorker(store_, *templates_, *products_);
  // A line's outfit dresses the figures that work it.
  floorLine.outfitMaterial = MaterialNamed(worker, "outfit");
  lift.outfitMaterial = MaterialNamed(car, "outfit");
  warehouse.GetComponent<FactoryMachine>()->outfitMaterial = MaterialNamed(cart, "outfit");

  // The three machine factories share this callback. The worker factories go without it, since it
  // only looks for a FactoryMachine on the copy.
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

  // The anchors in services_ count only together with its floor stack. Without a floor stack,
  // builder and anchors are both taken from the one built here, so they describe the same layout.
  FactoryLinesView::Anchors points = services_.anchors;
  sceneBuilder_ = services_.floorStack;
  if (sceneBuilder_ == nullptr) {
    const FactoryStack stack = FactoryStack::Build(store_, *root_.CreateChild("Stack"));
    sceneBuilder_ = stack.sceneBuilder;
    points = stack.anchors;
  }
  // Needs sceneBuilder_, and runs before the view can be asked to set floors up, so floors made
  // through the view start from a painted template.
  PaintWalls();
  // The view throws if one of the four anchors is null, so a scene that hands over its own floor
  // stack must fill in all of them.
  view_ = std::make_unique<FactoryLinesView>(std::move(productionController), std::move(transportController),
                                             std::move(warehouseController), *sceneBuilder_, points,
                                             std::move(resetDragBounds));
}

FactoryLines::~FactoryLines() = default;

const SceneObject* FactoryLines::ProductTemplate() {
  std::string look;
  // A currentLook callback wins over the active stage. With neither the callback nor a stage
  // collection, the look stays empty and is used as a key like any other.
  if (services_.currentLook) {
    look = services_.currentLook();
  } else if (services_.nodeFactories) {
    look = Mintwell::NodeFactoryUtility::GetActiveStage(*services_.nodeFactories)->VisualSettingsId();
  }
  // A look not seen before gets a null entry here, and the reference lets the next line fill it in
  // place. Asking for looks A, B and then A again builds two templates, and the third call returns
  // the first one. If building throws, the entry stays null and the next request tries again.
  auto& made = productTemplates_[look];
  if (made == nullptr) made = &ProductModelContent::MakeTemplate(store_, look, *templates_);
  return made;
}

void FactoryLines::PaintWalls() {
  // Without a colour source or a floor template, the walls keep the colour they have.
  if (!services_.wallColor || sceneBuilder_->floorPrefab == nullptr) return;
  // Shared by every floor made from the template, and by those made before.
  if (auto wall = MaterialNamed(*sceneBuilder_->floorPrefab, "wall")) wall->SetColor(services_.wallColor());
}

}  // namespace Velmora::Grillhaus
