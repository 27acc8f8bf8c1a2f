/*
 * Chains tutorials and objectives through completion callbacks. PrepareTutorials subscribes to the
 * manager's completions and registers, through DoOnComplete, one callback per unfinished link that
 * logs the left id and starts the right one. When the manager reports an id, OnTutorialComplete
 * records it in the player save and then releases the callbacks stored under that id, which starts
 * the next link. The player save decides what is still to run, so PrepareTutorials has to be
 * called before the chain moves. The alive_ flag ties the subscription and the link callbacks to
 * the controller's lifetime.
 */
#include "Tutorial/Chain/TutorialController.h"

#include <utility>

#include "Economy/Analytics/AnalyticsEventController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Tasks/Task.h"
#include "Tutorial/Engine/TutorialManager.h"

namespace Velmora::Grillhaus {

namespace {
constexpr const char* FirstTutorial = "Tutorial1";
// The last id of the Tutorial series, not of the chain: Objective5 to Objective16 still follow it.
constexpr const char* LastTutorial = "Tutorial10";
}  // namespace

TutorialController::TutorialController(
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
    std::shared_ptr<Tutorial::TutorialManager> tutorialManager,
    std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController)
    : playerSaveDataManager_(std::move(playerSaveDataManager)),
      tutorialManager_(std::move(tutorialManager)),
      analyticsEventController_(std::move(analyticsEventController)) {
  // The save and the manager are used without null checks from here on, so a missing one is
  // refused at construction.
  if (!playerSaveDataManager_)
    throw Platform::ArgumentException("The tutorial controller needs the player save");
  if (!tutorialManager_)
    throw Platform::ArgumentException("The tutorial controller needs the tutorial manager");
}

TutorialController::~TutorialController() {
  *alive_ = false;
  completionSubscription_.Dispose();
}

const std::vector<std::string>& TutorialController::Chain() {
  // The order is the behaviour: neighbours form the links, so Objective1 waits for Tutorial4 and
  // Tutorial5 waits for Objective1.
  static const std::vector<std::string> chain = {
      "Tutorial1",   "Tutorial2",   "Tutorial3",   "Tutorial4",  "Objective1",  "Tutorial5",   "Tutorial6",
      "Tutorial7",   "Objective3",  "Tutorial8",   "Objective4", "Tutorial9",   "Tutorial10",  "Objective5",
      "Objective6",  "Objective7",  "Objective8",  "Objective9", "Objective10", "Objective11", "Objective12",
      "Objective13", "Objective14", "Objective15", "Objective16"};
  return chain;
}

void TutorialController::PrepareTutorials() {
  // Drops the subscription of an earlier call, so one completion is not handled twice.
  completionSubscription_.Dispose();
  completionSubscription_ = tutorialManager_->TutorialCompletionSubject().Subscribe(
      [this, alive = std::weak_ptr<bool>(alive_)](const std::string& id) {
        if (auto living = alive.lock(); living && *living) OnTutorialComplete(id);
      });
  // The first id has no left neighbour to trigger it, so it is started here and the loop below
  // begins at index 1.
  if (!playerSaveDataManager_->isTutorialCompleted(FirstTutorial)) {
    StartTutorial(FirstTutorial);
    LogTutorialEvent("LoadComplete");
  }
  const auto& chain = Chain();
  for (size_t i = 1; i < chain.size(); ++i) {
    const std::string previous = chain[i - 1];
    const std::string next = chain[i];
    if (playerSaveDataManager_->isTutorialCompleted(next)) continue;
    // With Tutorial1 to Tutorial4 completed, the link from Tutorial4 to Objective1 fires inside
    // this call, while the later links stay stored until their left side completes.
    DoOnComplete(previous, [this, alive = std::weak_ptr<bool>(alive_), previous, next] {
      auto living = alive.lock();
      if (!living || !*living) return;
      LogTutorialEvent(previous);
      StartTutorial(next);
    });
  }
}

void TutorialController::DoOnComplete(const std::string& tutorialId, std::function<void()> callback) {
  if (!callback) return;
  if (tutorialId.empty() || playerSaveDataManager_->isTutorialCompleted(tutorialId)) {
    callback();
    return;
  }
  tutorialCompletionCallback_[tutorialId].push_back(std::move(callback));
}

void TutorialController::DoOnComplete(TutorialCheckpoint checkpoint, std::function<void()> callback) {
  DoOnComplete(GetTutorialId(checkpoint), std::move(callback));
}

void TutorialController::OnTutorialComplete(const std::string& tutorialId) {
  // Recorded before the callbacks run, so they start the next link with this completion already
  // reported to the save.
  playerSaveDataManager_->ReportCompleteTutorial(tutorialId);
  auto found = tutorialCompletionCallback_.find(tutorialId);
  if (found == tutorialCompletionCallback_.end() || found->second.empty()) return;
  // Taken out first: a callback may register more for the same id.
  auto callbacks = std::exchange(found->second, {});
  // The closure owns the list, so it needs nothing from this controller if the dispatcher runs it
  // after this method has returned.
  auto run = [callbacks = std::move(callbacks)] {
    for (const auto& callback : callbacks) callback();
  };
  if (auto* loop = Platform::GameLoop::Current()) {
    loop->Dispatcher().RunOnMainThread(run);
  } else {
    run();
  }
}

void TutorialController::LogTutorialEvent(const std::string& tutorialId) {
  if (!analyticsEventController_) return;
  analyticsEventController_->LogEvent(tutorialId,
                                      analyticsEventController_->GetAccumulatedSessionTime(std::nullopt));
}

bool TutorialController::IsRunningTutorial() const {
  // False during the objectives after Tutorial10, even while the manager is running one.
  return tutorialManager_->IsRunning() && !playerSaveDataManager_->isTutorialCompleted(LastTutorial);
}

void TutorialController::StartTutorial(const std::string& tutorialId) {
  // The task is not awaited; the end of the run comes back through the completion subject.
  Platform::Forget(tutorialManager_->RunTutorial(tutorialId));
}

}  // namespace Velmora::Grillhaus
