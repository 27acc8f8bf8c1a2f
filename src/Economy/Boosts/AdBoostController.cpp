/*
 * Keeps one ability per stage and runs it as a timed boost. Initialize builds the abilities with
 * the ad multiplier already in their effects and then subscribes to the frames, whose deltas go
 * through Tick to the stored abilities. The Apply overloads for maps, atlases and map ids narrow
 * down to a list of simulations and end in the single-simulation Apply, which starts the stage's
 * ability or adds time to it. Duration and Cap read the global attributes on each call, so a
 * changed value counts from the next Apply.
 */
#include "Economy/Boosts/AdBoostController.h"

#include <algorithm>

#include "Economy/Data/DataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

AdBoostController::AdBoostController(std::shared_ptr<const DataManager> dataManager,
                                     Velmora::Platform::Observable<FrameStats> frameData,
                                     std::shared_ptr<const GlobalAttributesContainer> globalAttrContainer,
                                     std::shared_ptr<const SimulationController> simulationController)
    : dataManager_(std::move(dataManager)),
      frameData_(std::move(frameData)),
      globalAttrContainer_(std::move(globalAttrContainer)),
      simulationController_(std::move(simulationController)) {}

const Boost& AdBoostController::AdBoost() const { return *dataManager_->BoostData()->Item(BOOST_ID); }

// Takes the first ability of the boost; later entries are not read. A null entry and one of
// another type both end in the exception, so callers need no null check.
std::shared_ptr<AttributeEffectAbility> AdBoostController::FreshAbility() const {
  auto ability = std::dynamic_pointer_cast<AttributeEffectAbility>(AdBoost().Ability()->Item(0));
  if (!ability)
    throw Velmora::Platform::InvalidCastException("The boost 'Boost_ad' is not an attribute ability");
  return ability;
}

void AdBoostController::Initialize() {
  for (const auto& [stageId, stage] : *dataManager_->StageData()) {
    auto ability = FreshAbility();
    for (const AttributeEffectPtr& effect : ability->effects) {
      if (effect) {
        // The multiplier goes into the stored effect here. BoostValue multiplies for itself and so
        // has to start from FreshAbility: with a value of 2 and a tripling multiplier it gives 6,
        // where a stored effect would give 18.
        effect->SetValue(globalAttrContainer_->MultiplyByMultiplier(
            effect->Value(), GlobalAttributesContainer::AD_BOOST_MULTIPLIER_KEY));
      }
    }
    abilities.Set(stageId, ability);
  }
  disposable_ = frameData_.Subscribe([this](const FrameStats& frame) { Tick(frame.FrameDelta); });
}

void AdBoostController::Dispose() {
  // The subscription captures a raw this pointer, so it ends before the abilities are dropped.
  disposable_.Dispose();
  abilities.Clear();
}

void AdBoostController::Tick(int64_t ms) {
  for (const auto& [stageId, ability] : abilities) ability->Step(ms);
}

int64_t AdBoostController::Duration() const {
  const BigInteger base(FreshAbility()->Duration());
  return globalAttrContainer_
      ->MultiplyByMultiplier(base, GlobalAttributesContainer::AD_BOOST_DURATION_MULTIPLIER_KEY)
      .ToInt64();
}

float AdBoostController::BoostValue() const {
  const auto ability = FreshAbility();
  if (ability->effects.empty() || !ability->effects.front()) return 0;
  const BigInteger value = globalAttrContainer_->MultiplyByMultiplier(
      ability->effects.front()->Value(), GlobalAttributesContainer::AD_BOOST_MULTIPLIER_KEY);
  return NumberUtil::ToMultiplierValue(value);
}

int64_t AdBoostController::Cap() const {
  return globalAttrContainer_->Attributes()
      ->Item(GlobalAttributesContainer::AD_BOOST_MAX_DURATION_KEY)
      ->CurrentValue()
      .ToInt64();
}

void AdBoostController::Apply(const Simulation& simulation) {
  const auto* found = abilities.TryGetValue(simulation.SimulationID());
  if (!found) return;
  const auto& ability = *found;
  if (ability->Active()) {
    // A running boost gains a full duration but stops at the cap: 3000 ms left plus 5000 ms with a
    // cap of 6000 ms gives 6000 ms.
    ability->SetRemainingTime(std::min(ability->RemainingTime() + Duration(), Cap()));
    return;
  }
  if (simulation.Registrations().empty()) return;
  ability->Apply(
      std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(simulation.Registrations().front()));
  // Initialize changes effect values only, so the ability's own duration lacks the duration
  // multiplier. The time is therefore set here from Duration().
  ability->SetRemainingTime(Duration());
}

void AdBoostController::Apply(const std::vector<SimulationPtr>& simulations) {
  for (const SimulationPtr& simulation : simulations) Apply(*simulation);
}

void AdBoostController::Apply(const Map& map) {
  std::vector<SimulationPtr> simulations;
  for (const auto& [name, node] : map) {
    if (SimulationPtr simulation = simulationController_->GetSimulation(name))
      simulations.push_back(std::move(simulation));
  }
  Apply(simulations);
}

void AdBoostController::Apply(const Atlas& atlas) {
  std::vector<SimulationPtr> simulations;
  for (const auto& [atlasName, atlasNode] : atlas) {
    if (!atlasNode->Map()) continue;
    for (const auto& [name, mapNode] : *atlasNode->Map()) {
      if (!mapNode->Stage()) continue;
      if (SimulationPtr simulation = simulationController_->GetSimulation(mapNode->Stage()->Name())) {
        simulations.push_back(std::move(simulation));
      }
    }
  }
  Apply(simulations);
}

void AdBoostController::Apply(const std::string& mapId) { Apply(*dataManager_->MapData()->Item(mapId)); }

std::pair<int64_t, int64_t> AdBoostController::GetRemainingTime(const std::string& stageId) const {
  const auto* found = abilities.TryGetValue(stageId);
  // An inactive ability reports 0 whatever time it still holds. The cap is returned for an unknown
  // stage too.
  const int64_t remaining = found && (*found)->Active() ? (*found)->RemainingTime() : 0;
  return {remaining, Cap()};
}

bool AdBoostController::TryGetValue(const std::string& stageId,
                                    std::shared_ptr<AttributeEffectAbility>& ability) const {
  const auto* found = abilities.TryGetValue(stageId);
  // On a miss the caller's pointer keeps its old value.
  if (found) ability = *found;
  return found != nullptr;
}

}  // namespace Velmora::Mintwell
