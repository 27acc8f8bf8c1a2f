#pragma once
// The intro scene's content: four pages of comic panels on one canvas, a full-screen tap
// button over them, the intro music and one sound per panel step. Pieces show the sprites of
// data/UI/Intro (tools/draw_intro.py) when an asset store is given, plain shapes otherwise.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Platform {
class AssetStore;
class IScheduler;
class InputSystem;
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform
namespace Velmora::SceneManagement {
class LoadingViewController;
}

namespace Velmora::Grillhaus {

class AudioManager;
class Intro;

struct IntroSceneServices {
  std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController;
  std::shared_ptr<AudioManager> audioManager;  // none: silent
  Platform::IScheduler* scheduler = nullptr;
  Platform::TweenRunner* tweens = nullptr;
  Platform::InputSystem* input = nullptr;  // none: no arrow keys
  Platform::AssetStore* assets = nullptr;  // none: plain shapes
};

class IntroScene {
 public:
  static constexpr const char* Path = "Scenes/Intro";
  static constexpr const char* MusicClip = "audio/music/intro_theme.wav";
  static constexpr const char* SpriteFolder = "UI/Intro/";

  // The sound of each id the panels play, as clip names of the audio manager.
  static const std::vector<std::pair<std::string, std::string>>& SoundClips();
  // Every sprite the pieces show, below SpriteFolder.
  static std::vector<std::string> SpriteNames();

  // Builds the scene's objects and returns its intro, which starts with the scene. The clips it
  // loads are unloaded with the scene.
  static Intro& Build(Platform::Scene& scene, const IntroSceneServices& services);
};

}  // namespace Velmora::Grillhaus
