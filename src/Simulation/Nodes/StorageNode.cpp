/*
 * Keeps a buffer between 0 and an optional capacity, with Add working on the input amount and
 * Remove and Take on the output amount. An infinite resource is left unchanged by all three.
 */
#include "Simulation/Nodes/StorageNode.h"

#include "Simulation/Nodes/NodeLinks.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

StorageNode::StorageNode() : StorageNode(nullptr) {}

StorageNode::StorageNode(NodeContextPtr container) : BaseNode(std::move(container)) {}

NodeLinkPtr StorageNode::GetInputLink() { return std::make_shared<StorageNodeLink>(Container()); }

NodeLinkPtr StorageNode::GetOutputLink() { return std::make_shared<StorageNodeLink>(Container()); }

void StorageNode::Add(const VLResource& value) {
  if (InfiniteResource) return;
  AddResource(value.Amount());
  if (!InfiniteCapacity) {
    const VLResource held = InputResource();
    if (capacity_ < held.Amount()) SetInputResource(VLResource(capacity_));
  }
}

void StorageNode::Remove(const VLResource& value) {
  if (InfiniteResource) return;
  SetOutputResource(VLResource(BigInteger::Max(OutputResource().Amount() - value.Amount(), BigInteger())));
}

// The two arguments must be different objects, because received is overwritten before requested is
// subtracted.
void StorageNode::Take(const VLResource& requested, VLResource& received) {
  if (InfiniteResource) {
    received = requested;
    return;
  }
  if (ConversionRate().CompareTo(NumberUtil::SCALE) < 0) {
    // The output amount is computed from the input amount: keep the exact rounding of Remove.
    const VLResource before = OutputResource();
    Remove(requested);
    received = VLResource(before.Amount() - OutputResource().Amount());
    return;
  }
  // The output field is the amount: change it in place.
  BigInteger& held = StoredOutputAmount();
  // What left is the amount before minus the amount after. Holding 7 with 10 requested, received
  // starts at 7, held falls to -3 and is raised to 0, and received ends at 7 - 0 = 7.
  received.MutableAmount() = held;
  held -= requested.Amount();
  if (held.Sign() < 0) {
    static const BigInteger zero;
    held = zero;  // a copy keeps the allocation
  }
  PublishOutput();
  received.MutableAmount() -= OutputAmount(scratch_);
}

}  // namespace Velmora::Mintwell
