#pragma once
// Binds the simulation's JSON form: its type registry (the simulation's and the managers' types),
// the serializer, made once on first use, and the two factory converters it is given, made anew
// for each request. Nothing in the game calls it; tools and tests do.
#include <memory>

#include "Platform/DI/Installer.h"
#include "Simulation/Json/TypeInfo.h"

namespace Velmora::Mintwell {

// The simulation's described types plus the managers', with the container's bindings for the
// readers that resolve objects through it.
std::shared_ptr<TypeRegistry> MakeSimulationJsonTypes();

class SimulationJsonInstaller final : public Velmora::Platform::Installer {
 public:
  void InstallBindings(Velmora::Platform::DiContainer& container) override;
};

}  // namespace Velmora::Mintwell
