#pragma once
// Scrolling a scroll view to an element, and the component that does it when one of its buttons
// is clicked: a tab or shortcut brings its section of a long page to the middle of the view.
#include <memory>
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Tweens/Ease.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Platform {
class TweenRunner;
}

namespace Velmora::UI {

namespace UIComponentExtensions {
// Tweens the view's normalised position (each axis clamped into 0 to 1) on unscaled time so that
// the point `pivot` of `target` meets the same point of the viewport; returns at once.
void ScrollToItem(Platform::TweenRunner& runner, Platform::Gui::ScrollRect& view,
                  const Platform::Gui::RectTransform& target, Platform::Gui::Vector2 pivot, float duration,
                  Platform::Ease ease);
}  // namespace UIComponentExtensions

class ScrollViewSnapTo : public Platform::Gui::UIBehaviour, public IContainerInjectable {
 public:
  void Inject(std::shared_ptr<const TweenSettings> settings, Platform::TweenRunner& runner);
  void InjectFrom(Platform::DiContainer& container) override;

  // Empty means: the nearest scroll view at or above this object, every active button at or
  // below it, and this object's own rectangle.
  void SetTargetScrollRect(Platform::Gui::ScrollRect* view) { targetScrollRect_.Set(view); }
  void SetButtonsListenTo(const std::vector<Platform::Gui::Button*>& buttons);
  void SetTransformSnapTo(Platform::Gui::RectTransform* rect) { transformSnapTo_.Set(rect); }

  void Snap();

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions_.Dispose(); }
  void ForEachRef(const Platform::RefVisitor& visit) override;

  std::shared_ptr<const TweenSettings> tweenSettings_ = std::make_shared<TweenSettings>();

 private:
  Platform::TweenRunner* runner_ = nullptr;
  Platform::Gui::ComponentRef<Platform::Gui::ScrollRect> targetScrollRect_;
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::Button>> buttonsListenTo_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> transformSnapTo_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

}  // namespace Velmora::UI
