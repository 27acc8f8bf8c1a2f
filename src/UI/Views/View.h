#pragma once
// The component on the root of one screen's 2D UI. Showing and hiding run one awaitable tween
// (identity: the view's instance number) that also switches the canvas, the canvas group's input
// and the scene object; page tweens (identity "<number>-<page>") come from a table of one
// function per page. A later ShowAsync kills the running one, which then ends without its
// completion step. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/Event.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Platform {
class Camera;
class DiContainer;
class Tween;
class TweenRunner;
namespace Gui {
class Canvas;
class CanvasGroup;
}  // namespace Gui
}  // namespace Velmora::Platform

namespace Velmora::UI {

struct ViewEventArgs {};

class View : public Platform::Component, public IContainerInjectable {
 public:
  static constexpr int INIT_PAGE = 0;
  using TweenFunction = std::function<Platform::Tween&(bool show)>;

  // What the container hands every view: the container (for subclasses), the shared tween
  // settings and the runner its tweens play on.
  void Inject(Platform::DiContainer* container, std::shared_ptr<const TweenSettings> settings,
              Platform::TweenRunner& runner);
  // The same from a container: its TweenSettings and TweenRunner where it binds them.
  void InjectFrom(Platform::DiContainer& container) override;

  // The template's canvas and canvas group; by default the ones on the view's own object.
  void SetCanvas(Platform::Gui::Canvas* canvas) { canvas_ = canvas; }
  void SetCanvasGroup(Platform::Gui::CanvasGroup* group) { canvasGroup_ = group; }
  Platform::Gui::Canvas* GetCanvas() const;
  Platform::Gui::CanvasGroup* GetCanvasGroup() const;
  void SetScreenSpaceCameraWithMainCamera(bool value) { isScreenSpaceCameraWithMainCamera_ = value; }
  void SetCanvasPlaneDistance(int distance) { canvasPlaneDistance_ = distance; }

  // Starts ShowAsync and returns at once; its outcome is dropped.
  void Show(bool show, bool immediate);
  Platform::Task<void> ShowAsync(bool show, bool immediate);

  // Dispose(false): fades out over the normal duration, then destroys the object.
  void Dispose() { Dispose(false); }
  virtual void Dispose(bool immediate);
  virtual bool Visible() const;
  // Starts the tween of page `index` (within the table; not checked).
  virtual Platform::Tween& PlayTween(int index, bool show);
  virtual void SwitchCanvasCameraSetting() {}
  // Renders the canvas through `camera` when the template allows it.
  virtual void SwitchCanvasCameraSetting(Platform::Camera* camera);

  Platform::NotCopied<Platform::Event<View&, const ViewEventArgs&>> ViewShown;
  Platform::NotCopied<Platform::Event<View&, const ViewEventArgs&>> ViewHidden;

  std::string ShowTweenId() const;
  std::string PageTweenId(int index) const;

 protected:
  // The show or hide tween, not yet awaited: by default a fade of the canvas group.
  virtual Platform::Tween& PlayTween(bool show, bool immediate);
  virtual const std::vector<TweenFunction>& TweenFunctions() const;

  Platform::DiContainer* Container() const { return container_; }
  const TweenSettings& Settings() const { return *settings_; }
  Platform::TweenRunner& Runner() const { return *runner_; }
  bool HasRunner() const { return runner_ != nullptr; }
  // A tween that changes nothing and ends at the runner's next update.
  Platform::Tween& EmptyTween() const;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(canvas_, canvasGroup_); }

 private:
  Platform::Task<void> DisposeAsync(bool immediate);

  Platform::DiContainer* container_ = nullptr;
  std::shared_ptr<const TweenSettings> settings_ = std::make_shared<TweenSettings>();
  Platform::TweenRunner* runner_ = nullptr;
  Platform::Gui::Canvas* canvas_ = nullptr;
  Platform::Gui::CanvasGroup* canvasGroup_ = nullptr;
  // A copy shares nothing with the original's lazily made page table (it binds `this`).
  mutable Platform::NotCopied<std::vector<TweenFunction>> tweenFunctions_;
  bool isScreenSpaceCameraWithMainCamera_ = false;
  int canvasPlaneDistance_ = 10;
};

}  // namespace Velmora::UI
