#include "App/Intro/IntroFrame.h"

#include <glm/vec3.hpp>

#include "App/Intro/Intro.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

void IntroFrame::Setup(Intro* intro, Platform::IScheduler& scheduler, Platform::TweenRunner* tweens,
                       Platform::Gui::CanvasGroup* frameCanvasGroup,
                       Platform::Gui::RectTransform* frameObject) {
  introItem_ = intro;
  scheduler_ = &scheduler;
  tweens_ = tweens;
  frameCanvasGroup_ = frameCanvasGroup;
  frameObject_ = frameObject;
}

void IntroFrame::RunStart() {
  stepIdx_ = 0;
  if (frameCanvasGroup_ != nullptr) frameCanvasGroup_->SetAlpha(0);
  disposables_.Clear();
}

void IntroFrame::GoNextStep() { RunStep(stepIdx_++); }

void IntroFrame::RunStep(int stepIdx) {
  if (stepIdx == 0) DefaultStep0(true);
}

void IntroFrame::frameFadeIn() {
  if (tweens_ == nullptr) {
    if (frameCanvasGroup_ != nullptr) frameCanvasGroup_->SetAlpha(1);
    return;
  }
  if (auto* group = frameCanvasGroup_) {
    tweens_
        ->To([group] { return group->Alpha(); }, [group](const float& alpha) { group->SetAlpha(alpha); },
             1.0f, frameFadeInTime)
        .SetDelay(startDelay)
        .SetEase(Platform::Ease::Linear);
  }
  if (auto* rect = frameObject_) {
    rect->SetLocalScale(glm::vec3(1.5f));
    tweens_
        ->To([rect] { return rect->LocalScale(); },
             [rect](const glm::vec3& scale) { rect->SetLocalScale(scale); }, glm::vec3(1.0f), frameFadeInTime)
        .SetDelay(startDelay)
        .SetEase(Platform::Ease::Linear);
  }
}

void IntroFrame::DefaultStep0(bool lastStep) {
  frameFadeIn();
  WaitToCallStepFinish(startDelay + frameFadeInTime, lastStep);
}

void IntroFrame::WaitToCallStepFinish(float waitTime, bool lastStep) {
  disposables_.Add(scheduler_->Schedule(waitTime, [this, lastStep] { HandleStepFinish(lastStep); }));
}

void IntroFrame::WaitToCallSfxWithIntro(std::string sfxId, float delay) {
  auto* intro = introItem_;
  if (intro == nullptr) return;
  // Not kept: a sound already cued plays even when the frame starts over.
  [[maybe_unused]] auto cue =
      scheduler_->Schedule(delay, [intro, sfxId = std::move(sfxId)] { intro->PlayIntroSFX(sfxId); });
}

void IntroFrame::HandleStepFinish(bool lastStep) { OnIntroFrameFinish.Invoke(IntroFrameFinish{lastStep}); }

}  // namespace Velmora::Grillhaus
