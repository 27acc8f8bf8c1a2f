#pragma once
// One panel of the story intro. RunStart sets the panel back to its first state; each
// GoNextStep runs the next scripted step, which raises OnIntroFrameFinish when it is done (with
// whether it was the panel's last step). The base panel has one step: it fades in and finishes
// after startDelay + frameFadeInTime.
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "Platform/Gui/Geometry.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tweens/Ease.h"

namespace Velmora::Platform {
class IScheduler;
class Transform;
class Tween;
class TweenRunner;
namespace Gui {
class CanvasGroup;
class Image;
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
  using MaybeEase = std::optional<Platform::Ease>;  // none: the tween runner's default

  // The intro that plays the frame's sounds, the scheduler of its timers and, when the panel is
  // animated, the tween runner, its canvas group and its rectangle. Without a runner every
  // animated value jumps to its end once its delay has passed.
  void Setup(Intro* intro, Platform::IScheduler& scheduler, Platform::TweenRunner* tweens,
             Platform::Gui::CanvasGroup* frameCanvasGroup, Platform::Gui::RectTransform* frameObject);

  virtual void RunStart();
  virtual void GoNextStep();
  virtual void RunStep(int stepIdx);
  virtual void frameFadeIn();  // NOLINT(readability-identifier-naming)

  // An authoring action: puts the panel back to its first state.
  void CallRunStart() { RunStart(); }
  // Fades in, then finishes after startDelay + frameFadeInTime with the given last-step flag.
  void DefaultStep0(bool lastStep);
  void WaitToCallStepFinish(float waitTime, bool lastStep);
  void WaitToCallSfxWithIntro(std::string sfxId, float delay);
  void HandleStepFinish(bool lastStep);

  int StepIndex() const { return stepIdx_; }
  // startDelay + frameFadeInTime: when the fade-in is over.
  float FadeInEnd() const { return startDelay + frameFadeInTime; }

  Platform::Event<const IntroFrameFinish&> OnIntroFrameFinish;
  float startDelay = 0.1f;
  float frameFadeInTime = 0.25f;

 protected:
  void OnDestroy() override { disposables_.Dispose(); }

  // What the scripted kinds animate. Every animation and timer made here belongs to the panel:
  // the next RunStart stops those still pending, so a panel started over is not moved by the
  // steps it ran before. Targets that are not set are skipped.
  template <class T>
  void Animate(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration,
               float delay, MaybeEase ease = {}, bool relative = false, int yoyoLoops = 0);
  void At(float delay, std::function<void()> action);
  void ScaleTo(Platform::Transform* target, glm::vec3 end, float duration, float delay, MaybeEase ease = {});
  void ScaleTo(Platform::Transform* target, float end, float duration, float delay, MaybeEase ease = {});
  // One axis (0 x, 1 y); yoyoLoops > 0 plays there and back that many times.
  void ScaleAxisTo(Platform::Transform* target, int axis, float end, float duration, float delay,
                   MaybeEase ease = {}, int yoyoLoops = 0);
  // The anchored position; `snap` rounds every value shown to whole units.
  void MoveTo(Platform::Gui::RectTransform* target, glm::vec2 end, float duration, float delay,
              MaybeEase ease = {}, bool snap = false);
  void RotateTo(Platform::Transform* target, glm::vec3 localEuler, float duration, float delay,
                MaybeEase ease = {});
  void WorldYBy(Platform::Transform* target, float by, float duration, float delay, MaybeEase ease = {});
  void ColorTo(Platform::Gui::Image* target, Platform::Gui::Color end, float duration, float delay,
               MaybeEase ease = {});
  void FadeTo(Platform::Gui::Image* target, float alpha, float duration, float delay, MaybeEase ease = {});
  static void SetShown(Platform::Component* target, bool shown);
  static void SetScale(Platform::Transform* target, glm::vec3 scale);
  static void SetScale(Platform::Transform* target, float scale) { SetScale(target, glm::vec3(scale)); }
  static void SetPosition(Platform::Gui::RectTransform* target, glm::vec2 position);
  static void SetColor(Platform::Gui::Image* target, Platform::Gui::Color color);

  Intro* introItem_ = nullptr;
  Platform::IScheduler* scheduler_ = nullptr;
  Platform::TweenRunner* tweens_ = nullptr;
  Platform::Gui::CanvasGroup* frameCanvasGroup_ = nullptr;
  Platform::Gui::RectTransform* frameObject_ = nullptr;

 private:
  const std::string& TweenId();

  int stepIdx_ = 0;
  std::string tweenId_;
  Platform::CompositeDisposable disposables_;
};

}  // namespace Velmora::Grillhaus
