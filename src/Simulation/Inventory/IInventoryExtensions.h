#pragma once
// The three payment rules every price in the game goes through. An absent key holds nothing;
// an amount of zero or less is always affordable and deducts without any change or event.
#include <cstdint>
#include <string>

#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Inventory/Inventory.h"

namespace Velmora::Mintwell {

struct IInventoryExtensions {
  using BigInteger = Velmora::Platform::BigInteger;

  // old + amount under the key, or the amount under a new key; the sign is not checked.
  static void Increment(IInventory<BigInteger>& inventory, const std::string& key, const BigInteger& amount);
  // The same in 32 bits, wrapping on overflow.
  static void Increment(IInventory<int32_t>& inventory, const std::string& key, int32_t amount);
  static bool IsAffordable(const IReadOnlyInventory<BigInteger>& inventory, const std::string& key,
                           const BigInteger& amount);
  // Subtracts only when the key holds at least the amount; never makes a balance negative.
  static bool TryDeduct(IInventory<BigInteger>& inventory, const std::string& key, const BigInteger& amount);
};

}  // namespace Velmora::Mintwell
