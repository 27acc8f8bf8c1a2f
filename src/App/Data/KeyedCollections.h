#pragma once
// Observable string-keyed collections of shared objects with a key selector: the data manager
// remembers the value GetOne picked until the next change; the node catalogue remembers the last
// value it looked up or was filled with.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/ReactiveDictionary.h"

namespace Velmora::Grillhaus {

namespace detail {
// The base key: the object's identity hash in decimal, "" for none.
template <class T>
std::string IdentityKey(const std::shared_ptr<T>& value) {
  return value ? std::to_string(std::hash<const T*>{}(value.get())) : std::string();
}
}  // namespace detail

template <class T>
class VelmoraDataManager {
 public:
  using Item = std::shared_ptr<T>;
  using Dictionary = Velmora::Platform::ReactiveDictionary<std::string, Item>;

  virtual ~VelmoraDataManager() = default;

  // A missing key gives what GetOne picked since the last change, or none.
  Item Get(const std::string& key) const {
    Item value;
    return dataSet_.TryGetValue(key, value) ? value : defaultValue_;
  }
  Item GetOne() {
    if (!defaultValue_ && dataSet_.Count() > 0) defaultValue_ = dataSet_.begin()->second;
    return defaultValue_;
  }
  std::vector<Item> GetAll() const { return dataSet_.Values(); }

  auto ObserveAdd() const { return dataSet_.ObserveAdd(); }
  auto ObserveReplace() const { return dataSet_.ObserveReplace(); }
  auto ObserveReset() const { return dataSet_.ObserveReset(); }

  // Items that are none are skipped; a repeated key throws ArgumentException after the items
  // before it were added.
  void Populate(const std::vector<Item>& newDataSet) {
    dataSet_.Clear();
    defaultValue_.reset();
    for (const auto& item : newDataSet) {
      if (item) dataSet_.Add(KeySelector(item), item);
    }
  }
  void AddOrUpdate(const std::string& key, Item value) {
    defaultValue_.reset();
    dataSet_.SetItem(key, std::move(value));
  }
  void AddOrUpdate(Item value) {
    const std::string key = KeySelector(value);  // before the value is moved away
    AddOrUpdate(key, std::move(value));
  }
  bool Remove(const std::string& key) { return dataSet_.Remove(key); }

  virtual std::string KeySelector(const Item& value) const { return detail::IdentityKey(value); }

 private:
  Dictionary dataSet_;
  Item defaultValue_;
};

class INodeCatalogue {
 public:
  virtual ~INodeCatalogue() = default;
  // The value must hold a std::shared_ptr of the catalogue's type (or be empty: none);
  // anything else throws InvalidCastException.
  virtual void AddOrUpdate(const std::string& key, const std::any& value) = 0;
  virtual void AddOrUpdate(const std::any& value) = 0;
  virtual bool Remove(const std::string& key) = 0;
};

template <class T>
class NodeCatalogue : public INodeCatalogue {
 public:
  using Item = std::shared_ptr<T>;
  using Dictionary = Velmora::Platform::ReactiveDictionary<std::string, Item>;

  int Count() const { return nodeSet_.Count(); }
  Item operator[](const std::string& key) { return Get(key); }
  Item Get(const std::string& key) {
    Item value;
    nodeSet_.TryGetValue(key, value);
    cacheValue_ = value;
    return value;
  }
  Item GetOne() {
    if (!cacheValue_ && nodeSet_.Count() > 0) cacheValue_ = nodeSet_.begin()->second;
    return cacheValue_;
  }
  std::vector<Item> GetAll() const { return nodeSet_.Values(); }
  // -1 when absent.
  int IndexOfKey(const std::string& key) const {
    int index = 0;
    for (const auto& entry : nodeSet_) {
      if (entry.first == key) return index;
      ++index;
    }
    return -1;
  }
  bool ContainsKey(const std::string& key) const { return nodeSet_.ContainsKey(key); }

  auto ObserveAdd() const { return nodeSet_.ObserveAdd(); }
  auto ObserveReplace() const { return nodeSet_.ObserveReplace(); }
  auto ObserveReset() const { return nodeSet_.ObserveReset(); }

  // The last input item stays as the cached value.
  void Populate(const std::vector<Item>& newDataSet) {
    nodeSet_.Clear();
    cacheValue_.reset();
    for (const auto& item : newDataSet) {
      cacheValue_ = item;
      if (item) nodeSet_.Add(KeySelector(item), item);
    }
  }
  void AddOrUpdate(const std::string& key, Item value) { nodeSet_.SetItem(key, std::move(value)); }
  void AddOrUpdate(Item value) {
    const std::string key = KeySelector(value);  // before the value is moved away
    AddOrUpdate(key, std::move(value));
  }
  void AddOrUpdate(const std::string& key, const std::any& value) override { AddOrUpdate(key, Cast(value)); }
  void AddOrUpdate(const std::any& value) override { AddOrUpdate(Cast(value)); }
  bool Remove(const std::string& key) override { return nodeSet_.Remove(key); }

  virtual std::string KeySelector(const Item& value) const { return detail::IdentityKey(value); }

 private:
  static Item Cast(const std::any& value) {
    if (!value.has_value()) return nullptr;
    if (const auto* item = std::any_cast<Item>(&value)) return *item;
    throw Velmora::Platform::InvalidCastException("The value is not an item of this catalogue");
  }

  Dictionary nodeSet_;
  Item cacheValue_;
};

// A catalogue of simulation nodes keyed by their node id.
template <class T>
class BaseNodeCatalogue : public NodeCatalogue<T> {
 public:
  std::string KeySelector(const typename NodeCatalogue<T>::Item& value) const override {
    return value ? std::string(value->NodeID()) : std::string();
  }
};

}  // namespace Velmora::Grillhaus
