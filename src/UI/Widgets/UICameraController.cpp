/*
 * Stacks the UI and particle cameras on the in-game 3D camera once at Start, then refits them to
 * the screen in every Update. The cameras and the in-game controller must be set before Start,
 * because Update does not try the stacking again.
 */
#include "UI/Widgets/UICameraController.h"

#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::UI {

void UICameraController::Inject(std::shared_ptr<IInGameCameraController> inGameCameraController) {
  inGameCameraController_ = std::move(inGameCameraController);
}

void UICameraController::SetCameras(Platform::Camera* uiCamera, Platform::Camera* particleCamera) {
  uiCamera_.Set(uiCamera);
  particleCamera_.Set(particleCamera);
}

void UICameraController::Start() { AssignCameraOverlayToBaseCamera(); }

void UICameraController::AssignCameraOverlayToBaseCamera() {
  AssignCameraOverlayToBaseCamera(uiCamera_.Get());
  AssignCameraOverlayToBaseCamera(particleCamera_.Get());
}

void UICameraController::AssignCameraOverlayToBaseCamera(Platform::Camera* cam) {
  baseCamera_.Set(inGameCameraController_ != nullptr ? inGameCameraController_->GetTargetCamera() : nullptr);
  auto* base = baseCamera_.Get();
  // Without a base camera the overlay is neither stacked nor enabled here.
  if (base == nullptr || cam == nullptr) return;
  base->AddToStack(*cam);
  cam->SetEnabled(true);
}

void UICameraController::Update() {
  const auto& screen = World().GetScreen();
  // Orthographic size is half the visible height. At 1920 by 1080 it is 540 and the UI camera sits
  // at (960, 540), which puts the bottom-left corner at the origin.
  const float h = static_cast<float>(screen.height) * 0.5f;
  const float w = static_cast<float>(screen.width) * 0.5f;
  if (auto* ui = uiCamera_.Get()) {
    ui->SetOrthographicSize(h);
    ui->GetTransform().SetLocalPosition({w, h, -10.0f});
  }
  if (auto* particles = particleCamera_.Get()) particles->SetOrthographicSize(h);
}

void UICameraController::ForEachRef(const Platform::RefVisitor& visit) { visit(uiCamera_, particleCamera_); }

}  // namespace Velmora::UI
