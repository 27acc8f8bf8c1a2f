#pragma once
// Binds the tutorials into the main scene's container: the overlay views transient (a new one
// from its template at every injection), the tutorial table for the manager alone, the manager
// and the chain controller single. The chain controller serves the checkpoint gates.
#include <memory>
#include <vector>

#include "Platform/DI/Installer.h"
#include "Tutorial/Engine/Tutorial.h"

namespace Velmora::Tutorial {

class DelayView;
class DialogView;
class HighlightView;
class UnmaskRaycastView;

class TutorialInstaller final : public Platform::Installer {
 public:
  struct Settings {
    std::vector<std::shared_ptr<const Tutorial>> Tutorials;
    // Templates in the overlay canvas; copies go beside them.
    DelayView* delayView = nullptr;
    DialogView* dialogView = nullptr;
    HighlightView* highlightView = nullptr;
    UnmaskRaycastView* unmaskRaycastView = nullptr;
  };

  explicit TutorialInstaller(Settings settings) : settings_(std::move(settings)) {}
  void InstallBindings(Platform::DiContainer& container) override;

 private:
  Settings settings_;
};

}  // namespace Velmora::Tutorial
