#pragma once
// One panel inside a screen (a popup or a sub-page). It pops its inner box in and fades its
// canvas group over a fixed 0.3 seconds; when the tween ends the canvas group takes the end
// state (opacity, input) and, when asked, switchOn or switchOff is raised. A panel never
// deactivates its object: hidden means transparent and deaf to input. Panel tweens carry no
// identity and are never killed, so of two overlapping Shows the later one sets the end state.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Platform {
class DiContainer;
class Sequence;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::UI {

struct SwitchOffEventArgs {
  int pageId = 0;
};

// Asks the screen to move its panel to the next or previous node.
struct PageSwitchEventArgs {
  std::string id;
  bool isNext = false;
};

class ViewPanel : public Platform::Component, public IContainerInjectable {
 public:
  static constexpr float TweenDuration = 0.3f;

  void Inject(Platform::DiContainer* container, Platform::TweenRunner& runner);
  // The container and, where it binds one, its TweenRunner.
  void InjectFrom(Platform::DiContainer& container) override;

  // Template settings.
  void SetCanvasGroup(Platform::Gui::CanvasGroup* group) { canvasGroup_.Set(group); }
  void SetThePanel(Platform::Gui::RectTransform* panel) { thePanel_.Set(panel); }
  void SetPanelRefreshLayout(bool value) { isPanelRefreshLayout_ = value; }
  void SetPageId(int pageId) { pageId_ = pageId; }
  void SetTitle(Platform::Gui::Text* title) { title_.Set(title); }
  void SetCloseButton(Platform::Gui::Button* button) { closeButton_.Set(button); }
  void SetCloseButton2(Platform::Gui::Button* button) { closeButton2_.Set(button); }
  int PageId() const { return pageId_; }
  Platform::Gui::CanvasGroup* GetCanvasGroup() const;
  Platform::Gui::RectTransform* ThePanel() const { return thePanel_.Get(); }
  Platform::Gui::Text* Title() const { return title_.Get(); }

  // Starts the show or hide and returns at once; the end state and the event follow the tween.
  virtual void Show(bool isShow, bool callEvent);
  virtual void HandleCanvasGroup(bool isShow, bool callEvent);
  virtual Platform::Sequence& PlayTween(bool show);
  virtual void Refresh() {}
  virtual void RefreshLayout();

  Platform::NotCopied<Platform::Event<ViewPanel&, const SwitchOffEventArgs&>> switchOn;
  Platform::NotCopied<Platform::Event<ViewPanel&, const SwitchOffEventArgs&>> switchOff;

 protected:
  // Subclasses that override these run the base first.
  void Start() override;
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

  Platform::DiContainer* Container() const { return container_; }
  Platform::TweenRunner& Runner() const;
  // The panel's subscriptions; ended when the panel is destroyed.
  Platform::CompositeDisposable& Disposable();

 private:
  Platform::DiContainer* container_ = nullptr;
  Platform::TweenRunner* runner_ = nullptr;
  Platform::NotCopied<std::unique_ptr<Platform::CompositeDisposable>> disposable_;
  Platform::Gui::ComponentRef<Platform::Gui::CanvasGroup> canvasGroup_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> thePanel_;
  bool isPanelRefreshLayout_ = false;
  int pageId_ = 0;
  Platform::Gui::ComponentRef<Platform::Gui::Text> title_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> closeButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> closeButton2_;
};

}  // namespace Velmora::UI
