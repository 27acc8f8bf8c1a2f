#pragma once
// The host of the success popups: a view above the screens that shows while a popup is up, and
// one instance per popup kind under it, made the first time it is asked for and kept.
#include <functional>
#include <memory>
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class SuccessfulPopupView : public UI::View {
 public:
  static constexpr const char* REWARD_ITEM_COLLECT_SUCCESSFUL_POPUP = "RewardItemCollectSuccessfulPopup";

  // Where the popups' instances are placed; the view's own object when unset.
  void SetPopupParent(Platform::Transform* parent) { popupParent_.Set(parent); }
  Platform::SceneObject& PopupParent() const;
  // Shown or hidden at once: the popups fade themselves.
  void SwitchOnOff(bool isOn);

  Platform::Gui::ComponentRef<Common::Elements::RewardItemCollectSuccessfulPopup>
      rewardItemCollectSuccessfulPopup;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::View::ForEachRef(visit);
    visit(popupParent_, rewardItemCollectSuccessfulPopup);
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

  // The host's instance of the template's kind: the first popup of that class (or one derived
  // from it) under the view, made from the template when there is none yet.
  template <class TPopup>
  TPopup& GetPopup(TPopup& popupTemplate) {
    if (auto* made = PopupParent().template GetComponentInChildren<TPopup>(true)) return *made;
    return static_cast<TPopup&>(AddPopup(popupTemplate));
  }
  // The same instance, with the host switched on and the popup shown.
  template <class TPopup>
  TPopup& ShowPopup(TPopup& popupTemplate) {
    TPopup& popup = GetPopup(popupTemplate);
    HandlePopupDisplay(true);
    popup.Show(true);
    return popup;
  }
  // By name: only the reward-collect popup is known; none for any other name.
  BaseSuccesfulPopup* GetPopup(const std::string& name);
  // A new instance of the template under the view, stretched over it, hidden.
  BaseSuccesfulPopup& AddPopup(BaseSuccesfulPopup& popupTemplate);
  // Shows the popup and runs `then` once the player closed it; not when the popup went first.
  static Platform::Task<void> ShowThenAsync(BaseSuccesfulPopup& popup, std::function<void()> then);

  // The host starts hidden. A popup switches it on as it opens; as one closes the host stays on
  // while another popup is still up.
  void Start() override;
  void Dispose() override;
  void HandlePopupDisplay(bool isOn);

 private:
  class Host;

  Platform::SceneObject& PopupParent();
  bool AnyPopupShown();

  std::shared_ptr<Host> host_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
