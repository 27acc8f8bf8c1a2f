/*
 * Converts the simulation controller and what hangs below it, down to node factories and resource
 * values, to MessagePack and back. Most bodies are positional arrays, while a simulation is a map
 * with named keys, and the factory collection is wrapped in a [tag, body] pair. Reading builds new
 * objects from the inside out. Changes to the live collection and the refresh of the nodes are not
 * made during the read but queued in the reader's plan.
 */
#include "GameSave/Formats/SimulationFormatters.h"

#include "Economy/Managers/ManagerCollection.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"

namespace Velmora::GameSave {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DiContainer;

void VLResourceFormatter::Serialize(MessagePackWriter& writer, const M::VLResource& value,
                                    const MessagePackSerializerOptions&) {
  // Writes [name, amount]. Deserialize takes only index 1, so leaving the name out would move the
  // amount away from where it is read.
  writer.WriteArrayHeader(2);
  writer.Write(std::string_view(value.Name()));
  writer.Write(value.Amount());
}

M::VLResource VLResourceFormatter::Deserialize(MessagePackReader& reader,
                                               const MessagePackSerializerOptions& options) {
  // The resource is returned by value, so there is no null result that nil could map to, and the
  // read throws instead.
  if (reader.IsNil()) {
    throw MessagePackSerializationException("typecode is null, struct not supported");
  }
  // Element 0 is the constant name.
  return M::VLResource(ReadElement<BigInteger>(reader, 1, options));
}

IResourceFormatter::IResourceFormatter() : UnionFormatter("Velmora.Mintwell.IResource") {
  // The resource formatter works on values while the union holds pointers, so writing dereferences
  // and reading wraps the result in a new shared pointer. The static_cast does no check of its own
  // and is valid only for the type registered with this tag.
  Add(
      0, typeid(M::VLResource),
      [](MessagePackWriter& writer, const Pointer& value) {
        SerializeWith(writer, static_cast<const M::VLResource&>(*value));
      },
      [](MessagePackReader& reader, const MessagePackSerializerOptions& options) -> Pointer {
        return std::make_shared<M::VLResource>(DeserializeWith<M::VLResource>(reader, options));
      });
}

SimulationControllerFormatter::SimulationControllerFormatter()
    : UnionFormatter("Velmora.Mintwell.SimulationController") {
  // The tag is part of the saved data. Giving 0 to another type would make existing records read
  // as that type.
  Add<M::SimulationControllerImpl>(0);
}

void SimulationControllerImplFormatter::Serialize(MessagePackWriter& writer,
                                                  const std::shared_ptr<M::SimulationControllerImpl>& value,
                                                  const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(4);
  SerializeWith(writer, value->FactoryCollection());
  // The formatter needs the concrete, non-const collection. If the controller holds some other
  // manager type, the dynamic cast gives null and a null pointer is passed on, which still fills
  // index 1.
  SerializeWith(writer,
                std::const_pointer_cast<M::ManagerCollection>(
                    std::dynamic_pointer_cast<const M::ManagerCollection>(value->ManagerCollection())));
  SerializeWith(writer, value->Simulations());
  // The active simulation is written as a record of its own, not as a reference to a dictionary
  // entry, so reading it at index 3 does not look it up among the simulations.
  SerializeWith(writer, value->Active());
}

std::shared_ptr<M::SimulationControllerImpl> SimulationControllerImplFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto controller = std::make_shared<M::SimulationControllerImpl>(nullptr);
  controller->SetFactoryCollection(ReadElement<std::shared_ptr<const M::INodeLookup>>(reader, 0, options));
  controller->SetManagerCollection(ReadElement<std::shared_ptr<M::ManagerCollection>>(reader, 1, options));
  auto simulations = ReadElement<M::SimulationController::SimulationDictionary>(reader, 2, options);
  auto active = ReadElement<M::SimulationPtr>(reader, 3, options);
  controller->SetSimulations(std::move(simulations));
  controller->SetActiveSimulation(std::move(active));
  return controller;
}

SimulationFormatter::SimulationFormatter() : UnionFormatter("Velmora.Mintwell.Simulation") {
  Add<M::SimulationImpl>(0);
}

// The loop may be null after TryResolve and construction accepts that; writing still works, and so
// does reading nil. The key order fixes the numbers used below: 0 is SimulationID and 1 is
// rootNodes.
SimulationImplFormatter::SimulationImplFormatter(DiContainer& container)
    : loop_(container.TryResolve<Velmora::Platform::GameLoop>()), keys_({"SimulationID", "rootNodes"}) {}

void SimulationImplFormatter::Serialize(MessagePackWriter& writer,
                                        const std::shared_ptr<M::SimulationImpl>& value,
                                        const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteMapHeader(2);
  keys_.WriteKey(writer, 0);
  writer.Write(std::string_view(value->SimulationID()));
  keys_.WriteKey(writer, 1);
  SerializeWith(writer, value->Registrations());
}

std::shared_ptr<M::SimulationImpl> SimulationImplFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  if (!loop_) throw Velmora::Platform::InvalidOperationException("Simulation records need the game loop");
  std::string id;
  std::vector<M::NodePtr> roots;
  const uint32_t count = reader.MapLength();
  for (uint32_t i = 0; i < count; ++i) {
    // Keys are matched by content, so their order in the map does not matter. An unknown key makes
    // Find return 2, the size of the table, which lands in the default case and is ignored. A
    // missing key leaves the id or the root list empty.
    switch (keys_.Find(reader.KeyBytes(i))) {
      case 0:
        id = reader.Value(i).ReadString();
        break;
      case 1:
        roots = DeserializeWith<std::vector<M::NodePtr>>(reader.Value(i), options);
        break;
      default:
        break;
    }
  }
  auto simulation = std::make_shared<M::SimulationImpl>(*loop_);
  simulation->SetSimulationID(std::move(id));
  simulation->SetRegistrations(std::move(roots));
  return simulation;
}

void INodeFactoryCollectionFormatter::Serialize(MessagePackWriter& writer,
                                                const std::shared_ptr<const M::INodeLookup>& value,
                                                const MessagePackSerializerOptions&) {
  // typeid compares the exact dynamic type, so another lookup, or even a class derived from
  // NodeFactoryCollection, is written as nil. The match is also what makes the static cast below
  // valid.
  if (!value || typeid(*value) != typeid(M::NodeFactoryCollection)) return writer.WriteNil();
  writer.WriteArrayHeader(2);
  // Tag 0 belongs to this declared type, while the base-class formatter uses 1 for the same body.
  // A record written by one therefore reads as null through the other.
  writer.WriteInt32Fixed(0);
  SerializeWith(writer, std::const_pointer_cast<M::NodeFactoryCollection>(
                            std::static_pointer_cast<const M::NodeFactoryCollection>(value)));
}

namespace {

// Requires exactly two elements before the tag is looked at, so both [0] and a three-element array
// throw. The type name serves only the message.
void CheckUnion(const MessagePackReader& reader, const char* type) {
  if (!reader.IsArray() || reader.ArrayLength() != 2) {
    throw MessagePackSerializationException(std::string("Invalid Union data was detected. Type:global::") +
                                            type);
  }
}

}  // namespace

std::shared_ptr<const M::INodeLookup> INodeFactoryCollectionFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  CheckUnion(reader, "Velmora.Mintwell.INodeFactoryCollection");
  // A well-formed pair with an unknown tag gives null without reading the body; only a malformed
  // pair throws.
  if (reader.Element(0).ReadInt32() != 0) return nullptr;
  return DeserializeWith<std::shared_ptr<M::NodeFactoryCollection>>(reader.Element(1), options);
}

void BaseNodeFactoryCollectionFormatter::Serialize(MessagePackWriter& writer,
                                                   const std::shared_ptr<M::BaseNodeFactoryCollection>& value,
                                                   const MessagePackSerializerOptions&) {
  if (!value || typeid(*value) != typeid(M::NodeFactoryCollection)) return writer.WriteNil();
  writer.WriteArrayHeader(2);
  writer.WriteInt32Fixed(1);
  SerializeWith(writer, std::static_pointer_cast<M::NodeFactoryCollection>(value));
}

std::shared_ptr<M::BaseNodeFactoryCollection> BaseNodeFactoryCollectionFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  CheckUnion(reader, "Velmora.Mintwell.BaseNodeFactoryCollection");
  if (reader.Element(0).ReadInt32() != 1) return nullptr;
  return DeserializeWith<std::shared_ptr<M::NodeFactoryCollection>>(reader.Element(1), options);
}

// The live collection is optional. Without it records can still be read, and only the step that
// sets the live active id is left out.
NodeFactoryCollectionFormatter::NodeFactoryCollectionFormatter(DiContainer& container)
    : nodeFactoryCollection_(container.TryResolve<M::BaseNodeFactoryCollection>()) {}

void NodeFactoryCollectionFormatter::Serialize(MessagePackWriter& writer,
                                               const std::shared_ptr<M::NodeFactoryCollection>& value,
                                               const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(2);
  if (value->ActiveFactoryId()) {
    writer.Write(std::string_view(*value->ActiveFactoryId()));
  } else {
    writer.WriteNil();
  }
  SerializeWith(writer, value->factories);
}

std::shared_ptr<M::NodeFactoryCollection> NodeFactoryCollectionFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  std::optional<std::string> activeId;
  if (reader.ArrayLength() > 0) activeId = reader.Element(0).ReadNullableString();
  auto factories = ReadElement<M::BaseNodeFactoryCollection::Dictionary>(reader, 1, options);
  // The nodes are gathered here because the dictionary is moved into the new collection further
  // down. The shared pointers also keep the nodes alive until the queued step runs.
  std::vector<std::shared_ptr<M::BaseNode>> nodes;
  for (const auto& [stageId, factory] : factories) {
    // A nil factory would be dereferenced in the loop below, so it stops the read with the stage
    // named in the message.
    if (!factory) {
      throw Velmora::Platform::InvalidOperationException("The node factory of stage '" + stageId +
                                                         "' was saved as nil");
    }
    for (const auto& node : factory->Values()) nodes.push_back(node);
  }
  // The step owns copies of the pointer and the id, so it depends neither on this formatter nor on
  // the locals once the read has returned. It is queued ahead of the node refresh.
  if (nodeFactoryCollection_) {
    reader.Plan().Add([live = nodeFactoryCollection_, activeId] { live->SetActiveFactoryId(activeId); });
  }
  // Assigning each node what it reports hands a composite's state on to its workers.
  reader.Plan().Add([nodes = std::move(nodes)] {
    for (const auto& node : nodes) {
      if (!node) continue;
      M::INode& view = *node;
      view.SetNodeID(view.NodeID());
      view.SetStageID(view.StageID());
      view.SetAttributes(view.Attributes());
      view.SetActive(view.Active());
      view.SetLevel(view.Level());
    }
  });
  auto collection =
      std::make_shared<M::NodeFactoryCollection>(M::BaseNodeFactoryCollection::ResolveFactory{}, nullptr);
  collection->SetActiveFactoryId(activeId);
  collection->factories = std::move(factories);
  return collection;
}

INodeFactoryFormatter::INodeFactoryFormatter(DiContainer&) : UnionFormatter("Velmora.Mintwell.INodeFactory") {
  Add<M::NodeFactory>(0);
}

void NodeFactoryFormatter::Serialize(MessagePackWriter& writer, const std::shared_ptr<M::NodeFactory>& value,
                                     const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->nodes);
}

std::shared_ptr<M::NodeFactory> NodeFactoryFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // A missing dictionary and a nil one are both refused, while a dictionary with no entries
  // passes. Nil in place of the whole factory is different and gives null above.
  if (reader.ArrayLength() == 0 || reader.Element(0).IsNil()) {
    throw Velmora::Platform::ArgumentException("Value cannot be null. (Parameter 'dictionary')");
  }
  // The factory is constructed with three null arguments and gets its content solely from the node
  // dictionary set next.
  auto factory = std::make_shared<M::NodeFactory>(nullptr, nullptr, nullptr);
  factory->SetNodesForSerialization(
      DeserializeWith<M::BaseNodeFactory::Dictionary>(reader.Element(0), options));
  return factory;
}

}  // namespace Velmora::GameSave
