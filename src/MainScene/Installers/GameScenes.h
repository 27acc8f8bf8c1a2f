#pragma once
// Every scene of the game in build order, registered with the scene loader: the preload scene
// the process opens first, Init (the boot), the empty scene the curtain passes through, the story
// intro and the main scene with the factory.
#include "App/Boot/InitViewController.h"
#include "App/Scenes/LoadingViewController.h"

namespace Velmora::Platform {
class DiContainer;
class Scene;
class SceneLoader;
class SceneWorld;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

struct GameScenes {
  // The boot's scene names and the curtain's empty scene.
  static constexpr const char* Preload = BootScenes::Preload;
  static constexpr const char* Init = "Scenes/Init";
  static constexpr const char* Empty = SceneManagement::LoadingViewController::EmptyScenePath;
  static constexpr const char* Intro = BootScenes::Intro;
  static constexpr const char* Main = BootScenes::Main;

  // The Init view's template is made in the world's persistent scene.
  static void Register(Platform::SceneLoader& loader, Platform::SceneWorld& world);
};

}  // namespace Velmora::Grillhaus
