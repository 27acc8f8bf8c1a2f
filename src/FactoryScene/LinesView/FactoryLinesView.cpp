/*
 * Hands calls about the factory's lines on to the controller or floor builder that does the work.
 * Skill state and machine lookups are routed by node type: mines to production, elevators to
 * transport, warehouses to the warehouse line. The constructor refuses missing controllers and
 * anchors, so the other methods use them unchecked. InitLines comes before updates and reloads, as
 * it tells each controller where its line stands.
 */
#include "FactoryScene/LinesView/FactoryLinesView.h"

#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"

namespace Velmora::Grillhaus {

using Mintwell::NodeType;
using Mintwell::NodeUtility;

FactoryLinesView::FactoryLinesView(std::shared_ptr<Production::ProductionStateController> production,
                                   std::shared_ptr<Transport::TransportStateController> transport,
                                   std::shared_ptr<Warehouse::WarehouseStateController> warehouse,
                                   SceneBuilder& sceneBuilder, Anchors anchors,
                                   std::function<void()> resetDragBounds)
    : production_(std::move(production)),
      transport_(std::move(transport)),
      warehouse_(std::move(warehouse)),
      sceneBuilder_(sceneBuilder),
      anchors_(anchors),
      resetDragBounds_(std::move(resetDragBounds)) {
  // The members are checked here, not the parameters, which std::move has already emptied.
  if (!production_ || !transport_ || !warehouse_)
    throw Velmora::Platform::ArgumentException("The factory's lines need all three line controllers");
  if (!anchors_.productionLineStartPoint || !anchors_.productionLineOffsetPoint ||
      !anchors_.transportLinePoint || !anchors_.warehouseLinePoint)
    throw Velmora::Platform::ArgumentException("The factory's lines need all four anchor points");
}

void FactoryLinesView::InitLines() {
  // Production and transport get the same two floor points, so the floors and the lift work from
  // one spacing.
  production_->Init(*anchors_.productionLineStartPoint, *anchors_.productionLineOffsetPoint);
  transport_->Init(*anchors_.transportLinePoint, *anchors_.productionLineStartPoint,
                   *anchors_.productionLineOffsetPoint);
  warehouse_->Init(*anchors_.warehouseLinePoint);
}

// Warehouse first, the floors last: each line reads what the one downstream of it took.
void FactoryLinesView::UpdateLines(const Mintwell::SimFrameStats& stats) {
  warehouse_->Update(stats);
  transport_->Update(stats);
  production_->Update(stats);
}

void FactoryLinesView::ReloadProductionLine(const Mintwell::BaseNode& node, int32_t index, bool unlock) {
  // shared_from_this works only on a node already owned by a shared_ptr, and throws otherwise. The
  // const is cast away to get a shared pointer to a changeable composite, and a node of another
  // kind gives null and is refused below.
  auto composite = std::dynamic_pointer_cast<Mintwell::ProductionCompositeNode>(
      std::const_pointer_cast<Mintwell::BaseNode>(node.shared_from_this()));
  if (!composite)
    throw Velmora::Platform::ArgumentException("'" + node.NodeID() + "' is not a production floor");
  production_->ReloadLine(composite, index, unlock);
}

void FactoryLinesView::ReloadWarehouseAndTransport() {
  warehouse_->Reload();
  transport_->Reload();
}

void FactoryLinesView::UpdateSkillState(const Mintwell::BaseNode& node) {
  // Node types without a line fall through to the default and are ignored without an error.
  switch (NodeUtility::GetNodeType(node)) {
    case NodeType::Mine:
      production_->UpdateSkillState(&node);
      break;
    case NodeType::Elevator:
      transport_->UpdateSkillState(&node);
      break;
    case NodeType::Warehouse:
      warehouse_->UpdateSkillState(&node);
      break;
    default:
      break;
  }
}

FactoryMachine* FactoryLinesView::GetModel(const Mintwell::BaseNode& node) const {
  switch (NodeUtility::GetNodeType(node)) {
    case NodeType::Mine:
      // A floor's machine is found by node id, while the elevator and the warehouse answer with
      // their main machine whichever of their nodes is asked about.
      return production_->GetModel(node.NodeID());
    case NodeType::Elevator:
      return transport_->MainModel();
    case NodeType::Warehouse:
      return warehouse_->MainModel();
    default:
      return nullptr;
  }
}

void FactoryLinesView::PlayOnAnimation(const Mintwell::BaseNode& node) {
  // GetModel gives null for a node without a machine, and the call then does nothing.
  if (auto* model = GetModel(node)) model->PlayOnAnimation();
}

void FactoryLinesView::ApplyManager(const Mintwell::BaseNode& node, const std::string& figure) {
  if (auto* model = GetModel(node)) model->ApplyManager(figure);
}

void FactoryLinesView::SetupFloors(int32_t slots, int32_t shownFloors) {
  sceneBuilder_.Setup(slots, shownFloors);
}

void FactoryLinesView::ExpandFloors(int32_t shownFloors) { sceneBuilder_.Expand(shownFloors); }

void FactoryLinesView::TriggerTruckLeaveAnimation() { sceneBuilder_.TriggerTruckLeaveAnimation(); }

void FactoryLinesView::ResetDragBounds() {
  // The callback is optional and empty by default, and calling an empty std::function would throw.
  if (resetDragBounds_) resetDragBounds_();
}

}  // namespace Velmora::Grillhaus
