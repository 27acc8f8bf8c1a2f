#pragma once
// Lookups and wallet steps the operations share.
#include <memory>
#include <string>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class AnalyticsEventController;
class BaseNode;
class DataManager;
class InventoryManager;
class NodeFactory;
class NodeFactoryCollection;
class Stage;
class StageGraphNode;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {

// The active stage's factory; none when no stage is active.
std::shared_ptr<Mintwell::NodeFactory> ActiveFactory(const Mintwell::NodeFactoryCollection& factories);
// The node of the active factory; none when it has no such node.
std::shared_ptr<Mintwell::BaseNode> ActiveNode(const Mintwell::NodeFactoryCollection& factories,
                                               const std::string& nodeId);
// A machine of the active stage, live and as designed.
struct ActiveMachine {
  std::shared_ptr<Mintwell::NodeFactory> factory;
  std::shared_ptr<Mintwell::BaseNode> node;
  const Mintwell::StageGraphNode* design = nullptr;

  explicit operator bool() const { return node && design != nullptr; }
};
// Empty when no stage is active or it has no such node.
ActiveMachine FindActiveMachine(const Mintwell::NodeFactoryCollection& factories, const std::string& nodeId);
// The design node of the factory's stage; none when the stage lacks it.
const Mintwell::StageGraphNode* DesignNode(const Mintwell::NodeFactory& factory, const std::string& nodeId);
// The wallet key of super cash, as the "defaults" configuration names it.
std::string SuperCashKey(const Mintwell::DataManager& dataManager);
bool IsAffordable(const Mintwell::InventoryManager& inventory, const std::string& currency,
                  const Velmora::Platform::BigInteger& cost);
// Takes a cost the query found affordable; nothing for a cost of zero or less.
void Charge(Mintwell::InventoryManager& inventory, const std::string& currency,
            const Velmora::Platform::BigInteger& cost);

}  // namespace Velmora::Grillhaus::Operations
