#pragma once
// The story intro: its pages in order, advanced by a tap or by itself two seconds after each
// step (four on the end page); the arrows step back, forward or leave at once. After the last
// page the music stops and the main scene loads, once: a later request to leave (a key, a
// timer still pending) does nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class AudioClip;
class AudioSource;
class IScheduler;
class InputSystem;
namespace Gui {
class Button;
}
}  // namespace Velmora::Platform
namespace Velmora::SceneManagement {
class LoadingViewController;
}

namespace Velmora::Grillhaus {

class AudioManager;
class IntroPage;

class Intro : public Platform::Component {
 public:
  static constexpr const char* MainScenePath = "Scenes/Main";
  using ClipPtr = std::shared_ptr<Platform::AudioClip>;

  // `audioManager` and `input` may be none (headless runs).
  Intro(std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController,
        std::shared_ptr<AudioManager> audioManager, Platform::IScheduler& scheduler,
        Platform::InputSystem* input);

  void Setup(std::vector<IntroPage*> introPages, Platform::Gui::Button* tapButton, ClipPtr bgm,
             std::map<std::string, ClipPtr> frameSounds);

  virtual void AutoGoNextStep(float delaySecond);
  virtual bool GoNextStep();
  void GoNextPage();
  void GoBack();
  void GotoMainScene();
  void PlayIntroSFX(const std::string& sfxId);
  void PlaySFX(const ClipPtr& clip);

  int PageIndex() const { return pageIdx_; }
  bool HasLeft() const { return leaving_; }

  int endPageIdx = 3;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController_;
  std::shared_ptr<AudioManager> audioManager_;
  Platform::IScheduler* scheduler_;
  Platform::InputSystem* input_;
  std::vector<IntroPage*> introPages_;
  Platform::Gui::Button* tapButton_ = nullptr;
  ClipPtr bgm_;
  std::map<std::string, ClipPtr> frameSounds_;
  Platform::AudioSource* bgmAudioSource_ = nullptr;
  Platform::CompositeDisposable disposables_;
  Platform::CompositeDisposable autoStepDisposables_;
  int pageIdx_ = 0;
  bool leaving_ = false;
};

}  // namespace Velmora::Grillhaus
