/*
 * Holds a node's amount, links, manager and attributes, and walks the graph from a node to those
 * upstream. The conversion rate is fixed point, with NumberUtil::SCALE as 1.0, and picks the field
 * that holds the amount: outputResource_ from 1.0 upwards, inputResource_ below it, with the other
 * side computed on reading. SetInputResource, SetOutputResource and AddResource pass changes on
 * through PublishOutput, which feeds the observable once Resource or ResourceValue has made it.
 * Connecting records a link at both ends, and a node without outputs is registered with the
 * simulation as a root, where Visit starts.
 */
#include "Simulation/Nodes/BaseNode.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using Velmora::Platform::InvalidOperationException;

namespace {

const BigInteger& Scale() {
  static const BigInteger scale(NumberUtil::SCALE);
  return scale;
}

const std::string& ConversionRateKey() {
  static const std::string key = AttributeKeys::CONVERSION_RATE;
  return key;
}

// A null node fails the cast too and throws here, before the connecting methods have changed any
// list.
std::shared_ptr<BaseNode> AsBaseNode(const NodePtr& node, const char* operation) {
  auto base = std::dynamic_pointer_cast<BaseNode>(node);
  if (!base)
    throw Velmora::Platform::ArgumentException(std::string(operation) + ": the other node is not a BaseNode");
  return base;
}

// The sign of rate - 1.0 in fixed point: it runs on every amount access.
int CompareToOne(const BigInteger& rate) { return rate.CompareTo(NumberUtil::SCALE); }

// -1 is a marker, not an amount, so it has to be tested for before an estimate is scaled or
// compared.
bool IsUnlimited(const IResource& resource) { return resource.Value() == BigInteger(-1); }

}  // namespace

const std::string& VLResource::ResourceName() {
  static const std::string name = "VLResource";
  return name;
}

const std::string& BaseNode::EmptyResource::ResourceName() {
  static const std::string name = "EMPTY";
  return name;
}

AttributeSetPtr MakeAttributeSet(const std::vector<std::pair<std::string, int64_t>>& keysAndValues) {
  std::vector<std::string> keys;
  keys.reserve(keysAndValues.size());
  for (const auto& [key, value] : keysAndValues) keys.push_back(key);
  auto set = std::make_shared<AttributeSet>(keys);
  for (const auto& [key, value] : keysAndValues) {
    const auto& record = set->Item(key);
    record->SetBaseValue(BigInteger(value));
    record->SetCurrentValue(BigInteger(value));
  }
  return set;
}

BaseNode::BaseNode() : BaseNode(nullptr) {}

BaseNode::BaseNode(NodeContextPtr container) : container_(std::move(container)) {
  BaseNode::SetAttributes(
      MakeAttributeSet({{AttributeKeys::CONVERSION_RATE, NumberUtil::SCALE},
                        {AttributeKeys::UPGRADE_COST_MULTIPLIER, NumberUtil::SCALE},
                        {AttributeKeys::BARRIER_REMOVAL_DURATION_MULTIPLIER, NumberUtil::SCALE},
                        {AttributeKeys::BARRIER_REMOVAL_COST_MULTIPLIER, NumberUtil::SCALE},
                        {AttributeKeys::BARRIER_REMOVAL_AD_BOOST_MULTIPLIER, NumberUtil::SCALE}}));
}

void BaseNode::SetAttributes(AttributeSetPtr attributes) {
  // The lookup must precede the move, which empties `attributes`. Since the record is cached, a
  // new set has to come in through here, or the rate would still be read from the old set's
  // record.
  conversionRate_ = attributes ? attributes->TryGetValue(ConversionRateKey()) : nullptr;
  attributes_ = std::move(attributes);
}

std::string BaseNode::ToString() const {
  if (!nodeId_.empty()) return nodeId_;
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates the text with malloc and leaves it to the caller, hence the free
  // below; on failure it returns null, which free accepts, and the mangled name is used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

float BaseNode::UpgradeCostMultiplier() const {
  const auto multiplier =
      attributes_ ? attributes_->TryGetValue(AttributeKeys::UPGRADE_COST_MULTIPLIER) : nullptr;
  return multiplier ? NumberUtil::ToMultiplierValue(multiplier->CurrentValue()) : 1.0f;
}

const BigInteger& BaseNode::ConversionRate() const {
  if (!conversionRate_)
    return Attributes()->Item(ConversionRateKey())->CurrentValue();  // names the missing key
  return conversionRate_->CurrentValue();
}

// The returned reference points at a stored field or at `scratch`, so it holds only while both are
// left alone. At rate 2.0 a stored output of 10 reads as 5 input; at 0.5 the stored input is
// returned as it is.
const BigInteger& BaseNode::InputAmount(BigInteger& scratch) const {
  const BigInteger& rate = ConversionRate();
  const int order = CompareToOne(rate);
  if (order == 0) return outputResource_.Amount();
  if (order < 0) return inputResource_.Amount();
  // Multiplying before dividing keeps the precision of the integer division; the rate is above 1.0
  // here, so the divisor is not zero.
  scratch.SetProduct(outputResource_.Amount(), NumberUtil::SCALE);
  scratch /= rate;
  return scratch;
}

const BigInteger& BaseNode::OutputAmount(BigInteger& scratch) const {
  const BigInteger& rate = ConversionRate();
  if (CompareToOne(rate) >= 0) return outputResource_.Amount();
  scratch.SetProduct(inputResource_.Amount(), rate);
  scratch.DivideBy(NumberUtil::SCALE);
  return scratch;
}

const BigInteger& BaseNode::LatestResourceAmount(BigInteger& scratch) const {
  // Made now, the observable would start at the current output amount.
  if (reactiveOutput_) return reactiveOutput_->Value().Amount();
  return OutputAmount(scratch);
}

Velmora::Platform::ReadOnlyReactiveProperty<VLResource> BaseNode::Resource() {
  if (!reactiveOutput_) reactiveOutput_.emplace(OutputResource());
  return reactiveOutput_->AsReadOnly();
}

const VLResource& BaseNode::ResourceValue() {
  if (!reactiveOutput_) reactiveOutput_.emplace(OutputResource());
  return reactiveOutput_->Value();
}

void BaseNode::PublishOutput() {
  // OutputResource is virtual, so a kind that overrides it publishes its own amount.
  if (reactiveOutput_) reactiveOutput_->SetValue(OutputResource());
}

// Above 1.0 this asks OutputResource, and below 1.0 OutputResource asks this method. The two
// conditions exclude each other, so the calls end at a stored field; an override of either has to
// keep that.
VLResource BaseNode::InputResource() const {
  const BigInteger& rate = ConversionRate();
  const int order = CompareToOne(rate);
  if (order > 0) return VLResource(OutputResource().Amount() * Scale() / rate);
  if (order == 0) return outputResource_;
  return inputResource_;
}

// Writes only the field the rate selects. An input of 10 is stored as 20 output at rate 2.0, but
// as 10 input at rate 0.5, where the published output is 5.
void BaseNode::SetInputResource(const VLResource& value) {
  const BigInteger& rate = ConversionRate();
  const int order = CompareToOne(rate);
  if (order > 0) {
    outputResource_ = VLResource(value.Amount() * rate / Scale());
  } else if (order == 0) {
    outputResource_ = value;
  } else {
    inputResource_ = value;
  }
  PublishOutput();
}

VLResource BaseNode::OutputResource() const {
  const BigInteger& rate = ConversionRate();
  if (CompareToOne(rate) >= 0) return outputResource_;
  return VLResource(InputResource().Amount() * rate / Scale());
}

void BaseNode::SetOutputResource(const VLResource& value) {
  const BigInteger& rate = ConversionRate();
  if (CompareToOne(rate) >= 0) {
    outputResource_ = value;
  } else {
    // At rate 0 no input could yield the requested output, so an empty resource is stored instead
    // of dividing by zero. At rate 0.5 an output of 5 is stored as 10 input.
    inputResource_ = rate.Sign() > 0 ? VLResource(value.Amount() * Scale() / rate) : VLResource();
  }
  PublishOutput();
}

void BaseNode::AddResource(const BigInteger& value) {
  if (value.IsZero()) return;
  const BigInteger& rate = ConversionRate();
  const int order = CompareToOne(rate);
  if (order > 0) {
    // The fraction is dropped on each call: at rate 1.5, adding 1 twice stores 2, while adding 2
    // once stores 3. Below 1.0 the input is kept whole and converted only on reading.
    outputResource_.MutableAmount() += value * rate / Scale();
  } else if (order < 0) {
    // At rate 0 the amount is discarded, so it does not turn up later if the rate rises.
    if (rate.IsZero()) return;
    inputResource_.MutableAmount() += value;
  } else {
    outputResource_.MutableAmount() += value;
  }
  PublishOutput();
}

void BaseNode::ApplyEffects(const AttributeEffects& effects) {
  for (const auto& effect : effects) Attributes()->ApplyEffect(effect);
}

void BaseNode::RemoveEffects(const AttributeEffects& effects) {
  for (const auto& effect : effects) Attributes()->RemoveEffect(effect);
}

void BaseNode::SetActiveManager(const ManagerPtr& manager) {
  // Without this test, setting the same manager again would detach it from the node and attach it
  // anew.
  if (manager == activeManager_) return;
  const ManagerPtr incoming = manager;  // the argument may alias a field the calls below change
  if (activeManager_) activeManager_->SetNode(nullptr);
  // Self needs the node to be owned by a shared_ptr already; in a constructor it would throw.
  if (incoming) incoming->SetNode(Self());
  activeManager_ = incoming;
}

std::string BaseNode::activeManagerId() const {
  return activeManager_ ? activeManager_->ID() : std::string();
}

void BaseNode::SetActiveManagerId(const std::string& id) {
  // An empty id leaves the present manager in place; it does not clear it.
  if (id.empty()) return;
  const auto collection = container_ ? container_->managerCollection.lock() : nullptr;
  if (!collection) {
    throw InvalidOperationException("Cannot restore manager '" + id + "' of node '" + nodeId_ +
                                    "': the node has no manager collection");
  }
  SetActiveManager(collection->GetManager(id));
}

void BaseNode::ConnectInput(const NodePtr& upstream, float weight) {
  const auto other = AsBaseNode(upstream, "ConnectInput");
  // The upstream end is recorded first. The link listed there comes from this node's GetInputLink,
  // the one listed here from the upstream's GetOutputLink; both are given the same ends and
  // weight.
  other->ConnectDownstream(Self(), weight);
  ConnectUpstream(upstream, weight);
}

void BaseNode::ConnectOutput(const NodePtr& downstream, float weight) {
  const auto other = AsBaseNode(downstream, "ConnectOutput");
  ConnectDownstream(downstream, weight);
  other->ConnectUpstream(Self(), weight);
}

NodeLinkPtr BaseNode::ConnectDownstream(const NodePtr& downstream, float weight) {
  // A null link skips only the listing; the node still stops being a root.
  NodeLinkPtr link = downstream->GetInputLink();
  if (link) {
    link->SetUpstream(Self());
    link->SetDownstream(downstream);
    link->SetWeight(weight);
    AddOutput(link);
  }
  // A node that feeds another is visited through it; left registered as a root as well, it would
  // step twice per frame.
  if (const auto simulation = simulation_.lock()) simulation->UnRegisterRootNode(Self());
  return link;
}

NodeLinkPtr BaseNode::ConnectUpstream(const NodePtr& upstream, float weight) {
  // Unlike ConnectDownstream, this has no branch for null: GetOutputLink has to return a link or
  // throw.
  NodeLinkPtr link = upstream->GetOutputLink();
  link->SetUpstream(upstream);
  link->SetDownstream(Self());
  link->SetWeight(weight);
  AddInput(link);
  return link;
}

void BaseNode::AddInput(const NodeLinkPtr& link) {
  const auto upstream = link->Upstream();
  // Compares neighbours, not link objects, so connecting the same pair again leaves the list as it
  // is, though ConnectUpstream still returns the link it filled in.
  const bool listed = std::any_of(inputs_.begin(), inputs_.end(),
                                  [&](const NodeLinkPtr& l) { return l->Upstream() == upstream; });
  if (!listed) inputs_.push_back(link);
}

void BaseNode::AddOutput(const NodeLinkPtr& link) {
  const auto downstream = link->Downstream();
  const bool listed = std::any_of(outputs_.begin(), outputs_.end(),
                                  [&](const NodeLinkPtr& l) { return l->Downstream() == downstream; });
  if (!listed) outputs_.push_back(link);
}

// Changes this node's list alone: the neighbour keeps its entry and no root is registered, unlike
// in DisconnectInput.
void BaseNode::DropInputFrom(const NodePtr& upstream) {
  const auto found = std::find_if(inputs_.begin(), inputs_.end(),
                                  [&](const NodeLinkPtr& l) { return l->Upstream() == upstream; });
  if (found != inputs_.end()) inputs_.erase(found);
}

void BaseNode::DropOutputTo(const NodePtr& downstream) {
  const auto found = std::find_if(outputs_.begin(), outputs_.end(),
                                  [&](const NodeLinkPtr& l) { return l->Downstream() == downstream; });
  if (found != outputs_.end()) outputs_.erase(found);
}

void BaseNode::DisconnectOutput(const NodePtr& downstream) {
  const auto found = std::find_if(outputs_.begin(), outputs_.end(),
                                  [&](const NodeLinkPtr& l) { return l->Downstream() == downstream; });
  if (found == outputs_.end()) return;
  // Erasing must come before the call to the neighbour, which calls back here; with the link still
  // listed, the two would call each other without end.
  outputs_.erase(found);
  downstream->DisconnectInput(Self());
  // Only the call that removed the link registers: the neighbour's call back into this one
  // finds nothing, and registering there too would make the loop visit this root twice.
  if (outputs_.empty()) {
    if (const auto simulation = simulation_.lock()) simulation->RegisterRootNode(Self());
  }
}

void BaseNode::DisconnectInput(const NodePtr& upstream) {
  const auto found = std::find_if(inputs_.begin(), inputs_.end(),
                                  [&](const NodeLinkPtr& l) { return l->Upstream() == upstream; });
  if (found == inputs_.end()) return;
  inputs_.erase(found);
  // The upstream node removes its own entry and, if that was its last output, registers itself as
  // a root, whichever end began the disconnect.
  upstream->DisconnectOutput(Self());
}

// Kinds that take inputs override this. ConnectDownstream asks for the link first, so connecting
// to a kind that does not throws before a list has changed.
NodeLinkPtr BaseNode::GetInputLink() { throw InvalidOperationException("BaseNode has no inputs."); }

NodeLinkPtr BaseNode::GetOutputLink() { throw InvalidOperationException("BaseNode has no outputs."); }

void BaseNode::Step(int64_t ms) { simTime_ += ms; }

// Upstream nodes go first, so this node steps on what they produced in the same frame. Visited
// nodes are not marked: a cycle would recurse without end, and a node reached by two paths steps
// twice. The index loop stays valid if a visit changes inputs_.
void BaseNode::Visit(int64_t ms) {
  for (size_t i = 0; i < inputs_.size(); ++i) {
    if (const auto upstream = inputs_[i]->Upstream()) upstream->Visit(ms);
  }
  Step(ms);
}

std::unique_ptr<IResource> BaseNode::EstimateFlow(int64_t) { return std::make_unique<EmptyResource>(); }

// Sums what the upstream nodes deliver, caps it by this node's own estimate, then converts it.
// With an own estimate of 50, upstream flows of 30 and 40 add up to 70 and are cut to 50, while 30
// alone stays 30.
std::unique_ptr<IResource> BaseNode::RunBackgroundSim(int64_t durationMs, BackgroundSimMode mode) {
  const std::unique_ptr<IResource> own = EstimateFlow(durationMs);
  std::unique_ptr<IResource> acc = own->Copy();
  // Keeps the resource name but starts the sum at 0; without inputs, the own estimate itself
  // stands as the result.
  if (!inputs_.empty()) acc->SetValue(BigInteger());
  for (const auto& link : inputs_) {
    const auto upstream = link->Upstream();
    if (!upstream) continue;
    std::unique_ptr<IResource> up = upstream->RunBackgroundSim(durationMs, mode);
    // With no estimate of its own, the node takes over the first upstream resource, name included;
    // later ones are added only if their name matches.
    if (acc->Name() == EmptyResource::ResourceName()) {
      acc = std::move(up);
    } else if (up->Name() == acc->Name()) {
      acc->SetValue(acc->Value() + up->Value());
    }
  }
  if (own->Name() != EmptyResource::ResourceName()) {
    if (own->Name() != acc->Name() || IsUnlimited(*acc) ||
        (!IsUnlimited(*own) && own->Value() < acc->Value())) {
      acc = own->Copy();
    }
  }
  return CalculateBackgroundSimConversionRate(std::move(acc), mode);
}

std::unique_ptr<IResource> BaseNode::CalculateBackgroundSimConversionRate(std::unique_ptr<IResource> rate,
                                                                          BackgroundSimMode mode) {
  // Scaling the -1 marker would turn it into an ordinary amount.
  if (IsUnlimited(*rate)) return rate;
  const BigInteger& r = ConversionRate();
  switch (mode) {
    case BackgroundSimMode::IdleCash:
      rate->SetValue(rate->Value() * r / Scale());
      break;
    case BackgroundSimMode::InstantCash:
      // Applies the square root of the rate, so a high rate counts for less: at 4.0 the factor is
      // 2, and 100 becomes 200 where IdleCash gives 400.
      rate->SetValue(
          NumberUtil::Scale(rate->Value(), std::sqrt(r.ToDouble() / static_cast<double>(NumberUtil::SCALE))));
      break;
    default:
      rate->SetValue(BigInteger());
      break;
  }
  return rate;
}

void BaseNode::SetSimulation(const std::shared_ptr<IRootNodeRegistry>& simulation) {
  simulation_ = simulation;
  // Links made before this call count: a node that already has outputs is not registered as a
  // root.
  if (simulation && outputs_.empty()) simulation->RegisterRootNode(Self());
}

void BaseNode::Reset() {
  SetLevel(0);
  SetActiveManager(nullptr);
  // Comes last, so it clears the field selected by the rate in force once the manager has been
  // detached.
  SetOutputResource(VLResource());
}

// Must run while a shared_ptr still owns the node, since Self would throw in a destructor. A
// second call finds no simulation and does nothing, and later disconnects no longer register the
// node as a root.
void BaseNode::Dispose() {
  if (const auto simulation = simulation_.lock()) simulation->UnRegisterRootNode(Self());
  simulation_.reset();
}

}  // namespace Velmora::Mintwell
