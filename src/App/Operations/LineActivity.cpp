/*
 * Switches a composite line and its workers on or off by whether the line has an active manager,
 * and locks the workers past the current count. The two factory-wide functions only pick the nodes
 * of their kind; ApplyLineActivity does the work for one line.
 */
#include "App/Operations/LineActivity.h"

#include "Platform/Core/Exceptions.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Grillhaus::Operations {

using Velmora::Platform::BigInteger;

void ApplyLineActivity(Mintwell::BaseNode& line) {
  auto* composite = dynamic_cast<Mintwell::CompositeNode*>(&line);
  if (composite == nullptr)
    throw Velmora::Platform::InvalidOperationException("'" + line.NodeID() + "' is not a line");
  const bool managed = composite->ActiveManager() != nullptr;
  composite->SetActive(managed);
  const BigInteger current = composite->WorkerCount();
  const auto& children = composite->Children();
  for (size_t i = 0; i < children.size(); ++i) {
    auto worker = std::dynamic_pointer_cast<Mintwell::WorkerNode>(children[i]);
    if (!worker) continue;
    worker->SetActive(managed);
    // The position among the children decides: with a count of 2 and four workers as children, 0
    // and 1 are unlocked, 2 and 3 locked.
    worker->SetLocked(BigInteger(static_cast<long long>(i)) >= current);
  }
}

void ApplyProductionLineActivity(const Mintwell::NodeFactory& factory) {
  for (const auto& [id, node] : factory)
    if (dynamic_cast<Mintwell::ProductionCompositeNode*>(node.get())) ApplyLineActivity(*node);
}

void ApplyWarehouseActivity(const Mintwell::NodeFactory& factory) {
  for (const auto& [id, node] : factory)
    if (dynamic_cast<Mintwell::WarehouseCompositeNode*>(node.get())) ApplyLineActivity(*node);
}

}  // namespace Velmora::Grillhaus::Operations
