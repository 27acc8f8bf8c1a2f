#pragma once
// An installer groups the bindings of one area; the container runs it once.

namespace Velmora::Platform {

class DiContainer;

class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace Velmora::Platform
