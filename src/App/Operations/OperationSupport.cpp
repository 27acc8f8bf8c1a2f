/*
 * Finds the live and designed sides of a machine on the active stage, and checks and takes
 * payments from the wallet. Lookups that start from the factory collection go through
 * ActiveFactory, so a factory without a stage counts as none and they answer with null or an empty
 * result. Payment is two calls in a fixed order, IsAffordable and then Charge, with nothing
 * spending from the wallet in between.
 */
#include "App/Operations/OperationSupport.h"

#include "Economy/Data/DataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Operations {

using Velmora::Platform::BigInteger;

std::shared_ptr<Mintwell::NodeFactory> ActiveFactory(const Mintwell::NodeFactoryCollection& factories) {
  auto factory = factories.ActiveFactory();
  return factory && factory->Stage() ? factory : nullptr;
}

std::shared_ptr<Mintwell::BaseNode> ActiveNode(const Mintwell::NodeFactoryCollection& factories,
                                               const std::string& nodeId) {
  const auto factory = ActiveFactory(factories);
  std::shared_ptr<Mintwell::BaseNode> node;
  if (!factory || !factory->TryGetValue(nodeId, node)) return nullptr;
  return node;
}

const Mintwell::StageGraphNode* DesignNode(const Mintwell::NodeFactory& factory, const std::string& nodeId) {
  Mintwell::StageGraphNode* node = nullptr;
  return factory.Stage() && factory.Stage()->TryGetValue(nodeId, node) ? node : nullptr;
}

ActiveMachine FindActiveMachine(const Mintwell::NodeFactoryCollection& factories, const std::string& nodeId) {
  ActiveMachine machine;
  machine.factory = ActiveFactory(factories);
  // Returns a fresh empty value so that factory is not left set without a node. A node missing
  // only from the design is still returned, with design null, and the result then tests false.
  if (!machine.factory || !machine.factory->TryGetValue(nodeId, machine.node)) return {};
  machine.design = DesignNode(*machine.factory, nodeId);
  return machine;
}

std::string SuperCashKey(const Mintwell::DataManager& dataManager) {
  return dataManager.Default("SUPER_CASH_KEY");
}

bool IsAffordable(const Mintwell::InventoryManager& inventory, const std::string& currency,
                  const BigInteger& cost) {
  return Mintwell::IInventoryExtensions::IsAffordable(*inventory.Wallet(), currency, cost);
}

void Charge(Mintwell::InventoryManager& inventory, const std::string& currency, const BigInteger& cost) {
  // A failed deduction throws, so the calling operation cannot go on to grant something unpaid.
  if (!Mintwell::IInventoryExtensions::TryDeduct(*inventory.Wallet(), currency, cost))
    throw Velmora::Platform::InvalidOperationException("The wallet cannot pay " + cost.ToString() + " " +
                                                       currency + " it was found to hold");
}

}  // namespace Velmora::Grillhaus::Operations
