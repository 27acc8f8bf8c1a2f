#pragma once
// A node of a stage's factory graph. Every node lives in a std::shared_ptr; links hold their
// ends weakly, so a graph does not keep itself alive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Simulation/Attributes/IAttributeSet.h"
#include "Simulation/Nodes/INodeLink.h"
#include "Simulation/Nodes/IRootNodeRegistry.h"
#include "Simulation/Nodes/NodeType.h"
#include "Simulation/Nodes/VLResource.h"

namespace Velmora::Mintwell {

class INode {
 public:
  virtual ~INode() = default;

  virtual const std::string& NodeID() const = 0;
  virtual void SetNodeID(std::string id) = 0;
  virtual const std::string& StageID() const = 0;
  virtual void SetStageID(std::string id) = 0;
  virtual NodeType Type() const = 0;
  virtual int32_t Level() const = 0;
  virtual void SetLevel(int32_t level) = 0;
  // The output amount: a subscriber gets the current amount at once, then every change.
  virtual Velmora::Platform::ReadOnlyReactiveProperty<VLResource> Resource() = 0;
  virtual bool Active() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual const AttributeSetPtr& Attributes() const = 0;
  virtual void SetAttributes(AttributeSetPtr attributes) = 0;

  virtual void Step(int64_t ms) = 0;
  // Steps every upstream node first, then this one, all with the same milliseconds.
  virtual void Visit(int64_t ms) = 0;
  virtual std::unique_ptr<IResource> EstimateFlow(int64_t durationMs) = 0;
  virtual std::unique_ptr<IResource> RunBackgroundSim(int64_t durationMs, BackgroundSimMode mode) = 0;
  virtual void SetSimulation(const std::shared_ptr<IRootNodeRegistry>& simulation) = 0;
  virtual void Reset() = 0;

  virtual const std::vector<NodeLinkPtr>& inputs() const = 0;
  virtual const std::vector<NodeLinkPtr>& outputs() const = 0;
  virtual void ConnectInput(const std::shared_ptr<INode>& upstream, float weight) = 0;
  virtual void ConnectOutput(const std::shared_ptr<INode>& downstream, float weight) = 0;
  virtual void DisconnectInput(const std::shared_ptr<INode>& upstream) = 0;
  virtual void DisconnectOutput(const std::shared_ptr<INode>& downstream) = 0;
  // The link through which another node pushes into this one.
  virtual NodeLinkPtr GetInputLink() = 0;
  // The link through which another node pulls from this one.
  virtual NodeLinkPtr GetOutputLink() = 0;
};

using NodePtr = std::shared_ptr<INode>;

}  // namespace Velmora::Mintwell
