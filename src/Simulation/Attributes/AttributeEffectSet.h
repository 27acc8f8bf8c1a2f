#pragma once
// The effects in force on an attribute set, unique by value equality.
//
// Iteration order is the recompute order of tag groups, so it is fixed by rule: members sit in
// slots, a new member takes the slot freed most recently by a removal (last freed, first
// reused), or else a new slot after the last one; iteration walks the slots in order. The
// order therefore depends only on the sequence of adds and removes, never on hashes.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "Simulation/Attributes/IAttributeEffect.h"

namespace Velmora::Mintwell {

class AttributeEffectSet {
 public:
  // False (and nothing changes) when an equal effect is already a member.
  bool Add(const AttributeEffectPtr& effect);
  // Removes the member equal to the effect; false when there is none.
  bool Remove(const IAttributeEffect& effect);
  bool Contains(const IAttributeEffect& effect) const;
  size_t Count() const { return index_.size(); }

  // Calls fn(const AttributeEffectPtr&) for every member in slot order.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& slot : slots_) {
      if (slot) fn(slot);
    }
  }
  std::vector<AttributeEffectPtr> ToVector() const;

 private:
  struct ByValueHash {
    size_t operator()(const IAttributeEffect* effect) const { return effect->Hash(); }
  };
  struct ByValueEqual {
    bool operator()(const IAttributeEffect* a, const IAttributeEffect* b) const { return a->Equals(*b); }
  };

  std::vector<AttributeEffectPtr> slots_;  // null = free slot
  std::vector<size_t> freeSlots_;          // most recently freed last
  std::unordered_map<const IAttributeEffect*, size_t, ByValueHash, ByValueEqual> index_;
};

}  // namespace Velmora::Mintwell
