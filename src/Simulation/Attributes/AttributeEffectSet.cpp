/*
 * Keeps members in slots for a stable order and an index by value for fast lookup; Add and Remove
 * must update both together.
 */
#include "Simulation/Attributes/AttributeEffectSet.h"

namespace Velmora::Mintwell {

bool AttributeEffectSet::Add(const AttributeEffectPtr& effect) {
  if (index_.contains(effect.get())) return false;
  size_t slot;
  if (!freeSlots_.empty()) {
    // After removing slot 0 and then slot 1, the next add takes slot 1 and the one after it slot
    // 0.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot] = effect;
  } else {
    slot = slots_.size();
    slots_.push_back(effect);
  }
  // The key is a raw pointer, kept valid by the shared pointer in the slot.
  index_.emplace(effect.get(), slot);
  return true;
}

bool AttributeEffectSet::Remove(const IAttributeEffect& effect) {
  const auto it = index_.find(&effect);
  if (it == index_.end()) return false;
  const size_t slot = it->second;
  index_.erase(it);  // before the slot lets go of the object the key points to
  slots_[slot].reset();
  freeSlots_.push_back(slot);
  return true;
}

bool AttributeEffectSet::Contains(const IAttributeEffect& effect) const { return index_.contains(&effect); }

std::vector<AttributeEffectPtr> AttributeEffectSet::ToVector() const {
  std::vector<AttributeEffectPtr> members;
  members.reserve(Count());
  ForEach([&](const AttributeEffectPtr& effect) { members.push_back(effect); });
  return members;
}

}  // namespace Velmora::Mintwell
