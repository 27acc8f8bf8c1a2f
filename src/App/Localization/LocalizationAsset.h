#pragma once
// One text table of one locale: keys and their texts, paired by position (the surplus of the
// longer list is ignored). The table's name is its category ("Common", "Message", ...).
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Assets/DataAsset.h"

namespace Velmora::Platform {
class AssetStore;
}

namespace Velmora::Localization {

class LocalizationAsset : public Velmora::Platform::DataAsset {
 public:
  using Dictionary = std::unordered_map<std::string, std::string>;

  // Builds the dictionary; a repeated key throws ArgumentException naming it and the table.
  void OnEnable() override;
  void OnDisable() override;

  // A missing key throws KeyNotFoundException.
  const std::string& Item(const std::string& key) const;
  std::vector<std::string> Keys() const;
  std::vector<std::string> Values() const;
  int Count() const { return static_cast<int>(dictionary_.size()); }
  bool ContainsKey(const std::string& key) const { return dictionary_.count(key) > 0; }
  bool TryGetValue(const std::string& key, std::string& value) const;
  Dictionary::const_iterator begin() const { return dictionary_.begin(); }
  Dictionary::const_iterator end() const { return dictionary_.end(); }

  std::vector<std::string> keys;
  std::vector<std::string> values;

 private:
  Dictionary dictionary_;
};

// Lets the store read tables: {"keys": [...], "values": [...]}, both optional.
void RegisterLocalizationAssetKind(Velmora::Platform::AssetStore& store);

}  // namespace Velmora::Localization
