/*
 * Turns the await type into one condition and waits for it, alone or in a race with a delay.
 * Inject fetches both sources of conditions, and Run insists only on the one its type needs. The
 * waits share one cancellation source, through which Dispose can end them early.
 */
#include "Tutorial/Steps/AwaitNodeStep.h"

#include <functional>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tasks/WhenAll.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/INodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Tutorial {

void AwaitNodeStep::Inject(Platform::DiContainer& container) {
  Step<DelayView>::Inject(container);
  // TryResolve lets a scene without barriers still await node levels, and the reverse; Run throws
  // if the one it needs is missing.
  nodeBarrierController_ = container.TryResolve<Mintwell::NodeBarrierController>();
  nodeFactoryCollection_ = container.TryResolve<Mintwell::NodeFactoryCollection>();
}

Platform::Task<void> AwaitNodeStep::Run() {
  if (view_) {
    view_->SetBlockRaycast(blockInput);
    view_->Show(blockInput, immediateIn);
  }
  std::function<bool()> condition;
  switch (awaitType) {
    case NodeAwaitType::NodeLevel: {
      if (!nodeFactoryCollection_) throw Platform::InvalidOperationException("No node factories to await");
      // An unknown stage or node fails the step, and with it the tutorial.
      std::shared_ptr<Mintwell::BaseNode> node = (*nodeFactoryCollection_)[stageId]->Item(nodeId);
      const int32_t level = intValue;
      // The test is at least, not equal: with intValue 3, a node already at level 5 ends the wait.
      condition = [node, level] { return node->Level() >= level; };
      break;
    }
    case NodeAwaitType::UnlockedBarrier: {
      auto barriers = nodeBarrierController_;
      if (!barriers) throw Platform::InvalidOperationException("No barrier controller to await");
      condition = [barriers, stage = stageId, node = nodeId] {
        return barriers->isBarrierUnlocked(stage, node);
      };
      break;
    }
    case NodeAwaitType::Active:
    case NodeAwaitType::ReceivedResource:
    case NodeAwaitType::AssignedManager:
      co_return;
  }
  const auto token = source_.Token();
  // Zero or less means no time limit, so only the condition or a cancellation ends the wait.
  if (MaxAwaitMilliseconds <= 0) {
    co_await Platform::WaitUntil(condition, token);
    co_return;
  }
  // With a limit of 5000 the step ends when the condition holds or after 5000 milliseconds,
  // whichever comes first. Running out of time is a normal end, so the tutorial goes on.
  std::vector<Platform::Task<void>> waits;
  waits.push_back(Platform::WaitUntil(condition, token));
  waits.push_back(Platform::Delay(MaxAwaitMilliseconds, token));
  co_await Platform::WhenAny(std::move(waits));
  // The wait that lost stops here.
  source_.Cancel();
}

void AwaitNodeStep::Dispose() {
  // Stops a wait still under way before the base class disposes the view.
  source_.Cancel();
  Step<DelayView>::Dispose();
}

}  // namespace Velmora::Tutorial
