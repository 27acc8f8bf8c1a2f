#pragma once
// Scales a button up while pressed and punches it back on release, driven by the press and
// release of the selectable extension on the same object. Its tweens carry the component's
// instance id, so a new press stops the running one where it stands.
#include <memory>
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Platform {
class TweenRunner;
}

namespace Velmora::UI {

class ButtonTween : public Platform::Gui::UIBehaviour, public IContainerInjectable {
 public:
  void Inject(std::shared_ptr<const TweenSettings> settings, Platform::TweenRunner& runner);
  // Takes the settings and the runner bound in the container.
  void InjectFrom(Platform::DiContainer& container) override;

  Platform::Gui::RectTransform* TargetTransform() const { return target_.Get(); }
  void SetTargetTransform(Platform::Gui::RectTransform* target) { target_.Set(target); }

  void HandleOnPress();
  void HandleOnRelease();
  // Editing aids: move the button's picture and children onto a child layer that the scale
  // moves, and back.
  void CreateTweenLayer();
  void RemoveTweenLayer();

  std::string TweenId() const { return std::to_string(GetInstanceID()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { subscriptions_.Dispose(); }
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(target_); }

 private:
  void Kill();

  std::shared_ptr<const TweenSettings> settings_ = std::make_shared<TweenSettings>();
  Platform::TweenRunner* runner_ = nullptr;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> target_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

}  // namespace Velmora::UI
