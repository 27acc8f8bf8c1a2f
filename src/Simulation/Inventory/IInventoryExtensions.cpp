/*
 * Adds to and takes from inventory entries; each change ends in one SetItem call, so observers
 * hear of it before the method returns.
 */
#include "Simulation/Inventory/IInventoryExtensions.h"

namespace Velmora::Mintwell {

void IInventoryExtensions::Increment(IInventory<BigInteger>& inventory, const std::string& key,
                                     const BigInteger& amount) {
  BigInteger current;
  if (inventory.TryGetValue(key, current)) {
    inventory.SetItem(key, current + amount);
  } else {
    inventory.SetItem(key, amount);
  }
}

void IInventoryExtensions::Increment(IInventory<int32_t>& inventory, const std::string& key, int32_t amount) {
  int32_t current = 0;
  if (inventory.TryGetValue(key, current)) {
    // The sum is taken unsigned because signed overflow is undefined: 2147483647 plus 1 becomes
    // -2147483648.
    inventory.SetItem(key,
                      static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(amount)));
  } else {
    inventory.SetItem(key, amount);
  }
}

bool IInventoryExtensions::IsAffordable(const IReadOnlyInventory<BigInteger>& inventory,
                                        const std::string& key, const BigInteger& amount) {
  if (amount.Sign() <= 0) return true;
  BigInteger current;
  return inventory.TryGetValue(key, current) && current >= amount;
}

bool IInventoryExtensions::TryDeduct(IInventory<BigInteger>& inventory, const std::string& key,
                                     const BigInteger& amount) {
  // Checked before the lookup, so a negative amount cannot raise the balance through the
  // subtraction below.
  if (amount.Sign() <= 0) return true;
  BigInteger current;
  if (!inventory.TryGetValue(key, current) || current < amount) return false;
  // Spending the whole balance, 30 of 30, leaves the key in place with 0.
  inventory.SetItem(key, current - amount);
  return true;
}

}  // namespace Velmora::Mintwell
