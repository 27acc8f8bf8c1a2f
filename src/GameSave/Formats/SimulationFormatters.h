#pragma once
// The simulation controller record ("SimState"), the simulations, the node-factory collection
// and its factories, and the resource value.
#include <memory>

#include "GameSave/Formats/StandardFormatters.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/VLResource.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace Velmora::Platform {
class DiContainer;
class GameLoop;
}  // namespace Velmora::Platform

namespace Velmora::GameSave {

namespace M = Velmora::Mintwell;

class VLResourceFormatter final : public IMessagePackFormatter<M::VLResource> {
 public:
  void Serialize(MessagePackWriter& writer, const M::VLResource& value,
                 const MessagePackSerializerOptions& options) override;
  M::VLResource Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions& options) override;
};

class IResourceFormatter final : public UnionFormatter<M::IResource> {
 public:
  IResourceFormatter();
};

class SimulationControllerFormatter final : public UnionFormatter<M::SimulationController> {
 public:
  SimulationControllerFormatter();
};

// Reading gives a detached controller carrying what the live one takes over.
class SimulationControllerImplFormatter final
    : public IMessagePackFormatter<std::shared_ptr<M::SimulationControllerImpl>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::SimulationControllerImpl>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::SimulationControllerImpl> Deserialize(
      MessagePackReader& reader, const MessagePackSerializerOptions& options) override;
};

class SimulationFormatter final : public UnionFormatter<M::Simulation> {
 public:
  SimulationFormatter();
};

// A new simulation needs the game loop it will run on, which the container holds.
class SimulationImplFormatter final : public IMessagePackFormatter<std::shared_ptr<M::SimulationImpl>> {
 public:
  explicit SimulationImplFormatter(Velmora::Platform::DiContainer& container);
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::SimulationImpl>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::SimulationImpl> Deserialize(MessagePackReader& reader,
                                                 const MessagePackSerializerOptions& options) override;

 private:
  std::shared_ptr<Velmora::Platform::GameLoop> loop_;
  KeyTable keys_;
};

// The controller's collection member is held as the node lookup the links use.
class INodeFactoryCollectionFormatter final
    : public IMessagePackFormatter<std::shared_ptr<const M::INodeLookup>> {
 public:
  explicit INodeFactoryCollectionFormatter(Velmora::Platform::DiContainer&) {}
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<const M::INodeLookup>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<const M::INodeLookup> Deserialize(MessagePackReader& reader,
                                                    const MessagePackSerializerOptions& options) override;
};

// The same collection as the base class, under tag 1; no saved member is declared so.
class BaseNodeFactoryCollectionFormatter final
    : public IMessagePackFormatter<std::shared_ptr<M::BaseNodeFactoryCollection>> {
 public:
  explicit BaseNodeFactoryCollectionFormatter(Velmora::Platform::DiContainer&) {}
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::BaseNodeFactoryCollection>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::BaseNodeFactoryCollection> Deserialize(
      MessagePackReader& reader, const MessagePackSerializerOptions& options) override;
};

// Reading sets the live collection's active factory id and refreshes each node through its
// interface, so composites pass their state to their workers.
class NodeFactoryCollectionFormatter final
    : public IMessagePackFormatter<std::shared_ptr<M::NodeFactoryCollection>> {
 public:
  explicit NodeFactoryCollectionFormatter(Velmora::Platform::DiContainer& container);
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::NodeFactoryCollection>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::NodeFactoryCollection> Deserialize(MessagePackReader& reader,
                                                        const MessagePackSerializerOptions& options) override;

 private:
  std::shared_ptr<M::BaseNodeFactoryCollection> nodeFactoryCollection_;
};

class INodeFactoryFormatter final : public UnionFormatter<M::INodeFactory> {
 public:
  explicit INodeFactoryFormatter(Velmora::Platform::DiContainer& container);
};

class NodeFactoryFormatter final : public IMessagePackFormatter<std::shared_ptr<M::NodeFactory>> {
 public:
  explicit NodeFactoryFormatter(Velmora::Platform::DiContainer&) {}
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::NodeFactory>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::NodeFactory> Deserialize(MessagePackReader& reader,
                                              const MessagePackSerializerOptions& options) override;
};

}  // namespace Velmora::GameSave
