#pragma once
// Design data of one kind as a read-only dictionary keyed by asset name, in authored order.
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Mintwell {

template <class T>
class IData {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<T>>;

  virtual ~IData() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;

  // A missing key throws KeyNotFoundException naming it.
  const std::shared_ptr<T>& Item(const std::string& key) const { return Entries().At(key); }
  const std::shared_ptr<T>& operator[](const std::string& key) const { return Item(key); }
  bool TryGetValue(const std::string& key, std::shared_ptr<T>& value) const {
    const auto* found = Entries().TryGetValue(key);
    if (found) value = *found;
    return found != nullptr;
  }
  bool ContainsKey(const std::string& key) const { return Entries().ContainsKey(key); }
  std::vector<std::string> Keys() const { return Entries().Keys(); }
  std::vector<std::shared_ptr<T>> Values() const { return Entries().Values(); }
  size_t Count() const { return Entries().Count(); }
  typename Dictionary::const_iterator begin() const { return Entries().begin(); }
  typename Dictionary::const_iterator end() const { return Entries().end(); }

 protected:
  virtual const Dictionary& Entries() const = 0;
};

// Items are keyed by their engine asset name, which every design-data asset exposes as Name().
template <class T>
concept NamedAsset = requires(const T& asset) {
  { asset.Name() } -> std::convertible_to<std::string>;
};

}  // namespace Velmora::Mintwell
