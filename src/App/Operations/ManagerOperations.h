#pragma once
// The managers of the active stage's lines: hiring one for a line (paid in the stage currency,
// drawn from the line kind's pool, named and given a look), assigning and unassigning, selling
// one for a refund, and firing a manager's active skill.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/Refusal.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class BaseNode;
class DataManager;
class GlobalAttributesContainer;
class InventoryManager;
class ManagerCollection;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Operations {

class OperationEvents;

struct ManagerQuote {
  std::string nodeId;
  std::string managerInvId;
  // Hire: its price. Sale: the refund.
  Velmora::Platform::BigInteger amount;
  std::string currency;
  // Assign: the manager the line has now, which the new one replaces; empty when it has none.
  std::string replacedInvId;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

class ManagerOperations {
 public:
  // A random texture name of a figure setting; "" when there is none to choose from.
  using RandomTextureName = std::function<std::string(const std::string& setting)>;

  ManagerOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                    std::shared_ptr<Mintwell::ManagerCollection> managerCollection,
                    std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                    std::shared_ptr<Mintwell::GlobalAttributesContainer> globalAttributesContainer,
                    std::shared_ptr<OperationEvents> events, RandomTextureName randomTextureName = {});

  ManagerQuote QuoteManagerHire(const std::string& nodeId) const;
  // The hired manager's inventory id is the result's managerInvId.
  ManagerQuote HireManager(const std::string& nodeId);
  // Only a manager that works on no line may be assigned; the line's own is taken off first.
  ManagerQuote QuoteManagerAssign(const std::string& nodeId, const std::string& managerInvId) const;
  ManagerQuote AssignManager(const std::string& nodeId, const std::string& managerInvId);
  ManagerQuote QuoteManagerUnassign(const std::string& nodeId) const;
  ManagerQuote UnassignManager(const std::string& nodeId);
  // Half the hire cost back, or all of it after a video.
  ManagerQuote QuoteManagerSale(const std::string& managerInvId, bool fullPrice) const;
  ManagerQuote SellManager(const std::string& managerInvId, bool fullPrice);
  ManagerQuote QuoteManagerSkill(const std::string& nodeId) const;
  ManagerQuote UseManagerSkill(const std::string& nodeId);
  // The lines of the active stage whose manager's skill is ready, in the factory's order.
  std::vector<std::string> ReadyManagerSkills() const;
  // Fires every ready skill; the number fired. None ready is refused with a message.
  int32_t UseAllManagerSkills();

  // The price of the next hire for that line kind on the stage.
  Velmora::Platform::BigInteger GetManagerHireCost(const std::string& stageId,
                                                   const std::string& nodeId) const;
  // "manager_name_{n}": the text key of a random manager name.
  std::string GenerateManagerName() const;
  // The look of a new manager of that design: its own, or the default setting with a random
  // texture where its own leaves a part empty.
  std::string GetManagerVisualId(const std::string& managerId) const;

 private:
  std::shared_ptr<Mintwell::BaseNode> Line(const std::string& nodeId) const;

  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::ManagerCollection> managerCollection_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::GlobalAttributesContainer> globalAttributesContainer_;
  std::shared_ptr<OperationEvents> events_;
  RandomTextureName randomTextureName_;
};

}  // namespace Velmora::Grillhaus::Operations
