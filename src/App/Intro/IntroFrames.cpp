/*
 * Scripts the intro panels as fixed timelines on top of the base frame's helpers. RunStart puts a
 * panel's pieces in place and ends with the base RunStart, which cancels old timers and tweens;
 * RunStep then queues the whole step in one go. Delays count from the start of the step, so
 * motions follow each other only because their delays add up. The finish time is summed in the
 * same way, so changing a duration means checking the delays and the finish after it. Some motions
 * run on after the finish is raised.
 */
#include "App/Intro/IntroFrames.h"

#include <array>

#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"

namespace Velmora::Grillhaus {

using Platform::Ease;

// --- IntroFrame1 ---

void IntroFrame1::RunStart() {
  // The zoom is on the background alone and adds to the scale that the fade-in gives the whole
  // panel.
  SetScale(background, 1.25f);
  SetScale(bubbleA, 0.0f);
  IntroFrame::RunStart();
}

void IntroFrame1::RunStep(int stepIdx) {
  if (stepIdx != 0) return;
  frameFadeIn();
  // Starts with the step and lasts 3 s, so with the defaults the background is still settling when
  // the step finishes at 1.5 + 0.5 = 2.0 s.
  ScaleTo(background, 1.0f, 3.0f, 0.0f);
  ScaleTo(bubbleA, 1.0f, 0.5f, bubbleAPopupDelay, Ease::OutBack);
  WaitToCallSfxWithIntro("1", bubbleAPopupDelay);
  WaitToCallStepFinish(bubbleAPopupDelay + 0.5f, true);
}

// --- IntroFrame2 ---

void IntroFrame2::RunStart() {
  SetScale(fx1, 0.0f);
  if (characterA != nullptr) characterA->SetLocalEulerAngles(characterAStartEularAngle);
  // The conversion to vec2 drops z, as an anchored position has only x and y.
  SetPosition(characterA, glm::vec2(characterAStartPosition));
  SetScale(smokeEffectTransform, glm::vec3(0.5f, 1.0f, 1.0f));
  IntroFrame::RunStart();
}

void IntroFrame2::RunStep(int stepIdx) {
  if (stepIdx != 0) return;
  // With the defaults d is 0.1 + 0.25 = 0.35 s. The character moves from 0.35 to 0.40, turns
  // upright from 0.40 to 0.45, and fx1 pops up from 0.55 to 1.05, when the step finishes.
  const float d = FadeInEnd();
  frameFadeIn();
  // Only the width grows, from 0.5 to 1.5, and its 3.5 s outlast the step.
  ScaleAxisTo(smokeEffectTransform, 0, 1.5f, 3.5f, 0.0f, Ease::OutCubic);
  WaitToCallSfxWithIntro("2", d);
  MoveTo(characterA, glm::vec2(characterATargetPosition), 0.05f, d);
  RotateTo(characterA, glm::vec3(0.0f), 0.05f, d + 0.05f);
  ScaleTo(fx1, 1.0f, 0.5f, d + fx1PopupDelay, Ease::OutBack);
  WaitToCallStepFinish(d + fx1PopupDelay + 0.5f, true);
}

// --- IntroFrame3 ---

void IntroFrame3::RunStart() {
  SetScale(boxShadow, boxShadowInitScale);
  SetPosition(box, boxInitPos);
  IntroFrame::RunStart();
}

void IntroFrame3::RunStep(int stepIdx) {
  if (stepIdx != 0) return;
  const float d = FadeInEnd();
  frameFadeIn();
  // The shadow shares the box's delay, duration and ease, so it grows and bounces in time with the
  // fall.
  ScaleTo(boxShadow, 1.0f, 1.0f, d, Ease::OutBounce);
  MoveTo(box, boxFinalPos, 1.0f, d, Ease::OutBounce);
  WaitToCallSfxWithIntro("3", d);
  WaitToCallStepFinish(d + 1.0f, true);
}

// --- IntroFrame4 ---

void IntroFrame4::RunStart() {
  SetShown(box, true);
  // The last squash of step 1 leaves the box at boxScaleMin in height, so a restart has to restore
  // its scale.
  SetScale(box, 1.0f);
  SetShown(machine, false);
  // Starts flat in x and y, so the machine grows from nothing once it is shown.
  SetScale(machine, glm::vec3(0.0f, 0.0f, 1.0f));
  SetShown(smokes, false);
  SetShown(smoke, false);
  IntroFrame::RunStart();
}

void IntroFrame4::RunStep(int stepIdx) {
  if (stepIdx == 0) {
    // Passes false because the jump is still to come, as step 1.
    DefaultStep0(false);
    return;
  }
  if (stepIdx != 1) return;
  const float s = boxScalingTime;
  const float j = boxJumpTime;
  const float t = boxDelayOnTopest;
  constexpr int y = 1;
  // Crouch, jump, stretch on the way up, fall, squash on landing, then the machine appears.
  ScaleAxisTo(box, y, boxScaleMin, s, 0.0f, {}, boxScaleLoopTimes);
  // With the defaults (s 0.25, j 0.5, t 0.1) the crouch takes 0 to 0.5 s, the rise 0.5 to 1.0, the
  // pause at the top 0.1 and the fall 1.1 to 1.6. The delay 2 * s allows for one crouch; with
  // boxScaleLoopTimes 2 it would last 1.0 s and overlap the rise.
  WorldYBy(box, boxJumpHeight, j, 2 * s);
  ScaleAxisTo(box, y, boxScaleMin, s, s + j, {}, boxScaleLoopTimes);
  // The opposite offset brings the box back to the height it jumped from.
  WorldYBy(box, -boxJumpHeight, j, 2 * s + j + t);
  // Has no way back: it runs from 1.35 to 1.6 s and the box stays squashed until it is hidden at
  // that moment.
  ScaleAxisTo(box, y, boxScaleMin, s, s + 2 * j + t);
  WaitToCallSfxWithIntro("4", 2 * s + j + t);
  const float end = JumpEnd();
  // Swaps the two at the instant the fall ends, so the machine seems to come out of the box.
  At(end, [this] {
    SetShown(box, false);
    SetShown(machine, true);
  });
  ScaleTo(machine, 1.0f, machineScalingTime, end, Ease::OutBack);
  // Finishes as the machine starts to grow; its pop goes on for machineScalingTime more.
  WaitToCallStepFinish(end, true);
}

// --- IntroFrame5 ---

void IntroFrame5::RunStart() {
  SetPosition(character, initCharacterPos);
  SetShown(bananaOnHand, true);
  SetShown(bananaForMachine, false);
  // Undoes the darkening left by an earlier run.
  SetColor(bananaForMachineImage, white);
  SetPosition(bananaForMachine, initBananaForMachinePos);
  IntroFrame::RunStart();
}

void IntroFrame5::RunStep(int stepIdx) {
  if (stepIdx != 0) return;
  const float d = FadeInEnd();
  frameFadeIn();
  MoveTo(character, charaterPosCheckPos01, 0.2f, d, {}, true);
  MoveTo(character, charaterPosCheckPos02, 0.2f, d + 0.2f, {}, true);
  // The three legs take 0.2 + 0.2 + 0.4 = 0.8 s, the same 0.8 that DropStart adds. Change them
  // together, or the banana leaves the hand before or after the walk ends.
  MoveTo(character, finalCharacterPos, 0.4f, d + 0.4f, {}, true);
  const float e = DropStart();
  // The falling banana is a separate object, so the one in the hand is hidden in the same call
  // that shows it.
  At(e, [this] {
    SetShown(bananaOnHand, false);
    SetShown(bananaForMachine, true);
  });
  WaitToCallSfxWithIntro("5", e);
  MoveTo(bananaForMachine, bananaDropFinisPosition, bananaDropTime, e, {}, true);
  MoveTo(bananaForMachine, finalBananaForMachinePos, bananaMoveOnMachineTime, e + bananaDropTime);
  // With the defaults the drop runs from 1.15 to 1.55 s and the slide to 2.67; the banana darkens
  // on the way, from 1.95 to 2.27.
  ColorTo(bananaForMachineImage, dark60, 0.32f, e + bananaDropTime + 0.4f);
  WaitToCallStepFinish(e + bananaDropTime + bananaMoveOnMachineTime, true);
}

// --- IntroFrame6 ---

void IntroFrame6::RunStart() {
  SetScale(machines, machineGroupInitScale);
  SetPosition(machines, machineGroupInitPos);
  SetPosition(machineFace, machineFaceInitPos);
  SetScale(shoes, shoesInitSize);
  SetPosition(shoes, shoesInitPos);
  SetColor(shoesImage, grey);
  // The shoes start small but opaque, so they are switched off until their turn comes.
  SetShown(shoes, false);
  SetColor(shoesBackFxImage, alpha);
  IntroFrame::RunStart();
}

void IntroFrame6::RunStep(int stepIdx) {
  if (stepIdx != 0) return;
  const float m = machineGroupTranslateTime;
  frameFadeIn();
  WaitToCallSfxWithIntro("6_1", 0.01f);
  // Delay 0 lets the machines rise and shrink while the panel is still fading in.
  MoveTo(machines, machineGroupFinalPos, m, 0.0f);
  ScaleTo(machines, 1.0f, m, 0.0f);
  MoveTo(machineFace, machineFaceFinalPos, 0.25f, m);
  // The face moves for 0.25 s after the machines stop. With the defaults the shoes come on at 1.5
  // + 0.25 = 1.75 s and the step finishes at 2.25.
  const float shoesStart = m + 0.25f;
  At(shoesStart, [this] { SetShown(shoes, true); });
  WaitToCallSfxWithIntro("6_2", shoesStart);
  ScaleTo(shoes, 1.0f, shoesTranslateTime, shoesStart);
  MoveTo(shoes, shoesFinalPos, shoesTranslateTime, shoesStart);
  ColorTo(shoesImage, white, shoesTranslateTime, shoesStart);
  // Delay 0 starts this fade with the step, so with the defaults it is over at 0.5 s, before the
  // shoes are shown.
  FadeTo(shoesBackFxImage, 1.0f, shoesTranslateTime, 0.0f);
  WaitToCallStepFinish(shoesStart + shoesTranslateTime, true);
}

// --- IntroFrame7, 8, 9 ---

void IntroSoundFrame::RunStep(int stepIdx) {
  if (stepIdx != 0) return;
  frameFadeIn();
  // The sound and the finish are due at the same moment, so the finish does not wait for the sound
  // to play out.
  WaitToCallSfxWithIntro(SoundId(), FadeInEnd());
  WaitToCallStepFinish(FadeInEnd(), true);
}

// --- IntroFrame10 ---

float IntroFrame10::FactoriesEnd() const {
  // With the defaults 0.35 + 0.35 + 0.25 + 0.4 + 0.4 = 1.75 s. The two 4s must match those in the
  // factories' delay in RunStep.
  return factoryScaleTime + FadeInEnd() + characterScalingTime + 4 * bubbleFocusIntervalTime +
         4 * bubblePopupTime;
}

void IntroFrame10::RunStart() {
  SetScale(character, characterInitScale);
  for (auto* piece : {bubbleBanana,
                      bubbleFishBone,
                      bubbleCowBone,
                      bubbleCactus,
                      bubbleCookie,
                      bubbleHotPepper,
                      banana,
                      fishBone,
                      cowBone,
                      cactus,
                      cookie,
                      hotPepper,
                      bubbleBananaDollar,
                      bubbleFishBoneDollar,
                      bubbleCowBoneDollar,
                      bubbleCactusDollar,
                      bubbleCookieDollar,
                      bubbleHotPepperDollar,
                      factories,
                      characterShineFx})
    SetScale(piece, 0.0f);
  SetPosition(coinBack, coinBackInitPos);
  SetPosition(coinBackLeft, coinBackLeftInitPos);
  SetPosition(coinBackRight, coinBackRightInitPos);
  for (auto* image : {bananaImage, fishBoneImage, cowBoneImage, cactusImage, cookieImage, hotPepperImage})
    SetColor(image, alpha);
  IntroFrame::RunStart();
}

void IntroFrame10::RunStep(int stepIdx) {
  if (stepIdx != 0) return;
  // The four arrays are parallel: index k must name the same ingredient in each of them, or a
  // bubble gets the wrong picture or price.
  const std::array<Platform::Gui::RectTransform*, IngredientCount> bubbles{
      bubbleBanana, bubbleFishBone, bubbleCowBone, bubbleCactus, bubbleCookie, bubbleHotPepper};
  const std::array<Platform::Gui::RectTransform*, IngredientCount> ingredients{banana, fishBone, cowBone,
                                                                               cactus, cookie,   hotPepper};
  const std::array<Platform::Gui::Image*, IngredientCount> images{bananaImage, fishBoneImage, cowBoneImage,
                                                                  cactusImage, cookieImage,   hotPepperImage};
  const std::array<Platform::Gui::RectTransform*, IngredientCount> prices{
      bubbleBananaDollar, bubbleFishBoneDollar, bubbleCowBoneDollar,
      bubbleCactusDollar, bubbleCookieDollar,   bubbleHotPepperDollar};
  const float d = FadeInEnd();
  const float c = characterScalingTime;
  const float f = bubbleFocusIntervalTime;
  const float p = bubblePopupTime;
  const float g = FactoriesEnd();
  const float x = characterShineFxPopupTime;

  frameFadeIn();
  WaitToCallSfxWithIntro("9_1", d);
  ScaleTo(character, 1.0f, c, d, Ease::InOutBack);
  for (int k = 0; k < IngredientCount; ++k) {
    // The banana's and the cow bone's bubbles point the other way.
    const glm::vec3 scale = k == 0 || k == 2 ? glm::vec3(-1, 1, 1) : glm::vec3(1);
    const float kf = static_cast<float>(k);
    // Bubbles follow each other every f + p: with the defaults the first starts at 0.60 s, the
    // second at 0.80 and the last at 1.60.
    ScaleTo(bubbles[k], scale, p, d + c + kf * (f + p), Ease::OutBack);
    // Halfway through bubble k's own pop, so the ingredient takes the second half and both end
    // together: for k = 0, 0.65 to 0.70 s.
    const float pop = d + c + kf * f + (kf + 0.5f) * p;
    ScaleTo(ingredients[k], scale, p / 2, pop);
    FadeTo(images[k], 1.0f, p / 2, pop);
    // The first price comes at g and the others 2 * p apart: with g at 1.75 s, k = 1 starts at
    // 1.90 and k = 5 at 2.70.
    ScaleTo(prices[k], scale, p / 2, k == 0 ? g : g + (2 * kf - 0.5f) * p);
  }
  // Starts together with the fifth bubble, at 1.40 s with the defaults, and ends at g.
  ScaleTo(factories, 1.0f, factoryScaleTime, d + c + 4 * f + 4 * p, Ease::OutBack);
  ScaleTo(characterShineFx, 1.0f, x, g, Ease::OutBack);
  // Blanks the ingredient pictures in one go at 1.90 s, after the last of them has faded in at
  // 1.70. The array is captured by copy because the local one is gone when the timer fires.
  At(g + 1.5f * p, [this, images] {
    for (auto* image : images) SetColor(image, alpha);
  });
  WaitToCallSfxWithIntro("9_2", g + x + 0.5f);
  MoveTo(coinBackLeft, coinBackLeftFinalPos, 0.1f, g + x + 0.5f);
  MoveTo(coinBackRight, coinBackRightFinalPos, 0.1f, g + x + 0.5f);
  // The middle pile starts as the side piles arrive, at 2.55 s with the defaults, which is also
  // when the step finishes.
  MoveTo(coinBack, coinBackFinalPos, 0.1f, g + x + 0.6f);
  WaitToCallStepFinish(StepEnd(), true);
}

}  // namespace Velmora::Grillhaus
