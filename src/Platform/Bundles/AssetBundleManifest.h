#pragma once
// The index of a set of bundles: every bundle's name, the hash of its file and the bundles it
// needs. Stored as JSON in the manifest bundle:
//   {"bundles": [{"name": "ui/icons", "hash": "<32 hex digits>", "dependencies": ["ui/atlas"]}]}
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Bundles/Hash128.h"

namespace Velmora::Platform {

class AssetBundleManifest {
 public:
  struct Bundle {
    std::string name;
    Hash128 hash;
    std::vector<std::string> dependencies;  // direct ones
  };

  AssetBundleManifest() = default;
  explicit AssetBundleManifest(std::vector<Bundle> bundles) : bundles_(std::move(bundles)) {}

  // Throws FormatException naming what is wrong.
  static AssetBundleManifest FromJson(std::string_view json);
  std::string ToJson() const;

  std::vector<std::string> GetAllAssetBundles() const;
  // Invalid for a bundle the manifest does not list.
  Hash128 GetAssetBundleHash(std::string_view name) const;
  // Direct and indirect dependencies, each once, in the manifest's order; a cycle ends the walk.
  std::vector<std::string> GetAllDependencies(std::string_view name) const;

 private:
  const Bundle* Find(std::string_view name) const;

  std::vector<Bundle> bundles_;
};

}  // namespace Velmora::Platform
