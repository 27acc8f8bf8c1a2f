/*
 * Binds the shared graph templates to nodes that each refer to one map.
 */
#pragma once
// The world: a tree of maps.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Simulation/Design/Map.h"

namespace Velmora::Mintwell {

class AtlasGraphNode;
class AtlasGraphLink : public BaseGraphLink<AtlasGraphNode, AtlasGraphLink> {};
class AtlasGraphNode : public BaseGraphNode<AtlasGraphLink, AtlasGraphNode> {
 public:
  // The method Map hides the class of that name in here, hence the qualified Mintwell::Map.
  const std::shared_ptr<Mintwell::Map>& Map() const { return map; }
  std::shared_ptr<Mintwell::Map> map;
};
class Atlas : public BaseGraph<AtlasGraphNode, AtlasGraphLink> {};

}  // namespace Velmora::Mintwell
