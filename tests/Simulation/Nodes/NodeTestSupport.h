/*
 * Gives the node tests fakes for the manager and for the lookups by ID, along with short helpers
 * to write and read attributes. The fakes keep their state in memory and open to the tests, which
 * fill the maps directly.
 */
#pragma once
// Small stand-ins shared by the node tests.
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/NodeContext.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Platform {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in BigInteger's own
// namespace. Failed comparisons then print the number.
inline void PrintTo(const BigInteger& value, std::ostream* os) { *os << value.ToString(); }
}  // namespace Velmora::Platform

namespace Velmora::Mintwell::Testing {

using Velmora::Platform::BigInteger;

// One whole unit in the fixed-point scale of rates and speeds: S / 10 is 0.1, 2 * S is 2.
constexpr int64_t S = NumberUtil::SCALE;

// A manager that only remembers where it is assigned.
class FakeManager final : public IManager {
 public:
  explicit FakeManager(std::string id = "manager") : id_(std::move(id)) {}
  const std::string& ID() const override { return id_; }
  std::shared_ptr<INode> Node() const override { return node_.lock(); }
  void SetNode(const std::shared_ptr<INode>& node) override {
    node_ = node;
    // Counts each call, including those that clear the node with null.
    ++moves;
  }
  int moves = 0;

 private:
  std::string id_;
  // Weak, so a manager does not keep its node alive; Node() gives null once the node is gone.
  std::weak_ptr<INode> node_;
};

// The collections the container would hand to nodes and links.
class FakeCollections final : public INodeLookup, public IManagerLookup {
 public:
  std::shared_ptr<INode> FindNode(const std::string& stageId, const std::string& nodeId) const override {
    const auto stage = nodes.find(stageId);
    if (stage == nodes.end()) throw Velmora::Platform::KeyNotFoundException("no stage " + stageId);
    const auto node = stage->second.find(nodeId);
    // An unknown node gives null, whereas an unknown stage throws, so a test can tell the two
    // apart.
    return node == stage->second.end() ? nullptr : node->second;
  }
  ManagerPtr GetManager(const std::string& id) const override {
    const auto found = managers.find(id);
    if (found == managers.end()) throw Velmora::Platform::KeyNotFoundException("no manager " + id);
    return found->second;
  }

  // Keyed by stage ID first, then by node ID.
  std::unordered_map<std::string, std::unordered_map<std::string, NodePtr>> nodes;
  std::unordered_map<std::string, ManagerPtr> managers;
};

inline void SetAttribute(INode& node, const std::string& key, const BigInteger& value) {
  // Writes the base value, while CurrentOf reads the current one, where an Override effect becomes
  // visible.
  node.Attributes()->UpdateBaseValue(key, value);
}

// A level effect that sets `attribute` to `value`.
inline AttributeEffectPtr Override(const std::string& attribute, int64_t value) {
  // The value is taken as it stands: amounts are plain numbers, speeds and rates have to be given
  // in multiples of S.
  return std::make_shared<AttributeEffect>("Level", attribute, AttributeEffectOperation::Override, value);
}

inline BigInteger CurrentOf(const INode& node, const std::string& key) {
  return node.Attributes()->Item(key)->CurrentValue();
}

}  // namespace Velmora::Mintwell::Testing
