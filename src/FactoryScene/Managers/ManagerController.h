#pragma once
// The managers of the active stage's lines, as the factory scene and its screens reach them: the
// price of a hire, hiring, assigning, unassigning and selling (the player's manager operations
// run these and raise their events, which this controller passes on under its own names), and
// the 3D figure of a manager's look.
#include <memory>
#include <string>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Mintwell {
class BaseNode;
}

namespace Velmora::Grillhaus::Operations {
class ManagerOperations;
class OperationEvents;
}  // namespace Velmora::Grillhaus::Operations

namespace Velmora::Grillhaus {

class VisualSettingsManager;

class ManagerController : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  struct NodeManagerArgs {
    std::string nodeId;
    std::string managerInvId;
  };

  ManagerController(std::shared_ptr<Operations::ManagerOperations> operations,
                    std::shared_ptr<Operations::OperationEvents> events,
                    std::shared_ptr<VisualSettingsManager> visualSettingsManager = nullptr);
  ~ManagerController() override;

  // Passes the operations' manager events on as OnHireManager, OnAssignManager, OnUnassignManager.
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

  // A random texture name of the figure setting, for the looks of new managers; "" when the
  // setting is unknown or has none.
  static std::string RandomTextureName(const VisualSettingsManager& looks, const std::string& setting);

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
  std::shared_ptr<Operations::ManagerOperations> operations_;
  std::shared_ptr<Operations::OperationEvents> events_;
  std::shared_ptr<VisualSettingsManager> visualSettingsManager_;
  Velmora::Platform::CompositeDisposable subscriptions_;

  Velmora::Platform::Subject<NodeManagerArgs> onHireManager_;
  Velmora::Platform::Subject<NodeManagerArgs> onAssignManager_;
  Velmora::Platform::Subject<NodeManagerArgs> onUnassignManager_;
};

}  // namespace Velmora::Grillhaus
