#pragma once
// Readers of the simulation's design kinds for the asset store (file format: data/README.md).
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Assets/AssetReader.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"

namespace Velmora::Mintwell {

// Level tables, string configs, ability assets, the four graphs and their list assets.
void RegisterDesignDataKinds(Velmora::Platform::AssetStore& store);

// A member that is a level table: an asset path, an inline {"values": [...]} object or an
// inline array of decimal strings. Absent or null gives none.
std::shared_ptr<const LevelTable> ReadOptionalLevelTable(const Velmora::Platform::AssetReader& owner,
                                                         std::string_view field);
std::shared_ptr<const LevelTable> ReadLevelTable(const Velmora::Platform::AssetReader& owner,
                                                 std::string_view field);
// A member naming an ability asset by path (or holding one inline); absent or null gives none.
std::shared_ptr<AbilityAsset> ReadOptionalAbility(const Velmora::Platform::AssetReader& owner,
                                                  std::string_view field);
std::shared_ptr<AttributeEffectAbilityAsset> ReadOptionalAttributeAbility(
    const Velmora::Platform::AssetReader& owner, std::string_view field);

// The "data" member of a list asset: the paths of its items, each loaded as T.
template <class T>
std::vector<std::shared_ptr<T>> ReadListItems(const Velmora::Platform::AssetReader& reader) {
  std::vector<std::shared_ptr<T>> items;
  for (const auto& element : reader.Field("data").Elements()) items.push_back(element.AsRef<T>());
  return items;
}

}  // namespace Velmora::Mintwell
