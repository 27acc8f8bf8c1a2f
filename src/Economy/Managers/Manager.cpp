/*
 * Runs a manager's abilities, cooldown and loan. The abilities live in one list, and two cached
 * views split it into the timed skill and the permanent ones; whatever changes the list must reset
 * both views. SetNode moves the permanent abilities from node to node, TriggerActiveAbilities
 * starts the skill, and Step moves time on for both and ends the loan. Once Expired is set the
 * views are empty, so clean-up then has to walk the full list.
 */
#include "Economy/Managers/Manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Core/Log.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"

namespace Velmora::Mintwell {

namespace {

// Null for a null node or for one that cannot receive ability effects.
std::shared_ptr<IAttributeEffectAbilityReceiver> AsReceiver(const NodePtr& node) {
  return std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(node);
}

}  // namespace

Manager::Manager()
    : attributes_(std::make_shared<AttributeSet>(std::vector<std::string>{AttributeKeys::ABILITY_COOLDOWN})) {
}

// Delegates first because SetCooldown writes into the attribute set that the default constructor
// creates.
Manager::Manager(std::string managerId, int32_t level, int64_t cooldown, std::vector<AbilityPtr> abilities,
                 float loanDurationSeconds, UtcTime acquiredDate)
    : Manager() {
  // Copied before the move below, so both ids start equal. SetID later changes only id_, which
  // lets several managers share one design.
  ManagerID = managerId;
  id_ = std::move(managerId);
  Level = level;
  SetCooldown(cooldown);
  effects_ = std::move(abilities);
  loanDuration_ = loanDurationSeconds;
  acquiredDate_ = acquiredDate;
}

int64_t Manager::Cooldown() const {
  return Attributes()->Item(AttributeKeys::ABILITY_COOLDOWN)->CurrentValue().ToInt64();
}

void Manager::SetCooldown(int64_t milliseconds) {
  Attributes()->ApplyEffect(AttributeEffect::Create("", AttributeKeys::ABILITY_COOLDOWN,
                                                    AttributeEffectOperation::Override,
                                                    Velmora::Platform::BigInteger(milliseconds)));
}

Velmora::Platform::TimeSpan Manager::LoanDuration() const {
  return Velmora::Platform::TimeSpan::FromSeconds(loanDuration_);
}

void Manager::SetEffects(std::vector<AbilityPtr> abilities) {
  effects_ = std::move(abilities);
  activeEffects_.reset();
  passiveEffects_.reset();
}

// A duration above 0 makes an ability part of the timed skill, and any other duration makes it
// permanent. Null entries and abilities of other types appear in neither view, though Step still
// steps the latter.
Manager::AbilityList Manager::Split(bool active) const {
  AbilityList list;
  for (const AbilityPtr& ability : effects_) {
    if (!ability || (ability->Duration() > 0) != active) continue;
    if (auto attributeAbility = std::dynamic_pointer_cast<AttributeEffectAbility>(ability))
      list.push_back(attributeAbility);
  }
  return list;
}

const Manager::AbilityList& Manager::ActiveEffects() {
  // An expired manager has no abilities any more, whatever was cached before.
  if (Expired) return none_;
  if (!activeEffects_) activeEffects_ = Split(true);
  return *activeEffects_;
}

const Manager::AbilityList& Manager::PassiveEffects() {
  if (Expired) return none_;
  if (!passiveEffects_) passiveEffects_ = Split(false);
  return *passiveEffects_;
}

bool Manager::ActiveEffectIsRunning() {
  if (Expired) return false;
  const AbilityList& active = ActiveEffects();
  return std::any_of(active.begin(), active.end(), [](const auto& ability) { return ability->Active(); });
}

float Manager::ActiveEffectDuration() {
  float longest = 0;
  for (const auto& ability : ActiveEffects())
    longest = std::max(longest, static_cast<float>(ability->Duration()));
  return longest;
}

// Gives the int64 maximum when nothing is running, so a caller can take the minimum over several
// managers without a special case. With skills at 4000 and 2500 left it gives 2500.
int64_t Manager::MinActiveEffectRemainingDuration() const {
  // Read without filling the cache, so the catch-up can ask a const manager.
  const AbilityList active = Expired ? AbilityList{} : (activeEffects_ ? *activeEffects_ : Split(true));
  int64_t least = std::numeric_limits<int64_t>::max();
  for (const auto& ability : active) {
    if (!ability->Active()) continue;
    if (ability->RemainingTime() <= 0) {
      Velmora::Platform::Log::Error("Manager '" + id_ + "' has a running skill with no time left");
      continue;
    }
    least = std::min(least, ability->RemainingTime());
  }
  return least;
}

std::string Manager::NodeId() const {
  if (const NodePtr node = Node()) return node->NodeID();
  return nodeId_;
}

std::string Manager::StageId() const {
  if (const NodePtr node = Node()) return node->StageID();
  return stageId_;
}

// The old node's effects are taken off before the new node gets its own, because an ability that
// is still active would be skipped by ApplyPassiveAbilities. This also stops a running skill.
// Setting null keeps the last node's ids as the stored ones.
void Manager::SetNode(const NodePtr& node) {
  const NodePtr current = Node();
  if (node == current) return;
  if (current) UnapplyAllAbilities();
  if (node) ApplyPassiveAbilities(node);
  node_ = node;
  if (node) {
    nodeId_ = node->NodeID();
    stageId_ = node->StageID();
  }
}

bool Manager::TriggerActiveAbilities() {
  // The full cooldown is set at the start of the skill, and Step leaves it there while the skill
  // runs.
  RemainingTime = Cooldown();
  const auto target = AsReceiver(Node());
  bool applied = false;
  for (const auto& ability : ActiveEffects()) {
    if (ability->Active()) continue;
    ability->Apply(target);
    applied = true;
  }
  return applied;
}

void Manager::Step(int64_t ms, UtcTime now) {
  if (Expired) return;
  const AbilityList& active = ActiveEffects();
  // The cooldown counts down only while the first timed ability is idle, and stops at 0: with 400
  // left, a step of 1000 gives 0. It is checked before the abilities are stepped, so the step in
  // which the skill ends does not yet count.
  if (!active.empty() && !active.front()->Active()) RemainingTime = std::max<int64_t>(RemainingTime - ms, 0);
  for (const AbilityPtr& ability : effects_) {
    if (ability) ability->Step(ms);
  }
  // A loan of 0 never expires, and a manager whose age exactly equals its loan has one more step
  // to go.
  if (LoanDuration() > Velmora::Platform::TimeSpan::Zero() && now - acquiredDate_ > LoanDuration()) {
    Expired = true;
    // Walks effects_ because both views are already empty once Expired is set. Permanent abilities
    // are taken off the node here too.
    for (const AbilityPtr& ability : effects_) {
      if (ability && ability->Active()) ability->Unapply();
    }
  }
}

// Effects go to the manager's own attributes and also to each ability that can receive them.
// RemoveEffects mirrors this, so pass it the same effects.
void Manager::ApplyEffects(const AttributeEffects& effects) {
  for (const auto& effect : effects) Attributes()->ApplyEffect(effect);
  for (const AbilityPtr& ability : effects_) {
    if (auto receiver = std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(ability))
      receiver->ApplyEffects(effects);
  }
}

void Manager::RemoveEffects(const AttributeEffects& effects) {
  for (const auto& effect : effects) Attributes()->RemoveEffect(effect);
  for (const AbilityPtr& ability : effects_) {
    if (auto receiver = std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(ability))
      receiver->RemoveEffects(effects);
  }
}

void Manager::UnapplyAllAbilities() {
  for (const AbilityPtr& ability : effects_) {
    if (ability && ability->Active()) ability->Unapply();
  }
}

void Manager::ApplyPassiveAbilities(const NodePtr& node) {
  const auto target = AsReceiver(node);
  for (const auto& ability : PassiveEffects()) {
    if (!ability->Active()) ability->Apply(target);
  }
}

// Changes this object in place, so nodes and lists holding it see the new level. Ids, node,
// acquired date and expiry stay as they are.
void Manager::CopyFrom(const Manager& other) {
  Level = other.Level;
  Attributes()->UpdateBaseValue(AttributeKeys::ABILITY_COOLDOWN,
                                other.Attributes()->Item(AttributeKeys::ABILITY_COOLDOWN)->BaseValue());
  for (size_t i = 0; i < other.effects_.size(); ++i) {
    if (i < effects_.size()) {
      if (effects_[i] && other.effects_[i]) effects_[i]->CopyFrom(*other.effects_[i]);
    } else {
      // Abilities beyond the current list are shared with the other manager, not cloned. The
      // cached views are dropped because they would miss the new entry.
      effects_.push_back(other.effects_[i]);
      activeEffects_.reset();
      passiveEffects_.reset();
    }
  }
  loanDuration_ = other.loanDuration_;
}

}  // namespace Velmora::Mintwell
