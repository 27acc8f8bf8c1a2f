#pragma once
// The base of every node of a stage's graph: identity, level, attributes, the amount it holds
// (kept in input or output units depending on the conversion rate), its links, its manager,
// and the two walks over the graph (Visit for a frame, RunBackgroundSim for an estimate).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Simulation/Abilities/IAbilityReceiver.h"
#include "Simulation/Nodes/IManager.h"
#include "Simulation/Nodes/INode.h"
#include "Simulation/Nodes/NodeContext.h"

namespace Velmora::Mintwell {

class BaseNode : public INode,
                 public IManagedNode,
                 public IAttributeEffectAbilityReceiver,
                 public std::enable_shared_from_this<BaseNode> {
 public:
  // The estimate of a node that makes none of its own: reads 0 and ignores writes.
  class EmptyResource final : public IResource {
   public:
    static const std::string& ResourceName();
    const std::string& Name() const override { return ResourceName(); }
    Velmora::Platform::BigInteger Value() const override { return {}; }
    void SetValue(Velmora::Platform::BigInteger) override {}
    std::unique_ptr<IResource> Copy() const override { return std::make_unique<EmptyResource>(); }
  };

  BaseNode();
  explicit BaseNode(NodeContextPtr container);
  BaseNode(const BaseNode&) = delete;
  BaseNode& operator=(const BaseNode&) = delete;

  // Identity and state.
  const std::string& NodeID() const override { return nodeId_; }
  void SetNodeID(std::string id) override { nodeId_ = std::move(id); }
  const std::string& StageID() const override { return stageId_; }
  void SetStageID(std::string id) override { stageId_ = std::move(id); }
  NodeType Type() const override { return NodeType::None; }
  int32_t Level() const final { return level_; }
  void SetLevel(int32_t level) final { level_ = level; }
  bool Active() const override { return active_; }
  void SetActive(bool active) override { active_ = active; }
  const AttributeSetPtr& Attributes() const override { return attributes_; }
  void SetAttributes(AttributeSetPtr attributes) override;
  // The factor on the design's price of this node's levels: its "BaseNode.UpgradeCostMultiplier"
  // now, 1 when its set has none. Every price of a level-up goes through this.
  float UpgradeCostMultiplier() const;
  int64_t SimTime() const { return simTime_; }
  std::string ToString() const;

  // Amounts. InputResource is in input units, OutputResource in output units.
  Velmora::Platform::ReadOnlyReactiveProperty<VLResource> Resource() override;
  virtual VLResource InputResource() const;
  virtual void SetInputResource(const VLResource& value);
  virtual VLResource OutputResource() const;
  virtual void SetOutputResource(const VLResource& value);
  // Adds an amount in input units; the conversion rate applies.
  void AddResource(const Velmora::Platform::BigInteger& value);
  // The saved form: both stored fields as they are, without conversion or notification.
  const VLResource& RawInputResource() const { return inputResource_; }
  void SetRawInputResource(VLResource value) { inputResource_ = std::move(value); }
  const VLResource& RawOutputResource() const { return outputResource_; }
  void SetRawOutputResource(VLResource value) { outputResource_ = std::move(value); }
  void SetSimTime(int64_t ms) { simTime_ = ms; }
  // The amounts InputResource and OutputResource of this class give, read without a copy:
  // the stored integer, or `scratch` when a conversion has to compute it. For the hot paths of
  // kinds that keep the base amounts (a source does not).
  const Velmora::Platform::BigInteger& InputAmount(Velmora::Platform::BigInteger& scratch) const;
  const Velmora::Platform::BigInteger& OutputAmount(Velmora::Platform::BigInteger& scratch) const;
  // The latest value of Resource, without making the observable when nobody has asked for it.
  const Velmora::Platform::BigInteger& LatestResourceAmount(Velmora::Platform::BigInteger& scratch) const;

  // Abilities and manager.
  void ApplyEffects(const AttributeEffects& effects) override;
  void RemoveEffects(const AttributeEffects& effects) override;
  const ManagerPtr& ActiveManager() const override { return activeManager_; }
  void SetActiveManager(const ManagerPtr& manager) override;
  // The saved form of the manager; setting it looks the id up in the manager collection.
  std::string activeManagerId() const;
  void SetActiveManagerId(const std::string& id);

  // Links.
  const std::vector<NodeLinkPtr>& inputs() const final { return inputs_; }
  const std::vector<NodeLinkPtr>& outputs() const final { return outputs_; }
  void ConnectInput(const NodePtr& upstream, float weight) final;
  void ConnectOutput(const NodePtr& downstream, float weight) final;
  void DisconnectInput(const NodePtr& upstream) override;
  void DisconnectOutput(const NodePtr& downstream) override;
  virtual NodeLinkPtr ConnectUpstream(const NodePtr& upstream, float weight);
  virtual NodeLinkPtr ConnectDownstream(const NodePtr& downstream, float weight);
  NodeLinkPtr GetInputLink() override;
  NodeLinkPtr GetOutputLink() override;
  // The first link for a neighbour wins; a second one is not added.
  void AddInput(const NodeLinkPtr& link);
  void AddOutput(const NodeLinkPtr& link);
  // A composite's own link handed on to a child as it is, and taken back (the first link from
  // or to the neighbour).
  void ShareInput(const NodeLinkPtr& link) { inputs_.push_back(link); }
  void ShareOutput(const NodeLinkPtr& link) { outputs_.push_back(link); }
  void DropInputFrom(const NodePtr& upstream);
  void DropOutputTo(const NodePtr& downstream);
  // A saved node's lists put back as they were, replacing what the node holds.
  void RestoreInputs(std::vector<NodeLinkPtr> links) { inputs_ = std::move(links); }
  void RestoreOutputs(std::vector<NodeLinkPtr> links) { outputs_ = std::move(links); }

  // Graph walks.
  void Step(int64_t ms) override;
  void Visit(int64_t ms) final;
  std::unique_ptr<IResource> EstimateFlow(int64_t durationMs) override;
  std::unique_ptr<IResource> RunBackgroundSim(int64_t durationMs, BackgroundSimMode mode) final;
  // Converts an estimate in place by this node's rate; -1 (unlimited) stays as it is.
  virtual std::unique_ptr<IResource> CalculateBackgroundSimConversionRate(std::unique_ptr<IResource> rate,
                                                                          BackgroundSimMode mode);

  void SetSimulation(const std::shared_ptr<IRootNodeRegistry>& simulation) final;
  // Back to level 0, no manager, nothing held; attributes and links stay.
  void Reset() override;
  void Dispose();

 protected:
  const NodeContextPtr& Container() const { return container_; }
  std::shared_ptr<BaseNode> Self() { return shared_from_this(); }
  const Velmora::Platform::BigInteger& ConversionRate() const;
  // Gives the reactive output the current output amount, once someone has asked for it.
  void PublishOutput();
  // The latest value of Resource (made on first use with the current amount).
  const VLResource& ResourceValue();
  // For kinds that replace the manager rule: stores the manager without moving it.
  void StoreActiveManager(const ManagerPtr& manager) { activeManager_ = manager; }
  // The stored output field, for kinds that change it in place (then PublishOutput).
  Velmora::Platform::BigInteger& StoredOutputAmount() { return outputResource_.MutableAmount(); }

  int64_t simTime_ = 0;

 private:
  NodeContextPtr container_;
  int32_t level_ = 0;
  std::weak_ptr<IRootNodeRegistry> simulation_;
  std::string nodeId_;
  std::string stageId_;
  std::optional<Velmora::Platform::ReactiveProperty<VLResource>> reactiveOutput_;
  bool active_ = false;
  AttributeSetPtr attributes_;
  AttributeDataPtr conversionRate_;  // the record of "BaseNode.ConversionRate", looked up once
  VLResource inputResource_;
  VLResource outputResource_;
  std::vector<NodeLinkPtr> inputs_;
  std::vector<NodeLinkPtr> outputs_;
  ManagerPtr activeManager_;
};

// Builds an attribute set whose keys all start at base and current `value`.
AttributeSetPtr MakeAttributeSet(const std::vector<std::pair<std::string, int64_t>>& keysAndValues);

}  // namespace Velmora::Mintwell
