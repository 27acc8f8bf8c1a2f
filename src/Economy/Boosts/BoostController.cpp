/*
 * Holds a flat list of registrations, each an ability with its source and group, and keeps it in
 * step with what is applied to the receivers. ApplyAbility either lengthens a matching timed
 * ability or applies the new one, stores it and announces it. Both UnapplyAbility overloads and
 * the expiry in TimeElapsed go through Unapply, which takes the ability off, drops the
 * registration and announces the removal. UseBoost feeds the same path from the inventory, and the
 * income queries read the list filtered by a stage's receiver.
 */
#include "Economy/Boosts/BoostController.h"

#include "Economy/Data/DataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Mintwell {

namespace {

using ReceiverPtr = std::shared_ptr<IAttributeEffectAbilityReceiver>;

AttributeEffectAbility* AsAttributeAbility(const AbilityPtr& ability) {
  return dynamic_cast<AttributeEffectAbility*>(ability.get());
}

// Both abilities must be attribute abilities with the same non-empty tag, and the registered one
// must sit on this very receiver, compared by pointer. An untagged ability therefore never matches
// and gets a registration of its own. Source and group play no part, so boosts from different
// sources can merge.
bool Stacks(const AbilityData& registered, const AbilityPtr& incoming, const ReceiverPtr& receiver) {
  const AttributeEffectAbility* old = AsAttributeAbility(registered.ability);
  if (!old || !AsAttributeAbility(incoming)) return false;
  return old->Target() == receiver && !old->Tag().empty() && old->Tag() == incoming->Tag();
}

// A stage's receiver is the first registration of its simulation. Null covers three cases alike:
// no simulation, no registrations, or a first registration that cannot receive attribute
// abilities.
ReceiverPtr StageSink(const SimulationController& simulations, const std::string& stageId) {
  const SimulationPtr simulation = simulations.GetSimulation(stageId);
  if (!simulation || simulation->Registrations().empty()) return nullptr;
  return std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(simulation->Registrations().front());
}

}  // namespace

BoostController::BoostController(Velmora::Platform::Observable<FrameStats> frameData,
                                 std::shared_ptr<InventoryManager> inventoryManager,
                                 std::shared_ptr<const DataManager> dataManager,
                                 std::shared_ptr<const SimulationController> simulationController)
    : inventoryManager_(std::move(inventoryManager)),
      dataManager_(std::move(dataManager)),
      simulationController_(std::move(simulationController)) {
  disposable_ = frameData.Subscribe([this](const FrameStats& frame) { TimeElapsed(frame.FrameDelta); });
}

void BoostController::ApplyAbility(const std::string& source, const std::string& group,
                                   const AbilityPtr& ability, const ReceiverPtr& receiver) {
  // A duration of 0 or less marks an ability without a time limit. It skips the merge, is
  // registered anew on each call, and TimeElapsed leaves it alone.
  if (ability->Duration() > 0) {
    const AbilityData* match = nullptr;
    for (const AbilityData& registration : abilityData_) {
      if (!Stacks(registration, ability, receiver)) continue;
      // The scan runs to the end before any time is added, so a second match throws while the
      // registrations are still unchanged.
      if (match) {
        throw Velmora::Platform::InvalidOperationException("Two boost registrations of tag '" +
                                                           ability->Tag() + "' share one receiver");
      }
      match = &registration;
    }
    if (match) {
      // The incoming ability is only read for its duration: 10000 ms left plus 30000 ms gives
      // 40000 ms. It is neither applied nor registered, subscribers hear nothing, and the old
      // registration keeps its source and group.
      match->ability->SetRemainingTime(match->ability->RemainingTime() + ability->Duration());
      return;
    }
  }
  ability->Apply(receiver);
  abilityData_.push_back(AbilityData{ability, source, group});
  applyAbilitySubject_.OnNext(abilityData_.back());
}

void BoostController::Unapply(const std::vector<AbilityData>& registrations) {
  // The argument must be a separate list, not abilityData_ itself, because the loop body erases
  // from that vector.
  for (const AbilityData& registration : registrations) {
    registration.ability->Unapply();
    for (auto it = abilityData_.begin(); it != abilityData_.end(); ++it) {
      // All three fields are compared, since one ability can be registered under several sources
      // or groups. One entry goes per request, and the break is needed because erase invalidates
      // the iterator.
      if (it->ability == registration.ability && it->source == registration.source &&
          it->group == registration.group) {
        abilityData_.erase(it);
        break;
      }
    }
    // Announced after the erase, so a subscriber that queries the registry no longer finds this
    // entry.
    unapplyAbilitySubject_.OnNext(registration);
  }
}

void BoostController::UnapplyAbility(const std::string& source) {
  std::vector<AbilityData> matching;
  for (const AbilityData& registration : abilityData_) {
    if (registration.source == source) matching.push_back(registration);
  }
  Unapply(matching);
}

void BoostController::UnapplyAbility(const AbilityPtr& ability) {
  std::vector<AbilityData> matching;
  for (const AbilityData& registration : abilityData_) {
    if (registration.ability == ability) matching.push_back(registration);
  }
  Unapply(matching);
}

void BoostController::TimeElapsed(int64_t ms) {
  // GetAllAbilities returns a copy, which lets UnapplyAbility shrink abilityData_ during the loop.
  // The copied pointers also keep an expired ability alive until the loop ends.
  for (const AbilityPtr& ability : GetAllAbilities()) {
    if (ability->Duration() <= 0) continue;
    ability->Step(ms);
    if (!ability->Active()) UnapplyAbility(ability);
  }
}

bool BoostController::UseBoost(const std::string& id) {
  IntInventory& boosts = *inventoryManager_->BoostInventory();
  int32_t count = 0;
  // A boost without an inventory entry and one with a count of 0 are refused alike, before
  // anything is changed.
  if (!boosts.TryGetValue(id, count) || count <= 0) return false;
  boosts.SetItem(id, count - 1);
  const std::shared_ptr<Boost>& boost = dataManager_->BoostData()->Item(id);
  for (const SimulationPtr& simulation : simulationController_->GetAllSimulation()) {
    if (simulation->Registrations().empty()) continue;
    auto sink =
        std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(simulation->Registrations().front());
    // The boost goes to the first registration of each simulation, the same receiver StageSink
    // finds, so the income queries by stage see it. A repeated use can lengthen a running boost
    // through the tag match in ApplyAbility.
    ApplyAbility(BOOST_SOURCE, BOOST_GROUP, boost->Ability()->Item(0), sink);
  }
  return true;
}

std::vector<AbilityPtr> BoostController::GetAbility(const std::string& source) const {
  std::vector<AbilityPtr> result;
  for (const AbilityData& registration : abilityData_) {
    if (registration.source == source) result.push_back(registration.ability);
  }
  return result;
}

std::vector<AbilityPtr> BoostController::GetAbility(const std::string& source,
                                                    const ReceiverPtr& receiver) const {
  std::vector<AbilityPtr> result;
  for (const AbilityPtr& ability : GetAbility(source)) {
    if (ability->Target() == receiver) result.push_back(ability);
  }
  return result;
}

std::vector<AbilityPtr> BoostController::GetAllAbilities() const {
  std::vector<AbilityPtr> result;
  result.reserve(abilityData_.size());
  for (const AbilityData& registration : abilityData_) result.push_back(registration.ability);
  return result;
}

std::vector<AbilityData> BoostController::GetIncomeAbilitiesDataOfStage(const std::string& stageId) const {
  std::vector<AbilityData> result;
  const ReceiverPtr sink = StageSink(*simulationController_, stageId);
  // Without this return a null receiver would match abilities whose target is null.
  if (!sink) return result;
  for (const AbilityData& registration : abilityData_) {
    const AttributeEffectAbility* ability = AsAttributeAbility(registration.ability);
    if (!ability || ability->Target() != sink) continue;
    for (const AttributeEffectPtr& effect : ability->effects) {
      if (effect && effect->Attribute() == AttributeKeys::CONVERSION_RATE) {
        result.push_back(registration);
        // One effect on the conversion rate is enough. Leaving the loop keeps an ability with
        // several such effects from being listed twice.
        break;
      }
    }
  }
  return result;
}

std::vector<AbilityPtr> BoostController::GetIncomeAbilitiesOfStage(const std::string& stageId) const {
  std::vector<AbilityPtr> result;
  for (const AbilityData& registration : GetIncomeAbilitiesDataOfStage(stageId))
    result.push_back(registration.ability);
  return result;
}

Velmora::Platform::OrderedDictionary<std::string, float> BoostController::GetIncomeBoostInformation(
    const std::string& stageId) const {
  using Velmora::Platform::OrderedDictionary;
  OrderedDictionary<std::string, std::vector<AttributeEffectPtr>> effectsByGroup;
  // The query returns attribute abilities only, so the cast below cannot give null.
  for (const AbilityData& registration : GetIncomeAbilitiesDataOfStage(stageId)) {
    if (!effectsByGroup.ContainsKey(registration.group)) effectsByGroup.Add(registration.group, {});
    auto& effects = effectsByGroup.At(registration.group);
    for (const AttributeEffectPtr& effect : AsAttributeAbility(registration.ability)->effects) {
      if (effect) effects.push_back(effect);
    }
  }
  OrderedDictionary<std::string, float> result;
  for (const auto& [group, effects] : effectsByGroup) {
    OrderedDictionary<std::string, std::vector<AttributeEffectPtr>> byTag;
    for (const AttributeEffectPtr& effect : effects) {
      // The result is a plain product of factors, which an effect with another operation could not
      // join.
      if (effect->Operation() != AttributeEffectOperation::Multiply) {
        throw Velmora::Platform::NotImplementedException("Income boost effect on '" + effect->Attribute() +
                                                         "' does not multiply");
      }
      if (!byTag.ContainsKey(effect->Tag())) byTag.Add(effect->Tag(), {});
      byTag.At(effect->Tag()).push_back(effect);
    }
    float product = 1.0f;
    // Effects of one tag are combined by CalculateAttributeMultiplier first, then the tags
    // multiply each other. Tags worth 2 and 1.5 give the group 3.
    for (const auto& [tag, members] : byTag) product *= AttributeSet::CalculateAttributeMultiplier(members);
    result.Add(group, product);
  }
  return result;
}

}  // namespace Velmora::Mintwell
