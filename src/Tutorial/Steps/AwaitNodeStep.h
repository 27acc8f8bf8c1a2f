/*
 * Declares a wait that is set up through its public fields. The await type decides which of them
 * count: both waiting conditions use the stage and node ids, and a node level also needs intValue.
 */
#pragma once
// Waits for a node's level or a barrier's removal, up to a time limit when one is set.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Core/NotCopied.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Tutorial/Engine/DelayView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Mintwell {
class NodeBarrierController;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::Tutorial {

class AwaitNodeStep : public CopyableStep<AwaitNodeStep, Step<DelayView>> {
 public:
  enum class NodeAwaitType {
    Active = 0,
    ReceivedResource = 1,
    AssignedManager = 2,
    NodeLevel = 3,
    UnlockedBarrier = 4
  };

  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;
  void Dispose() override;

  NodeAwaitType awaitType = NodeAwaitType::Active;
  std::string stageId;
  std::string nodeId;
  // The lowest node level that ends the wait; read for NodeLevel only.
  int32_t intValue = 0;
  bool blockInput = false;
  int32_t MaxAwaitMilliseconds = 0;

 private:
  // Either pointer may be null after Inject.
  std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection_;
  // Cancelled by Dispose, and by Run once a timed wait is over.
  Platform::NotCopied<Platform::CancellationTokenSource> source_;
};

}  // namespace Velmora::Tutorial
