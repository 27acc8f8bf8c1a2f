#pragma once
// One panel of the story intro. RunStart sets the panel back to its first state; each
// GoNextStep runs the next scripted step, which raises OnIntroFrameFinish when it is done (with
// whether it was the panel's last step). The base panel has one step: it fades in and finishes
// after startDelay + frameFadeInTime.
#include <string>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class IScheduler;
class TweenRunner;
namespace Gui {
class CanvasGroup;
class RectTransform;
}  // namespace Gui
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class Intro;

struct IntroFrameFinish {
  bool isLastStep = false;
};

class IntroFrame : public Platform::Component {
 public:
  // The intro that plays the frame's sounds, the scheduler of its timers and, when the panel is
  // animated, the tween runner, its canvas group and its rectangle.
  void Setup(Intro* intro, Platform::IScheduler& scheduler, Platform::TweenRunner* tweens,
             Platform::Gui::CanvasGroup* frameCanvasGroup, Platform::Gui::RectTransform* frameObject);

  virtual void RunStart();
  virtual void GoNextStep();
  virtual void RunStep(int stepIdx);
  virtual void frameFadeIn();  // NOLINT(readability-identifier-naming)

  // Fades in, then finishes after startDelay + frameFadeInTime with the given last-step flag.
  void DefaultStep0(bool lastStep);
  void WaitToCallStepFinish(float waitTime, bool lastStep);
  void WaitToCallSfxWithIntro(std::string sfxId, float delay);
  void HandleStepFinish(bool lastStep);

  int StepIndex() const { return stepIdx_; }

  Platform::Event<const IntroFrameFinish&> OnIntroFrameFinish;
  float startDelay = 0.1f;
  float frameFadeInTime = 0.25f;

 protected:
  void OnDestroy() override { disposables_.Dispose(); }
  Intro* introItem_ = nullptr;
  Platform::IScheduler* scheduler_ = nullptr;
  Platform::TweenRunner* tweens_ = nullptr;
  Platform::Gui::CanvasGroup* frameCanvasGroup_ = nullptr;
  Platform::Gui::RectTransform* frameObject_ = nullptr;

 private:
  int stepIdx_ = 0;
  Platform::CompositeDisposable disposables_;
};

}  // namespace Velmora::Grillhaus
