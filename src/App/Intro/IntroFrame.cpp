/*
 * Runs an intro panel as a counted series of steps, where a step queues its tweens and timers with
 * delays and returns at once. Setup comes first, because timers use the scheduler unchecked;
 * RunStart then hides the panel and drops what is pending, and GoNextStep starts the steps. The
 * motion helpers all go through Animate, which uses the tween runner or, without one, a single
 * timer. Timers sit in disposables_ and tweens share one id, so a restart can cancel both. A
 * step's finish is a timer of its own, not a reaction to a tween ending.
 */
#include "App/Intro/IntroFrame.h"

#include <cmath>
#include <cstdint>
#include <glm/vec4.hpp>

#include "App/Intro/Intro.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

using Platform::Gui::Color;
using Platform::Gui::Image;
using Platform::Gui::RectTransform;

// Keeps plain pointers and takes no ownership. Only the scheduler is required: a null intro drops
// the sound cues, a null runner makes values jump, and a null group or rectangle skips its part of
// the fade-in.
void IntroFrame::Setup(Intro* intro, Platform::IScheduler& scheduler, Platform::TweenRunner* tweens,
                       Platform::Gui::CanvasGroup* frameCanvasGroup,
                       Platform::Gui::RectTransform* frameObject) {
  introItem_ = intro;
  scheduler_ = &scheduler;
  tweens_ = tweens;
  frameCanvasGroup_ = frameCanvasGroup;
  frameObject_ = frameObject;
}

const std::string& IntroFrame::TweenId() {
  // The object's address keeps the ids of live frames apart, so killing one panel's tweens leaves
  // another's running.
  if (tweenId_.empty()) tweenId_ = "intro-frame-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  return tweenId_;
}

void IntroFrame::RunStart() {
  stepIdx_ = 0;
  if (frameCanvasGroup_ != nullptr) frameCanvasGroup_->SetAlpha(0);
  // Drops pending timers, a step's finish among them, while the container stays in use for the
  // timers of the next steps.
  disposables_.Clear();
  // The id is first built when a tween is made, so an empty one means there is nothing to kill.
  if (tweens_ != nullptr && !tweenId_.empty()) tweens_->Kill(tweenId_);
}

// The counter moves on before the step's body runs: in the first step RunStep gets 0 while
// StepIndex() already returns 1.
void IntroFrame::GoNextStep() { RunStep(stepIdx_++); }

void IntroFrame::RunStep(int stepIdx) {
  // Any other index does nothing and raises no finish event.
  if (stepIdx == 0) DefaultStep0(true);
}

void IntroFrame::frameFadeIn() {
  if (auto* group = frameCanvasGroup_) {
    Animate<float>([group] { return group->Alpha(); },
                   [group](const float& alpha) { group->SetAlpha(alpha); }, 1.0f, frameFadeInTime, startDelay,
                   Platform::Ease::Linear);
  }
  if (frameObject_ != nullptr) {
    // The scale jumps to 1.5 at once, before startDelay has passed; the alpha of 0 set by RunStart
    // hides the jump. With the defaults both tweens run from 0.1 to 0.35 s.
    SetScale(frameObject_, 1.5f);
    ScaleTo(frameObject_, 1.0f, frameFadeInTime, startDelay, Platform::Ease::Linear);
  }
}

void IntroFrame::DefaultStep0(bool lastStep) {
  frameFadeIn();
  WaitToCallStepFinish(FadeInEnd(), lastStep);
}

void IntroFrame::WaitToCallStepFinish(float waitTime, bool lastStep) {
  // Going through At lets RunStart cancel the finish, so a restarted panel does not report its old
  // step.
  At(waitTime, [this, lastStep] { HandleStepFinish(lastStep); });
}

void IntroFrame::WaitToCallSfxWithIntro(std::string sfxId, float delay) {
  // The cue captures the intro and not the frame, so it does not need the frame when it fires.
  auto* intro = introItem_;
  if (intro == nullptr) return;
  // Not kept: a sound already cued plays even when the frame starts over.
  [[maybe_unused]] auto cue =
      scheduler_->Schedule(delay, [intro, sfxId = std::move(sfxId)] { intro->PlayIntroSFX(sfxId); });
}

// Only reports the finish; the next step waits for a call to GoNextStep.
void IntroFrame::HandleStepFinish(bool lastStep) { OnIntroFrameFinish.Invoke(IntroFrameFinish{lastStep}); }

void IntroFrame::At(float delay, std::function<void()> action) {
  disposables_.Add(scheduler_->Schedule(delay, std::move(action)));
}

template <class T>
void IntroFrame::Animate(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                         float duration, float delay, MaybeEase ease, bool relative, int yoyoLoops) {
  // Without a runner the end value is written in one go when the tween would have ended: delay 0.5
  // and duration 0.5 write at 1.0 s. A relative end is added to the value read at that moment, not
  // when the call was made.
  if (tweens_ == nullptr) {
    At(delay + (yoyoLoops > 0 ? 0.0f : duration), [getter, setter, end, relative, yoyoLoops] {
      // A there-and-back animation ends where it began, so it has nothing to write.
      if (yoyoLoops == 0) setter(relative ? getter() + end : end);
    });
    return;
  }
  auto& tween = tweens_->To(std::move(getter), std::move(setter), end, duration);
  // The shared id is what RunStart uses to kill these tweens.
  tween.SetDelay(delay).SetId(TweenId());
  if (ease) tween.SetEase(*ease);
  if (relative) tween.SetRelative();
  // One round trip is two loops, out and back, so yoyoLoops 1 gives 2 loops and lasts twice the
  // duration.
  if (yoyoLoops > 0) tween.SetLoops(2 * yoyoLoops, Platform::LoopType::Yoyo);
  // The runner outlives the scene: a tween whose panel is gone ends instead of writing to it.
  tween.SetAlive([self = weak_from_this()] {
    // The weak pointer keeps the tween from holding the frame alive. It locks only if a shared_ptr
    // owns the frame; otherwise the tween counts as ended.
    const auto frame = self.lock();
    return frame != nullptr && !frame->IsDestroyed();
  });
}

// The template's body is in this source file, so code elsewhere can link only against the types
// instantiated here. A new animated type needs its own line.
template void IntroFrame::Animate<float>(std::function<float()>, std::function<void(const float&)>, float,
                                         float, float, MaybeEase, bool, int);
template void IntroFrame::Animate<glm::vec2>(std::function<glm::vec2()>,
                                             std::function<void(const glm::vec2&)>, glm::vec2, float, float,
                                             MaybeEase, bool, int);
template void IntroFrame::Animate<glm::vec3>(std::function<glm::vec3()>,
                                             std::function<void(const glm::vec3&)>, glm::vec3, float, float,
                                             MaybeEase, bool, int);
template void IntroFrame::Animate<glm::vec4>(std::function<glm::vec4()>,
                                             std::function<void(const glm::vec4&)>, glm::vec4, float, float,
                                             MaybeEase, bool, int);

void IntroFrame::ScaleTo(Platform::Transform* target, glm::vec3 end, float duration, float delay,
                         MaybeEase ease) {
  if (target == nullptr) return;
  Animate<glm::vec3>([target] { return target->LocalScale(); },
                     [target](const glm::vec3& scale) { target->SetLocalScale(scale); }, end, duration, delay,
                     ease);
}

void IntroFrame::ScaleTo(Platform::Transform* target, float end, float duration, float delay,
                         MaybeEase ease) {
  ScaleTo(target, glm::vec3(end), duration, delay, ease);
}

void IntroFrame::ScaleAxisTo(Platform::Transform* target, int axis, float end, float duration, float delay,
                             MaybeEase ease, int yoyoLoops) {
  if (target == nullptr) return;
  Animate<float>([target, axis] { return target->LocalScale()[axis]; },
                 [target, axis](const float& value) {
                   // Reads the whole scale again on each write, so tweens on different axes of one
                   // target do not undo each other.
                   glm::vec3 scale = target->LocalScale();
                   scale[axis] = value;
                   target->SetLocalScale(scale);
                 },
                 end, duration, delay, ease, false, yoyoLoops);
}

void IntroFrame::MoveTo(RectTransform* target, glm::vec2 end, float duration, float delay, MaybeEase ease,
                        bool snap) {
  if (target == nullptr) return;
  Animate<glm::vec2>([target] { return target->AnchoredPosition(); },
                     [target, snap](const glm::vec2& position) {
                       // Rounds only what is written, the end value included: 162.6 shows as 163.
                       // The tween itself still runs on unrounded values.
                       target->SetAnchoredPosition(
                           snap ? glm::vec2(std::round(position.x), std::round(position.y)) : position);
                     },
                     end, duration, delay, ease);
}

void IntroFrame::RotateTo(Platform::Transform* target, glm::vec3 localEuler, float duration, float delay,
                          MaybeEase ease) {
  if (target == nullptr) return;
  // Euler angles read back in [0, 360): tween the signed angles so (0, 0, 7) turns 7 degrees.
  auto signedAngles = [target] {
    glm::vec3 angles = target->LocalEulerAngles();
    // An angle of 353 becomes -7, while exactly 180 stays as it is. The end angles are used as
    // given, so callers pass signed ones.
    for (int i = 0; i < 3; ++i)
      if (angles[i] > 180.0f) angles[i] -= 360.0f;
    return angles;
  };
  Animate<glm::vec3>(
      signedAngles, [target](const glm::vec3& angles) { target->SetLocalEulerAngles(angles); }, localEuler,
      duration, delay, ease);
}

void IntroFrame::WorldYBy(Platform::Transform* target, float by, float duration, float delay,
                          MaybeEase ease) {
  if (target == nullptr) return;
  // The last argument makes `by` an offset: 150 raises the target by 150 from its own height, and
  // -150 lowers it again. World x and z are read afresh on each write, so other motion in them is
  // kept.
  Animate<float>([target] { return target->Position().y; },
                 [target](const float& y) {
                   glm::vec3 position = target->Position();
                   position.y = y;
                   target->SetPosition(position);
                 },
                 by, duration, delay, ease, true);
}

void IntroFrame::ColorTo(Image* target, Color end, float duration, float delay, MaybeEase ease) {
  if (target == nullptr) return;
  // Colours travel as vec4, one of the types Animate is instantiated for. Alpha is tweened too, so
  // the end colour must carry the wanted opacity.
  Animate<glm::vec4>(
      [target] {
        const Color c = target->GetColor();
        return glm::vec4(c.r, c.g, c.b, c.a);
      },
      [target](const glm::vec4& c) {
        target->SetColor(Color{c.r, c.g, c.b, c.a});
      },
      glm::vec4(end.r, end.g, end.b, end.a), duration, delay, ease);
}

void IntroFrame::FadeTo(Image* target, float alpha, float duration, float delay, MaybeEase ease) {
  if (target == nullptr) return;
  Animate<float>([target] { return target->GetColor().a; },
                 [target](const float& a) {
                   // Changes only alpha and keeps the current red, green and blue.
                   Color c = target->GetColor();
                   c.a = a;
                   target->SetColor(c);
                 },
                 alpha, duration, delay, ease);
}

// This and the setters below act at once, with no timer or tween. To change something later in a
// step, wrap the call in At.
void IntroFrame::SetShown(Platform::Component* target, bool shown) {
  if (target != nullptr) target->GameObject().SetActive(shown);
}

void IntroFrame::SetScale(Platform::Transform* target, glm::vec3 scale) {
  if (target != nullptr) target->SetLocalScale(scale);
}

void IntroFrame::SetPosition(RectTransform* target, glm::vec2 position) {
  if (target != nullptr) target->SetAnchoredPosition(position);
}

void IntroFrame::SetColor(Image* target, Color color) {
  if (target != nullptr) target->SetColor(color);
}

}  // namespace Velmora::Grillhaus
