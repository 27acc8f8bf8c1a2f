#pragma once
// Design data of a modifier: for each level a freshly made ability with that level's effects
// and duration. The one concrete kind is AttributeEffectAbilityAsset.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Abilities/IAbility.h"

namespace Velmora::Mintwell {

class AbilityAsset : public Velmora::Platform::DataAsset {
 public:
  // A new ability on every call; a negative level throws ArgumentOutOfRangeException.
  virtual AbilityPtr Item(int32_t level) const = 0;
  AbilityPtr operator[](int32_t level) const { return Item(level); }
  virtual int32_t Count() const = 0;

  const std::string& Tag() const { return tag; }
  // Path of the icon sprite under the built-in resources; the sprite itself is the renderer's.
  std::string Icon() const;
  // Item(0) .. Item(Count - 1), each newly made.
  std::vector<AbilityPtr> All() const;

  std::vector<int64_t> durations;
  std::vector<int64_t> cooldowns;
  std::string tag;
  std::string icon;
};

using AbilityAssetPtr = std::shared_ptr<AbilityAsset>;

}  // namespace Velmora::Mintwell
