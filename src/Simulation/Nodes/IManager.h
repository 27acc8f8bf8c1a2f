#pragma once
// A manager as the nodes see it. The manager's full model lives above the simulation; a node
// only names it, moves it and restores it by id.
#include <memory>
#include <string>

namespace Velmora::Mintwell {

class INode;

class IManager {
 public:
  virtual ~IManager() = default;
  virtual const std::string& ID() const = 0;
  virtual std::shared_ptr<INode> Node() const = 0;
  // Leaving a node unapplies the manager's abilities there; arriving applies its passive ones.
  // Implementations keep the node weakly: the node already owns its manager.
  virtual void SetNode(const std::shared_ptr<INode>& node) = 0;
};

using ManagerPtr = std::shared_ptr<IManager>;

class IManagedNode {
 public:
  virtual ~IManagedNode() = default;
  virtual const ManagerPtr& ActiveManager() const = 0;
  virtual void SetActiveManager(const ManagerPtr& manager) = 0;
};

}  // namespace Velmora::Mintwell
