/*
 * Converts the bundle index between JSON text and a vector of bundles, and answers queries by
 * bundle name with a linear scan. FromJson checks the shape of an entry before it stores it, and
 * ToJson writes the same shape back. The hash and dependency queries go through Find, so an
 * unlisted name gives an invalid hash or an empty list, not an exception.
 */
#include "Platform/Bundles/AssetBundleManifest.h"

#include <nlohmann/json.hpp>
#include <set>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

AssetBundleManifest AssetBundleManifest::FromJson(std::string_view json) {
  // With exceptions turned off, malformed text comes back as a discarded value and is reported as
  // FormatException like the other shape errors.
  const auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("bundles") || !root["bundles"].is_array())
    throw FormatException("The asset bundle manifest is not an object with a \"bundles\" array");
  std::vector<Bundle> bundles;
  for (const auto& item : root["bundles"]) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
      throw FormatException("An asset bundle manifest entry has no \"name\" text");
    Bundle bundle;
    bundle.name = item["name"].get<std::string>();
    if (item.contains("hash")) {
      if (!item["hash"].is_string())
        throw FormatException("The manifest hash of '" + bundle.name + "' is not text");
      // Text that does not parse leaves the hash invalid and the load goes on; only a hash that is
      // not text throws.
      if (auto hash = Hash128::Parse(item["hash"].get<std::string>())) bundle.hash = *hash;
    }
    if (item.contains("dependencies")) {
      for (const auto& dependency : item["dependencies"]) {
        if (!dependency.is_string())
          throw FormatException("A manifest dependency of '" + bundle.name + "' is not text");
        bundle.dependencies.push_back(dependency.get<std::string>());
      }
    }
    bundles.push_back(std::move(bundle));
  }
  return AssetBundleManifest(std::move(bundles));
}

std::string AssetBundleManifest::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Bundle& bundle : bundles_) {
    nlohmann::json item{{"name", bundle.name}, {"dependencies", bundle.dependencies}};
    // An invalid hash is left out because its text would be 32 zeros, which FromJson would read
    // back as a valid hash.
    if (bundle.hash.IsValid()) item["hash"] = bundle.hash.ToString();
    list.push_back(std::move(item));
  }
  return nlohmann::json{{"bundles", std::move(list)}}.dump(1);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(bundles_.size());
  for (const Bundle& bundle : bundles_) names.push_back(bundle.name);
  return names;
}

// The pointer leads into bundles_, so it holds only while that vector is unchanged. Of duplicate
// names the first wins.
const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view name) const {
  for (const Bundle& bundle : bundles_)
    if (bundle.name == name) return &bundle;
  return nullptr;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
  const Bundle* bundle = Find(name);
  return bundle ? bundle->hash : Hash128();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view name) const {
  std::set<std::string, std::less<>> reached;
  // A stack of names still to expand. The views point at the argument and at strings inside
  // bundles_, which stay put during the walk.
  std::vector<std::string_view> open{name};
  while (!open.empty()) {
    const Bundle* bundle = Find(open.back());
    open.pop_back();
    if (!bundle) continue;
    // A name is pushed only when it is new to the set, which ends cycles. If a needs b, and b
    // needs a and c, asking for a reaches b and c but not a itself.
    for (const std::string& dependency : bundle->dependencies)
      if (dependency != name && reached.insert(dependency).second) open.push_back(dependency);
  }
  std::vector<std::string> ordered;
  // The set is sorted by name, so the manifest's order is restored by walking bundles_ instead.
  for (const Bundle& bundle : bundles_)
    if (reached.count(bundle.name)) ordered.push_back(bundle.name);
  // Dependencies the manifest does not list as bundles still count, after the listed ones.
  for (const std::string& dependency : reached)
    if (!Find(dependency)) ordered.push_back(dependency);
  return ordered;
}

}  // namespace Velmora::Platform
