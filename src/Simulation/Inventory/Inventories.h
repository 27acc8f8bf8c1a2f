#pragma once
// The closed inventory kinds and the records they hold.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Inventory/Inventory.h"
#include "Simulation/Nodes/NodeType.h"

namespace Velmora::Mintwell {

struct CurrencyKeys {
  // The premium currency's id in the wallet.
  static constexpr const char* super = "super";
};

// Amounts of money by currency id (the wallet).
class BigIntegerInventory : public Inventory<Velmora::Platform::BigInteger> {};
// Counts of items by item id.
class IntInventory : public Inventory<int32_t> {};

// One owned outfit; converts to and from (id, cards, active) and unpacks in that order.
struct OutfitInventoryTuple {
  std::string id;
  int32_t cards = 0;
  bool active = false;

  OutfitInventoryTuple() = default;
  OutfitInventoryTuple(std::string id, int32_t cards, bool active)
      : id(std::move(id)), cards(cards), active(active) {}
  OutfitInventoryTuple(
      const std::tuple<std::string, int32_t, bool>& triple)  // NOLINT: converts like the triple
      : OutfitInventoryTuple(std::get<0>(triple), std::get<1>(triple), std::get<2>(triple)) {}
  operator std::tuple<std::string, int32_t, bool>() const { return {id, cards, active}; }  // NOLINT

  friend bool operator==(const OutfitInventoryTuple&, const OutfitInventoryTuple&) = default;
};
class OutfitInventory : public Inventory<OutfitInventoryTuple> {};

// The saved record of one hired manager. Shared: the manager collection edits records in place.
struct ManagerInventoryItem {
  std::string Id;                  // collection key: GUID text, or a super manager's design id
  std::string ManagerId;           // design id of the manager asset
  NodeType Type = NodeType::None;  // the kind of line it serves
  int32_t Fragments = 0;           // an ordinary manager's level; a super manager's fragments collected
  std::string Name;
  std::string StageId;
  std::string NodeId;  // empty while unassigned
  std::string VisualId;
  Velmora::Platform::BigInteger HireCost;
};
using ManagerInventoryItemPtr = std::shared_ptr<ManagerInventoryItem>;
class ManagerInventory : public Inventory<ManagerInventoryItemPtr> {};

}  // namespace Velmora::Mintwell
