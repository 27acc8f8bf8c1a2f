#pragma once
// The steps a container runs on the objects bound to these contracts: Initialize once at
// start, Tick every frame, Dispose when the container ends.

namespace Velmora::Platform {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace Velmora::Platform
