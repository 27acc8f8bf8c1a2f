/*
 * Builds the production floors from the active stage's graph and keeps their views in step with
 * the simulation. Init walks the elevator's child links and makes a line model, a storage view and
 * worker views per floor. A floor's index is its place in the model list, and the id maps lead
 * back into the lists, which own the models and workers. Init has to run before the lookups find
 * anything. Update then advances the views, and ReloadLine refreshes one floor in place.
 */
#include "FactoryScene/Lines/ProductionStateController.h"

#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScene/Workers/StorageNodeAnimator.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"

namespace Velmora::Grillhaus::Production {

using Mintwell::NodeFactoryUtility;

ProductionStateController::ProductionStateController(
    std::shared_ptr<Mintwell::DataManager> dataManager,
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks,
    std::shared_ptr<ProductionLineModel::Factory> productionFactory,
    std::shared_ptr<ProductionWorker::Factory> workerFactory)
    : StateController(std::move(dataManager), std::move(nodeFactories), std::move(inventoryManager),
                      std::move(looks)),
      productionFactory_(std::move(productionFactory)),
      workerFactory_(std::move(workerFactory)) {
  if (!productionFactory_ || !workerFactory_)
    throw Velmora::Platform::ArgumentException(
        "The production line needs its line model and worker factories");
}

// Throws instead of returning null while there are no floors, so a call made before Init fails at
// once.
FactoryMachine* ProductionStateController::MainModel() const {
  if (productionLineModleList_.empty())
    throw Velmora::Platform::InvalidOperationException("The production line has no floors");
  return productionLineModleList_.front().get();
}

// An unknown id gives null here, where the base class falls back to its main model.
// UpdateSkillState then does nothing for that node.
FactoryMachine* ProductionStateController::GetModel(const std::string& nodeId) const {
  return GetProductionLineModel(nodeId);
}

void ProductionStateController::Init(const Velmora::Platform::Transform& startPoint,
                                     const Velmora::Platform::Transform& offsetPoint) {
  // The maps hold indices and raw pointers into what the lists own, so they are emptied together
  // with the lists.
  productionLineModleIndexCat_.clear();
  productionLineModleList_.clear();
  productionWorkers_.clear();
  productionWorkerCat_.clear();
  storageNodeAnimators_.clear();
  storageNodeAnimatorsCat_.clear();
  productionLineStartPoint_ = &startPoint;
  productionLineOffsetPoint_ = &offsetPoint;
  const glm::vec3 start = startPoint.Position();
  // With start at y 0 and offset at y -3 the step is -3, which puts floor 0 at 0 and floor 2 at
  // -6.
  const glm::vec3 step = offsetPoint.Position() - start;

  const auto factory = nodeFactories_->ActiveFactory();
  const auto elevator = factory ? NodeFactoryUtility::FindElevatorWorkerNode(*factory) : nullptr;
  if (!elevator) throw Velmora::Platform::InvalidOperationException("The active stage has no elevator");
  const auto stage = NodeFactoryUtility::GetActiveStage(*nodeFactories_);
  const auto* elevatorGraph = stage->Item(elevator->NodeID());
  productionNodeList_.clear();
  const auto& links = elevatorGraph->ChildLinks();
  // The order of the links decides the floor index. Each link leads to the floor's storage, and
  // the storage's first child link leads to the line itself.
  for (size_t i = 0; i < links.size(); ++i) {
    const auto idx = static_cast<int32_t>(i);
    const auto* storageGraph = links[i]->Child();
    std::shared_ptr<Mintwell::BaseNode> storage, line;
    factory->TryGetValue(storageGraph->Name(), storage);
    if (!storageGraph->ChildLinks().empty() && storageGraph->ChildLinks().front()->Child())
      factory->TryGetValue(storageGraph->ChildLinks().front()->Child()->Name(), line);
    // A floor has to have a production line, so a missing one stops Init with an exception, while
    // a missing storage is let through.
    auto composite = std::dynamic_pointer_cast<Mintwell::ProductionCompositeNode>(line);
    if (!composite)
      throw Velmora::Platform::InvalidOperationException("Floor " + std::to_string(idx) +
                                                         " of the stage has no line");

    auto model = productionFactory_->Create();
    // Templates wait inactive; what is made from them takes part in the scene.
    model->GameObject().SetActive(true);
    SubscribeClicks(*model);
    model->GetTransform().SetPosition(start + step * static_cast<float>(idx));
    if (auto* storageView = model->StorageNodeAnimator) {
      storageView->Init(storage);
      // Only a view with a storage node can be found by id, but the view joins the update list
      // either way.
      if (storage) storageNodeAnimatorsCat_[storage->NodeID()] = storageView;
      storageNodeAnimators_.push_back(storageView);
    }
    // The index and the model must both be registered before UpdateSkillState below, because it
    // finds the model through them and would silently skip the floor otherwise.
    productionLineModleIndexCat_[composite->NodeID()] = idx;
    productionLineModleList_.push_back(model);
    productionNodeList_.push_back(composite);
    AddWorkers(*composite, *model);

    model->Init(composite, idx);
    // A floor at level 0 still has its model and workers but starts no idle animation. ReloadLine
    // starts the create or idle animation later.
    if (composite->Level() != 0) model->PlayIdleAnimation();
    UpdateSkillState(composite.get());
  }
  // Comes last because the base asks for MainModel, which needs the first floor in the list.
  StateController::Init();
}

// Makes a view for each production worker among the children and skips the other nodes. The number
// in a generated id is the child's position, not a count of workers: for a floor "f1" whose
// children are a storage and two unnamed workers, the ids are "f1_1" and "f1_2".
void ProductionStateController::AddWorkers(const Mintwell::ProductionCompositeNode& composite,
                                           ProductionLineModel& model) {
  const auto& children = composite.Children();
  for (size_t i = 0; i < children.size(); ++i) {
    auto worker = std::dynamic_pointer_cast<Mintwell::ProductionWorkerNode>(children[i]);
    if (!worker) continue;
    // Every view is registered by its node's id, so an unnamed worker gets one from its floor.
    if (worker->NodeID().empty()) worker->SetNodeID(composite.NodeID() + "_" + std::to_string(i));
    auto view = workerFactory_->Create();
    auto& object = view->GameObject();
    if (model.workerContiner) object.SetParent(&model.workerContiner->GameObject(), false);
    // Local values are relative to the parent, so they are reset after the object has been put
    // into the container.
    object.GetTransform().SetLocalPosition(glm::vec3(0));
    object.GetTransform().SetLocalScale(glm::vec3(1));
    object.SetName(worker->NodeID());
    if (auto* products = object.GetComponent<ProductAnimator>()) products->ProductionLine = &model;
    view->Init(worker, model.GetWorkerPath());
    // Locked workers get a view too, only hidden, so ReloadLine can show them later without making
    // new ones.
    object.SetActive(!worker->Locked());
    // The raw pointer has to be taken before the move below empties view. It stays valid when the
    // list grows, since only the shared pointers move.
    productionWorkerCat_[worker->NodeID()] = view.get();
    productionWorkers_.push_back(std::move(view));
  }
}

// Goes through all models, then all workers, then all storage views. Workers hidden as locked are
// updated as well.
void ProductionStateController::Update(Mintwell::SimFrameStats stats) {
  for (const auto& model : productionLineModleList_) model->UpdateModelState();
  for (const auto& worker : productionWorkers_) worker->NodeUpdate(stats);
  for (auto* storage : storageNodeAnimators_) storage->NodeUpdate(stats);
}

// Reuses the floor's model and views instead of building new ones. A null composite or an index
// outside the floors changes nothing.
void ProductionStateController::ReloadLine(
    const std::shared_ptr<Mintwell::ProductionCompositeNode>& composite, int32_t index, bool unlock) {
  auto* model = GetProductionLineModel(index);
  if (!composite || model == nullptr) return;
  for (const auto& child : composite->Children()) {
    auto* worker = dynamic_cast<const Mintwell::WorkerNode*>(child.get());
    auto* view = child ? GetProductionWorker(child->NodeID()) : nullptr;
    // Children that are not workers, or that have no registered view, are passed over.
    if (worker == nullptr || view == nullptr) continue;
    view->SetupAnimation();
    // A level-up can raise the worker count and unlock workers.
    view->GameObject().SetActive(!worker->Locked());
  }
  model->Init(composite, index);
  if (auto* storageView = model->StorageNodeAnimator)
    storageView->Init(Mintwell::NodeUtility::FindOutputNode(*composite));
  if (unlock)
    model->PlayCreateAnimation();
  else
    model->PlayIdleAnimation();
  UpdateSkillState(composite.get());
}

ProductionLineModel* ProductionStateController::GetProductionLineModel(const std::string& nodeId) const {
  const auto found = productionLineModleIndexCat_.find(nodeId);
  return found == productionLineModleIndexCat_.end() ? nullptr : GetProductionLineModel(found->second);
}

ProductionLineModel* ProductionStateController::GetProductionLineModel(int32_t index) const {
  // With three floors, 0 to 2 are valid, and -1 or 3 gives null.
  if (index < 0 || index >= FloorCount()) return nullptr;
  return productionLineModleList_[static_cast<size_t>(index)].get();
}

ProductionWorker* ProductionStateController::GetProductionWorker(const std::string& nodeId) const {
  const auto found = productionWorkerCat_.find(nodeId);
  return found == productionWorkerCat_.end() ? nullptr : found->second;
}

StorageNodeAnimator* ProductionStateController::GeStorageNodeAnimator(const std::string& nodeId) const {
  const auto found = storageNodeAnimatorsCat_.find(nodeId);
  return found == storageNodeAnimatorsCat_.end() ? nullptr : found->second;
}

}  // namespace Velmora::Grillhaus::Production
