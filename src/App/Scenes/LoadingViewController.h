#pragma once
// Puts the loading curtain over every scene switch: curtain in, "Scenes/Empty" (which clears the
// scene stack), the target, two seconds, curtain out. A target that cannot load never lowers
// the player onto the empty scene: an unknown path is refused before the curtain moves, and a
// failed step brings back the scene the player was on, then lowers the curtain.
#include <memory>
#include <string>

#include "App/Scenes/LoadingView.h"
#include "App/Scenes/SceneManager.h"
#include "UI/Controllers/Scene.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::SceneManagement {

class LoadingViewController : public UI::ViewController<LoadingView> {
 public:
  static constexpr const char* EmptyScenePath = "Scenes/Empty";
  static constexpr int HoldMilliseconds = 2000;

  LoadingViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                        LoadingView* view, std::shared_ptr<SceneManager> sceneManager);

  void Initialize() override;
  void Start() override;

  // Fire and forget; a failure is logged, never thrown.
  void LoadScene(std::string scenePath, bool forceReload);
  // The loaded scene; none when the path cannot be loaded. A step that throws is rethrown after
  // the player is back on the previous scene and the curtain is down.
  Platform::Task<std::shared_ptr<Platform::Scene>> LoadSceneAsync(std::string scenePath, bool forceReload);

  void SetLoadingProgress(float value);
  void SetLoadingProgress(float fromValue, float toValue, float duration);

 private:
  Platform::Task<void> LoadAndLog(std::string scenePath, bool forceReload);
  Platform::Task<void> Restore(const std::string& previousPath);

  std::shared_ptr<SceneManager> sceneManager_;
};

// The root of a scene that shows only the curtain.
class LoadingScene : public UI::Scene<LoadingViewController> {};

}  // namespace Velmora::SceneManagement
