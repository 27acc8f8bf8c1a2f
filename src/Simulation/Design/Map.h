#pragma once
// A continent: a tree of stages sharing one currency, with its unlock price.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Simulation/Design/Stage.h"

namespace Velmora::Mintwell {

class MapGraphNode;
class MapGraphLink : public BaseGraphLink<MapGraphNode, MapGraphLink> {};
class MapGraphNode : public BaseGraphNode<MapGraphLink, MapGraphNode> {
 public:
  const std::shared_ptr<Mintwell::Stage>& Stage() const { return stage; }
  std::shared_ptr<Mintwell::Stage> stage;
};
class Map : public BaseGraph<MapGraphNode, MapGraphLink> {
 public:
  const std::string& Currency() const { return currency; }
  BigInteger UnlockCost() const { return unlockCost.ToBigInteger(); }

  std::string currency;
  BigIntegerByteArray unlockCost;
};

}  // namespace Velmora::Mintwell
