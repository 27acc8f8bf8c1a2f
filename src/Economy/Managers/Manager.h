#pragma once
// A hired manager: runs one node so its workers keep working, carries passive abilities that act
// on that node while it is assigned, and a timed skill the player fires that then cools down.
// A loaned manager expires for good once its loan has run out on the clock its owner steps it by.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/IdleCash/IOfflineManager.h"
#include "Simulation/Nodes/IManager.h"
#include "Simulation/Nodes/INode.h"

namespace Velmora::Mintwell {

class Manager : public IManager,
                public IOfflineManager,
                public IAttributeEffectAbilityReceiver,
                public std::enable_shared_from_this<Manager> {
 public:
  using AbilityList = std::vector<std::shared_ptr<AttributeEffectAbility>>;

  // An empty manager, for a saved one that matches no hired manager.
  Manager();
  // Takes the abilities list over as it is (entries may be null).
  Manager(std::string managerId, int32_t level, int64_t cooldown, std::vector<AbilityPtr> abilities,
          float loanDurationSeconds, UtcTime acquiredDate);

  std::string ManagerID;
  const std::string& ID() const override { return id_; }
  void SetID(std::string id) { id_ = std::move(id); }
  virtual const AttributeSetPtr& Attributes() const { return attributes_; }
  virtual void SetAttributes(AttributeSetPtr attributes) { attributes_ = std::move(attributes); }
  int32_t Level = 0;
  UtcTime AcquiredDate() const override { return acquiredDate_; }
  void SetAcquiredDate(UtcTime date) { acquiredDate_ = date; }
  bool Expired = false;
  int64_t RemainingTime = 0;

  int64_t Cooldown() const;
  // An override of the cooldown's base: plain milliseconds.
  void SetCooldown(int64_t milliseconds);
  Velmora::Platform::TimeSpan LoanDuration() const override;
  float loanDurationSeconds() const { return loanDuration_; }

  const std::vector<AbilityPtr>& effects() const { return effects_; }
  // The save's restored abilities; the two views are computed afresh from them.
  void SetEffects(std::vector<AbilityPtr> abilities);
  // The timed skill and the permanent abilities; empty while expired.
  const AbilityList& ActiveEffects();
  const AbilityList& PassiveEffects();
  bool ActiveEffectIsRunning();
  float ActiveEffectDuration();
  int64_t MinActiveEffectRemainingDuration() const override;

  // The stored ids while no node is attached; the node's own ids while one is.
  std::string NodeId() const;
  std::string StageId() const;
  void SetNodeId(std::string id) { nodeId_ = std::move(id); }
  void SetStageId(std::string id) { stageId_ = std::move(id); }

  NodePtr Node() const override { return node_.lock(); }
  // A save restores the node without moving abilities: they were saved where they stood.
  void RestoreNode(const NodePtr& node) { node_ = node; }
  void SetNode(const NodePtr& node) override;

  // Fires the skill; true when at least one ability was applied.
  bool TriggerActiveAbilities();
  // Expired once now is past the acquired date by more than the loan.
  void Step(int64_t ms, UtcTime now) override;

  void ApplyEffects(const AttributeEffects& effects) override;
  void RemoveEffects(const AttributeEffects& effects) override;
  void UnapplyAllAbilities();
  void ApplyPassiveAbilities(const NodePtr& node);
  // Takes over the level-dependent values of a manager of the same definition.
  void CopyFrom(const Manager& other);

 private:
  AbilityList Split(bool active) const;

  std::string id_;
  AttributeSetPtr attributes_;
  UtcTime acquiredDate_{};
  std::weak_ptr<INode> node_;
  std::string nodeId_;
  std::string stageId_;
  std::vector<AbilityPtr> effects_;
  std::optional<AbilityList> activeEffects_;
  std::optional<AbilityList> passiveEffects_;
  AbilityList none_;
  float loanDuration_ = 0;
};

using ManagerObjectPtr = std::shared_ptr<Manager>;

}  // namespace Velmora::Mintwell
