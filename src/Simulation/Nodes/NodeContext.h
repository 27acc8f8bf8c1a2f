#pragma once
// What the container gives every node and link it makes: the process-wide collections in
// which saved ids are resolved. Both are held weakly: the collections own the nodes.
#include <memory>
#include <string>

#include "Simulation/Nodes/IManager.h"

namespace Velmora::Mintwell {

class INode;

// The node factory collection as links need it.
class INodeLookup {
 public:
  virtual ~INodeLookup() = default;
  // The node of that id in the factory of that stage, or null when the factory holds none.
  // A stage without a factory throws KeyNotFoundException.
  virtual std::shared_ptr<INode> FindNode(const std::string& stageId, const std::string& nodeId) const = 0;
};

// The manager collection as nodes need it.
class IManagerLookup {
 public:
  virtual ~IManagerLookup() = default;
  // An id that the collection does not hold throws KeyNotFoundException.
  virtual ManagerPtr GetManager(const std::string& id) const = 0;
};

struct NodeContext {
  std::weak_ptr<const INodeLookup> nodeFactoryCollection;
  std::weak_ptr<const IManagerLookup> managerCollection;
};

using NodeContextPtr = std::shared_ptr<const NodeContext>;

}  // namespace Velmora::Mintwell
