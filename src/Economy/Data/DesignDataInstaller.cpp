/*
 * Tells the container how to build the design data and the node-making objects that rest on it.
 * The asset store feeds DataManager, which serves as IDesignData to the stage container, the node
 * factories and their collection. NodeContext then carries the collection back to the nodes. Each
 * lambda resolves what it needs when it runs, so the execution orders matter more than the order
 * of the bindings here.
 */
#include "Economy/Data/DesignDataInstaller.h"

#include "Economy/Data/DataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/QueueNode.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::AssetStore;
using Velmora::Platform::DiContainer;

void DesignDataInstaller::InstallBindings(DiContainer& container) {
  // A store bound earlier is kept, and dataRoot_ then goes unused. The lambda holds its own copy
  // of the path, so it does not depend on this installer staying alive.
  if (!container.HasBinding<AssetStore>()) {
    container.Bind<AssetStore>()
        .To([root = dataRoot_](DiContainer&) { return std::make_shared<AssetStore>(root); })
        .AsSingle();
  }
  // Order -10 puts the loading ahead of NodeFactoryCollection at order 1, which is built on the
  // same IDesignData.
  container.Bind<DataManager, IDesignData>()
      .To([](DiContainer& c) { return std::make_shared<DataManager>(c.Resolve<AssetStore>()); })
      .AsSingle()
      .WithLifecycle()
      .WithExecutionOrder(-10);

  // Made at start, before any save is read, so that it is the registered instance.
  container.Bind<GlobalAttributesContainer>()
      .To([](DiContainer&) { return GlobalAttributesContainer::Create(); })
      .AsSingle()
      .NonLazy();
  container.Bind<StageContainerController>()
      .To([](DiContainer& c) { return std::make_shared<StageContainerController>(c.Resolve<IDesignData>()); })
      .AsSingle()
      .WithLifecycle();

  // Every node knows the collection (and the managers, when bound) through one shared context.
  container.Bind<NodeContext>()
      .To([](DiContainer& c) {
        auto context = std::make_shared<NodeContext>();
        context->nodeFactoryCollection = c.Resolve<NodeFactoryCollection>();
        // The managers are optional: with none bound, the context keeps its default
        // managerCollection.
        if (auto managers = c.TryResolve<IManagerLookup>()) context->managerCollection = managers;
        return context;
      })
      .AsSingle();
  // No design-data kind makes a queue node; tools and tests build one through its factory.
  container.Bind<QueueNode::Factory>()
      .To([](DiContainer& c) { return std::make_shared<QueueNode::Factory>(c.Resolve<NodeContext>()); })
      .AsTransient();
  container.Bind<INodeFactory>()
      .To([](DiContainer& c) {
        // The prestige source goes through TryResolve because it may be unbound; the other two are
        // required.
        return std::make_shared<NodeFactory>(c.Resolve<NodeContext>(), c.Resolve<IDesignData>(),
                                             c.TryResolve<IPrestigeMultiplierSource>());
      })
      .AsTransient();
  container.Bind<NodeFactoryCollection, BaseNodeFactoryCollection, INodeLookup>()
      .To([](DiContainer& c) {
        // The collection gets a callback instead of a factory because the dependencies form a
        // circle: INodeFactory needs NodeContext, which needs this collection. Resolving the
        // factory only when the callback runs breaks it. The callback holds the container by
        // reference, so the container must outlive the collection.
        return std::make_shared<NodeFactoryCollection>(
            [&c](std::type_index type) {
              if (type != std::type_index(typeid(INodeFactory)))
                throw Velmora::Platform::KeyNotFoundException("No binding for the node factory type " +
                                                              std::string(type.name()));
              return c.Resolve<INodeFactory>();
            },
            c.Resolve<IDesignData>());
      })
      .AsSingle()
      .WithLifecycle()
      .WithExecutionOrder(1);
}

}  // namespace Velmora::Mintwell
