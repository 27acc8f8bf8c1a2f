/*
 * Holds the ids and the wanted state for one switch of a node. Inject resolves the factory
 * collection, then Run finds the node through it, sets the state and ends without waiting.
 */
#pragma once
// Starts or stops one node of a stage's factory.
#include <memory>
#include <string>

#include "Tutorial/Engine/DelayView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Mintwell {
class NodeFactoryCollection;
}

namespace Velmora::Tutorial {

class ActivateNodeStep : public CopyableStep<ActivateNodeStep, Step<DelayView>> {
 public:
  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;

  std::string stageId;
  std::string nodeId;
  bool active = true;

 private:
  // Set by Inject, which must come before Run.
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection_;
};

}  // namespace Velmora::Tutorial
