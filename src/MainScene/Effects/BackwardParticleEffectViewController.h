#pragma once
// The effect layer behind the screens: it only tells where the 3D factory's delivery truck is
// on screen, so that the cash-receive effects under it can follow the truck.
#include <memory>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "UI/Common/CashReceiveEffect.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"

namespace Velmora::UI {
class IInGameCameraController;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class BackwardParticleEffectView : public UI::View {
 public:
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> cashReceiveEffectParentTransform;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::View::ForEachRef(visit);
    visit(cashReceiveEffectParentTransform);
  }
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

class BackwardParticleEffectViewController : public UI::ViewController<Views::BackwardParticleEffectView>,
                                             public Common::Elements::ICashReceiveSpawnSource {
 public:
  BackwardParticleEffectViewController(
      Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
      Views::BackwardParticleEffectView* view,
      std::shared_ptr<const UI::IInGameCameraController> inGameCameraController);

  // The scene's truck point (the scene settings' TruckPoint).
  void SetTruckPoint(Platform::Transform* truckPoint) { truckPoint_.Set(truckPoint); }

  // The truck point in the back view's canvas: its viewport point times the view's size; (0, 0, 0)
  // without a camera or a truck point.
  glm::vec3 GetCashReceiveEffectSpawnPosOnScreen() const;
  // The same, scaled by the size of `item` instead of the view's.
  glm::vec3 GetCashReceiveEffectSpawnPosOnScreen(const Platform::Gui::RectTransform& item) const;
  Platform::Gui::Vector2 CashReceiveSpawnPosition() const override;

 private:
  glm::vec3 SpawnPos(glm::vec2 size) const;

  std::shared_ptr<const UI::IInGameCameraController> inGameCameraController_;
  Platform::Gui::ComponentRef<Platform::Transform> truckPoint_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
