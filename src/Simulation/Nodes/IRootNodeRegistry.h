#pragma once
// The side of a simulation that a node sees: the list of root nodes the loop visits.
#include <memory>

namespace Velmora::Mintwell {

class INode;

class IRootNodeRegistry {
 public:
  virtual ~IRootNodeRegistry() = default;
  virtual void RegisterRootNode(const std::shared_ptr<INode>& node) = 0;
  virtual void UnRegisterRootNode(const std::shared_ptr<INode>& node) = 0;
};

}  // namespace Velmora::Mintwell
