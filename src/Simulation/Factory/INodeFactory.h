#pragma once
// The live node graph of one stage as a read-only dictionary from node id to node.
#include <memory>
#include <string>
#include <vector>

#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Mintwell {

class Stage;

class INodeFactory {
 public:
  virtual ~INodeFactory() = default;

  virtual const std::shared_ptr<Mintwell::Stage>& Stage() const = 0;
  // Builds the stage's whole graph unless it is the current stage.
  virtual void SetStage(std::shared_ptr<Mintwell::Stage> value) = 0;

  // A missing id throws KeyNotFoundException.
  virtual const std::shared_ptr<BaseNode>& Item(const std::string& key) const = 0;
  virtual bool TryGetValue(const std::string& key, std::shared_ptr<BaseNode>& node) const = 0;
  virtual bool ContainsKey(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::vector<std::shared_ptr<BaseNode>> Values() const = 0;
  virtual std::vector<NodePtr> WeaklyTypedValues() const = 0;
  virtual size_t Count() const = 0;
};

// Where a factory takes the stage's prestige multiplier from (the economy's stage prestige).
class IPrestigeMultiplierSource {
 public:
  virtual ~IPrestigeMultiplierSource() = default;
  virtual float GetPrestigeMultiplier(const std::string& stageId) const = 0;
};

}  // namespace Velmora::Mintwell
