/*
 * Holds a list of effects that it gives to its target on activation and takes back on
 * deactivation, through the two hooks the base class runs. Effects arriving from other abilities
 * are routed one by one: to this ability's own attribute set when that has the attribute,
 * otherwise into the list and on to the target. List entries may be null, so the code that reads
 * them checks first.
 */
#include "Simulation/Abilities/AttributeEffectAbility.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

AttributeEffectAbility::AttributeEffectAbility() = default;

AttributeEffectAbility::AttributeEffectAbility(std::string id, int64_t duration, std::string tag,
                                               AttributeEffects effects)
    : BaseAbility(std::move(id), duration, std::move(tag)), effects(std::move(effects)) {}

AttributeEffectPtr AttributeEffectAbility::Item(const std::string& key) const {
  for (const auto& effect : effects) {
    if (effect && effect->Attribute() == key) return effect;
  }
  return nullptr;
}

bool AttributeEffectAbility::TryGetValue(const std::string& key, AttributeEffectPtr& effect) const {
  effect = Item(key);
  return effect != nullptr;
}

// Null entries are left out here but counted by Count(): a list of gold, null, gold gives two keys
// and a count of 3.
std::vector<std::string> AttributeEffectAbility::Keys() const {
  std::vector<std::string> keys;
  for (const auto& effect : effects) {
    if (effect) keys.push_back(effect->Attribute());
  }
  return keys;
}

std::vector<std::pair<std::string, AttributeEffectPtr>> AttributeEffectAbility::Entries() const {
  std::vector<std::pair<std::string, AttributeEffectPtr>> entries;
  for (const auto& effect : effects) {
    if (effect) entries.emplace_back(effect->Attribute(), effect);
  }
  return entries;
}

void AttributeEffectAbility::CopyFrom(const IAbility& source) {
  BaseAbility::CopyFrom(source);
  const auto* ability = dynamic_cast<const AttributeEffectAbility*>(&source);
  if (!ability) {
    throw Velmora::Platform::InvalidCastException("CopyFrom of ability '" + Id() +
                                                  "' needs an attribute effect ability as its source");
  }
  // Copies the pointers, so both abilities then share the same effect objects.
  effects = ability->effects;
}

void AttributeEffectAbility::OnActivate() {
  if (const auto target = Target()) target->ApplyEffects(effects);
}

void AttributeEffectAbility::OnDeactivate() {
  if (const auto target = Target()) target->RemoveEffects(effects);
}

void AttributeEffectAbility::ApplyEffects(const AttributeEffects& incoming) {
  for (const auto& effect : incoming) {
    if (!effect) continue;
    if (Attributes()->ContainsKey(effect->Attribute())) {
      Attributes()->ApplyEffect(effect);
    } else if (ContainsKey(effect->Attribute())) {
      // Without a target the effect waits in the list and is handed over with the rest by
      // OnActivate.
      effects.push_back(effect);
      if (const auto target = Target()) target->ApplyEffects({effect});
    }
  }
}

void AttributeEffectAbility::RemoveEffects(const AttributeEffects& incoming) {
  for (const auto& effect : incoming) {
    if (!effect) continue;
    if (Attributes()->ContainsKey(effect->Attribute())) {
      Attributes()->RemoveEffect(effect);
      continue;
    }
    const auto target = Target();
    if (!target) continue;
    for (auto it = effects.begin(); it != effects.end(); ++it) {
      if (*it && (*it)->Equals(*effect)) {
        // Matching is by value, and one equal entry is taken out per incoming effect. The erase
        // invalidates the iterator, hence the break; the target is given the caller's effect.
        effects.erase(it);
        target->RemoveEffects({effect});
        break;
      }
    }
  }
}

int AttributeEffectAbility::Compare(const AttributeEffectAbility& a, const AttributeEffectAbility& b) {
  const auto first = [](const AttributeEffectAbility& ability) -> const IAttributeEffect* {
    for (const auto& effect : ability.effects) {
      if (effect) return effect.get();
    }
    return nullptr;
  };
  const IAttributeEffect* ea = first(a);
  const IAttributeEffect* eb = first(b);
  if (!ea || !eb) {
    // At least one is null here, so equal pointers mean that neither ability has an effect;
    // durations are then not compared.
    if (ea == eb) return 0;
    return ea ? 1 : -1;
  }
  if (ea->Value() != eb->Value()) return ea->Value() < eb->Value() ? -1 : 1;
  const int64_t da = a.Duration();
  const int64_t db = b.Duration();
  // With equal values, durations 1000 and 0 give 1, so a permanent ability sorts before a timed
  // one.
  return da < db ? -1 : (da > db ? 1 : 0);
}

}  // namespace Velmora::Mintwell
