/*
 * Converts the truck's place in the 3D world into a position on the user interface, for the cash
 * effects that start there. The public methods differ only in which rectangle supplies the size;
 * all of them end in SpawnPos, which asks the in-game camera for the point anew on each call.
 */
#include "MainScene/Effects/BackwardParticleEffectViewController.h"

#include "Platform/Spatial/Camera.h"
#include "UI/Widgets/UICameraController.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

BackwardParticleEffectViewController::BackwardParticleEffectViewController(
    Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
    Views::BackwardParticleEffectView* view,
    std::shared_ptr<const UI::IInGameCameraController> inGameCameraController)
    : ViewController(container, std::move(frames), view),
      inGameCameraController_(std::move(inGameCameraController)) {}

glm::vec3 BackwardParticleEffectViewController::SpawnPos(glm::vec2 size) const {
  auto* truck = truckPoint_.Get();
  Platform::Camera* camera =
      inGameCameraController_ != nullptr ? inGameCameraController_->GetTargetCamera() : nullptr;
  if (truck == nullptr || camera == nullptr) return {0.0f, 0.0f, 0.0f};
  // A viewport point runs from 0 to 1 across the picture, so (0.5, 0.25) on a 1080 by 1920
  // rectangle gives (540, 480, 0). Values outside that range are kept when the truck is off
  // screen, and the depth is dropped.
  const glm::vec3 viewport = camera->WorldToViewportPoint(truck->Position());
  return {viewport.x * size.x, viewport.y * size.y, 0.0f};
}

glm::vec3 BackwardParticleEffectViewController::GetCashReceiveEffectSpawnPosOnScreen() const {
  auto* view = LiveView();
  const auto* rect =
      view != nullptr ? view->GameObject().GetComponent<Platform::Gui::RectTransform>() : nullptr;
  if (rect == nullptr) return {0.0f, 0.0f, 0.0f};
  const auto r = rect->GetRect();
  return SpawnPos({r.width, r.height});
}

glm::vec3 BackwardParticleEffectViewController::GetCashReceiveEffectSpawnPosOnScreen(
    const Platform::Gui::RectTransform& item) const {
  const auto r = item.GetRect();
  return SpawnPos({r.width, r.height});
}

Platform::Gui::Vector2 BackwardParticleEffectViewController::CashReceiveSpawnPosition() const {
  const glm::vec3 p = GetCashReceiveEffectSpawnPosOnScreen();
  return {p.x, p.y};
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
