/*
 * Sets up and runs the warehouse line: one machine model and a view for each cart node of the
 * warehouse composite. Init builds and places them, Update advances the model before the carts,
 * and Reload brings cart visibility and the machine up to date with the same composite. The list
 * owns the cart views, while the map finds them by node id through raw pointers, so both are
 * filled and cleared together.
 */
#include "FactoryScene/Lines/WarehouseStateController.h"

#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"

namespace Velmora::Grillhaus::Warehouse {

using Mintwell::NodeFactoryUtility;

WarehouseStateController::WarehouseStateController(
    std::shared_ptr<Mintwell::DataManager> dataManager,
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks,
    std::shared_ptr<WarehouseLineModel::Factory> warehouseFactory,
    std::shared_ptr<WarehouseWorker::Factory> workerFactory)
    : StateController(std::move(dataManager), std::move(nodeFactories), std::move(inventoryManager),
                      std::move(looks)),
      warehouseFactory_(std::move(warehouseFactory)),
      workerFactory_(std::move(workerFactory)) {
  if (!warehouseFactory_ || !workerFactory_)
    throw Velmora::Platform::ArgumentException("The warehouse line needs its line model and cart factories");
}

void WarehouseStateController::Init(const Velmora::Platform::Transform& warehouseLinePoint) {
  warehouseLinePoint_ = &warehouseLinePoint;
  const auto factory = nodeFactories_->ActiveFactory();
  composite_ = factory ? NodeFactoryUtility::FindWarehouseCompositeNode(*factory) : nullptr;
  // Thrown before any view is made, so a stage without a warehouse adds nothing to the scene.
  if (!composite_) throw Velmora::Platform::InvalidOperationException("The active stage has no warehouse");

  mainWarehouseLineModel_ = warehouseFactory_->Create();
  mainWarehouseLineModel_->GameObject().SetActive(true);
  SetMainModel(mainWarehouseLineModel_.get());
  SubscribeClicks(*mainWarehouseLineModel_);
  // The model must be in place before the carts are made, because GetWorkerPath reads world
  // positions from its points.
  mainWarehouseLineModel_->GetTransform().SetPosition(warehouseLinePoint.Position());

  warehouseWorkers_.clear();
  warehouseWorkerCat_.clear();
  const auto& children = composite_->Children();
  for (size_t i = 0; i < children.size(); ++i) {
    auto cart = std::dynamic_pointer_cast<Mintwell::WarehouseWorkerNode>(children[i]);
    if (!cart) continue;
    // The map needs a distinct key per cart, so an unnamed one gets the composite's id and its
    // child position, such as "w_1" for the second child of "w".
    if (cart->NodeID().empty()) cart->SetNodeID(composite_->NodeID() + "_" + std::to_string(i));
    auto view = workerFactory_->Create();
    // The lane number is the child's position as well, so a child that is not a cart leaves its
    // lane empty: a cart at position 2 drives lane 2 even if it is the first cart.
    view->Init(cart, mainWarehouseLineModel_->GetWorkerPath(static_cast<int32_t>(i)));
    // Locked carts have a hidden view on their own lane, ready for Reload to show.
    view->GameObject().SetActive(!cart->Locked());
    // Stored before the move below, which leaves view empty.
    warehouseWorkerCat_[cart->NodeID()] = view.get();
    warehouseWorkers_.push_back(std::move(view));
  }
  mainWarehouseLineModel_->Init(composite_);
  UpdateSkillState(composite_.get());
  StateController::Init();
}

void WarehouseStateController::Update(Mintwell::SimFrameStats stats) {
  if (!mainWarehouseLineModel_) return;
  mainWarehouseLineModel_->UpdateModelState();
  for (const auto& cart : warehouseWorkers_) cart->NodeUpdate(stats);
}

// Creates no views and changes no paths. Does nothing before Init has found a warehouse and made
// its model.
void WarehouseStateController::Reload() {
  if (!composite_ || !mainWarehouseLineModel_) return;
  for (const auto& child : composite_->Children()) {
    const auto* cart = dynamic_cast<const Mintwell::WorkerNode*>(child.get());
    auto* view = child ? GetWarehouseWorker(child->NodeID()) : nullptr;
    // Children without a registered view, or that are not workers, are skipped.
    if (cart != nullptr && view != nullptr) view->GameObject().SetActive(!cart->Locked());
  }
  mainWarehouseLineModel_->Init(composite_);
  UpdateSkillState(composite_.get());
}

// Whatever the node's id, its skill is shown on the single warehouse machine, so no lookup by id
// is needed. A null node, or a call before the model exists, is ignored.
void WarehouseStateController::UpdateSkillState(const Mintwell::INode* node) {
  if (node != nullptr && mainWarehouseLineModel_) ShowSkillState(*mainWarehouseLineModel_, *node);
}

WarehouseWorker* WarehouseStateController::GetWarehouseWorker(const std::string& nodeId) const {
  const auto found = warehouseWorkerCat_.find(nodeId);
  return found == warehouseWorkerCat_.end() ? nullptr : found->second;
}

}  // namespace Velmora::Grillhaus::Warehouse
