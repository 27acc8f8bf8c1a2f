#pragma once
// A named bundle of modifiers with a duration, applied to one target.
//
// Two states: inactive and active. Becoming active (Apply, or SetActive(true)) resets
// RemainingTime to Duration and runs OnActivate; becoming inactive (Step at the end of the
// duration, Unapply, or SetActive(false)) resets it again and runs OnDeactivate. Setting the
// state it already has does nothing. The target is not kept alive by the ability: receivers
// are owned by their graphs and registries, and a strong link here would close cycles
// (node -> manager -> skill -> node).
#include <memory>
#include <string>

#include "Simulation/Abilities/IAbility.h"
#include "Simulation/Attributes/IAttributeSet.h"

namespace Velmora::Mintwell {

class BaseAbility : public IAbility {
 public:
  ~BaseAbility() override = default;

  const std::string& Id() const override { return id_; }
  void SetId(std::string id) override { id_ = std::move(id); }
  const std::string& Tag() const override { return tag_; }
  void SetTag(std::string tag) override { tag_ = std::move(tag); }

  // The current value of "Ability.Duration"; OverflowException when it exceeds 64 bits.
  int64_t Duration() const override;
  // Writes the current value directly, without recomputing.
  void SetDuration(int64_t milliseconds) override;
  const Velmora::Platform::BigInteger& DurationBaseValue() const;
  // An override effect on "Ability.Duration": sets the base and recomputes the current value
  // from the effects other abilities put on this one.
  void SetDurationBaseValue(Velmora::Platform::BigInteger baseValue);

  int64_t RemainingTime() const override { return remainingTime_; }
  void SetRemainingTime(int64_t milliseconds) override { remainingTime_ = milliseconds; }

  virtual const AttributeSetPtr& Attributes() const { return attributes_; }
  virtual void SetAttributes(AttributeSetPtr attributes) { attributes_ = std::move(attributes); }

  bool Active() const override { return active_; }
  void SetActive(bool active) override;
  // Sets the flag as saved, without activating or deactivating (save restore).
  void RestoreActive(bool active) { active_ = active; }

  std::shared_ptr<IAttributeEffectAbilityReceiver> Target() const override { return target_.lock(); }
  void SetTarget(const std::shared_ptr<IAttributeEffectAbilityReceiver>& target) override {
    target_ = target;
  }

  void CopyFrom(const IAbility& source) override;
  // RemainingTime counts down to 0 (a negative elapsed time adds); a timed ability that runs
  // out deactivates, a permanent one (duration 0) never does.
  void Step(int64_t elapsedMilliseconds) override;
  void Apply(const std::shared_ptr<IAttributeEffectAbilityReceiver>& target) override;
  void Unapply() override;

 protected:
  BaseAbility();
  BaseAbility(std::string id, int64_t duration, std::string tag);

  virtual void OnActivate() = 0;
  virtual void OnDeactivate() = 0;

 private:
  std::string id_;
  std::string tag_;
  std::weak_ptr<IAttributeEffectAbilityReceiver> target_;
  int64_t remainingTime_ = 0;
  AttributeSetPtr attributes_;
  bool active_ = false;
};

}  // namespace Velmora::Mintwell
