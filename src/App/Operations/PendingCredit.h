#pragma once
// An amount the player has earned that lands in the wallet later, when its effect has shown it.
// It is credited exactly once: by Credit, or when the last holder lets go of it.
#include <memory>
#include <string>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::Grillhaus::Operations {

class PendingCredit {
 public:
  PendingCredit(std::shared_ptr<Mintwell::InventoryManager> inventory, std::string currency,
                Velmora::Platform::BigInteger amount);
  PendingCredit(const PendingCredit&) = delete;
  PendingCredit& operator=(const PendingCredit&) = delete;
  ~PendingCredit() { Credit(); }

  const std::string& Currency() const { return currency_; }
  const Velmora::Platform::BigInteger& Amount() const { return amount_; }
  bool IsCredited() const { return credited_; }
  void Credit() noexcept;

 private:
  std::shared_ptr<Mintwell::InventoryManager> inventory_;
  std::string currency_;
  Velmora::Platform::BigInteger amount_;
  bool credited_ = false;
};

}  // namespace Velmora::Grillhaus::Operations
