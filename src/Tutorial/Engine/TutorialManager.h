#pragma once
// Runs one tutorial by name, step after step, and publishes its name when it has completed. The
// table and the container that fills every copy come from the scene the tutorials run in.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Tasks/Task.h"
#include "Tutorial/Engine/Tutorial.h"

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Tutorial {

class TutorialManager {
 public:
  // The table is keyed by each tutorial's name; a name given twice is refused (ArgumentException).
  TutorialManager(Platform::DiContainer& container,
                  const std::vector<std::shared_ptr<const Tutorial>>& tutorials);

  // Runs a copy of the tutorial to its end and then publishes `key`. A key the table lacks ends at
  // once; a failed step ends the run with its failure and publishes nothing.
  Platform::Task<void> RunTutorial(std::string key);
  // Subscribers run inside this call.
  void CompleteTutorial(const std::string& tutorialId);
  // The asset itself; null when the table lacks the key.
  std::shared_ptr<const Tutorial> GetTutorial(const std::string& tutorialKey) const;
  // True while any run is under way, also one that a completion subscriber started inside the
  // completion of the run before it.
  bool IsRunning() const { return *runs_ > 0; }

  Platform::Observable<std::string> TutorialCompletionSubject() const {
    return tutorialCompletionSubject_.AsObservable();
  }

 private:
  Platform::DiContainer* container_;
  std::map<std::string, std::shared_ptr<const Tutorial>> tutorials_;
  Platform::Subject<std::string> tutorialCompletionSubject_;
  // Shared with the runs, which may end (cancelled at shutdown) after the manager.
  std::shared_ptr<int> runs_ = std::make_shared<int>(0);
};

}  // namespace Velmora::Tutorial
