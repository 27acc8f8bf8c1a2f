#pragma once
// The game-wide multipliers (idle cash, ad boost, manager hire cost). One instance, made by the
// container at start; the static instance is that one, so a loaded save can replace its set.
#include <memory>
#include <string>

#include "Simulation/Abilities/IAbilityReceiver.h"
#include "Simulation/Attributes/IAttributeSet.h"

namespace Velmora::Mintwell {

class GlobalAttributesContainer : public IAttributeEffectAbilityReceiver {
 public:
  static constexpr const char* AD_BOOST_MULTIPLIER_KEY = "Global.AdBoostMultiplier";
  static constexpr const char* AD_BOOST_DURATION_MULTIPLIER_KEY = "Global.AdBoostDurationMultiplier";
  static constexpr const char* AD_BOOST_MAX_DURATION_KEY = "Global.AdBoostMaxDuration";
  static constexpr const char* IDLE_CASH_MULTIPLIER_KEY = "Global.IdleCashMultiplier";
  static constexpr const char* IDLE_CASH_AD_BOOST_MULTIPLIER_KEY = "Global.IdleCashAdBoostMultiplier";
  static constexpr const char* MANAGER_HIRE_COST_MULTIPLIER_KEY = "Global.ManagerHireCostMultiplier";

  // Made through Create so that the first one can register itself as the instance.
  static std::shared_ptr<GlobalAttributesContainer> Create();
  // The registered instance; made (and registered) when there is none.
  static std::shared_ptr<GlobalAttributesContainer> instance();
  // Forgets the registered instance (a new process-wide container starts afresh).
  static void ResetInstance();

  const AttributeSetPtr& Attributes() const { return attributes_; }
  void SetAttributes(AttributeSetPtr attributes) { attributes_ = std::move(attributes); }

  void ApplyEffects(const AttributeEffects& effects) override;
  void RemoveEffects(const AttributeEffects& effects) override;
  Velmora::Platform::BigInteger MultiplyByMultiplier(const Velmora::Platform::BigInteger& amount,
                                                     const std::string& key) const;

 private:
  GlobalAttributesContainer();

  AttributeSetPtr attributes_;
};

}  // namespace Velmora::Mintwell
