#include "Tutorial/Steps/ActivateNodeStep.h"

#include "Simulation/Factory/INodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Tutorial {

void ActivateNodeStep::Inject(Platform::DiContainer& container) {
  Step<DelayView>::Inject(container);
  nodeFactoryCollection_ = container.Resolve<Mintwell::NodeFactoryCollection>();
}

Platform::Task<void> ActivateNodeStep::Run() {
  // An unknown stage or node fails the step, and with it the tutorial.
  (*nodeFactoryCollection_)[stageId]->Item(nodeId)->SetActive(active);
  co_return;
}

}  // namespace Velmora::Tutorial
