#pragma once
// The host of the success popups: a view above the screens that shows while a popup is up, and
// one instance per popup template, made the first time it is asked for.
#include <functional>
#include <map>
#include <memory>

#include "Platform/Gui/ComponentRef.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class SuccessfulPopupView : public UI::View {
 public:
  // Where the popups' instances are placed; the view's own object when unset.
  void SetPopupParent(Platform::Transform* parent) { popupParent_.Set(parent); }
  Platform::SceneObject& PopupParent() const;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::View::ForEachRef(visit);
    visit(popupParent_);
  }

 private:
  Platform::Gui::ComponentRef<Platform::Transform> popupParent_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

class SuccessfulPopupViewController : public UI::ViewController<Views::SuccessfulPopupView> {
 public:
  using BaseSuccesfulPopup = Common::Elements::BaseSuccesfulPopup;

  SuccessfulPopupViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                                Views::SuccessfulPopupView* view);
  ~SuccessfulPopupViewController() override;

  // The host's instance of `popupTemplate`: the same one on every call.
  template <class TPopup>
  TPopup& GetPopup(TPopup& popupTemplate) {
    return static_cast<TPopup&>(GetPopupInstance(popupTemplate));
  }
  BaseSuccesfulPopup& GetPopupInstance(BaseSuccesfulPopup& popupTemplate);
  // Shows the popup and runs `then` once the player closed it; not when the popup went first.
  static Platform::Task<void> ShowThenAsync(BaseSuccesfulPopup& popup, std::function<void()> then);

  // The host starts hidden; a popup shows and hides it.
  void Start() override;
  void Dispose() override;
  void HandlePopupDisplay(bool show);

 private:
  class Host;

  std::shared_ptr<Host> host_;
  std::map<const BaseSuccesfulPopup*, Platform::Gui::ComponentRef<BaseSuccesfulPopup>> popups_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
