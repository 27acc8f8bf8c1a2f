#pragma once
// The running game without its window: the scene world and the tween runner on the loop, the UI
// system, the process-wide container (installed and started) and the scene loader with every
// scene of the game. Boot opens the preload scene; the rest follows frame by frame.
#include <memory>

#include "App/Installers/ProjectInstaller.h"

namespace Velmora::Platform {
class DiContainer;
class GameLoop;
class SceneLoader;
class SceneWorld;
class TweenRunner;
namespace Gui {
class GuiSystem;
}
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class GameProcess {
 public:
  // The environment's world, loader and tween runner are the process's own; the loop is the
  // model's.
  explicit GameProcess(Installers::ProjectInstaller::Environment environment);
  // Shuts the loop down (its pending work ends cancelled), then ends the container before the
  // world, whose objects its views sit on.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void Boot();

  Platform::GameLoop& Loop() const { return *loop_; }
  Platform::SceneWorld& World() const { return *world_; }
  Platform::DiContainer& Container() const { return *container_; }
  Platform::SceneLoader& Loader() const { return *loader_; }
  Platform::Gui::GuiSystem& Gui() const { return *gui_; }

 private:
  std::shared_ptr<Platform::GameLoop> loop_;
  std::unique_ptr<Platform::SceneWorld> world_;
  std::shared_ptr<Platform::TweenRunner> tweens_;
  std::unique_ptr<Platform::Gui::GuiSystem> gui_;
  std::unique_ptr<Platform::DiContainer> container_;
  std::unique_ptr<Platform::SceneLoader> loader_;
};

}  // namespace Velmora::Grillhaus
