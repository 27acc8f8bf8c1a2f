/*
 * Shows, hides and destroys a screen through tweens on an injected runner. Show and Dispose start
 * coroutines; both end up in ShowAsync, which prepares the canvas, asks the virtual PlayTween for
 * the tween and sets the final state when it completes. DisposeAsync awaits the hide before it
 * destroys the object. A runner must be injected before the first show, while the settings have
 * defaults.
 */
#include "UI/Views/View.h"

#include <exception>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Tweening/TweenAwaiter.h"

namespace Velmora::UI {

using Platform::Tween;

void View::Inject(Platform::DiContainer* container, std::shared_ptr<const TweenSettings> settings,
                  Platform::TweenRunner& runner) {
  container_ = container;
  if (settings) settings_ = std::move(settings);
  runner_ = &runner;
}

void View::InjectFrom(Platform::DiContainer& container) {
  // What the container does not bind keeps its earlier value. The runner is held by a plain
  // pointer, so it has to outlive the view.
  container_ = &container;
  if (auto settings = container.TryResolve<TweenSettings>()) settings_ = std::move(settings);
  if (auto runner = container.TryResolve<Platform::TweenRunner>()) runner_ = runner.get();
}

Platform::Gui::Canvas* View::GetCanvas() const {
  // A canvas set explicitly wins; otherwise the lookup is repeated on each call, so one added
  // later is found too.
  return canvas_ != nullptr ? canvas_ : GetComponent<Platform::Gui::Canvas>();
}

Platform::Gui::CanvasGroup* View::GetCanvasGroup() const {
  return canvasGroup_ != nullptr ? canvasGroup_ : GetComponent<Platform::Gui::CanvasGroup>();
}

std::string View::ShowTweenId() const { return std::to_string(GetInstanceID()); }

// View 42 uses "42" for showing and "42-1" for page 1, so killing one tween leaves the others
// running.
std::string View::PageTweenId(int index) const {
  return std::to_string(GetInstanceID()) + "-" + std::to_string(index);
}

void View::Show(bool show, bool immediate) { [[maybe_unused]] auto task = ShowAsync(show, immediate); }

Platform::Task<void> View::ShowAsync(bool show, bool immediate) {
  if (runner_ == nullptr) throw Platform::InvalidOperationException("view has no tween runner");
  const std::string id = ShowTweenId();
  // The old tween goes first, since two at once would both write the alpha and its completion
  // could undo this call.
  runner_->Kill(id);
  auto* canvas = GetCanvas();
  auto* group = GetCanvasGroup();
  // Hiding needs the object and canvas on as well, or the fade would not be seen.
  GameObject().SetActive(true);
  if (canvas != nullptr) canvas->SetEnabled(true);
  if (group != nullptr) {
    // During the tween the group still catches pointer input but its controls do not react.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
  }
  Tween& tween = PlayTween(show, immediate);
  tween.SetId(id);
  // The runner may complete the tween after the view is gone, so the callback checks a weak
  // reference before it touches any member.
  std::weak_ptr<Component> self = weak_from_this();
  tween.OnComplete([this, self, show] {
    if (self.expired() || IsDestroyed()) return;
    if (auto* g = GetCanvasGroup()) {
      g->SetInteractable(show);
      g->SetBlocksRaycasts(show);
    }
    if (auto* c = GetCanvas()) c->SetEnabled(show);
    GameObject().SetActive(show);
    // The event comes last, so its handlers find the view in its final state.
    const ViewEventArgs args;
    if (show) {
      ViewShown.Invoke(*this, args);
    } else {
      ViewHidden.Invoke(*this, args);
    }
  });
  co_await Tweening::GetAwaiter(tween);
}

Tween& View::PlayTween(bool show, bool immediate) {
  auto* group = GetCanvasGroup();
  // An empty tween still completes, so a view without a group is switched on or off all the same.
  if (group == nullptr) return EmptyTween();
  std::weak_ptr<Component> alive = group->weak_from_this();
  // The fade starts from the current alpha: a hide that interrupts a show at 0.4 goes from 0.4 to
  // 0 without a jump.
  auto& tween =
      runner_->To([group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); },
                  show ? 1.0f : 0.0f, immediate ? 0.0f : settings_->DefaultFadeInOutDuration);
  // Both lambdas hold the group as a raw pointer; this ties the tween to the group's lifetime.
  tween.SetAlive([alive] { return !alive.expired(); });
  tween.SetEase(settings_->DefaultFadeInOutEaseType);
  return tween;
}

Tween& View::EmptyTween() const {
  return runner_->To([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f);
}

const std::vector<View::TweenFunction>& View::TweenFunctions() const {
  if (tweenFunctions_.empty()) {
    tweenFunctions_.emplace_back([this](bool) -> Tween& { return EmptyTween(); });
  }
  return tweenFunctions_;
}

Tween& View::PlayTween(int index, bool show) {
  const std::string id = PageTweenId(index);
  runner_->Kill(id);
  Tween& tween = TweenFunctions()[static_cast<size_t>(index)](show);
  tween.SetId(id);
  return tween;
}

// Stays true throughout a hide, because canvas and object are switched off only on completion;
// without a canvas it is false.
bool View::Visible() const {
  const auto* canvas = GetCanvas();
  return GameObject().ActiveInHierarchy() && canvas != nullptr && canvas->Enabled();
}

void View::Dispose(bool immediate) { [[maybe_unused]] auto task = DisposeAsync(immediate); }

Platform::Task<void> View::DisposeAsync(bool immediate) {
  std::exception_ptr failure;
  try {
    co_await ShowAsync(false, immediate);
  } catch (...) {
    failure = std::current_exception();
  }
  Platform::Log::Information("Disposing... " + GameObject().Name());
  // After a failed hide the fault is logged and the object is left in place.
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      Platform::Log::Warning(std::string("Dispose Faulted! ") + e.what());
    } catch (...) {
      Platform::Log::Warning("Dispose Faulted! unknown failure");
    }
    co_return;
  }
  World().Destroy(GameObject());
}

void View::SwitchCanvasCameraSetting(Platform::Camera* camera) {
  auto* canvas = GetCanvas();
  if (!isScreenSpaceCameraWithMainCamera_ || camera == nullptr || canvas == nullptr) return;
  canvas->SetRenderMode(Platform::Gui::CanvasRenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(static_cast<float>(canvasPlaneDistance_));
}

}  // namespace Velmora::UI
