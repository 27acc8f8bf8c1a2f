#include "Tutorial/Steps/AwaitWalletStep.h"

#include <functional>
#include <utility>

#include "Platform/Core/Log.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Waits.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Tutorial {

using Platform::BigInteger;

void AwaitWalletStep::Inject(Platform::DiContainer& container) {
  Step<DelayView>::Inject(container);
  inventoryManager_ = container.Resolve<Mintwell::InventoryManager>();
}

Platform::Task<void> AwaitWalletStep::Run() {
  if (view_) view_->Show(blockRaycast, immediateIn);
  const BigInteger target(amount);
  auto& wallet = *inventoryManager_->Wallet();
  if (amount <= 0 || Mintwell::IInventoryExtensions::IsAffordable(wallet, currencyId, target)) co_return;
  auto reached = std::make_shared<bool>(false);
  const auto check = [reached, target, id = currencyId](const std::string& key, const BigInteger& value) {
    if (key == id && value >= target) *reached = true;
  };
  // A currency the player never held arrives as a new entry, not as a changed one.
  disposable_.Add(
      wallet.ObserveAdd().Subscribe([check](const auto& added) { check(added.Key, added.Value); }));
  disposable_.Add(wallet.ObserveReplace().Subscribe(
      [check](const auto& replaced) { check(replaced.Key, replaced.NewValue); }));
  // Read on the loop, which ends the wait when it shuts down; named first (GCC 12 destroys a lambda
  // made inside the awaited expression twice).
  std::function<bool()> done = [reached] { return *reached; };
  co_await Platform::WaitUntil(std::move(done));
}

void AwaitWalletStep::Dispose() {
  Step<DelayView>::Dispose();
  disposable_.Dispose();
  Platform::Log::Information("Disposing... " + Name());
}

}  // namespace Velmora::Tutorial
