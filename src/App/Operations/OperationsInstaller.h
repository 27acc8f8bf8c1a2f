#pragma once
// Binds the player's operations, their events and the PlayerOperations that holds them, over the
// model the container already binds. A notification controller, when bound, gets the barrier
// reminders.
#include "App/Operations/ManagerOperations.h"
#include "Platform/DI/Installer.h"

namespace Velmora::Grillhaus::Operations {

class OperationsInstaller final : public Velmora::Platform::Installer {
 public:
  struct Settings {
    // The texture of a new manager whose design leaves it open; none: it stays open.
    ManagerOperations::RandomTextureName randomTextureName;
  };

  explicit OperationsInstaller(Settings settings = {}) : settings_(std::move(settings)) {}
  void InstallBindings(Velmora::Platform::DiContainer& container) override;

 private:
  Settings settings_;
};

}  // namespace Velmora::Grillhaus::Operations
