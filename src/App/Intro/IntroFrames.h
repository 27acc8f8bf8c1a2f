#pragma once
// The ten scripted panels of the story intro. Each RunStart puts the panel's pieces in their
// first places and then does the base set-up; each step 0 fades the panel in and then plays
// the panel's own animation and sounds, with delays counted from the start of the step.
// D below is startDelay + frameFadeInTime. Every number is a default the scene may change.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "App/Intro/IntroFrame.h"

namespace Velmora::Grillhaus {

// A background that settles from a zoom while a speech bubble pops up.
class IntroFrame1 : public IntroFrame {
 public:
  void RunStart() override;
  void RunStep(int stepIdx) override;

  Platform::Gui::RectTransform* background = nullptr;
  Platform::Gui::RectTransform* bubbleA = nullptr;
  Platform::Gui::Image* bubbleAImage = nullptr;
  float bubbleAPopupDelay = 1.5f;
};

// A character jolted into place in a puff of smoke, with an effect popping up.
class IntroFrame2 : public IntroFrame {
 public:
  void RunStart() override;
  void RunStep(int stepIdx) override;

  Platform::Gui::RectTransform* characterA = nullptr;
  Platform::Gui::RectTransform* fx1 = nullptr;
  Platform::Gui::RectTransform* smokeEffectTransform = nullptr;
  float fx1PopupDelay = 0.2f;
  glm::vec3 characterAStartPosition{148, -260, 0};
  glm::vec3 characterAStartEularAngle{0, 0, 7};
  glm::vec3 characterATargetPosition{157, -245, 0};
};

// A box dropping and bouncing onto its growing shadow.
class IntroFrame3 : public IntroFrame {
 public:
  void RunStart() override;
  void RunStep(int stepIdx) override;

  Platform::Gui::RectTransform* boxShadow = nullptr;
  Platform::Gui::RectTransform* box = nullptr;
  glm::vec3 boxShadowInitScale{0.1f, 0.1f, 0.1f};
  glm::vec2 boxInitPos{226, 421};
  glm::vec2 boxFinalPos{226, 151};
};

// Two steps: the panel appears; then the box squashes, jumps, lands and turns into a machine.
class IntroFrame4 : public IntroFrame {
 public:
  void RunStart() override;
  void RunStep(int stepIdx) override;
  // When step 1 finishes: 2S + 2J + T.
  float JumpEnd() const { return 2 * boxScalingTime + 2 * boxJumpTime + boxDelayOnTopest; }

  Platform::Gui::RectTransform* box = nullptr;
  Platform::Gui::RectTransform* machine = nullptr;
  Platform::Gui::RectTransform* smokes = nullptr;
  Platform::Gui::RectTransform* smoke = nullptr;
  float bubbleAPopupDelay = 1.5f;  // kept for the scene's values; the panel has no bubble
  float boxJumpHeight = 150;
  float boxScalingTime = 0.25f;
  float boxJumpTime = 0.5f;
  int boxScaleLoopTimes = 1;
  float boxDelayOnTopest = 0.1f;
  float machineScalingTime = 0.5f;
  float boxScaleMin = 0.5f;
};

// The character walks up and drops a banana that slides into the machine and darkens.
class IntroFrame5 : public IntroFrame {
 public:
  void RunStart() override;
  void RunStep(int stepIdx) override;
  // E: when the banana leaves the hand (D + 0.8).
  float DropStart() const { return FadeInEnd() + 0.8f; }

  Platform::Gui::RectTransform* character = nullptr;
  Platform::Gui::RectTransform* bananaOnHand = nullptr;
  Platform::Gui::RectTransform* bananaForMachine = nullptr;
  Platform::Gui::Image* bananaForMachineImage = nullptr;
  glm::vec2 initCharacterPos{217, 73};
  glm::vec2 charaterPosCheckPos01{163, 20};
  glm::vec2 charaterPosCheckPos02{123, 25};
  glm::vec2 finalCharacterPos{120, 3};
  glm::vec2 initBananaForMachinePos{65, -41};
  float bananaDropTime = 0.4f;
  float bananaMoveOnMachineTime = 1.12f;
  glm::vec2 bananaDropFinisPosition{64, -140};
  glm::vec2 finalBananaForMachinePos{-264, -30};
  Platform::Gui::Color white{1, 1, 1, 1};
  Platform::Gui::Color dark60{0.4f, 0.4f, 0.4f, 1};
};

// The machines rise into view, the face looks up and a pair of shoes appears.
class IntroFrame6 : public IntroFrame {
 public:
  void RunStart() override;
  void RunStep(int stepIdx) override;

  Platform::Gui::RectTransform* machines = nullptr;
  Platform::Gui::RectTransform* machineHead = nullptr;  // placed by the scene, not animated
  Platform::Gui::RectTransform* machineFace = nullptr;
  Platform::Gui::RectTransform* shoes = nullptr;
  Platform::Gui::Image* shoesImage = nullptr;
  Platform::Gui::RectTransform* shoesBackFx = nullptr;  // placed by the scene, not animated
  Platform::Gui::Image* shoesBackFxImage = nullptr;
  float machineGroupInitScale = 1.4f;
  glm::vec2 machineGroupInitPos{-13, -250};
  glm::vec2 machineGroupFinalPos{-13, -77};
  glm::vec2 machineFaceInitPos{-18, -36};
  glm::vec2 machineFaceFinalPos{-18, 10};
  float shoesInitSize = 0.25f;
  glm::vec2 shoesInitPos{10, 43};
  glm::vec2 shoesFinalPos{10, -55};
  float machineGroupTranslateTime = 1.5f;
  float shoesTranslateTime = 0.5f;
  Platform::Gui::Color grey{0.6f, 0.6f, 0.6f, 1};
  Platform::Gui::Color white{1, 1, 1, 1};
  Platform::Gui::Color alpha{1, 1, 1, 0};
};

// A still panel that fades in with its sound: the pieces are placed by the scene.
class IntroSoundFrame : public IntroFrame {
 public:
  void RunStep(int stepIdx) override;

 protected:
  virtual const char* SoundId() const = 0;
};

class IntroFrame7 : public IntroSoundFrame {
 public:
  Platform::Gui::RectTransform* character = nullptr;
  Platform::Gui::RectTransform* bubble = nullptr;

 protected:
  const char* SoundId() const override { return "6_3"; }
};

class IntroFrame8 : public IntroSoundFrame {
 protected:
  const char* SoundId() const override { return "7"; }
};

class IntroFrame9 : public IntroSoundFrame {
 public:
  Platform::Gui::RectTransform* character = nullptr;
  Platform::Gui::RectTransform* box = nullptr;
  Platform::Gui::RectTransform* leftHand = nullptr;
  Platform::Gui::RectTransform* rightHand = nullptr;
  Platform::Gui::RectTransform* bubble = nullptr;

 protected:
  const char* SoundId() const override { return "8"; }
};

// The character dreams up six ingredients, each popping out of a bubble with its price, then
// the factories and the coin piles rise.
class IntroFrame10 : public IntroFrame {
 public:
  static constexpr int IngredientCount = 6;

  void RunStart() override;
  void RunStep(int stepIdx) override;
  // G: when the factories have scaled up (S + D + C + 4F + 4P).
  float FactoriesEnd() const;
  // When the step finishes: G + X + 0.6.
  float StepEnd() const { return FactoriesEnd() + characterShineFxPopupTime + 0.6f; }

  Platform::Gui::RectTransform* character = nullptr;
  Platform::Gui::RectTransform* characterShineFx = nullptr;
  Platform::Gui::RectTransform* bubbleBanana = nullptr;
  Platform::Gui::RectTransform* bubbleFishBone = nullptr;
  Platform::Gui::RectTransform* bubbleCowBone = nullptr;
  Platform::Gui::RectTransform* bubbleCactus = nullptr;
  Platform::Gui::RectTransform* bubbleCookie = nullptr;
  Platform::Gui::RectTransform* bubbleHotPepper = nullptr;
  Platform::Gui::RectTransform* banana = nullptr;
  Platform::Gui::RectTransform* fishBone = nullptr;
  Platform::Gui::RectTransform* cowBone = nullptr;
  Platform::Gui::RectTransform* cactus = nullptr;
  Platform::Gui::RectTransform* cookie = nullptr;
  Platform::Gui::RectTransform* hotPepper = nullptr;
  Platform::Gui::Image* bananaImage = nullptr;
  Platform::Gui::Image* fishBoneImage = nullptr;
  Platform::Gui::Image* cowBoneImage = nullptr;
  Platform::Gui::Image* cactusImage = nullptr;
  Platform::Gui::Image* cookieImage = nullptr;
  Platform::Gui::Image* hotPepperImage = nullptr;
  Platform::Gui::RectTransform* bubbleBananaDollar = nullptr;
  Platform::Gui::RectTransform* bubbleFishBoneDollar = nullptr;
  Platform::Gui::RectTransform* bubbleCowBoneDollar = nullptr;
  Platform::Gui::RectTransform* bubbleCactusDollar = nullptr;
  Platform::Gui::RectTransform* bubbleCookieDollar = nullptr;
  Platform::Gui::RectTransform* bubbleHotPepperDollar = nullptr;
  Platform::Gui::RectTransform* factories = nullptr;
  Platform::Gui::RectTransform* coinBack = nullptr;
  Platform::Gui::RectTransform* coinBackLeft = nullptr;
  Platform::Gui::RectTransform* coinBackRight = nullptr;
  float characterInitScale = 0.75f;
  float characterScalingTime = 0.25f;
  glm::vec2 factoriesFinalPos{16, -216};  // kept for the scene's values; the factories only scale
  glm::vec2 coinBackInitPos{-3, -660};
  glm::vec2 coinBackLeftInitPos{-267, -400};
  glm::vec2 coinBackRightInitPos{254, -650};
  glm::vec2 coinBackFinalPos{-3, -194};
  glm::vec2 coinBackLeftFinalPos{-267, -210};
  glm::vec2 coinBackRightFinalPos{254, -287};
  float bubbleFocusIntervalTime = 0.1f;
  float bubblePopupTime = 0.1f;
  float factoryScaleTime = 0.35f;
  float characterShineFxPopupTime = 0.2f;
  Platform::Gui::Color alpha{1, 1, 1, 0};
};

}  // namespace Velmora::Grillhaus
