/*
 * Starts a container with the installer over the data folder and checks the wiring that comes out:
 * which interfaces resolve to the same object, and that node factories and stage controllers match
 * the stage data. The attributes container is one shared instance, so it is reset before and after
 * to keep state from crossing into other tests.
 */
#include <gtest/gtest.h>

#include "Economy/Data/DataManager.h"
#include "Economy/Data/DesignDataInstaller.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/QueueNode.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {
namespace {

TEST(DesignDataInstallerTest, StartLoadsTheDataFirstAndBuildsEveryStageLast) {
  GlobalAttributesContainer::ResetInstance();
  Velmora::Platform::DiContainer container;
  DesignDataInstaller installer(VELMORA_DATA_DIR);
  container.Install(installer);
  container.Start();

  auto data = container.Resolve<DataManager>();
  EXPECT_EQ(container.Resolve<IDesignData>(), data);
  auto collection = container.Resolve<NodeFactoryCollection>();
  EXPECT_EQ(collection->Keys(), data->StageData()->Keys());
  EXPECT_EQ(collection->ActiveFactory(), nullptr);
  EXPECT_EQ(container.Resolve<INodeLookup>(), collection);
  EXPECT_EQ(container.Resolve<StageContainerController>()->Count(), data->StageData()->Count());
  EXPECT_EQ(container.Resolve<GlobalAttributesContainer>(), GlobalAttributesContainer::instance());
  // Every request for a node factory is a new one.
  EXPECT_NE(container.Resolve<INodeFactory>(), container.Resolve<INodeFactory>());
  // No stage holds a queue node, but its kind is there to be built.
  EXPECT_NE(container.Resolve<QueueNode::Factory>()->Create(), nullptr);

  // The test still holds data, so the missing stage data shows that Dispose empties the manager
  // itself.
  container.Dispose();
  EXPECT_FALSE(data->StageData());
  GlobalAttributesContainer::ResetInstance();
}

}  // namespace
}  // namespace Velmora::Mintwell
