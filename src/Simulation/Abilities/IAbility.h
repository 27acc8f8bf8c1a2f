/*
 * Sets the contract for an ability that acts on one target for a time: Apply starts it, Step feeds
 * it elapsed time, and Unapply ends it. Callers hold abilities through AbilityPtr and need not
 * know the concrete type.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Simulation/Abilities/IAbilityReceiver.h"

namespace Velmora::Mintwell {

class IAbility {
 public:
  virtual ~IAbility() = default;
  virtual const std::string& Id() const = 0;
  virtual void SetId(std::string id) = 0;
  virtual const std::string& Tag() const = 0;
  virtual void SetTag(std::string tag) = 0;
  // Milliseconds; 0 means permanent.
  virtual int64_t Duration() const = 0;
  virtual void SetDuration(int64_t milliseconds) = 0;
  virtual int64_t RemainingTime() const = 0;
  virtual void SetRemainingTime(int64_t milliseconds) = 0;
  virtual bool Active() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual void Step(int64_t elapsedMilliseconds) = 0;
  virtual void Unapply() = 0;
  // Accepts any ability, so an implementation has to check the source's type itself.
  virtual void CopyFrom(const IAbility& source) = 0;

  // The target side. The engine has one kind of target, so this is written over it directly.
  virtual std::shared_ptr<IAttributeEffectAbilityReceiver> Target() const = 0;
  // Stores the target without activating; Apply does both.
  virtual void SetTarget(const std::shared_ptr<IAttributeEffectAbilityReceiver>& target) = 0;
  virtual void Apply(const std::shared_ptr<IAttributeEffectAbilityReceiver>& target) = 0;
};

using AbilityPtr = std::shared_ptr<IAbility>;

}  // namespace Velmora::Mintwell
