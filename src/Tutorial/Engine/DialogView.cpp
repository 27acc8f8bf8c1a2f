/*
 * Fills the dialog and builds its show and hide animations as one tween sequence. Its parts are
 * wired from outside through SetParts and SetFigures, and each may be missing: the code checks a
 * reference before using it and leaves out that part of the animation.
 */
#include "Tutorial/Engine/DialogView.h"

#include <utility>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Tutorial {

void DialogView::SetParts(Platform::Gui::Button* button, Platform::Gui::Text* text) {
  button_.Set(button);
  text_.Set(text);
}

void DialogView::SetText(std::string text) {
  if (auto* label = text_.Get()) label->SetText(std::move(text));
}

void DialogView::SetFigures(Platform::Transform* balloon, Platform::Transform* narrator) {
  balloonTransform_.Set(balloon);
  narratorTransform_.Set(narrator);
}

Platform::Tween& DialogView::PlayTween(bool show, bool immediate) {
  constexpr float Seconds = Velmora::UI::Kit::Theme::PopDuration;
  auto* group = GetCanvasGroup();
  auto* balloon = balloonTransform_.Get();
  auto* narrator = narratorTransform_.Get();
  auto& runner = Runner();
  auto& sequence = runner.CreateSequence();
  // Reads and writes the group unchecked, so callers test group for null before calling it.
  const auto fade = [&runner, group](float alpha) -> Platform::Tween& {
    return runner
        .To([group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); }, alpha,
            Seconds)
        .SetEase(Platform::Ease::OutQuad);
  };
  // Sets the end state directly and returns the sequence empty. Hiding leaves the scales alone,
  // since both ways of showing set them again.
  if (immediate) {
    if (show && balloon != nullptr) balloon->SetLocalScale(glm::vec3(1.0f));
    if (show && narrator != nullptr) narrator->SetLocalScale(glm::vec3(1.0f));
    if (group != nullptr) group->SetAlpha(show ? 1.0f : 0.0f);
    return sequence;
  }
  if (!show) {
    if (group != nullptr) sequence.Append(fade(0.0f));
    return sequence;
  }
  if (balloon != nullptr) {
    balloon->SetLocalScale(glm::vec3(0.0f));
    sequence.Append(Platform::TweenScale(runner, *balloon, 1.0f, Seconds).SetEase(Platform::Ease::OutBack));
  }
  // Joined to the balloon's tween, so both share the first Seconds; the narrator is appended and
  // starts after them, making the whole show twice Seconds long.
  if (group != nullptr) sequence.Join(fade(1.0f));
  if (narrator != nullptr) {
    // Flattened now although its tween starts later, so the narrator stays unseen while the
    // balloon grows.
    narrator->SetLocalScale(glm::vec3(0.0f));
    sequence.Append(Platform::TweenScale(runner, *narrator, 1.0f, Seconds).SetEase(Platform::Ease::OutBack));
  }
  return sequence;
}

// A reference added to this class is visited only once it is listed here.
void DialogView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  visit(button_, text_, balloonTransform_, narratorTransform_);
}

}  // namespace Velmora::Tutorial
