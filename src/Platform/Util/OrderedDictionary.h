#pragma once
// A dictionary that enumerates in insertion order (a C# Dictionary that is only ever added
// to keeps that order, and saved data and authored tables rely on it).
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

template <class K, class V, class Hash = std::hash<K>>
class OrderedDictionary {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  size_t Count() const { return entries_.size(); }
  bool ContainsKey(const K& key) const { return index_.contains(key); }

  const V* TryGetValue(const K& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* TryGetValue(const K& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // A missing key throws KeyNotFoundException naming it.
  const V& At(const K& key) const {
    if (const V* found = TryGetValue(key)) return *found;
    throw KeyNotFoundException("The given key '" + KeyText(key) + "' was not present in the dictionary.");
  }
  V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }

  // A key already present throws ArgumentException naming it.
  void Add(K key, V value) {
    if (ContainsKey(key)) {
      throw ArgumentException("An item with the same key has already been added. Key: " + KeyText(key));
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
  }

  // Replaces the value of a present key in place, or adds the key at the end.
  void Set(const K& key, V value) {
    if (V* found = TryGetValue(key)) {
      *found = std::move(value);
    } else {
      Add(key, std::move(value));
    }
  }

  bool Remove(const K& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [_, slot] : index_) {
      if (slot > position) --slot;
    }
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(entries_.size());
    for (const auto& entry : entries_) values.push_back(entry.second);
    return values;
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

 private:
  static std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string>) {
      return std::string(key);
    } else {
      return std::to_string(key);
    }
  }

  std::vector<value_type> entries_;
  std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace Velmora::Platform
