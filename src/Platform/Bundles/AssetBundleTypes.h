#pragma once
// How each asset type is made from its bytes in a bundle: one kind name per C++ type and a
// decoder, process-wide. Audio clips ("AudioClip", WAV files), text assets ("TextAsset") and
// the bundle manifest ("AssetBundleManifest") are known from the start; a module adds its own
// kinds with Register before it loads them. Registration is thread-safe; decoding runs on the
// thread that loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Velmora::Platform {

// The bytes of one asset as its decoder sees them.
struct BundleAsset {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};

// Raw bytes of a bundle entry, read as text where they are text.
struct TextAsset {
  std::string name;
  std::string text;
};

class AssetBundleTypes {
 public:
  using Decoder = std::function<std::shared_ptr<void>(const BundleAsset&)>;

  // A second registration of the same type replaces the first (a re-run module set-up).
  template <class T>
  static void Register(std::string kind, std::function<std::shared_ptr<T>(const BundleAsset&)> decode) {
    RegisterErased(std::type_index(typeid(T)), std::move(kind),
                   [decode = std::move(decode)](const BundleAsset& asset) {
                     return std::static_pointer_cast<void>(decode(asset));
                   });
  }
  // The kind of T, or none when T was never registered.
  template <class T>
  static const std::string* KindOf() {
    return KindOfErased(std::type_index(typeid(T)));
  }
  // Throws InvalidOperationException when T has no kind.
  template <class T>
  static std::shared_ptr<T> Decode(const BundleAsset& asset) {
    return std::static_pointer_cast<T>(DecodeErased(std::type_index(typeid(T)), asset));
  }

 private:
  struct Kind {
    std::string name;
    Decoder decode;
  };
  static void RegisterErased(std::type_index type, std::string kind, Decoder decode);
  static const std::string* KindOfErased(std::type_index type);
  static std::shared_ptr<void> DecodeErased(std::type_index type, const BundleAsset& asset);
  static std::unordered_map<std::type_index, Kind>& Kinds();
  static std::mutex& Mutex();
};

}  // namespace Velmora::Platform
