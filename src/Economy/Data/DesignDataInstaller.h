#pragma once
// The process-wide bindings of the design data and of what is built from it: the asset store,
// DataManager (initialised first, order -10), the stage and global attribute containers, a new
// NodeFactory for every node factory request, and NodeFactoryCollection (initialised last, order 1).
#include <filesystem>

#include "Platform/DI/Installer.h"

namespace Velmora::Mintwell {

class DesignDataInstaller : public Velmora::Platform::Installer {
 public:
  // dataRoot holds the "GameData" folder.
  explicit DesignDataInstaller(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}
  void InstallBindings(Velmora::Platform::DiContainer& container) override;

 private:
  std::filesystem::path dataRoot_;
};

}  // namespace Velmora::Mintwell
