#pragma once
// A list asset of design data: its authored items keyed by asset name once initialised.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Data/IData.h"

namespace Velmora::Mintwell {

template <NamedAsset T>
class DataAsset : public IData<T> {
 public:
  using typename IData<T>::Dictionary;

  DataAsset() = default;
  explicit DataAsset(std::vector<std::shared_ptr<T>> items) : data(std::move(items)) {}

  // A missing item or a repeated name throws, naming the position or the name.
  void Initialize() override {
    for (size_t i = 0; i < data.size(); ++i) {
      if (!data[i]) {
        throw Velmora::Platform::InvalidOperationException("Data asset item " + std::to_string(i) +
                                                           " is missing");
      }
      dictionary.Add(std::string(data[i]->Name()), data[i]);
    }
  }
  // Empties the dictionary; the items stay loaded.
  void Dispose() override { dictionary.Clear(); }

  std::vector<std::shared_ptr<T>> data;
  Dictionary dictionary;

 protected:
  const Dictionary& Entries() const override { return dictionary; }
};

// The same dictionary built at run time from loaded assets, which it unloads when disposed.
template <NamedAsset T>
class Data : public IData<T> {
 public:
  using typename IData<T>::Dictionary;
  using Unload = std::function<void(const std::shared_ptr<T>&)>;

  // A missing item or a repeated name throws, naming the position or the name.
  Data(const std::vector<std::shared_ptr<T>>& items, Unload unload) : unload_(std::move(unload)) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i])
        throw Velmora::Platform::InvalidOperationException("Data item " + std::to_string(i) + " is missing");
      dictionary.Add(std::string(items[i]->Name()), items[i]);
    }
  }

  void Initialize() override {}
  void Dispose() override {
    if (unload_) {
      for (const auto& [_, item] : dictionary) unload_(item);
    }
    dictionary.Clear();
  }

  Dictionary dictionary;

 protected:
  const Dictionary& Entries() const override { return dictionary; }

 private:
  Unload unload_;
};

}  // namespace Velmora::Mintwell
