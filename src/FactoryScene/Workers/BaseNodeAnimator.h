#pragma once
// The base of every view of one simulation node: it keeps the node and is advanced once per
// simulated frame by its line's controller.
#include <memory>

#include "Platform/Scene/Component.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Mintwell {
class INode;
}

namespace Velmora::Grillhaus {

class BaseNodeAnimator : public Velmora::Platform::Component {
 public:
  const std::shared_ptr<Mintwell::INode>& Node() const { return node_; }

  virtual void Init(const std::shared_ptr<Mintwell::INode>& node);
  virtual void NodeUpdate(Mintwell::INode& node);
  // The frame's values are not read: a view shows the node's state as it is now.
  virtual void NodeUpdate(const Mintwell::SimFrameStats& frame);

 protected:
  std::shared_ptr<Mintwell::INode> node_;
};

}  // namespace Velmora::Grillhaus
