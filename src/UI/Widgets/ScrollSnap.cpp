/*
 * Brings an element of a scroll view into place by tweening the view's normalised position, and
 * ties that to button clicks. Start fills in the references left unset and subscribes Snap to the
 * buttons; a click then passes the view, the target and the injected tween settings to
 * ScrollToItem. Injection has to come before the first click, since Snap returns quietly while
 * there is no runner.
 */
#include "UI/Widgets/ScrollSnap.h"

#include <algorithm>

#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::UI {

void UIComponentExtensions::ScrollToItem(Platform::TweenRunner& runner, Platform::Gui::ScrollRect& view,
                                         const Platform::Gui::RectTransform& target,
                                         Platform::Gui::Vector2 pivot, float duration, Platform::Ease ease) {
  Platform::Gui::Vector2 end = view.NormalizedPositionToShow(target, pivot, pivot);
  // A target near the end of the content cannot reach the pivot: a result of 1.2 becomes 1.0, and
  // the view stops at its edge.
  end = {std::clamp(end.x, 0.0f, 1.0f), std::clamp(end.y, 0.0f, 1.0f)};
  // The getter and setter hold a raw pointer and the tween runs on after this call returns. The
  // weak pointer lets the alive check notice a view that is gone without prolonging its life.
  auto alive = view.weak_from_this();
  auto* scroll = &view;
  auto& tween = runner.To([scroll] { return glm::vec2(scroll->NormalizedPosition()); },
                          [scroll](const glm::vec2& v) {
                            scroll->SetNormalizedPosition({v.x, v.y});
                          },
                          glm::vec2(end.x, end.y), duration);
  tween.SetAlive([alive] {
    auto locked = alive.lock();
    // A destroyed view may still be held by some shared owner, so a successful lock alone does not
    // prove it usable.
    return locked != nullptr && !locked->IsDestroyed();
  });
  tween.SetEase(ease).SetUnscaledTime();
}

void ScrollViewSnapTo::Inject(std::shared_ptr<const TweenSettings> settings, Platform::TweenRunner& runner) {
  tweenSettings_ = std::move(settings);
  runner_ = &runner;
}

void ScrollViewSnapTo::InjectFrom(Platform::DiContainer& container) {
  Inject(container.Resolve<TweenSettings>(), *container.Resolve<Platform::TweenRunner>());
}

void ScrollViewSnapTo::SetButtonsListenTo(const std::vector<Platform::Gui::Button*>& buttons) {
  // Replaces the earlier list. Clicks are subscribed in Start alone, so the list has to be set
  // before then.
  buttonsListenTo_.clear();
  for (auto* button : buttons) buttonsListenTo_.emplace_back().Set(button);
}

void ScrollViewSnapTo::Start() {
  if (buttonsListenTo_.empty()) {
    std::vector<Platform::Gui::Button*> found;
    GameObject().GetComponentsInChildren(found, false);
    SetButtonsListenTo(found);
  }
  for (const auto& ref : buttonsListenTo_)
    if (auto* button = ref.Get()) subscriptions_.Add(button->OnClick.Subscribe([this] { Snap(); }));
  if (transformSnapTo_.Get() == nullptr) transformSnapTo_.Set(GetRectTransform());
  if (targetScrollRect_.Get() == nullptr)
    targetScrollRect_.Set(GameObject().GetComponentInParent<Platform::Gui::ScrollRect>());
}

void ScrollViewSnapTo::Snap() {
  auto* view = targetScrollRect_.Get();
  auto* target = transformSnapTo_.Get();
  if (runner_ == nullptr || view == nullptr || target == nullptr) return;
  UIComponentExtensions::ScrollToItem(*runner_, *view, *target, {0.5f, 0.5f},
                                      tweenSettings_->DefaultSlidingPanelsDuration,
                                      tweenSettings_->DefaultSlidingPanelsEaseType);
}

void ScrollViewSnapTo::ForEachRef(const Platform::RefVisitor& visit) {
  visit(targetScrollRect_, transformSnapTo_, buttonsListenTo_);
}

}  // namespace Velmora::UI
