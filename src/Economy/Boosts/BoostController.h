#pragma once
// The registry of the abilities the economy puts on the model: used boosts, research bonuses
// and prestige multipliers. Timed abilities count down on every game frame and come off when
// they run out; a timed ability that meets a running one of the same tag on the same receiver
// lengthens it instead of stacking.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Economy/Boosts/AbilityData.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/IdleCash/IOfflineCountdowns.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Mintwell {

class DataManager;
class InventoryManager;
class SimulationController;

class BoostController : public IOfflineBoosts {
 public:
  static constexpr const char* BOOST_SOURCE = "Boost";
  static constexpr const char* BOOST_GROUP = "Boost";

  // frameData is the game clock's frame stream; the subscription lasts as long as the registry.
  BoostController(Velmora::Platform::Observable<FrameStats> frameData,
                  std::shared_ptr<InventoryManager> inventoryManager,
                  std::shared_ptr<const DataManager> dataManager,
                  std::shared_ptr<const SimulationController> simulationController);
  BoostController(const BoostController&) = delete;
  BoostController& operator=(const BoostController&) = delete;

  // Two registrations matching one timed ability is an InvalidOperationException.
  void ApplyAbility(const std::string& source, const std::string& group, const AbilityPtr& ability,
                    const std::shared_ptr<IAttributeEffectAbilityReceiver>& receiver);
  void UnapplyAbility(const std::string& source);
  void UnapplyAbility(const AbilityPtr& ability);
  void TimeElapsed(int64_t ms) override;
  // False, changing nothing, when none is owned. A boost id owned but missing from the design
  // data throws KeyNotFoundException after the count was lowered.
  bool UseBoost(const std::string& id);

  std::vector<AbilityPtr> GetAbility(const std::string& source) const;
  std::vector<AbilityPtr> GetAbility(const std::string& source,
                                     const std::shared_ptr<IAttributeEffectAbilityReceiver>& receiver) const;
  std::vector<AbilityPtr> GetAllAbilities() const override;
  std::vector<AbilityData> GetIncomeAbilitiesDataOfStage(const std::string& stageId) const;
  std::vector<AbilityPtr> GetIncomeAbilitiesOfStage(const std::string& stageId) const;
  // Group id -> product of the group's tag multipliers. A non-multiplying effect throws
  // NotImplementedException.
  Velmora::Platform::OrderedDictionary<std::string, float> GetIncomeBoostInformation(
      const std::string& stageId) const;

  Velmora::Platform::Observable<AbilityData> ObserveApplyAbility() const {
    return applyAbilitySubject_.AsObservable();
  }
  Velmora::Platform::Observable<AbilityData> ObserveUnapplyAbility() const {
    return unapplyAbilitySubject_.AsObservable();
  }

  // The saved registrations; a loaded save replaces them without applying or announcing.
  const std::vector<AbilityData>& abilityData() const { return abilityData_; }
  void SetAbilityData(std::vector<AbilityData> registrations) { abilityData_ = std::move(registrations); }

 private:
  void Unapply(const std::vector<AbilityData>& registrations);

  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<const SimulationController> simulationController_;
  std::vector<AbilityData> abilityData_;
  Velmora::Platform::Subject<AbilityData> applyAbilitySubject_;
  Velmora::Platform::Subject<AbilityData> unapplyAbilitySubject_;
  Velmora::Platform::Disposable disposable_;
};

}  // namespace Velmora::Mintwell
