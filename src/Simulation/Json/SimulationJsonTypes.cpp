/*
 * Fills a TypeRegistry with what the JSON reader and writer need to know of each type: full name,
 * ancestors, member accessors and a way to make an instance. DescribeValues runs first because the
 * node and runtime groups use the generic definitions it stores in JsonGenericTypes; the abilities
 * group comes before the nodes because BaseNode derives from one of its interfaces. Nodes are made
 * through their factories, links and resources by default construction, and an AttributeEffect
 * from its JSON. The creation functions capture the registry by reference, so it must outlive them
 * and stay at its address.
 */
#include "Simulation/Json/SimulationJsonTypes.h"

#include "Platform/DI/DiContainer.h"
#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Json/JsonMembers.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/DelayableWorkerNode.h"
#include "Simulation/Nodes/NodeLinks.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/QueueNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DiContainer;
using namespace JsonMembers;

namespace {

// Serves both as the module and as the prefix of the names built by Interface and Class, so
// "SinkNode" is registered as "Velmora.Mintwell.SinkNode". Text already written carries such names
// in "$type", so changing the prefix makes that text unreadable.
constexpr const char* kModule = "Velmora.Mintwell";

// Empty tags: Register needs a C++ type argument, and an open generic definition has none, so each
// definition gets a tag of its own.
struct GenericList {};
struct GenericListInterface {};
struct GenericDictionary {};

// The interface mark is what TypeExtensions::GetInterfacesAndSelf tests when it decides whether a
// type belongs in its own interface list.
template <class T>
TypeInfo& Interface(TypeRegistry& types, const char* name) {
  TypeInfo& info = types.Register<T>(std::string(kModule) + "." + name, kModule);
  info.isInterface = true;
  return info;
}

template <class T>
TypeInfo& Class(TypeRegistry& types, const char* name) {
  return types.Register<T>(std::string(kModule) + "." + name, kModule);
}

// A node kind: made through its factory with the container's node context.
template <class Node, class Base>
void NodeKind(TypeRegistry& types, const char* name) {
  TypeInfo& info = Class<Node>(types, name);
  // The flag is false where the ancestor is registered as a class, as here, and true where it is
  // an interface.
  types.Derive<Node, Base>(false);
  // The context is resolved when a node is made, not when the type is registered, so the registry
  // can be filled before the container has a NodeContext to give.
  info.createThroughFactory = [&types](DiContainer& container) {
    const auto context = container.Resolve<NodeContext>();
    // Chooses by the signature of Create: callable on a const factory with no arguments, or else
    // given an empty AttributeEffects. A member pointer carries no default arguments, so a Create
    // whose one parameter has a default takes the second branch. Create must not be overloaded,
    // since its address would then be ambiguous and the template would not compile.
    if constexpr (std::is_invocable_v<decltype(&Node::Factory::Create), const typename Node::Factory&>) {
      return types.Ref(std::shared_ptr<INode>(typename Node::Factory(context).Create()));
    } else {
      return types.Ref(std::shared_ptr<INode>(typename Node::Factory(context).Create(AttributeEffects{})));
    }
  };
}

template <class Link>
void LinkKind(TypeRegistry& types, const char* name) {
  TypeInfo& info = Class<Link>(types, name);
  types.Derive<Link, BaseNodeLink>(false);
  // A link needs neither factory nor container: it starts default-constructed, and its ends and
  // weight come from the members described on INodeLink.
  info.create = [&types](JsonSerializer&) {
    return types.Ref(std::shared_ptr<INodeLink>(std::make_shared<Link>()));
  };
}

// Pointers to registry entries go into `generic` while more types are still being registered, so
// entries must keep their addresses as the registry grows.
void DescribeValues(TypeRegistry& types, JsonGenericTypes& generic) {
  TypeInfo& text = types.Register<std::string>("std.string", "std");
  text.isValueType = true;
  generic.text = &text;
  TypeInfo& list = types.Register<GenericList>("std.vector`1", "std");
  generic.list = &list;
  // This name must stay equal to TypeExtensions::ListInterfaceName, which GetIListItemTypes
  // compares with the generic definition to recognise a list.
  TypeInfo& listInterface =
      types.Register<GenericListInterface>("Velmora.Platform.IList`1", "Velmora.Platform");
  listInterface.isInterface = true;
  generic.listInterface = &listInterface;
  generic.dictionary =
      &types.Register<GenericDictionary>("Velmora.Platform.OrderedDictionary`2", "Velmora.Platform");
  TypeInfo& integer = types.Register<BigInteger>("Velmora.Platform.BigInteger", "Velmora.Platform");
  integer.isValueType = true;
  integer.create = [&types](JsonSerializer&) { return types.Ref(std::make_shared<BigInteger>()); };
}

void DescribeAttributes(TypeRegistry& types) {
  Interface<IAttributeData>(types, "IAttributeData");
  TypeInfo& data = Class<AttributeData>(types, "AttributeData");
  types.Derive<AttributeData, IAttributeData>(true);
  data.create = [&types](JsonSerializer&) {
    return types.Ref(std::shared_ptr<IAttributeData>(std::make_shared<AttributeData>()));
  };
  // The assignment replaces the entry's whole member list, so a type's members have to be given
  // together in one list.
  data.members = {
      Property<AttributeData, BigInteger>(
          "BaseValue", [](const AttributeData& d) { return d.BaseValue(); },
          [](AttributeData& d, BigInteger v) { d.SetBaseValue(std::move(v)); }),
      Property<AttributeData, BigInteger>(
          "CurrentValue", [](const AttributeData& d) { return d.CurrentValue(); },
          [](AttributeData& d, BigInteger v) { d.SetCurrentValue(std::move(v)); }),
  };

  Interface<IAttributeEffect>(types, "IAttributeEffect");
  TypeInfo& effect = Class<AttributeEffect>(types, "AttributeEffect");
  types.Derive<AttributeEffect, IAttributeEffect>(true);
  // The construction below takes all four; reading them again into the made effect has nothing left to do.
  const auto taken = [](AttributeEffect&, auto) {};
  // The getters are what the writer needs from these entries. Operation is written as its int32_t
  // value and cast back to the enumeration during construction, so renumbering the enumeration
  // changes the meaning of text already written.
  effect.members = {
      Property<AttributeEffect, std::string>(
          "Tag", [](const AttributeEffect& e) { return e.Tag(); }, taken),
      Property<AttributeEffect, std::string>(
          "Attribute", [](const AttributeEffect& e) { return e.Attribute(); }, taken),
      Property<AttributeEffect, int32_t>(
          "Operation", [](const AttributeEffect& e) { return static_cast<int32_t>(e.Operation()); }, taken),
      Property<AttributeEffect, BigInteger>(
          "Value", [](const AttributeEffect& e) { return e.Value(); }, taken),
  };
  // No construction without arguments: the effect is made from its four members.
  effect.createFromJson = [&types](const Json& json, JsonSerializer& serializer) {
    // Returns a reference into `json` rather than a copy, and ends the read when the name is
    // absent: none of the four members has a default.
    const auto member = [&](const char* name) -> const Json& {
      const auto found = json.find(name);
      if (found == json.end()) serializer.Fail(std::string("An AttributeEffect needs \"") + name + "\".");
      return *found;
    };
    JsonSerializer::PathScope scope(serializer, "Value");
    // C++ does not fix the order in which call arguments are evaluated, so with several members
    // absent, the one named in the failure can vary.
    auto made = AttributeEffect::Create(
        ReadValue<std::string>(member("Tag"), serializer),
        ReadValue<std::string>(member("Attribute"), serializer),
        static_cast<AttributeEffectOperation>(ReadValue<int32_t>(member("Operation"), serializer)),
        ReadValue<BigInteger>(member("Value"), serializer));
    return types.Ref(std::shared_ptr<IAttributeEffect>(made));
  };

  Interface<IAttributeSet>(types, "IAttributeSet");
  Class<AttributeSet>(types, "AttributeSet");
  types.Derive<AttributeSet, IAttributeSet>(true);
}

// Gives the ability types names and ancestors, with no members or creation functions.
void DescribeAbilities(TypeRegistry& types) {
  Interface<IAbilityReceiver>(types, "IAbilityReceiver");
  Interface<IAttributeEffectAbilityReceiver>(types, "IAttributeEffectAbilityReceiver");
  types.Derive<IAttributeEffectAbilityReceiver, IAbilityReceiver>(true);
  Interface<IAbility>(types, "IAbility");
  Class<BaseAbility>(types, "BaseAbility");
  types.Derive<BaseAbility, IAbility>(true);
  Class<AttributeEffectAbility>(types, "AttributeEffectAbility");
  types.Derive<AttributeEffectAbility, BaseAbility>(false);
  types.Derive<AttributeEffectAbility, IAttributeEffectAbilityReceiver>(true);
}

// Registers a base before the kinds that derive from it, such as SourceNode before
// ProductionSourceNode; new kinds should keep to that order. The list pointers in `generic` are
// dereferenced without a test, so DescribeValues must have filled them from the same registry.
void DescribeNodes(TypeRegistry& types, const JsonGenericTypes& generic) {
  Interface<IResource>(types, "IResource");
  TypeInfo& resource = Class<VLResource>(types, "VLResource");
  types.Derive<VLResource, IResource>(true);
  resource.create = [&types](JsonSerializer&) {
    return types.Ref(std::shared_ptr<IResource>(std::make_shared<VLResource>()));
  };

  Interface<INodeLink>(types, "INodeLink");
  Interface<INode>(types, "INode");
  Interface<IManager>(types, "IManager");
  // The members are described once, on the interface; BaseNodeLink and the link kinds below add
  // none of their own.
  types.Get(typeid(INodeLink)).members = {
      Property<INodeLink, std::shared_ptr<INode>>(
          "Upstream", [](const INodeLink& l) { return l.Upstream(); },
          [](INodeLink& l, std::shared_ptr<INode> n) { l.SetUpstream(n); }),
      Property<INodeLink, std::shared_ptr<INode>>(
          "Downstream", [](const INodeLink& l) { return l.Downstream(); },
          [](INodeLink& l, std::shared_ptr<INode> n) { l.SetDownstream(n); }),
      Property<INodeLink, float>(
          "Weight", [](const INodeLink& l) { return l.Weight(); },
          [](INodeLink& l, float w) { l.SetWeight(w); }),
  };
  Class<BaseNodeLink>(types, "BaseNodeLink");
  types.Derive<BaseNodeLink, INodeLink>(true);
  types.Get(typeid(BaseNodeLink)).create = [&types](JsonSerializer&) {
    return types.Ref(std::shared_ptr<INodeLink>(std::make_shared<BaseNodeLink>()));
  };
  LinkKind<SourceNodeLink>(types, "SourceNodeLink");
  LinkKind<StorageNodeLink>(types, "StorageNodeLink");
  LinkKind<SinkInputLink>(types, "SinkInputLink");
  LinkKind<WorkerNodeLink>(types, "WorkerNodeLink");
  LinkKind<CompositeNodeLink>(types, "CompositeNodeLink");
  // The plus sign joins the outer and the nested type name, giving
  // "Velmora.Mintwell.QueueNode+QueueNodeLink" as the full name.
  TypeInfo& queueLink = Class<QueueNode::QueueNodeLink>(types, "QueueNode+QueueNodeLink");
  types.Derive<QueueNode::QueueNodeLink, BaseNodeLink>(false);
  queueLink.create = [&types](JsonSerializer&) {
    return types.Ref(std::shared_ptr<INodeLink>(std::make_shared<QueueNode::QueueNodeLink>()));
  };

  // Closes the generic list over link and node pointers, the element types of `_inputs` and
  // `_outputs` here and of `rootNodes` in DescribeRuntime.
  RegisterList<std::shared_ptr<INodeLink>>(types, *generic.list, *generic.listInterface);
  RegisterList<std::shared_ptr<INode>>(types, *generic.list, *generic.listInterface);

  TypeInfo& base = Class<BaseNode>(types, "BaseNode");
  types.Derive<BaseNode, INode>(true);
  types.Derive<BaseNode, IAttributeEffectAbilityReceiver>(true);
  RegisterList<std::shared_ptr<BaseNode>>(types, *generic.list, *generic.listInterface);
  // Uses the aliasing constructor of shared_ptr: the result points at the field but shares
  // ownership of the node, so the node lives as long as the resource pointer does and the field is
  // never deleted by itself. The node must already be owned by a shared_ptr, or shared_from_this
  // throws. The const_cast means that a write through the result changes the node.
  const auto resourceOf = [](const VLResource& field, const BaseNode& owner) {
    // The stored field itself, so one object met twice is one reference.
    return std::shared_ptr<IResource>(std::shared_ptr<const BaseNode>(owner.shared_from_this()),
                                      const_cast<VLResource*>(&field));
  };
  // Both link lists are built outside the member list so that `serialized` can be cleared before
  // they are copied in. The default contract resolver takes the members marked for JSON and so
  // passes over them, yet they stay in the entry, where a lookup by name such as RecursiveGetField
  // does not test that flag.
  MemberInfo inputs = Field<BaseNode, std::vector<std::shared_ptr<INodeLink>>>(
      "_inputs", [](const BaseNode& n) { return n.inputs(); },
      [](BaseNode& n, std::vector<std::shared_ptr<INodeLink>> links) { n.RestoreInputs(std::move(links)); });
  inputs.serialized = false;
  MemberInfo outputs = Field<BaseNode, std::vector<std::shared_ptr<INodeLink>>>(
      "_outputs", [](const BaseNode& n) { return n.outputs(); },
      [](BaseNode& n, std::vector<std::shared_ptr<INodeLink>> links) { n.RestoreOutputs(std::move(links)); });
  outputs.serialized = false;
  base.members = {
      Field<BaseNode, std::shared_ptr<IResource>>(
          "inputResource", [resourceOf](const BaseNode& n) { return resourceOf(n.RawInputResource(), n); },
          [](BaseNode& n, std::shared_ptr<IResource> r) {
            // Only the value is taken over, into a new VLResource; the object that was read is not
            // kept. Two nodes whose JSON refers to one resource therefore end up with equal but
            // separate fields. Null gives a default VLResource, because the field is held by value
            // and cannot be empty.
            n.SetRawInputResource(r ? VLResource(r->Value()) : VLResource());
          }),
      Field<BaseNode, std::shared_ptr<IResource>>(
          "outputResource", [resourceOf](const BaseNode& n) { return resourceOf(n.RawOutputResource(), n); },
          [](BaseNode& n, std::shared_ptr<IResource> r) {
            n.SetRawOutputResource(r ? VLResource(r->Value()) : VLResource());
          }),
      Field<BaseNode, std::shared_ptr<IManager>>(
          "activeManager", [](const BaseNode& n) { return n.ActiveManager(); },
          [](BaseNode& n, std::shared_ptr<IManager> m) { n.SetActiveManager(m); }),
      Property<BaseNode, int32_t>(
          "Level", [](const BaseNode& n) { return n.Level(); },
          [](BaseNode& n, int32_t l) { n.SetLevel(l); }),
      Property<BaseNode, std::string>(
          "NodeID", [](const BaseNode& n) { return n.NodeID(); },
          [](BaseNode& n, std::string id) { n.SetNodeID(id); }),
      Property<BaseNode, bool>(
          "Active", [](const BaseNode& n) { return n.Active(); },
          [](BaseNode& n, bool a) { n.SetActive(a); }),
      Property<BaseNode, std::shared_ptr<IAttributeSet>>(
          "Attributes", [](const BaseNode& n) { return n.Attributes(); },
          [](BaseNode& n, std::shared_ptr<IAttributeSet> a) { n.SetAttributes(a); }),
      inputs,
      outputs,
  };

  NodeKind<SourceNode, BaseNode>(types, "SourceNode");
  NodeKind<ProductionSourceNode, SourceNode>(types, "ProductionSourceNode");
  NodeKind<StorageNode, BaseNode>(types, "StorageNode");
  NodeKind<ProductionStorageNode, StorageNode>(types, "ProductionStorageNode");
  NodeKind<TransportStorageNode, StorageNode>(types, "TransportStorageNode");
  NodeKind<SinkNode, BaseNode>(types, "SinkNode");
  types.Get(typeid(SinkNode)).members = {
      Field<SinkNode, std::shared_ptr<IResource>>(
          "storageCache",
          [](const SinkNode& n) {
            // Aliases the node's ownership as `resourceOf` does, since this resource is also a
            // field inside the node and not an allocation of its own.
            return std::shared_ptr<IResource>(std::shared_ptr<const BaseNode>(n.shared_from_this()),
                                              const_cast<VLResource*>(&n.storageCache));
          },
          [](SinkNode& n, std::shared_ptr<IResource> r) {
            n.storageCache = r ? VLResource(r->Value()) : VLResource();
          }),
  };
  NodeKind<WarehouseSinkNode, SinkNode>(types, "WarehouseSinkNode");
  // Registered through Class instead of NodeKind, so it gets no factory: it serves as the ancestor
  // of the worker kinds below.
  Class<WorkerNode>(types, "WorkerNode");
  types.Derive<WorkerNode, BaseNode>(false);
  NodeKind<ProductionWorkerNode, WorkerNode>(types, "ProductionWorkerNode");
  NodeKind<TransportWorkerNode, WorkerNode>(types, "TransportWorkerNode");
  NodeKind<WarehouseWorkerNode, WorkerNode>(types, "WarehouseWorkerNode");
  NodeKind<DelayableWorkerNode, WorkerNode>(types, "DelayableWorkerNode");
  NodeKind<CompositeNode, BaseNode>(types, "CompositeNode");
  types.Get(typeid(CompositeNode)).members = {
      Property<CompositeNode, CompositeNode::ChildList>(
          "Children", [](const CompositeNode& n) { return n.Children(); },
          [](CompositeNode& n, CompositeNode::ChildList c) { n.SetChildren(std::move(c)); }),
  };
  NodeKind<ProductionCompositeNode, CompositeNode>(types, "ProductionCompositeNode");
  NodeKind<WarehouseCompositeNode, CompositeNode>(types, "WarehouseCompositeNode");
  NodeKind<QueueNode, BaseNode>(types, "QueueNode");
}

void DescribeRuntime(TypeRegistry& types, const JsonGenericTypes& generic) {
  Interface<INodeFactory>(types, "INodeFactory");
  Class<BaseNodeFactory>(types, "BaseNodeFactory");
  types.Derive<BaseNodeFactory, INodeFactory>(true);
  Class<NodeFactory>(types, "NodeFactory");
  types.Derive<NodeFactory, BaseNodeFactory>(false);
  // The registered name differs from the C++ name here, and again for IManagerLookup below. The
  // string is what "$type" and type lookups see, so renaming the C++ type must leave it alone.
  Interface<INodeLookup>(types, "INodeFactoryCollection");
  Class<BaseNodeFactoryCollection>(types, "BaseNodeFactoryCollection");
  types.Derive<BaseNodeFactoryCollection, INodeLookup>(true);
  Class<NodeFactoryCollection>(types, "NodeFactoryCollection");
  types.Derive<NodeFactoryCollection, BaseNodeFactoryCollection>(false);
  Interface<IManagerLookup>(types, "IManagerCollection");

  Class<Simulation>(types, "Simulation");
  TypeInfo& simulation = Class<SimulationImpl>(types, "SimulationImpl");
  types.Derive<SimulationImpl, Simulation>(false);
  // The strings are the names in the JSON and need not match the accessors: `rootNodes` is read
  // and written through the simulation's registrations.
  simulation.members = {
      Field<SimulationImpl, std::vector<std::shared_ptr<INode>>>(
          "rootNodes", [](const SimulationImpl& s) { return s.Registrations(); },
          [](SimulationImpl& s, std::vector<std::shared_ptr<INode>> roots) {
            s.SetRegistrations(std::move(roots));
          }),
      Property<SimulationImpl, std::string>(
          "SimulationID", [](const SimulationImpl& s) { return s.SimulationID(); },
          [](SimulationImpl& s, std::string id) { s.SetSimulationID(std::move(id)); }),
  };
  // Called for the registration it makes, the dictionary from text to SimulationPtr that
  // `simulations` needs; the returned reference is not used.
  const TypeInfo& simulations = RegisterDictionary<SimulationPtr>(types, *generic.dictionary, *generic.text);
  (void)simulations;

  Class<SimulationController>(types, "SimulationController");
  TypeInfo& controller = Class<SimulationControllerImpl>(types, "SimulationControllerImpl");
  types.Derive<SimulationControllerImpl, SimulationController>(false);
  // Built outside the list so that `required` can be set before the entry is copied in. It stands
  // after `simulations` there: with members handled in list order, an active simulation that is
  // also in the dictionary has already been written and goes out as a "$ref".
  MemberInfo active = Field<SimulationControllerImpl, SimulationPtr>(
      "activeSim", [](const SimulationControllerImpl& c) { return c.Active(); },
      [](SimulationControllerImpl& c, SimulationPtr s) { c.SetActiveSimulation(std::move(s)); });
  active.required = true;
  controller.members = {
      Field<SimulationControllerImpl, std::shared_ptr<const INodeLookup>>(
          "factoryCollection", [](const SimulationControllerImpl& c) { return c.FactoryCollection(); },
          [](SimulationControllerImpl& c, std::shared_ptr<const INodeLookup> f) {
            c.SetFactoryCollection(std::move(f));
          }),
      Field<SimulationControllerImpl, std::shared_ptr<const IManagerLookup>>(
          "managerCollection", [](const SimulationControllerImpl& c) { return c.ManagerCollection(); },
          [](SimulationControllerImpl& c, std::shared_ptr<const IManagerLookup> m) {
            c.SetManagerCollection(std::move(m));
          }),
      Field<SimulationControllerImpl, SimulationController::SimulationDictionary>(
          "simulations", [](const SimulationControllerImpl& c) { return c.Simulations(); },
          [](SimulationControllerImpl& c, SimulationController::SimulationDictionary d) {
            c.SetSimulations(std::move(d));
          }),
      active,
  };
}

}  // namespace

// The result points into `types`, so it is valid only as long as that registry.
JsonGenericTypes RegisterSimulationJsonTypes(TypeRegistry& types) {
  JsonGenericTypes generic;
  DescribeValues(types, generic);
  DescribeAttributes(types);
  DescribeAbilities(types);
  DescribeNodes(types, generic);
  DescribeRuntime(types, generic);
  return generic;
}

// Finds again the definitions that DescribeValues registered, so the names must match those
// strings exactly. The values are matched to the fields of JsonGenericTypes by position, and all
// four have the same type: a changed order would still compile and would swap, say, the list and
// its interface.
JsonGenericTypes GenericTypesOf(const TypeRegistry& types) {
  return {types.FindDefinition("std.vector`1"), types.FindDefinition("Velmora.Platform.IList`1"),
          types.FindDefinition("Velmora.Platform.OrderedDictionary`2"), types.FindDefinition("std.string")};
}

}  // namespace Velmora::Mintwell
