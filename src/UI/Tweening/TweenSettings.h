#pragma once
// The durations (seconds), eases and scales of the UI's standard tweens: one object injected
// wherever a view, widget or overlay animates. A default-made object holds the values below.
#include "Platform/Tweens/Ease.h"

namespace Velmora::UI {

struct TweenSettings {
  float DefaultPanelScaleDuration = 0.1f;
  Platform::Ease DefaultPanelScaleEaseType = Platform::Ease::OutExpo;
  float DefaultSlidingPanelsDuration = 0.4f;
  Platform::Ease DefaultSlidingPanelsEaseType = Platform::Ease::OutExpo;
  float DefaultFadeInOutDuration = 0.4f;
  Platform::Ease DefaultFadeInOutEaseType = Platform::Ease::OutExpo;
  float DefaultButtonPressDuration = 0.2f;
  float DefaultButtonPressScale = 1.1f;
  Platform::Ease DefaultButtonPressEaseType = Platform::Ease::OutExpo;
  float DefaultButtonPunchDuration = 0.4f;
  float DefaultButtonPunchScale = 0.02f;
  float DefaultHighLightScaleDuration = 0.03f;
  float TutorialFadeInDuration = 0.01f;
  float TutorialFadeOutDuration = 0.01f;
};

}  // namespace Velmora::UI
