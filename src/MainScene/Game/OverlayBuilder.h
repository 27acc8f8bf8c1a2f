#pragma once
// Makes the main scene's overlay layers in a scene from code, each a root canvas of its own
// sorting order: the cash-receive layer behind the screens, the success popups over them and the
// currency flights over those (the toasts are dialogs, in front of everything). The sell-manager popup is
// made over a given parent (the manager panel). Plain colours and text, no art files.
#include <string>

namespace Velmora::Platform {
class Scene;
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class BaseSuccesfulPopup;
class CashReceiveEffect;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Scenes::MainScene::Panels {
class SellManagerPopupPanel;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class BackwardParticleEffectView;
class FrontParticleEffectView;
class SuccessfulPopupView;

class OverlayBuilder {
 public:
  // Behind the factory screen (1000), above the main view (2000) but under it while an instant
  // cash reward flies (5001), and the layer that stays in front of every screen (the toasts are
  // dialogs, above all of them).
  static constexpr int BackwardEffectSortingOrder = 500;
  static constexpr int SuccessfulPopupSortingOrder = 3000;
  static constexpr int FrontEffectSortingOrder = 6000;

  // The names of the success popup templates under the host view's "Templates".
  static constexpr const char* ItemUsedPopup = "ItemUsedSuccessfulPopup";
  static constexpr const char* PrestigePopup = "PrestigeSuccessfulPopup";
  static constexpr const char* BoostPopup = "BoostSuccessfulPopup";

  // The layer with its effect list and the effect template the list copies.
  static FrontParticleEffectView& BuildFrontEffectLayer(Platform::Scene& scene,
                                                        Platform::TweenRunner& runner);
  // The layer, the rectangle the cash-receive effects appear under, and under the layer's inactive
  // "Templates" the effect they are copied from (a coin, its shadow and the amount).
  static BackwardParticleEffectView& BuildBackwardEffectLayer(Platform::Scene& scene,
                                                              Platform::TweenRunner& runner);
  // The cash-receive effect template of a layer the builder made; none for another layer.
  static Common::Elements::CashReceiveEffect* CashReceiveEffectTemplate(
      const BackwardParticleEffectView& layer);
  // The host with the item-used, prestige and boost popup templates.
  static SuccessfulPopupView& BuildSuccessfulPopupLayer(Platform::Scene& scene,
                                                        Platform::TweenRunner& runner);
  // A template of `popupName` under the host, or none.
  static Common::Elements::BaseSuccesfulPopup* PopupTemplate(const SuccessfulPopupView& host,
                                                             const std::string& popupName);
  // The popup, hidden, filling `parent`: its manager row, the hire cost and the two sell buttons.
  static Panels::SellManagerPopupPanel& BuildSellManagerPopup(Platform::SceneObject& parent,
                                                              Platform::TweenRunner& runner);
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
