/*
 * Runs the ability's life cycle, with the duration kept as an attribute so that effects can change
 * it. Apply, Step and Unapply change state through SetActive, which is where the subclass hooks
 * are called.
 */
#include "Simulation/Abilities/BaseAbility.h"

#include <algorithm>

#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

BaseAbility::BaseAbility()
    : attributes_(std::make_shared<AttributeSet>(std::vector<std::string>{AttributeKeys::ABILITY_DURATION})) {
}

BaseAbility::BaseAbility(std::string id, int64_t duration, std::string tag) : BaseAbility() {
  id_ = std::move(id);
  tag_ = std::move(tag);
  const AttributeDataPtr& record = attributes_->Item(AttributeKeys::ABILITY_DURATION);
  // Writing to the record computes nothing, so base and current value are both set.
  record->SetBaseValue(duration);
  record->SetCurrentValue(duration);
}

int64_t BaseAbility::Duration() const {
  return Attributes()->Item(AttributeKeys::ABILITY_DURATION)->CurrentValue().ToInt64();
}

void BaseAbility::SetDuration(int64_t milliseconds) {
  Attributes()->Item(AttributeKeys::ABILITY_DURATION)->SetCurrentValue(milliseconds);
}

const BigInteger& BaseAbility::DurationBaseValue() const {
  return Attributes()->Item(AttributeKeys::ABILITY_DURATION)->BaseValue();
}

void BaseAbility::SetDurationBaseValue(BigInteger baseValue) {
  Attributes()->ApplyEffect(AttributeEffect::Create(
      "", AttributeKeys::ABILITY_DURATION, AttributeEffectOperation::Override, std::move(baseValue)));
}

void BaseAbility::SetActive(bool active) {
  if (active == active_) return;
  // The flag and the time are updated before the hook, so the hook sees the new state.
  active_ = active;
  remainingTime_ = Duration();
  if (active) {
    OnActivate();
  } else {
    OnDeactivate();
  }
}

void BaseAbility::CopyFrom(const IAbility& source) {
  const auto* ability = dynamic_cast<const BaseAbility*>(&source);
  if (!ability) return;
  // The base value is taken, not the source's current duration with effects counted in.
  Attributes()->UpdateBaseValue(AttributeKeys::ABILITY_DURATION, ability->DurationBaseValue());
}

void BaseAbility::Step(int64_t elapsedMilliseconds) {
  remainingTime_ = std::max<int64_t>(remainingTime_ - elapsedMilliseconds, 0);
  // With duration 1000 and 300 left, a step of 500 brings the time to 0 and deactivates, which
  // sets it back to 1000.
  if (active_ && Duration() >= 1 && remainingTime_ <= 0) SetActive(false);
}

void BaseAbility::Apply(const std::shared_ptr<IAttributeEffectAbilityReceiver>& target) {
  // The target comes first because activation hands the effects to it.
  SetTarget(target);
  SetActive(true);
}

void BaseAbility::Unapply() {
  // A target that no longer exists still counts as applied: the ability ends (with nothing left
  // to take its effects from), so that applying it again later takes effect.
  const std::weak_ptr<IAttributeEffectAbilityReceiver> none;
  // Ownership is compared because lock() gives null both for a target never set and for one since
  // destroyed; the first returns here.
  if (!target_.owner_before(none) && !none.owner_before(target_)) return;
  // Must precede clearing the target, which deactivation still needs.
  SetActive(false);
  SetTarget(nullptr);
}

}  // namespace Velmora::Mintwell
