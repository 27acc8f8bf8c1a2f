#pragma once
// Attributes by key with their base and current values, and the multiplying effects in force.
//
// Current value = base, then for each tag group in the effect set's iteration order (see
// AttributeEffectSet: groups come in the order of their first member) multiplied by the sum of
// the group's fixed-point factors and truncated toward zero after each group. Truncation after
// every group is why the order has to be fixed. Override effects set the base and are not kept.
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Attributes/AttributeEffectSet.h"
#include "Simulation/Attributes/IAttributeSet.h"

namespace Velmora::Mintwell {

class AttributeSet : public IAttributeSet {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, AttributeDataPtr>;

  // Every key starts with base 0 and current 0.
  explicit AttributeSet(const std::vector<std::string>& keys);
  AttributeSet(std::initializer_list<std::string> keys) : AttributeSet(std::vector<std::string>(keys)) {}
  // Takes the records themselves, in the dictionary's order.
  explicit AttributeSet(Dictionary attributes);
  // A restored set: exactly these records and effects, nothing recomputed.
  AttributeSet(Dictionary attributes, AttributeEffectSet effects);

  const AttributeDataPtr& Item(const std::string& key) const override;
  void SetItem(const std::string& key, AttributeDataPtr record);
  bool ContainsKey(const std::string& key) const override { return attributes.ContainsKey(key); }
  AttributeDataPtr TryGetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override { return attributes.Keys(); }
  std::vector<AttributeDataPtr> Values() const override { return attributes.Values(); }
  size_t Count() const override { return attributes.Count(); }
  Dictionary::const_iterator begin() const { return attributes.begin(); }
  Dictionary::const_iterator end() const { return attributes.end(); }

  AttributeEffectPtr ApplyEffect(const AttributeEffectPtr& effect) override;
  // An effect that is not in the set logs "Cannot remove effect: <key>" and changes nothing.
  void RemoveEffect(const AttributeEffectPtr& effect) override;
  void UpdateBaseValue(const std::string& key, Velmora::Platform::BigInteger baseValue) override;

  // An Add or Divide effect on the key throws NotImplementedException.
  void RecalculateAttributeCurrentValue(const std::string& key);

  // The summed factor of one tag group as a plain number (sum / 10^10 in float).
  static float CalculateAttributeMultiplier(const std::vector<AttributeEffectPtr>& group);

  Dictionary attributes;
  AttributeEffectSet effects;
};

}  // namespace Velmora::Mintwell
