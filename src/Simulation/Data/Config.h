#pragma once
// A settings table authored as parallel key and value arrays, read as a dictionary once the
// engine enables the asset. Surplus keys or values of the longer array are ignored.
#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Numbers/BigIntegerByteArray.h"

namespace Velmora::Mintwell {

template <class T>
class Config {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, T>;

  virtual ~Config() = default;

  const std::string& Name() const { return name; }

  // The enable hook. A repeated key throws ArgumentException naming the config and the key.
  virtual void OnEnable() {
    dictionary.Clear();
    const size_t count = std::min(keys.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
      if (dictionary.ContainsKey(keys[i])) {
        throw Velmora::Platform::ArgumentException("Config '" + name + "' repeats the key '" + keys[i] + "'");
      }
      dictionary.Add(keys[i], values[i]);
    }
  }

  // A missing key throws KeyNotFoundException naming it.
  const T& Item(const std::string& key) const { return dictionary.At(key); }
  const T& operator[](const std::string& key) const { return Item(key); }
  bool TryGetValue(const std::string& key, T& value) const {
    const T* found = dictionary.TryGetValue(key);
    if (found) value = *found;
    return found != nullptr;
  }
  bool ContainsKey(const std::string& key) const { return dictionary.ContainsKey(key); }
  std::vector<std::string> Keys() const { return dictionary.Keys(); }
  std::vector<T> Values() const { return dictionary.Values(); }
  size_t Count() const { return dictionary.Count(); }
  typename Dictionary::const_iterator begin() const { return dictionary.begin(); }
  typename Dictionary::const_iterator end() const { return dictionary.end(); }

  std::string name;
  std::vector<std::string> keys;
  std::vector<T> values;
  Dictionary dictionary;
};

class StringConfig : public Config<std::string> {};
// Values stay in their stored form; readers convert with ToBigInteger.
class BigIntegerConfig : public Config<BigIntegerByteArray> {};

}  // namespace Velmora::Mintwell
