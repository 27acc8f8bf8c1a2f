/*
 * Steps a page through its frames. Start rewinds them all and subscribes to their finish events,
 * and GoNextStep then runs one step of the current frame. The finish handler reopens the gate and
 * moves framesIdx_ on only after a frame's last step, so a frame of three steps takes three calls.
 */
#include "App/Intro/IntroPage.h"

#include "App/Intro/IntroFrame.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Reactive/IScheduler.h"

namespace Velmora::Grillhaus {

void IntroPage::Setup(Platform::IScheduler& scheduler, Platform::Gui::CanvasGroup* pageCanvasGroup,
                      std::vector<IntroFrame*> introFrames) {
  scheduler_ = &scheduler;
  pageCanvasGroup_ = pageCanvasGroup;
  introFrames_ = std::move(introFrames);
}

void IntroPage::Start() {
  framesIdx_ = 0;
  for (auto* frame : introFrames_) frame->RunStart();
  // Drops the subscriptions of an earlier Start; a finish handled twice would advance framesIdx_
  // by two and skip a frame.
  disposables_.Clear();
  for (auto* frame : introFrames_) {
    disposables_.Add(frame->OnIntroFrameFinish.Subscribe([this](const IntroFrameFinish& finish) {
      isStepping_ = false;
      if (finish.isLastStep) ++framesIdx_;
      OnFrameStepFinish.Invoke(IntroFrameStepFinish{});
    }));
  }
}

void IntroPage::OnDestroy() {
  disposables_.Dispose();
  showTimer_.Dispose();
}

void IntroPage::Show(bool isShow) {
  if (pageCanvasGroup_ != nullptr) {
    pageCanvasGroup_->SetAlpha(isShow ? 1.0f : 0.0f);
    pageCanvasGroup_->SetInteractable(isShow);
    pageCanvasGroup_->SetBlocksRaycasts(isShow);
  }
  if (isShow) showTimer_.Add(scheduler_->Schedule(FirstStepDelaySeconds, [this] { GoFirstStepOfPage(); }));
}

void IntroPage::GoFirstStepOfPage() {
  framesIdx_ = 0;
  GoNextStep();
}

bool IntroPage::GoNextStep() {
  if (isStepping_) return false;
  if (framesIdx_ < static_cast<int>(introFrames_.size())) {
    introFrames_[framesIdx_]->GoNextStep();
    isStepping_ = true;
    return true;
  }
  // False is also the answer while a step runs, so the event is what tells the page's end apart.
  OnIntroPageShowFinish.Invoke(IntroPageShowFinish{});
  return false;
}

bool IntroPage::GoBack() {
  if (framesIdx_ == 0) return false;
  --framesIdx_;
  introFrames_[framesIdx_]->RunStart();
  return true;
}

}  // namespace Velmora::Grillhaus
