#include "MainScene/Scene/FactorySceneView.h"

#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "Platform/Core/Log.h"

namespace Velmora::Grillhaus {

FactorySceneView::FactorySceneView(
    std::shared_ptr<SceneBuilder> sceneBuilder,
    std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController,
    std::shared_ptr<InGameCameraController> camera, Velmora::Platform::Transform* cameraOrigin)
    : sceneBuilder_(std::move(sceneBuilder)),
      loadingViewController_(std::move(loadingViewController)),
      camera_(camera),
      cameraOrigin_(cameraOrigin) {}

void FactorySceneView::UpdateLines(const Mintwell::SimFrameStats&) {}
void FactorySceneView::ReloadProductionLine(const Mintwell::BaseNode&, int32_t, bool) {}
void FactorySceneView::ReloadWarehouseAndTransport() {}
void FactorySceneView::UpdateSkillState(const Mintwell::BaseNode&) {}
void FactorySceneView::PlayOnAnimation(const Mintwell::BaseNode&) {}
void FactorySceneView::ApplyManager(const Mintwell::BaseNode&, const std::string&) {}

void FactorySceneView::SetupFloors(int32_t slots, int32_t shownFloors) {
  sceneBuilder_->Setup(slots, shownFloors);
  // The rig takes its pan area from the stack, so it is set once the stack stands.
  auto camera = camera_.lock();
  if (camera && cameraOrigin_ != nullptr && !cameraSet_) {
    cameraSet_ = true;
    camera->Init(*cameraOrigin_);
  }
}
void FactorySceneView::ExpandFloors(int32_t shownFloors) { sceneBuilder_->Expand(shownFloors); }
void FactorySceneView::TriggerTruckLeaveAnimation() { sceneBuilder_->TriggerTruckLeaveAnimation(); }
void FactorySceneView::ResetDragBounds() {
  if (auto camera = camera_.lock()) camera->ResetDragBounds();
}

void FactorySceneView::ShowCashReceived(const std::string&, const std::string&) {}
void FactorySceneView::ShowToast(const std::string& text) {
  lastToast_ = text;
  Velmora::Platform::Log::Information("Toast: " + text);
}
void FactorySceneView::RefreshGamePlayPanel() {}
void FactorySceneView::ShowManagerPanel(const std::string&) {}
void FactorySceneView::FlySuperCashReward(const std::string&, const Velmora::Platform::BigInteger&,
                                          std::function<void()> landed) {
  if (landed) landed();
}
void FactorySceneView::ScheduleBarrierCompleteNotification(const Velmora::Platform::DateTime&) {}

void FactorySceneView::ShowCurtain(bool show) { loadingViewController_->Show(show, false); }
void FactorySceneView::SetLoadingProgress(float from, float to, float seconds) {
  loadingViewController_->SetLoadingProgress(from, to, seconds);
}
namespace {

// The reload ends this scene and this view with it: the task holds only the curtain.
Velmora::Platform::Task<void> ReloadMainScene(
    std::shared_ptr<SceneManagement::LoadingViewController> curtain) {
  co_await curtain->LoadSceneAsync(FactorySceneView::MainScenePath, true);
}

}  // namespace

Velmora::Platform::Task<void> FactorySceneView::LoadMainSceneAsync() {
  return ReloadMainScene(loadingViewController_);
}

}  // namespace Velmora::Grillhaus
