#pragma once
// An authored tutorial: its name is its key, its steps run strictly in list order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Tutorial {

class Tutorial {
 public:
  Tutorial() = default;
  Tutorial(std::string name, std::vector<std::shared_ptr<Step<>>> steps)
      : name_(std::move(name)), steps_(std::move(steps)) {}

  const std::string& Name() const { return name_; }
  // The authored step assets themselves, not copies.
  const std::vector<std::shared_ptr<Step<>>>& GetSteps() const { return steps_; }

  void Inject(Platform::DiContainer& container) { container_ = &container; }
  // Each step in turn: a fresh copy, injected, run, then disposed, also when its run failed. A
  // failure ends the run there and is passed on.
  Platform::Task<void> Run();

 private:
  std::string name_;
  std::vector<std::shared_ptr<Step<>>> steps_;
  Platform::DiContainer* container_ = nullptr;
};

}  // namespace Velmora::Tutorial
