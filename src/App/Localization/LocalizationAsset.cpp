/*
 * Turns two parallel lists of strings into a dictionary, pairing them by position. The registered
 * reader only fills the lists; OnEnable builds the dictionary that all lookups use, so before it
 * runs and after OnDisable they find nothing.
 */
#include "App/Localization/LocalizationAsset.h"

#include <algorithm>
#include <memory>

#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Localization {

void LocalizationAsset::OnEnable() {
  // Without this, enabling the table again would report its own keys as duplicates.
  dictionary_.clear();
  // Surplus entries of the longer list are ignored: three keys and two values give two pairs.
  const size_t count = std::min(keys.size(), values.size());
  for (size_t i = 0; i < count; ++i) {
    if (!dictionary_.emplace(keys[i], values[i]).second) {
      throw Velmora::Platform::ArgumentException("The text table " + Name() + " has the key " + keys[i] +
                                                 " twice");
    }
  }
}

void LocalizationAsset::OnDisable() { dictionary_.clear(); }

const std::string& LocalizationAsset::Item(const std::string& key) const {
  const auto found = dictionary_.find(key);
  if (found == dictionary_.end()) {
    throw Velmora::Platform::KeyNotFoundException("The text table " + Name() + " has no key " + key);
  }
  return found->second;
}

std::vector<std::string> LocalizationAsset::Keys() const {
  std::vector<std::string> out;
  out.reserve(dictionary_.size());
  for (const auto& entry : dictionary_) out.push_back(entry.first);
  return out;
}

// Walks the dictionary as Keys does, so while it is unchanged the two results match index by
// index.
std::vector<std::string> LocalizationAsset::Values() const {
  std::vector<std::string> out;
  out.reserve(dictionary_.size());
  for (const auto& entry : dictionary_) out.push_back(entry.second);
  return out;
}

bool LocalizationAsset::TryGetValue(const std::string& key, std::string& value) const {
  const auto found = dictionary_.find(key);
  // `value` is left untouched when the key is missing.
  if (found == dictionary_.end()) return false;
  value = found->second;
  return true;
}

void RegisterLocalizationAssetKind(Velmora::Platform::AssetStore& store) {
  // Makes a repeated call harmless: the first registration stays.
  if (store.HasKind<LocalizationAsset>()) return;
  store.RegisterKind<LocalizationAsset>([](const Velmora::Platform::AssetReader& reader) {
    auto asset = std::make_shared<LocalizationAsset>();
    asset->keys = reader.Strings("keys");
    asset->values = reader.Strings("values");
    return asset;
  });
}

}  // namespace Velmora::Localization
