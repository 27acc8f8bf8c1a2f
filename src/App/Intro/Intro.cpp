/*
 * Plays a sequence of pages driven by events. A tap, a key or a timer calls GoNextStep, which
 * passes the request to the current page; the page answers with a finished step, which starts the
 * next timer, or with its end, which moves on to the next page or leaves. Setup has to run before
 * Start, which subscribes to the pages. One disposable group holds the subscriptions, the other
 * the pending timer.
 */
#include "App/Intro/Intro.h"

#include <stdexcept>

#include "App/Audio/AudioManager.h"
#include "App/Intro/IntroPage.h"
#include "App/Scenes/LoadingViewController.h"
#include "Platform/Gui/Button.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Reactive/IScheduler.h"

namespace Velmora::Grillhaus {

Intro::Intro(std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController,
             std::shared_ptr<AudioManager> audioManager, Platform::IScheduler& scheduler,
             Platform::InputSystem* input)
    : loadingViewController_(std::move(loadingViewController)),
      audioManager_(std::move(audioManager)),
      scheduler_(&scheduler),
      input_(input) {}

// Pages and button are kept as raw pointers and must outlive their use here. An empty page list
// makes Start throw, while a null button or a null music clip is skipped.
void Intro::Setup(std::vector<IntroPage*> introPages, Platform::Gui::Button* tapButton, ClipPtr bgm,
                  std::map<std::string, ClipPtr> frameSounds) {
  introPages_ = std::move(introPages);
  tapButton_ = tapButton;
  bgm_ = std::move(bgm);
  frameSounds_ = std::move(frameSounds);
}

void Intro::Start() {
  disposables_.Clear();
  autoStepDisposables_.Clear();
  pageIdx_ = 0;
  if (introPages_.empty()) throw std::logic_error("The intro has no pages");
  introPages_[0]->Show(true);
  if (tapButton_ != nullptr) disposables_.Add(tapButton_->OnClick.Subscribe([this] { GoNextStep(); }));
  if (audioManager_ && bgm_) bgmAudioSource_ = audioManager_->PlayMusic({bgm_}, true);
  for (auto* page : introPages_) {
    disposables_.Add(
        page->OnIntroPageShowFinish.Subscribe([this](const IntroPageShowFinish&) { GoNextPage(); }));
    // The page index is read when the step finishes, not when subscribing: with endPageIdx at 3, a
    // step on page 0 waits 2 seconds and one on the fourth page waits 4.
    disposables_.Add(page->OnFrameStepFinish.Subscribe(
        [this](const IntroFrameStepFinish&) { AutoGoNextStep(pageIdx_ == endPageIdx ? 4.0f : 2.0f); }));
  }
}

void Intro::Update() {
  if (input_ == nullptr) return;
  if (input_->GetKeyDown(Platform::KeyCode::LeftArrow)) GoBack();
  if (input_->GetKeyDown(Platform::KeyCode::RightArrow)) GoNextStep();
  if (input_->GetKeyDown(Platform::KeyCode::DownArrow)) GotoMainScene();
}

// The callbacks in both groups capture this, so none may remain once the component is gone.
void Intro::OnDestroy() {
  disposables_.Dispose();
  autoStepDisposables_.Dispose();
}

// Clearing first keeps at most one timer: a step finishing 1 second into a 2 second wait starts
// the wait anew instead of adding a second advance.
void Intro::AutoGoNextStep(float delaySecond) {
  autoStepDisposables_.Clear();
  autoStepDisposables_.Add(scheduler_->Schedule(delaySecond, [this] { GoNextStep(); }));
}

// Also drops the pending timer, so a tap shortly before it fires does not advance twice. False
// means the intro is leaving or past its last page; otherwise the result is true whatever the page
// does.
bool Intro::GoNextStep() {
  autoStepDisposables_.Clear();
  if (leaving_ || pageIdx_ >= static_cast<int>(introPages_.size())) return false;
  introPages_[pageIdx_]->GoNextStep();
  return true;
}

void Intro::GoNextPage() {
  if (leaving_) return;
  introPages_[pageIdx_]->Show(false);
  // With four pages, the end of page 3 makes the index 4, which shows no page and leads to the
  // main scene.
  ++pageIdx_;
  if (pageIdx_ >= static_cast<int>(introPages_.size())) {
    GotoMainScene();
    return;
  }
  introPages_[pageIdx_]->Show(true);
}

void Intro::GoBack() {
  if (leaving_) return;
  while (pageIdx_ >= 0 && pageIdx_ < static_cast<int>(introPages_.size())) {
    // The page is asked first, and true means it stepped back within itself. On false the previous
    // page is shown and asked in turn, so one call can cross several pages; page 0 ends the loop
    // either way.
    if (introPages_[pageIdx_]->GoBack() || pageIdx_ < 1) return;
    introPages_[pageIdx_]->Show(false);
    --pageIdx_;
    introPages_[pageIdx_]->Show(true);
  }
}

void Intro::GotoMainScene() {
  // The last page's end, a pending auto-advance and the down arrow can all ask; only the first
  // one leaves, so the main scene is loaded once.
  if (leaving_) return;
  // Set before the calls below, so a request that arrives while they run is already refused.
  leaving_ = true;
  autoStepDisposables_.Clear();
  if (bgmAudioSource_ != nullptr && audioManager_) audioManager_->StopMusic(*bgmAudioSource_);
  bgmAudioSource_ = nullptr;
  loadingViewController_->LoadScene(MainScenePath, false);
}

void Intro::PlayIntroSFX(const std::string& sfxId) {
  // An unknown id plays nothing, and find, unlike operator[], adds no empty entry to the map.
  const auto found = frameSounds_.find(sfxId);
  if (found != frameSounds_.end()) PlaySFX(found->second);
}

void Intro::PlaySFX(const ClipPtr& clip) {
  if (clip && audioManager_) audioManager_->PlaySFX(clip, nullptr, false);
}

}  // namespace Velmora::Grillhaus
