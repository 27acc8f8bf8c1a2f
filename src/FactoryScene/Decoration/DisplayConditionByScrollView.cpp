/*
 * Compares the scroll content's world position with the enabled thresholds on each update and
 * hands a changed outcome to the virtual HandleOnOff, which switches the object's active state or,
 * for the button, slides it along world x. isCurrentShow holds the last outcome handed on, so a
 * slide is started once per change and not restarted while the content keeps moving.
 */
#include "FactoryScene/Decoration/DisplayConditionByScrollView.h"

#include <cstdint>
#include <glm/vec3.hpp>

#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"

using Velmora::Platform::Gui::RectTransform;

void DisplayConditionByScrollView::Update() {
  if (objectForHiddenOrDisplay == nullptr) return;
  const RectTransform* content = targetScrollRect != nullptr ? targetScrollRect->Content() : nullptr;
  if (content == nullptr) return;
  const glm::vec3 p = content->Position();
  bool isShow = true;
  // One failed test is enough to hide. With tarMin.x at 100, a content x of 101 hides and exactly
  // 100 still shows.
  if (hiddenIfMinX && p.x > tarMin.x) isShow = false;
  if (hiddenIfMinY && p.y > tarMin.y) isShow = false;
  if (hiddenIfMaxX && p.x < tarMax.x) isShow = false;
  if (hiddenIfMaxY && p.y < tarMax.y) isShow = false;
  if (isShow == isCurrentShow) return;
  isCurrentShow = isShow;
  HandleOnOff(isShow);
}

void DisplayConditionByScrollView::HandleOnOff(bool isShow) { objectForHiddenOrDisplay->SetActive(isShow); }

const std::string& BackToLeftTopButtonDisplayConditionByScrollView::TweenId() {
  // The object's own address keeps the id distinct among live buttons, so killing by id leaves
  // their slides running.
  if (tweenId_.empty()) tweenId_ = "back-to-start-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  return tweenId_;
}

void BackToLeftTopButtonDisplayConditionByScrollView::HandleOnOff(bool isShow) {
  auto* button = objectForHiddenOrDisplay;
  button->SetActive(true);
  auto& transform = button->GetTransform();
  const auto* rect = dynamic_cast<const RectTransform*>(&transform);
  const float width = rect != nullptr ? rect->Size().x : 0.0f;
  // A width of 200 gives 100 when shown and -200 when hidden; a transform that is not a
  // RectTransform counts as width 0.
  const float x = isShow ? width / 2 : -width;
  if (tweens_ == nullptr) {
    glm::vec3 position = transform.Position();
    position.x = x;
    transform.SetPosition(position);
    return;
  }
  // A slide still under way gives way to the new one.
  tweens_->Kill(TweenId());
  auto* target = &transform;
  auto& tween = tweens_->To([target] { return target->Position().x; },
                            [target](const float& value) {
                              glm::vec3 position = target->Position();
                              position.x = value;
                              target->SetPosition(position);
                            },
                            x, SlideSeconds);
  tween.SetId(TweenId());
  // The weak reference lets the tween check for its owner without keeping it alive.
  tween.SetAlive([self = weak_from_this()] {
    const auto owner = self.lock();
    return owner != nullptr && !owner->IsDestroyed();
  });
}

void DisplayConditionByScrollView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(targetScrollRect, objectForHiddenOrDisplay);
}
