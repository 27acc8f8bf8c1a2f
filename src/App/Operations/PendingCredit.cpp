/*
 * Pays a held amount into the wallet, on request or from the destructor, and remembers in
 * credited_ that it was tried.
 */
#include "App/Operations/PendingCredit.h"

#include <exception>
#include <utility>

#include "Platform/Core/Log.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Operations {

PendingCredit::PendingCredit(std::shared_ptr<Mintwell::InventoryManager> inventory, std::string currency,
                             Velmora::Platform::BigInteger amount)
    : inventory_(std::move(inventory)), currency_(std::move(currency)), amount_(std::move(amount)) {}

void PendingCredit::Credit() noexcept {
  if (credited_) return;
  // Set before the attempt, so a failed increment is logged and not tried again by a later call or
  // the destructor.
  credited_ = true;
  try {
    Mintwell::IInventoryExtensions::Increment(*inventory_->Wallet(), currency_, amount_);
  } catch (const std::exception& error) {
    Velmora::Platform::Log::Exception(error, "crediting " + currency_);
  }
}

}  // namespace Velmora::Grillhaus::Operations
