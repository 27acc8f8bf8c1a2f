/*
 * Makes a group of child nodes behave as one node in the graph. State changes, steps and
 * connections go to the base class and to the children, which share the composite's link objects
 * instead of having their own. Links reach the children from two sides: a new connection is handed
 * to the present children, and a newly added child receives the existing links. The composite's
 * own links refuse transfers, so goods move only through what the children do.
 */
#include "Simulation/Nodes/CompositeNode.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/NodeLinks.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

// Compares pointers, so only the very same link object counts; a null link is never listed.
bool Listed(const std::vector<NodeLinkPtr>& links, const NodeLinkPtr& link) {
  return link && std::find(links.begin(), links.end(), link) != links.end();
}

}  // namespace

CompositeNode::CompositeNode() : CompositeNode(nullptr) {}

// The worker count starts at 0, so the flow estimate is zero times the child's estimate until that
// attribute changes.
CompositeNode::CompositeNode(NodeContextPtr container) : BaseNode(std::move(container)) {
  SetAttributes(MakeAttributeSet({{AttributeKeys::CONVERSION_RATE, NumberUtil::SCALE},
                                  {AttributeKeys::UPGRADE_COST_MULTIPLIER, NumberUtil::SCALE},
                                  {AttributeKeys::BARRIER_REMOVAL_DURATION_MULTIPLIER, NumberUtil::SCALE},
                                  {AttributeKeys::BARRIER_REMOVAL_COST_MULTIPLIER, NumberUtil::SCALE},
                                  {AttributeKeys::BARRIER_REMOVAL_AD_BOOST_MULTIPLIER, NumberUtil::SCALE},
                                  {AttributeKeys::WORKER_COUNT, 0},
                                  {AttributeKeys::CAPACITY, 0},
                                  {AttributeKeys::LOADING_SPEED, 0},
                                  {AttributeKeys::MOVEMENT_SPEED, 0},
                                  {AttributeKeys::UNLOADING_SPEED, 0}}));
}

// A composite without children is inactive, since any_of over an empty list is false.
bool CompositeNode::Active() const {
  return std::any_of(children_.begin(), children_.end(), [](const auto& child) { return child->Active(); });
}

void CompositeNode::SetActive(bool active) {
  for (const auto& child : children_) child->SetActive(active);
}

void CompositeNode::ApplyEffects(const AttributeEffects& effects) {
  BaseNode::ApplyEffects(effects);
  for (const auto& child : children_) child->ApplyEffects(effects);
}

void CompositeNode::RemoveEffects(const AttributeEffects& effects) {
  BaseNode::RemoveEffects(effects);
  for (const auto& child : children_) child->RemoveEffects(effects);
}

void CompositeNode::Reset() {
  BaseNode::Reset();
  for (const auto& child : children_) child->Reset();
}

void CompositeNode::SetActiveManager(const ManagerPtr& manager) {
  // The argument may refer to a manager pointer stored in a node, which the calls below can
  // overwrite; the local copy keeps the value and the manager alive until the last call.
  const ManagerPtr incoming = manager;
  for (const auto& child : children_) child->SetActiveManager(incoming);
  BaseNode::SetActiveManager(incoming);
}

void CompositeNode::DisconnectOutput(const NodePtr& downstream) {
  BaseNode::DisconnectOutput(downstream);
  // The children hold the same link objects in their own lists, so removing the link from the
  // composite alone would leave them connected.
  for (const auto& child : children_) {
    child->DropOutputTo(downstream);
  }
}

void CompositeNode::DisconnectInput(const NodePtr& upstream) {
  BaseNode::DisconnectInput(upstream);
  for (const auto& child : children_) {
    child->DropInputFrom(upstream);
  }
}

NodeLinkPtr CompositeNode::ConnectUpstream(const NodePtr& upstream, float weight) {
  NodeLinkPtr link = BaseNode::ConnectUpstream(upstream, weight);
  // A repeated connection keeps the first link; the children already hold it.
  if (Listed(inputs(), link)) {
    for (const auto& child : children_) child->ShareInput(link);
  }
  return link;
}

NodeLinkPtr CompositeNode::ConnectDownstream(const NodePtr& downstream, float weight) {
  NodeLinkPtr link = BaseNode::ConnectDownstream(downstream, weight);
  if (Listed(outputs(), link)) {
    for (const auto& child : children_) child->ShareOutput(link);
  }
  return link;
}

NodeLinkPtr CompositeNode::GetInputLink() { return std::make_shared<CompositeNodeLink>(Container()); }

NodeLinkPtr CompositeNode::GetOutputLink() { return std::make_shared<CompositeNodeLink>(Container()); }

void CompositeNode::Step(int64_t ms) {
  BaseNode::Step(ms);
  // Children step in list order, each with the full time, so an earlier child acts on the shared
  // links before a later one.
  for (const auto& child : children_) child->Step(ms);
}

BigInteger CompositeNode::WorkerCount() const {
  static const std::string key = AttributeKeys::WORKER_COUNT;
  return Attributes()->Item(key)->CurrentValue();
}

std::unique_ptr<IResource> CompositeNode::EstimateFlow(int64_t durationMs) {
  if (children_.empty()) {
    throw Velmora::Platform::InvalidOperationException("Composite node '" + NodeID() +
                                                       "' has no children to estimate its flow from");
  }
  // Only the first child is asked, which treats all workers as equal. The multiplier is the
  // attribute, not the size of the child list: an estimate of 50 with a worker count of 3 gives
  // 150, however many children are present.
  const BigInteger one = children_.front()->EstimateFlow(durationMs)->Value();
  return std::make_unique<VLResource>(one * WorkerCount());
}

std::unique_ptr<IResource> CompositeNode::CalculateBackgroundSimConversionRate(
    std::unique_ptr<IResource> rate, BackgroundSimMode) {
  return rate;
}

void CompositeNode::AddChild(const std::shared_ptr<BaseNode>& node) {
  children_.push_back(node);
  for (const auto& link : inputs()) node->ShareInput(link);
  for (const auto& link : outputs()) node->ShareOutput(link);
}

void CompositeNode::RemoveChild(const NodePtr& node) {
  // Matches by object identity and erases only the first match; a node that is not a child changes
  // nothing.
  const auto found =
      std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c == node; });
  if (found != children_.end()) children_.erase(found);
}

}  // namespace Velmora::Mintwell
