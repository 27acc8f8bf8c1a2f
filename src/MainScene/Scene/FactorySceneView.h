#pragma once
// What the in-game driver sees of the main scene: the floor stack and the truck through the
// scene's SceneBuilder, the camera rig (set on the stack once it is built, its pan area reset when
// the stack grows), the stage-change curtain through the process-wide loading curtain, and the
// scene reload through the scene manager; the factory's lines, when the scene has them; and the
// payout's floating amount through the overlay that shows it; and the particle effects of payouts,
// level-ups and skills in the factory, once they are loaded.
#include <functional>
#include <memory>
#include <string>

#include "FactoryScene/InGame/IFactorySceneView.h"

namespace Velmora::Platform {
class Transform;
}
namespace Velmora::SceneManagement {
class LoadingViewController;
}

namespace Velmora::Grillhaus {

class FactoryLines;
class FactoryLinesView;
class InGameCameraController;
class SceneBuilder;
class VisualEffectManager;

class FactorySceneView : public IFactorySceneView {
 public:
  static constexpr const char* MainScenePath = "Scenes/Main";

  // The camera and its origin may be none (a scene without a rig).
  FactorySceneView(std::shared_ptr<SceneBuilder> sceneBuilder,
                   std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController,
                   std::shared_ptr<InGameCameraController> camera = nullptr,
                   Velmora::Platform::Transform* cameraOrigin = nullptr);

  // The lines share this view's floor stack. They are made when the driver builds them, once the
  // active stage is known; `linesBuilt` runs once they stand.
  void SetLines(std::function<std::shared_ptr<FactoryLines>()> makeLines,
                std::function<void(FactoryLinesView&)> linesBuilt = {});

  // Shows a payout's amount; until it is set payouts show nothing.
  using CashReceivedEffect = std::function<void(const std::string& currency, const std::string& text)>;
  void SetCashReceivedEffect(CashReceivedEffect effect) { cashReceived_ = std::move(effect); }

  // The effects in the factory: loaded now and released with this view. A payout's coins spring
  // from the payout point.
  static constexpr const char* PayoutEffect = "effects/coin_burst";
  static constexpr const char* LevelUpEffect = "effects/level_up_sparkle";
  static constexpr const char* SkillEffect = "effects/skill_burst";
  void SetEffects(std::shared_ptr<VisualEffectManager> effects, Velmora::Platform::Transform* payoutPoint);
  ~FactorySceneView() override;
  FactorySceneView(const FactorySceneView&) = delete;
  FactorySceneView& operator=(const FactorySceneView&) = delete;

  void InitLines() override;
  void UpdateLines(const Mintwell::SimFrameStats& stats) override;
  void ReloadProductionLine(const Mintwell::BaseNode& node, int32_t index, bool unlock) override;
  void ReloadWarehouseAndTransport() override;
  void UpdateSkillState(const Mintwell::BaseNode& node) override;
  void PlayOnAnimation(const Mintwell::BaseNode& node) override;
  void ApplyManager(const Mintwell::BaseNode& node, const std::string& figure) override;

  void SetupFloors(int32_t slots, int32_t shownFloors) override;
  void ExpandFloors(int32_t shownFloors) override;
  void TriggerTruckLeaveAnimation() override;
  void ResetDragBounds() override;

  void ShowCashReceived(const std::string& currency, const std::string& text) override;
  void PlayLevelUpEffect(const Mintwell::BaseNode& node) override;
  void PlaySkillEffect(const Mintwell::BaseNode& node) override;

  void ShowCurtain(bool show) override;
  void SetLoadingProgress(float from, float to, float seconds) override;
  Velmora::Platform::Task<void> LoadMainSceneAsync() override;

  // The factory's lines, or none.
  const FactoryLines* Lines() const { return lines_.get(); }

 private:
  std::shared_ptr<SceneBuilder> sceneBuilder_;
  std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController_;
  // Scene components end with the scene's objects, before this view.
  std::weak_ptr<InGameCameraController> camera_;
  Velmora::Platform::Transform* cameraOrigin_ = nullptr;
  bool cameraSet_ = false;
  std::function<std::shared_ptr<FactoryLines>()> makeLines_;
  std::shared_ptr<FactoryLines> lines_;
  std::function<void(FactoryLinesView&)> linesBuilt_;
  CashReceivedEffect cashReceived_;
  std::shared_ptr<VisualEffectManager> effects_;
  Velmora::Platform::Transform* payoutPoint_ = nullptr;

  void PlayOverMachine(const char* effect, const Mintwell::BaseNode& node);
};

}  // namespace Velmora::Grillhaus
