#pragma once
// A string-keyed observable dictionary of what the player owns. Every change is announced
// synchronously, inside the call and after the change: add, remove, replace (also when the
// value is unchanged), reset, and the new count.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Reactive/ReactiveDictionary.h"

namespace Velmora::Mintwell {

template <class T>
class IReadOnlyInventory {
 public:
  using Dictionary = Velmora::Platform::ReactiveDictionary<std::string, T>;
  using const_iterator = typename Dictionary::const_iterator;
  using AddEvent = Velmora::Platform::DictionaryAddEvent<std::string, T>;
  using RemoveEvent = Velmora::Platform::DictionaryRemoveEvent<std::string, T>;
  using ReplaceEvent = Velmora::Platform::DictionaryReplaceEvent<std::string, T>;

  virtual ~IReadOnlyInventory() = default;

  // An absent key throws KeyNotFoundException naming it.
  virtual const T& Item(const std::string& key) const = 0;
  virtual bool ContainsKey(const std::string& key) const = 0;
  virtual bool TryGetValue(const std::string& key, T& value) const = 0;
  virtual bool Contains(const std::pair<std::string, T>& entry) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::vector<T> Values() const = 0;
  virtual int Count() const = 0;
  virtual const_iterator begin() const = 0;
  virtual const_iterator end() const = 0;

  virtual Velmora::Platform::Observable<AddEvent> ObserveAdd() const = 0;
  virtual Velmora::Platform::Observable<RemoveEvent> ObserveRemove() const = 0;
  virtual Velmora::Platform::Observable<ReplaceEvent> ObserveReplace() const = 0;
  virtual Velmora::Platform::Observable<Velmora::Platform::Unit> ObserveReset() const = 0;
  virtual Velmora::Platform::Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const = 0;
};

template <class T>
class IInventory : public IReadOnlyInventory<T> {
 public:
  // Replace event when the key exists, else add then count.
  virtual void SetItem(const std::string& key, T value) = 0;
  // An existing key throws ArgumentException.
  virtual void Add(const std::string& key, T value) = 0;
  virtual bool Remove(const std::string& key) = 0;
  // Removes the key only while it holds a value equal to the entry's.
  virtual bool Remove(const std::pair<std::string, T>& entry) = 0;
  virtual void Clear() = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
};

template <class T>
class Inventory : public IInventory<T> {
 public:
  using typename IReadOnlyInventory<T>::const_iterator;
  using typename IReadOnlyInventory<T>::AddEvent;
  using typename IReadOnlyInventory<T>::RemoveEvent;
  using typename IReadOnlyInventory<T>::ReplaceEvent;

  const T& Item(const std::string& key) const override { return dictionary.Item(key); }
  bool ContainsKey(const std::string& key) const override { return dictionary.ContainsKey(key); }
  bool TryGetValue(const std::string& key, T& value) const override {
    return dictionary.TryGetValue(key, value);
  }
  bool Contains(const std::pair<std::string, T>& entry) const override {
    T value{};
    return dictionary.TryGetValue(entry.first, value) && value == entry.second;
  }
  std::vector<std::string> Keys() const override { return dictionary.Keys(); }
  std::vector<T> Values() const override { return dictionary.Values(); }
  int Count() const override { return dictionary.Count(); }
  const_iterator begin() const override { return dictionary.begin(); }
  const_iterator end() const override { return dictionary.end(); }

  void SetItem(const std::string& key, T value) override { dictionary.SetItem(key, std::move(value)); }
  void Add(const std::string& key, T value) override { dictionary.Add(key, std::move(value)); }
  bool Remove(const std::string& key) override { return dictionary.Remove(key); }
  bool Remove(const std::pair<std::string, T>& entry) override {
    return Contains(entry) && dictionary.Remove(entry.first);
  }
  void Clear() override { dictionary.Clear(); }
  void Initialize() override {}
  void Dispose() override { dictionary.Clear(); }

  Velmora::Platform::Observable<AddEvent> ObserveAdd() const override { return dictionary.ObserveAdd(); }
  Velmora::Platform::Observable<RemoveEvent> ObserveRemove() const override {
    return dictionary.ObserveRemove();
  }
  Velmora::Platform::Observable<ReplaceEvent> ObserveReplace() const override {
    return dictionary.ObserveReplace();
  }
  Velmora::Platform::Observable<Velmora::Platform::Unit> ObserveReset() const override {
    return dictionary.ObserveReset();
  }
  Velmora::Platform::Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const override {
    return dictionary.ObserveCountChanged(notifyCurrentCount);
  }

  typename IReadOnlyInventory<T>::Dictionary dictionary;
};

struct InventoryExtensions {
  // A new inventory holding, in enumeration order, the entries that meet the condition
  // (every entry without one), as its read-only view. Later changes do not reach it.
  template <class T>
  static std::shared_ptr<IReadOnlyInventory<T>> Filter(
      const IReadOnlyInventory<T>& pairs,
      const std::function<bool(const std::string&, const T&)>& condition = {}) {
    auto filtered = std::make_shared<Inventory<T>>();
    for (const auto& [key, value] : pairs) {
      if (!condition || condition(key, value)) filtered->Add(key, value);
    }
    return filtered;
  }
};

}  // namespace Velmora::Mintwell
