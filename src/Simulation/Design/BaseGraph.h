#pragma once
// The tree structure shared by the design graphs (atlas, map, stage, research). A graph owns
// its nodes and links; nodes and links point at each other without owning.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Mintwell {

template <class TNode, class TLink>
class BaseGraphLink : public Velmora::Platform::DataAsset {
 public:
  TNode* Parent() const { return parent; }
  TNode* Child() const { return child; }
  float Weight() const { return weight; }

  TNode* parent = nullptr;  // the end nearer the root
  TNode* child = nullptr;
  float weight = 0;
};

template <class TLink, class TNode>
class BaseGraphNode : public Velmora::Platform::DataAsset {
 public:
  TLink* ParentLink() const { return parentLink; }
  const std::vector<TLink*>& ChildLinks() const { return childLinks; }

  TLink* parentLink = nullptr;  // none for the root
  std::vector<TLink*> childLinks;
};

template <class TNode, class TLink>
class BaseGraph : public Velmora::Platform::DataAsset {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, TNode*>;

  TNode* RootNode() const { return rootNode; }

  // Every node by name: the root, then the subtree of its last child, then the one before.
  const Dictionary& nodes() const {
    if (!nodes_) BuildNodes();
    return *nodes_;
  }
  // A name not in the graph throws KeyNotFoundException.
  TNode* Item(const std::string& id) const { return nodes().At(id); }
  TNode* operator[](const std::string& id) const { return Item(id); }
  bool TryGetValue(const std::string& id, TNode*& node) const {
    auto* found = nodes().TryGetValue(id);
    if (found) node = *found;
    return found != nullptr;
  }
  bool ContainsKey(const std::string& id) const { return nodes().ContainsKey(id); }
  std::vector<std::string> Keys() const { return nodes().Keys(); }
  std::vector<TNode*> Values() const { return nodes().Values(); }
  size_t Count() const { return nodes().Count(); }
  auto begin() const { return nodes().begin(); }
  auto end() const { return nodes().end(); }

  void OnDisable() override { nodes_.reset(); }

  // Makes a node or link that the graph keeps alive.
  TNode* AddNode(std::string name) {
    ownedNodes.push_back(std::make_shared<TNode>());
    ownedNodes.back()->SetName(std::move(name));
    return ownedNodes.back().get();
  }
  TLink* Connect(TNode* parent, TNode* child, float weight) {
    ownedLinks.push_back(std::make_shared<TLink>());
    TLink* link = ownedLinks.back().get();
    link->parent = parent;
    link->child = child;
    link->weight = weight;
    link->SetName(parent->Name() + "->" + child->Name());
    parent->childLinks.push_back(link);
    child->parentLink = link;
    return link;
  }

  TNode* rootNode = nullptr;
  std::vector<std::shared_ptr<TNode>> ownedNodes;
  std::vector<std::shared_ptr<TLink>> ownedLinks;

 private:
  void BuildNodes() const {
    Dictionary built;
    std::vector<TNode*> stack;
    if (rootNode) stack.push_back(rootNode);
    while (!stack.empty()) {
      TNode* node = stack.back();
      stack.pop_back();
      if (built.ContainsKey(node->Name()))
        throw Velmora::Platform::ArgumentException("Graph '" + Name() + "' has two nodes named '" +
                                                   node->Name() + "'");
      built.Add(node->Name(), node);
      for (TLink* link : node->childLinks)
        if (link && link->child) stack.push_back(link->child);
    }
    nodes_ = std::move(built);
  }

  mutable std::optional<Dictionary> nodes_;
};

}  // namespace Velmora::Mintwell
