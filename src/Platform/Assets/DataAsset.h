#pragma once
// Base of every design-data asset the store loads: its name and the two hooks the store runs
// when the asset is loaded (enable) and when it is unloaded (disable).
#include <string>

namespace Velmora::Platform {

class DataAsset {
 public:
  virtual ~DataAsset() = default;

  // The asset's name: the last part of the path it was loaded from.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  std::string name_;
};

}  // namespace Velmora::Platform
