#pragma once
// Turns one stage's design graph into its live node graph and keeps it: one node per design
// node (a composite's workers besides), connected to its parent the first time it is raised,
// with each level's ability applied as it is reached.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Design/Graphs.h"
#include "Simulation/Design/IDesignData.h"
#include "Simulation/Factory/INodeFactory.h"
#include "Simulation/Nodes/NodeContext.h"

namespace Velmora::Mintwell {

class BaseNodeFactory : public INodeFactory {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<BaseNode>>;
  // Makes one node of a class with the nodes' container context.
  using NodeMaker = std::function<std::shared_ptr<BaseNode>(const NodeContextPtr&)>;
  using NodeTypeTable = Velmora::Platform::OrderedDictionary<std::string, NodeMaker>;
  using ChildNodeTypeTable = std::map<std::type_index, NodeMaker>;

  // prestigeController may be none: every stage then has the multiplier 1. It is held weakly,
  // so its owner keeps it alive.
  BaseNodeFactory(NodeContextPtr container, std::shared_ptr<IDesignData> dataManager,
                  std::shared_ptr<IPrestigeMultiplierSource> prestigeController);

  // Design kind to node class.
  virtual const NodeTypeTable& NodeTypes() const = 0;
  // Composite class to the class of its workers.
  virtual const ChildNodeTypeTable& ChildNodeTypes() const = 0;

  const std::shared_ptr<Mintwell::Stage>& Stage() const override { return stage_; }
  void SetStage(std::shared_ptr<Mintwell::Stage> value) override;

  std::shared_ptr<BaseNode> Create(const Mintwell::Stage& stage, const StageGraphNode& stageNode);
  // The node of the graph's root, the sink.
  const std::shared_ptr<BaseNode>& RootNode() const;
  // Raises the level, applies the new level's ability and, on the first raise, connects the
  // node to its parent (raising free parents along).
  void Upgrade(const std::string& id, int32_t deltaLevel);
  // Back to level 0, disconnected from the parent; a free first level is given back at once.
  void ResetNode(const std::string& id);
  // (raw, scaled by the node's cost multiplier) price of raising the node by deltaLevel.
  std::pair<BigInteger, BigInteger> GetNodeUpgradeCost(const std::string& id, int32_t deltaLevel) const;

  const std::shared_ptr<BaseNode>& Item(const std::string& key) const override { return nodes.At(key); }
  const std::shared_ptr<BaseNode>& operator[](const std::string& key) const { return Item(key); }
  bool TryGetValue(const std::string& key, std::shared_ptr<BaseNode>& node) const override;
  bool ContainsKey(const std::string& key) const override { return nodes.ContainsKey(key); }
  std::vector<std::string> Keys() const override { return nodes.Keys(); }
  std::vector<std::shared_ptr<BaseNode>> Values() const override { return nodes.Values(); }
  std::vector<NodePtr> WeaklyTypedValues() const override;
  size_t Count() const override { return nodes.Count(); }
  Dictionary::const_iterator begin() const { return nodes.begin(); }
  Dictionary::const_iterator end() const { return nodes.end(); }

  // What the save writes and restores: a new dictionary of every node.
  Dictionary nodesForSerialization() const { return nodes; }
  void SetNodesForSerialization(const Dictionary& value);

  // Tells, after the change, that the graph was built or replaced with new node objects, so
  // whatever was put on the old ones has to be put on these.
  Velmora::Platform::Observable<Velmora::Platform::Unit> NodesReplaced() const {
    return nodesReplaced_.AsObservable();
  }

  // Every node of the stage by id, a composite's workers just before the composite.
  Dictionary nodes;

 protected:
  NodeContextPtr container_;
  std::shared_ptr<IDesignData> dataManager_;
  // Weak: the prestige controller reaches the factories through most of its collaborators.
  std::weak_ptr<IPrestigeMultiplierSource> prestigeController_;

 private:
  const StageGraphNode& DesignNode(const std::string& id) const;
  float PrestigeMultiplier() const;

  std::shared_ptr<Mintwell::Stage> stage_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> nodesReplaced_;
};

class NodeFactory : public BaseNodeFactory {
 public:
  NodeFactory(NodeContextPtr container, std::shared_ptr<IDesignData> dataManager,
              std::shared_ptr<IPrestigeMultiplierSource> prestigeController);

  const NodeTypeTable& NodeTypes() const override;
  const ChildNodeTypeTable& ChildNodeTypes() const override;
  const NodeTypeTable& NodeTypesDict() const { return NodeTypes(); }
};

}  // namespace Velmora::Mintwell
