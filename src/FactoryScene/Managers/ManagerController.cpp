/*
 * Stands between the scene and the manager operations. Calls such as hiring, assigning and selling
 * go straight to the operations; what happened comes back through the operation events, which
 * Initialize turns into this class's own hire, assign and unassign streams. Views can therefore
 * follow the streams whoever started the change. It also turns a manager's visual id into a
 * figure.
 */
#include "FactoryScene/Managers/ManagerController.h"

#include <utility>

#include "App/Operations/ManagerOperations.h"
#include "App/Operations/OperationEvents.h"
#include "FactoryScene/Visuals/CharacterVisualSetting.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::BigInteger;

ManagerController::ManagerController(std::shared_ptr<Operations::ManagerOperations> operations,
                                     std::shared_ptr<Operations::OperationEvents> events,
                                     std::shared_ptr<VisualSettingsManager> visualSettingsManager)
    : operations_(std::move(operations)),
      events_(std::move(events)),
      visualSettingsManager_(std::move(visualSettingsManager)) {
  // The visual settings may be null; GetManagerFigure then returns no figure.
  if (!operations_ || !events_)
    throw Velmora::Platform::ArgumentException("ManagerController is missing a collaborator");
}

ManagerController::~ManagerController() { Dispose(); }

void ManagerController::Initialize() {
  // Dropping the old set first lets Initialize run again without each event arriving twice. A
  // fresh composite takes the new subscriptions.
  subscriptions_.Dispose();
  subscriptions_ = Velmora::Platform::CompositeDisposable();
  subscriptions_.Add(events_->OnManagerHired().Subscribe([this](const Operations::ManagerHired& e) {
    // A manager hired straight onto a node is announced as assigned before it is announced as
    // hired.
    if (e.assigned) onAssignManager_.OnNext({e.nodeId, e.managerInvId});
    onHireManager_.OnNext({e.nodeId, e.managerInvId});
  }));
  subscriptions_.Add(events_->OnManagerAssigned().Subscribe([this](const Operations::ManagerAssigned& e) {
    // The replaced manager leaves before the new one arrives, so a listener that clears the slot
    // on unassign does not wipe out the newcomer.
    if (!e.replacedInvId.empty()) onUnassignManager_.OnNext({e.nodeId, e.replacedInvId});
    onAssignManager_.OnNext({e.nodeId, e.managerInvId});
  }));
  subscriptions_.Add(events_->OnManagerUnassigned().Subscribe([this](const Operations::ManagerUnassigned& e) {
    onUnassignManager_.OnNext({e.nodeId, e.managerInvId});
  }));
  subscriptions_.Add(events_->OnManagerSold().Subscribe([this](const Operations::ManagerSold& e) {
    // Only a manager sold while on a node leaves a slot to clear; otherwise the node id is empty
    // and nothing is sent.
    if (!e.nodeId.empty()) onUnassignManager_.OnNext({e.nodeId, e.managerInvId});
  }));
}

// Ends the subscriptions with the scene, so a reloaded scene does not add a second set.
void ManagerController::Dispose() { subscriptions_.Dispose(); }

BigInteger ManagerController::GetManagerHireCost(const std::string& nodeId) const {
  return operations_->QuoteManagerHire(nodeId).amount;
}

BigInteger ManagerController::GetManagerHireCost(const std::string& stageId,
                                                 const std::string& nodeId) const {
  return operations_->GetManagerHireCost(stageId, nodeId);
}

// Answered by whether an unassign would be allowed, so whatever refuses an unassign also reads as
// "not assigned".
bool ManagerController::IsNodeManagerAssigned(const std::string& nodeId) const {
  return operations_->QuoteManagerUnassign(nodeId).IsAllowed();
}

// Raises nothing itself: listeners hear of the change through OnManagerAssigned.
void ManagerController::AssignManager(const std::string& nodeId, const std::string& managerInvId) {
  operations_->AssignManager(nodeId, managerInvId);
}

void ManagerController::AssignManager(const std::shared_ptr<Mintwell::BaseNode>& node,
                                      const std::string& managerInvId) {
  if (node) AssignManager(node->NodeID(), managerInvId);
}

void ManagerController::UnassignManager(const std::string& nodeId) { operations_->UnassignManager(nodeId); }

void ManagerController::UnassignManager(const std::shared_ptr<Mintwell::BaseNode>& node) {
  if (node) UnassignManager(node->NodeID());
}

// Returns the new manager's inventory id, or an empty string when the hire was refused. The
// overload for a node gives the same for a null node.
std::string ManagerController::HireNewManagerForNode(const std::string& nodeId) {
  const auto hired = operations_->HireManager(nodeId);
  return hired.IsAllowed() ? hired.managerInvId : std::string();
}

std::string ManagerController::HireNewManagerForNode(const std::shared_ptr<Mintwell::BaseNode>& node) {
  return node ? HireNewManagerForNode(node->NodeID()) : std::string();
}

void ManagerController::FireManager(const std::string& manInvId, bool fullPrice) {
  operations_->SellManager(manInvId, fullPrice);
}

std::string ManagerController::GenerateManagerName() const { return operations_->GenerateManagerName(); }

std::string ManagerController::GetManagerVisualId(const std::string& managerId) const {
  return operations_->GetManagerVisualId(managerId);
}

// An empty string means that the settings are not there or do not know this name.
std::string ManagerController::RandomTextureName(const VisualSettingsManager& looks,
                                                 const std::string& setting) {
  std::shared_ptr<CharacterVisualSetting> found;
  if (!looks.Characters() || !looks.Characters()->TryGetValue(setting, found) || !found) return {};
  return found->GetRandomTextureName();
}

// The id is split at its first slash: "a/b" gives setting "a" and texture "b", and "a/b/c" gives
// texture "b/c". An id with no slash or with an empty half, such as "a", "/b" or "a/", gives null,
// as does an unknown setting.
std::shared_ptr<Velmora::Platform::SceneObject> ManagerController::GetManagerFigure(
    const std::string& visualId) const {
  const auto slash = visualId.find('/');
  if (slash == std::string::npos || !visualSettingsManager_ || !visualSettingsManager_->Characters())
    return nullptr;
  const std::string setting = visualId.substr(0, slash);
  const std::string texture = visualId.substr(slash + 1);
  if (setting.empty() || texture.empty()) return nullptr;
  std::shared_ptr<CharacterVisualSetting> found;
  if (!visualSettingsManager_->Characters()->TryGetValue(setting, found) || !found) return nullptr;
  return found->CreateCharacter(texture);
}

}  // namespace Velmora::Grillhaus
