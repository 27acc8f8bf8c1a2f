/*
 * Runs a panel's show and hide: Show starts PlayTween's sequence, and when that completes
 * HandleCanvasGroup writes the end state, rebuilds the layout on a show and raises the event. A
 * tween runner must be injected before the first Show, or Runner throws. Tweens can outlive the
 * panel and its children, so their callbacks are guarded by weak references.
 */
#include "UI/Panels/ViewPanel.h"

#include <memory>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::UI {

using Platform::Gui::CanvasGroup;
using Platform::Gui::RectTransform;

void ViewPanel::Inject(Platform::DiContainer* container, Platform::TweenRunner& runner) {
  container_ = container;
  runner_ = &runner;
}

void ViewPanel::InjectFrom(Platform::DiContainer& container) {
  container_ = &container;
  // With no runner bound, one injected earlier stays. Only a plain pointer is kept, so the runner
  // must outlive the panel.
  if (auto runner = container.TryResolve<Platform::TweenRunner>()) runner_ = runner.get();
}

void ViewPanel::ForEachRef(const Platform::RefVisitor& visit) {
  visit(canvasGroup_, thePanel_, title_, closeButton_, closeButton2_);
}

CanvasGroup* ViewPanel::GetCanvasGroup() const {
  // An assigned group wins over one on the panel's own object; with neither there is no fade and
  // no input switch.
  if (auto* group = canvasGroup_.Get()) return group;
  return GetComponent<CanvasGroup>();
}

Platform::TweenRunner& ViewPanel::Runner() const {
  if (runner_ == nullptr) throw Platform::InvalidOperationException("panel has no tween runner");
  return *runner_;
}

Platform::CompositeDisposable& ViewPanel::Disposable() {
  if (!disposable_) disposable_ = std::make_unique<Platform::CompositeDisposable>();
  return *disposable_;
}

void ViewPanel::Start() {
  auto& subscriptions = Disposable();
  for (auto* button : {closeButton_.Get(), closeButton2_.Get()}) {
    if (button == nullptr) continue;
    subscriptions.Add(button->OnClick.Subscribe([this] { Show(false, true); }));
  }
}

void ViewPanel::OnDestroy() {
  if (!disposable_) return;
  disposable_->Dispose();
  disposable_.reset();
}

void ViewPanel::Show(bool isShow, bool callEvent) {
  auto& tween = PlayTween(isShow);
  std::weak_ptr<Component> self = weak_from_this();
  tween.OnComplete([this, self, isShow, callEvent] {
    if (self.expired() || IsDestroyed()) return;
    HandleCanvasGroup(isShow, callEvent);
  });
  // Stretches the panel over its parent at once, on a hide as well: anchors at the parent's
  // corners with zero offsets leave no margin.
  if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
  }
}

Platform::Sequence& ViewPanel::PlayTween(bool show) {
  auto& runner = Runner();
  auto& sequence = runner.CreateSequence();
  if (show) {
    if (auto* panel = thePanel_.Get()) {
      std::vector<Platform::Gui::ScrollRect*> scrolls;
      GameObject().GetComponentsInChildren(scrolls, true);
      std::vector<std::weak_ptr<Component>> disabled;
      for (auto* scroll : scrolls) {
        // Scroll views are off while the box grows from zero; the weak references let the timer
        // below pass over those destroyed meanwhile.
        scroll->SetEnabled(false);
        disabled.push_back(scroll->weak_from_this());
      }
      panel->SetLocalScale(glm::vec3(0.0f));
      sequence.Join(
          Platform::TweenScale(runner, *panel, 1.0f, TweenDuration).SetEase(Platform::Ease::OutBack));
      // A timer of its own: the scroll views come back even when a hide overtakes the pop.
      runner.To([] { return 0.0f; }, [](const float&) {}, 0.0f, TweenDuration).OnKill([disabled] {
        for (const auto& weak : disabled)
          if (auto scroll = weak.lock(); scroll && !scroll->IsDestroyed()) scroll->SetEnabled(true);
      });
    }
  }
  if (auto* group = GetCanvasGroup()) {
    std::weak_ptr<Component> alive = group->weak_from_this();
    auto& fade =
        runner.To([group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); },
                  show ? 1.0f : 0.0f, TweenDuration);
    // The getter and setter hold a plain pointer; this check keeps the fade from using it once the
    // group is gone.
    fade.SetAlive([alive] { return !alive.expired(); });
    fade.SetEase(Platform::Ease::OutQuad);
    sequence.Join(fade);
  }
  return sequence;
}

void ViewPanel::HandleCanvasGroup(bool isShow, bool callEvent) {
  if (auto* group = GetCanvasGroup()) {
    // Written outright, whatever opacity the fade left. Input is switched here and not in Show, so
    // it keeps its former state while the tween runs.
    group->SetAlpha(isShow ? 1.0f : 0.0f);
    group->SetInteractable(isShow);
    group->SetBlocksRaycasts(isShow);
  }
  const SwitchOffEventArgs args{pageId_};
  if (isShow) {
    // The layout is rebuilt before switchOn, so listeners find the panel already laid out.
    RefreshLayout();
    if (callEvent) switchOn.Invoke(*this, args);
  } else if (callEvent) {
    switchOff.Invoke(*this, args);
  }
}

void ViewPanel::RefreshLayout() {
  // The inner box comes first, since the outer rect's layout can depend on its size.
  if (auto* panel = thePanel_.Get(); panel != nullptr && isPanelRefreshLayout_)
    Platform::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
    Platform::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace Velmora::UI
