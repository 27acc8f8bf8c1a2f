/*
 * Describes the managers' types to the simulation's JSON type registry and binds that registry,
 * the two factory converters and the serializer in the container. MakeSimulationJsonTypes starts
 * from the simulation's own types, ties four of them to container lookups and then adds the
 * managers. What goes in or out of a manager's JSON passes through the member tables set up here,
 * each entry pairing a name with a getter and a setter. The serializer takes its settings builder
 * and both factory converters from these bindings when it is made.
 */
#include "GameSave/Json/SimulationJsonInstaller.h"

#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "GameSave/Json/SimulationJsonConverters.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Json/JsonMembers.h"
#include "Simulation/Json/SimulationJsonTypes.h"
#include "Simulation/Json/SimulationSerializer.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DateTime;
using Velmora::Platform::DiContainer;
using namespace JsonMembers;

namespace {

// The type resolves through the container under the contract C.
template <class C>
void BoundAs(TypeRegistry& types, TypeInfo& info) {
  // Both lambdas are stored in the registry's own type entry, and the second keeps a reference to
  // the registry. It has to stay at one address for as long as they can run, which the shared
  // instance gives.
  info.isBound = [](const DiContainer& container) { return container.HasBinding<C>(); };
  info.resolve = [&types](DiContainer& container) { return types.Ref(container.Resolve<C>()); };
}

// The effects member is a list of abilities and the managers member a dictionary of managers, so
// those container types are registered here beside the classes that use them.
void DescribeManagers(TypeRegistry& types, const JsonGenericTypes& generic) {
  RegisterList<std::shared_ptr<IAbility>>(types, *generic.list, *generic.listInterface);
  TypeInfo& manager = types.Register<Manager>("Velmora.Mintwell.Manager", "Velmora.Mintwell");
  types.Derive<Manager, IManager>(true);
  // A manager is not looked up in the container: a fresh empty one is made, and the setters below
  // fill it.
  manager.create = [&types](JsonSerializer&) { return types.Ref(std::make_shared<Manager>()); };
  manager.members = {
      Field<Manager, std::shared_ptr<INode>>(
          "node", [](const Manager& m) { return m.Node(); },
          [](Manager& m, std::shared_ptr<INode> n) { m.SetNode(n); }),
      Field<Manager, std::vector<AbilityPtr>>(
          "effects", [](const Manager& m) { return m.effects(); },
          [](Manager& m, std::vector<AbilityPtr> e) { m.SetEffects(std::move(e)); }),
      Property<Manager, std::string>(
          "ManagerID", [](const Manager& m) { return m.ManagerID; },
          [](Manager& m, std::string v) { m.ManagerID = v; }),
      Property<Manager, std::string>(
          "ID", [](const Manager& m) { return m.ID(); },
          [](Manager& m, std::string v) { m.SetID(std::move(v)); }),
      Property<Manager, int64_t>(
          "Cooldown", [](const Manager& m) { return m.Cooldown(); },
          [](Manager& m, int64_t v) { m.SetCooldown(v); }),
      Property<Manager, int32_t>(
          "Level", [](const Manager& m) { return m.Level; }, [](Manager& m, int32_t v) { m.Level = v; }),
      // A date travels as its 64-bit binary form.
      Property<Manager, int64_t>(
          "AcquiredDate", [](const Manager& m) { return m.AcquiredDate().ToBinary(); },
          [](Manager& m, int64_t v) { m.SetAcquiredDate(DateTime::FromBinary(v)); }),
      Property<Manager, bool>(
          "Expired", [](const Manager& m) { return m.Expired; }, [](Manager& m, bool v) { m.Expired = v; }),
      Property<Manager, int64_t>(
          "RemainingTime", [](const Manager& m) { return m.RemainingTime; },
          [](Manager& m, int64_t v) { m.RemainingTime = v; }),
  };
  RegisterDictionary<std::shared_ptr<Manager>>(types, *generic.dictionary, *generic.text);
  TypeInfo& collection =
      types.Register<ManagerCollection>("Velmora.Mintwell.ManagerCollection", "Velmora.Mintwell");
  types.Derive<ManagerCollection, IManagerLookup>(true);
  // Unlike Manager, the collection gets no create function. It resolves to the object the
  // container holds, and RestoreManagers then replaces that object's dictionary.
  BoundAs<ManagerCollection>(types, collection);
  MemberInfo managers = Field<ManagerCollection, ManagerCollection::Dictionary>(
      "managers", [](const ManagerCollection& c) { return c.Managers(); },
      [](ManagerCollection& c, ManagerCollection::Dictionary d) { c.RestoreManagers(std::move(d)); });
  managers.required = true;
  collection.members = {managers};
}

}  // namespace

std::shared_ptr<TypeRegistry> MakeSimulationJsonTypes() {
  auto types = std::make_shared<TypeRegistry>();
  const JsonGenericTypes generic = RegisterSimulationJsonTypes(*types);
  // These lookups attach to entries that RegisterSimulationJsonTypes has already put in the
  // registry, so they must come after it.
  BoundAs<INodeFactory>(*types, types->Get(typeid(INodeFactory)));
  BoundAs<NodeFactoryCollection>(*types, types->Get(typeid(NodeFactoryCollection)));
  BoundAs<INodeLookup>(*types, types->Get(typeid(INodeLookup)));
  BoundAs<SimulationController>(*types, types->Get(typeid(SimulationController)));
  DescribeManagers(*types, generic);
  return types;
}

void SimulationJsonInstaller::InstallBindings(DiContainer& container) {
  container.Bind<TypeRegistry>()
      .To<TypeRegistry>([](DiContainer&) { return MakeSimulationJsonTypes(); })
      .AsSingle();
  container.Bind<BaseNodeFactoryConverter>().To<BaseNodeFactoryConverter>([](DiContainer& c) {
    // TryResolve lets the converter be made in a container that has no design data bound; Resolve
    // would demand the binding.
    return std::make_shared<BaseNodeFactoryConverter>(c, c.TryResolve<IDesignData>());
  });
  container.Bind<BaseNodeFactoryCollectionConverter>().To<BaseNodeFactoryCollectionConverter>(
      [](DiContainer& c) { return std::make_shared<BaseNodeFactoryCollectionConverter>(c); });
  container.Bind<SimulationSerializer>()
      .To<SimulationSerializer>([](DiContainer& c) {
        // The settings builder is handed over as a function, so the serializer can call it with
        // its own container. Being cached, the serializer keeps the two converters resolved here
        // for its whole life, although other requests get new ones.
        return std::make_shared<SimulationSerializer>(c, &MakeSimulationJsonSettings,
                                                      c.Resolve<BaseNodeFactoryConverter>(),
                                                      c.Resolve<BaseNodeFactoryCollectionConverter>());
      })
      .AsCached();
}

}  // namespace Velmora::Mintwell
