/*
 * Shows loading progress on a bar and a text, and builds the object that carries the view. Every
 * change of progress, including each step of a tween, goes through the one-value
 * SetLoadingProgress, so the number, bar and text agree.
 */
#include "App/Scenes/LoadingView.h"

#include <cmath>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::SceneManagement {

void LoadingView::SetParts(Platform::Gui::Image* loadingBar, Platform::Gui::Text* loadingText) {
  loadingBar_.Set(loadingBar);
  loadingText_.Set(loadingText);
}

void LoadingView::SetLoadingProgress(float value) {
  progress_ = value;
  // Rounds to the nearest whole percent without clamping: 0.456 gives "46%".
  progressText_ = std::to_string(std::lround(value * 100.0f)) + "%";
  // Either part may be missing; the progress and its text are kept regardless.
  if (auto* bar = loadingBar_.Get()) bar->SetFillAmount(value);
  if (auto* text = loadingText_.Get()) text->SetText(progressText_);
}

void LoadingView::SetLoadingProgress(float fromValue, float toValue, float duration) {
  // Set before the tween is made, because the tween's getter reads progress_ as its starting
  // point.
  SetLoadingProgress(fromValue);
  Runner()
      .To([this] { return progress_; }, [this](const float& value) { SetLoadingProgress(value); }, toValue,
          duration)
      .SetEase(Platform::Ease::Linear);
}

LoadingView& CreateLoadingView(Platform::SceneWorld& world) {
  auto object = world.PersistentScene().CreateObject("LoadingView");
  object->AddComponent<Platform::Gui::RectTransform>();
  object->AddComponent<Platform::Gui::Canvas>();
  object->AddComponent<Platform::Gui::CanvasGroup>();
  return object->AddComponent<LoadingView>();
}

}  // namespace Velmora::SceneManagement
