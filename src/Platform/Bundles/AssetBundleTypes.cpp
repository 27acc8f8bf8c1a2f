/*
 * Holds the process-wide table from C++ type to kind name and decoder, behind the typed templates
 * of the header. The table and its mutex are function-local statics made on first use, so
 * registration does not depend on the order of static initialisation. Registering, looking up a
 * kind and decoding each take the mutex before they touch the table.
 */
#include "Platform/Bundles/AssetBundleTypes.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Bundles/AssetBundleManifest.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {
std::mutex& AssetBundleTypes::Mutex() {
  static std::mutex mutex;
  return mutex;
}

// The caller must hold Mutex() for as long as it uses the returned reference. The map is allocated
// once and not deleted, so it is not destroyed at exit.
std::unordered_map<std::type_index, AssetBundleTypes::Kind>& AssetBundleTypes::Kinds() {
  static auto* kinds = [] {
    auto* made = new std::unordered_map<std::type_index, Kind>();
    (*made)[std::type_index(typeid(AudioClip))] = {
        "AudioClip", [](const BundleAsset& asset) {
          // The asset holds only a view of its bytes, so the clip gets a copy of its own.
          std::vector<std::uint8_t> bytes(asset.bytes.begin(), asset.bytes.end());
          return std::static_pointer_cast<void>(
              AudioClip::FromWav(std::string(asset.name), std::move(bytes)));
        }};
    (*made)[std::type_index(typeid(TextAsset))] = {
        "TextAsset", [](const BundleAsset& asset) {
          return std::static_pointer_cast<void>(std::make_shared<TextAsset>(
              TextAsset{std::string(asset.name), std::string(asset.bytes.begin(), asset.bytes.end())}));
        }};
    (*made)[std::type_index(typeid(AssetBundleManifest))] = {
        "AssetBundleManifest", [](const BundleAsset& asset) {
          return std::static_pointer_cast<void>(std::make_shared<AssetBundleManifest>(
              AssetBundleManifest::FromJson(std::string(asset.bytes.begin(), asset.bytes.end()))));
        }};
    return made;
  }();
  return *kinds;
}

void AssetBundleTypes::RegisterErased(std::type_index type, std::string kind, Decoder decode) {
  std::lock_guard lock(Mutex());
  // Kinds() adds the built-in kinds before it returns, so registering one of their types replaces
  // the built-in decoder.
  Kinds()[type] = Kind{std::move(kind), std::move(decode)};
}

const std::string* AssetBundleTypes::KindOfErased(std::type_index type) {
  std::lock_guard lock(Mutex());
  auto& kinds = Kinds();
  const auto found = kinds.find(type);
  // The map does not move its elements when it grows, so the pointer survives the registration of
  // other types.
  return found == kinds.end() ? nullptr : &found->second.name;
}

std::shared_ptr<void> AssetBundleTypes::DecodeErased(std::type_index type, const BundleAsset& asset) {
  Decoder decode;
  {
    std::lock_guard lock(Mutex());
    auto& kinds = Kinds();
    const auto found = kinds.find(type);
    if (found == kinds.end())
      throw InvalidOperationException("No bundle asset kind is registered for the type of '" +
                                      std::string(asset.name) + "'");
    // The decoder is copied out so that it runs without the lock. A decoder that registers or
    // decodes another type would otherwise block on the mutex its own thread holds.
    decode = found->second.decode;
  }
  return decode(asset);
}

}  // namespace Velmora::Platform
