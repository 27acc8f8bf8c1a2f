#pragma once
// The one concrete ability: while active, its effects sit in the target's attribute set. It is
// itself a receiver, so another ability's effects can lengthen its duration or join its effects.
// Read as a dictionary it maps an attribute key to the first present effect on that key.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Simulation/Abilities/BaseAbility.h"

namespace Velmora::Mintwell {

class AttributeEffectAbility : public BaseAbility, public IAttributeEffectAbilityReceiver {
 public:
  AttributeEffectAbility();
  // The effects array is kept as given (entries may be null).
  AttributeEffectAbility(std::string id, int64_t duration, std::string tag, AttributeEffects effects);

  // Dictionary view; null entries are skipped, repeated keys kept in Keys().
  AttributeEffectPtr Item(const std::string& key) const;
  bool ContainsKey(const std::string& key) const { return Item(key) != nullptr; }
  bool TryGetValue(const std::string& key, AttributeEffectPtr& effect) const;
  std::vector<std::string> Keys() const;
  const AttributeEffects& Values() const { return effects; }
  size_t Count() const { return effects.size(); }
  std::vector<std::pair<std::string, AttributeEffectPtr>> Entries() const;

  // Source must be an attribute ability (InvalidCastException otherwise); its effects array
  // is taken as it is.
  void CopyFrom(const IAbility& source) override;

  // As a receiver: effects on "Ability.Duration" go to this ability's own set; effects on an
  // attribute that one of its own effects already changes join its effects and reach its target.
  void ApplyEffects(const AttributeEffects& incoming) override;
  void RemoveEffects(const AttributeEffects& incoming) override;

  // Orders by the Value of the first present effect, then by Duration; abilities without a
  // present effect come first.
  static int Compare(const AttributeEffectAbility& a, const AttributeEffectAbility& b);
  struct Comparer {
    bool operator()(const AttributeEffectAbility& a, const AttributeEffectAbility& b) const {
      return Compare(a, b) < 0;
    }
    bool operator()(const std::shared_ptr<AttributeEffectAbility>& a,
                    const std::shared_ptr<AttributeEffectAbility>& b) const {
      return Compare(*a, *b) < 0;
    }
  };

  AttributeEffects effects;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace Velmora::Mintwell
