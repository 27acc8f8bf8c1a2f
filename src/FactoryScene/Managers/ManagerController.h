#pragma once
// The managers of the active stage's lines: the price of a hire, hiring (drawn from the line
// kind's pool, named and given a look), assigning, unassigning and selling one for a refund.
#include <functional>
#include <memory>
#include <string>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Subject.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Mintwell {
class BaseNode;
class DataManager;
class InventoryManager;
class ManagerCollection;
class NodeFactoryCollection;
class PrestigeController;
class GlobalAttributesContainer;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Localization {
class ILocalizationManager;
}

namespace Velmora::Grillhaus {

class VisualSettingsManager;

class ManagerController : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  struct NodeManagerArgs {
    std::string nodeId;
    std::string managerInvId;
  };
  // A random texture name of a figure setting; "" when there is none to choose from.
  using RandomTextureName = std::function<std::string(const std::string& setting)>;
  using ShowToast = std::function<void(const std::string& text)>;

  ManagerController(std::shared_ptr<Mintwell::DataManager> dataManager,
                    std::shared_ptr<Mintwell::ManagerCollection> managerCollection,
                    std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                    std::shared_ptr<Localization::ILocalizationManager> localizationManager,
                    std::shared_ptr<Mintwell::GlobalAttributesContainer> globalAttributesContainer,
                    std::shared_ptr<Mintwell::PrestigeController> prestigeController, ShowToast showToast,
                    RandomTextureName randomTextureName = {},
                    std::shared_ptr<VisualSettingsManager> visualSettingsManager = nullptr);
  ~ManagerController() override;

  // Clears a stage's hire counts when it is prestiged.
  void Initialize() override;
  void Dispose() override;

  Velmora::Platform::BigInteger GetManagerHireCost(const std::string& nodeId) const;
  Velmora::Platform::BigInteger GetManagerHireCost(const std::string& stageId,
                                                   const std::string& nodeId) const;
  bool IsNodeManagerAssigned(const std::string& nodeId) const;
  void AssignManager(const std::string& nodeId, const std::string& managerInvId);
  void AssignManager(const std::shared_ptr<Mintwell::BaseNode>& node, const std::string& managerInvId);
  void UnassignManager(const std::string& nodeId);
  void UnassignManager(const std::shared_ptr<Mintwell::BaseNode>& node);
  // The new manager's inventory id; "" when it is not affordable or the pool yields nobody.
  std::string HireNewManagerForNode(const std::string& nodeId);
  std::string HireNewManagerForNode(const std::shared_ptr<Mintwell::BaseNode>& node);
  void FireManager(const std::string& manInvId, bool fullPrice);
  std::string GenerateManagerName() const;
  std::string GetManagerVisualId(const std::string& managerId) const;
  // The figure of a visual id "<setting>/<texture>"; none when a part is missing or empty, or
  // names no setting or texture.
  std::shared_ptr<Velmora::Platform::SceneObject> GetManagerFigure(const std::string& visualId) const;

  Velmora::Platform::Observable<NodeManagerArgs> OnHireManager() const {
    return onHireManager_.AsObservable();
  }
  Velmora::Platform::Observable<NodeManagerArgs> OnAssignManager() const {
    return onAssignManager_.AsObservable();
  }
  Velmora::Platform::Observable<NodeManagerArgs> OnUnassignManager() const {
    return onUnassignManager_.AsObservable();
  }

 private:
  std::shared_ptr<Mintwell::BaseNode> ActiveNode(const std::string& nodeId) const;

  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::ManagerCollection> managerCollection_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Localization::ILocalizationManager> localizationManager_;
  std::shared_ptr<Mintwell::GlobalAttributesContainer> globalAttributesContainer_;
  std::shared_ptr<Mintwell::PrestigeController> prestigeController_;
  ShowToast showToast_;
  RandomTextureName randomTextureName_;
  std::shared_ptr<VisualSettingsManager> visualSettingsManager_;
  Velmora::Platform::Disposable prestigeSubscription_;

  Velmora::Platform::Subject<NodeManagerArgs> onHireManager_;
  Velmora::Platform::Subject<NodeManagerArgs> onAssignManager_;
  Velmora::Platform::Subject<NodeManagerArgs> onUnassignManager_;
};

}  // namespace Velmora::Grillhaus
