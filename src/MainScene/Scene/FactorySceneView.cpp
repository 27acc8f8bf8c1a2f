/*
 * Passes the in-game driver's calls on to the parts of the main scene that do the work: the floor
 * builder, the lines view, the camera rig, the loading curtain and the effects manager. Lines,
 * camera and effects may each be missing, and the steps that need them are then skipped; the floor
 * builder and the curtain are used unchecked and must be given. The lines come into being in
 * InitLines, through the function handed to SetLines, so line calls made earlier are dropped.
 * SetupFloors sets the camera up once.
 */
#include "MainScene/Scene/FactorySceneView.h"

#include "App/Effects/VisualEffectManager.h"
#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/LinesView/FactoryLinesView.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {
namespace {

// The effects' forward is up, out of the floor; sparks start this high above a machine's origin.
const glm::quat EffectUp = glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f)));
constexpr float OverMachine = 0.6f;

}  // namespace

FactorySceneView::FactorySceneView(
    std::shared_ptr<SceneBuilder> sceneBuilder,
    std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController,
    std::shared_ptr<InGameCameraController> camera, Velmora::Platform::Transform* cameraOrigin)
    : sceneBuilder_(std::move(sceneBuilder)),
      loadingViewController_(std::move(loadingViewController)),
      camera_(camera),
      cameraOrigin_(cameraOrigin) {}

FactorySceneView::~FactorySceneView() {
  if (effects_) effects_->Unload({PayoutEffect, LevelUpEffect, SkillEffect});
}

void FactorySceneView::SetEffects(std::shared_ptr<VisualEffectManager> effects,
                                  Velmora::Platform::Transform* payoutPoint) {
  // The old manager releases its three effects before the pointer is replaced, so each Load is
  // paired with one Unload. Passing none releases them and turns effects off.
  if (effects_) effects_->Unload({PayoutEffect, LevelUpEffect, SkillEffect});
  effects_ = std::move(effects);
  payoutPoint_ = payoutPoint;
  if (effects_) effects_->Load({PayoutEffect, LevelUpEffect, SkillEffect});
}

// The machine is found through the lines view, so nothing plays before InitLines has made the
// lines.
void FactorySceneView::PlayOverMachine(const char* effect, const Mintwell::BaseNode& node) {
  if (!effects_ || !lines_) return;
  const FactoryMachine* machine = lines_->View().GetModel(node);
  // A machine can be inactive by itself or through a parent; sparks over a hidden machine would
  // hang in empty space.
  if (machine == nullptr || !machine->GameObject().ActiveInHierarchy()) return;
  // The offset is along the world's y: a machine at height 1.0 gets its effect at 1.6.
  effects_->Play(effect, machine->GetTransform().Position() + glm::vec3(0.0f, OverMachine, 0.0f), EffectUp);
}

void FactorySceneView::PlayLevelUpEffect(const Mintwell::BaseNode& node) {
  PlayOverMachine(LevelUpEffect, node);
}
void FactorySceneView::PlaySkillEffect(const Mintwell::BaseNode& node) { PlayOverMachine(SkillEffect, node); }

void FactorySceneView::SetLines(std::function<std::shared_ptr<FactoryLines>()> makeLines,
                                std::function<void(FactoryLinesView&)> linesBuilt) {
  makeLines_ = std::move(makeLines);
  linesBuilt_ = std::move(linesBuilt);
}

void FactorySceneView::InitLines() {
  // The lines are made at most once. A second call keeps them but runs the view's InitLines and
  // linesBuilt_ again; if makeLines_ gave none, the next call tries again.
  if (!lines_ && makeLines_) lines_ = makeLines_();
  if (!lines_) return;
  lines_->View().InitLines();
  if (linesBuilt_) linesBuilt_(lines_->View());
}
void FactorySceneView::UpdateLines(const Mintwell::SimFrameStats& stats) {
  if (lines_) lines_->View().UpdateLines(stats);
}
void FactorySceneView::ReloadProductionLine(const Mintwell::BaseNode& node, int32_t index, bool unlock) {
  if (lines_) lines_->View().ReloadProductionLine(node, index, unlock);
}
void FactorySceneView::ReloadWarehouseAndTransport() {
  if (lines_) lines_->View().ReloadWarehouseAndTransport();
}
void FactorySceneView::UpdateSkillState(const Mintwell::BaseNode& node) {
  if (lines_) lines_->View().UpdateSkillState(node);
}
void FactorySceneView::PlayOnAnimation(const Mintwell::BaseNode& node) {
  if (lines_) lines_->View().PlayOnAnimation(node);
}
void FactorySceneView::ApplyManager(const Mintwell::BaseNode& node, const std::string& figure) {
  if (lines_) lines_->View().ApplyManager(node, figure);
}

void FactorySceneView::SetupFloors(int32_t slots, int32_t shownFloors) {
  sceneBuilder_->Setup(slots, shownFloors);
  // The rig takes its pan area from the stack, so it is set once the stack stands.
  auto camera = camera_.lock();
  // The flag keeps a later SetupFloors from running Init again. It stays false while the camera or
  // its origin is missing, so a later call can still do it.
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

void FactorySceneView::ShowCashReceived(const std::string& currency, const std::string& text) {
  // The amount and the coins do not depend on each other: either can show when the other is not
  // set.
  if (cashReceived_) cashReceived_(currency, text);
  if (effects_ && payoutPoint_ != nullptr) effects_->Play(PayoutEffect, payoutPoint_->Position(), EffectUp);
}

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

// A coroutine that is a member would hold a bare pointer to this view, which the reload destroys.
// The free function takes the curtain's pointer by value, so the coroutine itself keeps the
// curtain alive until the load ends.
Velmora::Platform::Task<void> FactorySceneView::LoadMainSceneAsync() {
  return ReloadMainScene(loadingViewController_);
}

}  // namespace Velmora::Grillhaus
