#pragma once
// The game's side of the tutorials: runs the tutorials and objectives as one chain in a fixed
// order from the player's completion record, records each completion, opens the features that
// wait for a tutorial, and sends one analytics event per finished link.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainScene/Game/FactoryScreenServices.h"
#include "Platform/Reactive/Disposable.h"
#include "UI/Common/TutorialCheckpoint.h"

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}
namespace Velmora::Mintwell {
class AnalyticsEventController;
}
namespace Velmora::Tutorial {
class TutorialManager;
}

namespace Velmora::Grillhaus {

class TutorialController final : public Scenes::MainScene::ITutorialController {
 public:
  using TutorialCheckpoint = Grillhaus::TutorialCheckpoint;

  // The analytics may be absent (nothing is sent then).
  TutorialController(std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                     std::shared_ptr<Tutorial::TutorialManager> tutorialManager,
                     std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController);
  ~TutorialController() override;

  // The chain in order: each id starts when the one before it completes.
  static const std::vector<std::string>& Chain();

  // Subscribes to completions, starts "Tutorial1" on a first start and arms every link whose
  // right side is not completed (a completed left side fires its link at once).
  void PrepareTutorials() override;
  // Runs the callback when the tutorial is completed: at once when it already is or when the id
  // is empty, else once when it completes.
  void DoOnComplete(const std::string& tutorialId, std::function<void()> callback);
  void DoOnComplete(TutorialCheckpoint checkpoint, std::function<void()> callback) override;
  void OnTutorialComplete(const std::string& tutorialId);
  void LogTutorialEvent(const std::string& tutorialId);
  // A tutorial runs and the chain's last tutorial is not completed yet.
  bool IsRunningTutorial() const override;

 private:
  void StartTutorial(const std::string& tutorialId);

  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<Tutorial::TutorialManager> tutorialManager_;
  std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController_;
  std::map<std::string, std::vector<std::function<void()>>> tutorialCompletionCallback_;
  Platform::Disposable completionSubscription_;
  // Shared with the callbacks of the chain, which must not reach a controller that is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Velmora::Grillhaus
