#pragma once
// Lists every node of a graph depth first, pre-order. Nodes reached along two paths are
// listed twice; the graph must be free of cycles.
#include <functional>
#include <vector>

namespace Velmora::Mintwell {

class GraphUtil {
 public:
  template <class T, class Roots, class ChildFunc>
  static std::vector<T> GetAllNodesFromGraph(const Roots& roots, ChildFunc childFunc) {
    std::vector<T> list;
    for (const auto& root : roots) AddNode(list, T(root), childFunc);
    return list;
  }

  template <class T, class ChildFunc>
  static void AddNode(std::vector<T>& list, const T& node, ChildFunc& childFunc) {
    list.push_back(node);
    for (const auto& child : childFunc(node)) AddNode(list, T(child), childFunc);
  }
};

}  // namespace Velmora::Mintwell
