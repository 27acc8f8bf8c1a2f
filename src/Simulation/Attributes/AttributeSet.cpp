/*
 * Keeps current values in step with base values and effects. ApplyEffect, RemoveEffect and
 * UpdateBaseValue each change one input, then have RecalculateAttributeCurrentValue rebuild the
 * result from the base, so a removed effect leaves no rounding remainder behind. SetItem and
 * direct changes to the public members skip that step, and the current value stays as it was until
 * the next recalculation of the key.
 */
#include "Simulation/Attributes/AttributeSet.h"

#include <utility>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

const char* const kNotImplemented = "The method or operation is not implemented.";

// Expects no null entries; CalculateAttributeMultiplier filters them out first.
BigInteger SumOfFactors(const std::vector<const IAttributeEffect*>& group) {
  BigInteger sum;
  for (const IAttributeEffect* effect : group) {
    if (effect->Operation() != AttributeEffectOperation::Multiply) {
      throw Velmora::Platform::NotImplementedException(kNotImplemented);
    }
    sum += effect->Value();
  }
  return sum;
}

}  // namespace

AttributeSet::AttributeSet(const std::vector<std::string>& keys) {
  for (const auto& key : keys) attributes.Set(key, std::make_shared<AttributeData>());
}

AttributeSet::AttributeSet(Dictionary attributes) : attributes(std::move(attributes)) {}

AttributeSet::AttributeSet(Dictionary attributes, AttributeEffectSet effects)
    : attributes(std::move(attributes)), effects(std::move(effects)) {}

const AttributeDataPtr& AttributeSet::Item(const std::string& key) const { return attributes.At(key); }

void AttributeSet::SetItem(const std::string& key, AttributeDataPtr record) {
  attributes.Set(key, std::move(record));
}

AttributeDataPtr AttributeSet::TryGetValue(const std::string& key) const {
  const AttributeDataPtr* found = attributes.TryGetValue(key);
  return found ? *found : nullptr;
}

AttributeEffectPtr AttributeSet::ApplyEffect(const AttributeEffectPtr& effect) {
  if (!effect) return nullptr;
  const AttributeDataPtr* record = attributes.TryGetValue(effect->Attribute());
  // An effect for an unknown key is returned but not kept, so adding the key later does not bring
  // it into force.
  if (!record) return effect;
  if (effect->Operation() == AttributeEffectOperation::Override) {
    (*record)->SetBaseValue(effect->Value());
  } else {
    effects.Add(effect);
  }
  RecalculateAttributeCurrentValue(effect->Attribute());
  return effect;
}

void AttributeSet::RemoveEffect(const AttributeEffectPtr& effect) {
  if (!effect) return;
  // Removal goes by value, so an equal effect held in another object will do. An Override effect
  // was never stored: removing it ends here and the base it set remains.
  if (!effects.Remove(*effect)) {
    Velmora::Platform::Log::Error("Cannot remove effect: " + effect->Attribute());
    return;
  }
  RecalculateAttributeCurrentValue(effect->Attribute());
}

void AttributeSet::UpdateBaseValue(const std::string& key, BigInteger baseValue) {
  attributes.At(key)->SetBaseValue(std::move(baseValue));
  RecalculateAttributeCurrentValue(key);
}

void AttributeSet::RecalculateAttributeCurrentValue(const std::string& key) {
  const AttributeDataPtr& record = attributes.At(key);
  // Tag groups in the order of their first member, each with its summed factor; an attribute
  // carries a few tags, so a flat list beats a map.
  std::vector<std::pair<const std::string*, BigInteger>> groups;
  // Effects sharing a tag add up, while different tags multiply. With base 5 and two tags of
  // factor 1.5 each, the steps give 7.5, cut to 7, then 10.5, cut to 10; under one shared tag the
  // factor would be 3 and the result 15.
  effects.ForEach([&](const AttributeEffectPtr& effect) {
    if (effect->Attribute() != key) return;
    if (effect->Operation() != AttributeEffectOperation::Multiply) {
      throw Velmora::Platform::NotImplementedException(kNotImplemented);
    }
    for (auto& [tag, sum] : groups) {
      if (*tag == effect->Tag()) {
        sum += effect->Value();
        return;
      }
    }
    // Only the tag's address is kept; it stays valid because the set holds the effect and is not
    // changed during this call.
    groups.emplace_back(&effect->Tag(), effect->Value());
  });

  BigInteger current = record->BaseValue();
  for (const auto& group : groups) {
    current *= group.second;
    current.DivideBy(NumberUtil::SCALE);
  }
  record->SetCurrentValue(std::move(current));
}

// Null entries are skipped. An empty group sums to 0, not to a neutral factor of 1.
float AttributeSet::CalculateAttributeMultiplier(const std::vector<AttributeEffectPtr>& group) {
  std::vector<const IAttributeEffect*> members;
  for (const auto& effect : group) {
    if (effect) members.push_back(effect.get());
  }
  return AttributeScale::ScaleBy(SumOfFactors(members), 1.0f);
}

}  // namespace Velmora::Mintwell
