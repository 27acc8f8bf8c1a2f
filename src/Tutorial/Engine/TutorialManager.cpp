#include "Tutorial/Engine/TutorialManager.h"

#include <utility>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Tutorial {

namespace {

// Counts a run for as long as it lasts, however it ends.
class RunCount {
 public:
  explicit RunCount(std::shared_ptr<int> runs) : runs_(std::move(runs)) { ++*runs_; }
  ~RunCount() { --*runs_; }
  RunCount(const RunCount&) = delete;
  RunCount& operator=(const RunCount&) = delete;

 private:
  std::shared_ptr<int> runs_;
};

}  // namespace

TutorialManager::TutorialManager(Platform::DiContainer& container,
                                 const std::vector<std::shared_ptr<const Tutorial>>& tutorials)
    : container_(&container) {
  for (const auto& tutorial : tutorials) {
    if (!tutorial) continue;
    if (!tutorials_.emplace(tutorial->Name(), tutorial).second)
      throw Platform::ArgumentException("Two tutorials are named " + tutorial->Name());
  }
}

Platform::Task<void> TutorialManager::RunTutorial(std::string key) {
  RunCount running(runs_);
  auto asset = GetTutorial(key);
  if (!asset) co_return;
  auto run = std::make_shared<Tutorial>(*asset);
  run->Inject(*container_);
  co_await run->Run();
  // Under the key asked for, whatever the steps said; the next tutorial of a chain may start in
  // here, and this run still counts until it returns.
  CompleteTutorial(key);
}

void TutorialManager::CompleteTutorial(const std::string& tutorialId) {
  tutorialCompletionSubject_.OnNext(tutorialId);
}

std::shared_ptr<const Tutorial> TutorialManager::GetTutorial(const std::string& tutorialKey) const {
  auto found = tutorials_.find(tutorialKey);
  return found == tutorials_.end() ? nullptr : found->second;
}

}  // namespace Velmora::Tutorial
