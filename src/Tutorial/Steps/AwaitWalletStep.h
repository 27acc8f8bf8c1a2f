#pragma once
// Waits until the wallet holds an amount of one currency, behind the delay view when asked to.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Core/NotCopied.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Tutorial/Engine/DelayView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::Tutorial {

class AwaitWalletStep : public CopyableStep<AwaitWalletStep, Step<DelayView>> {
 public:
  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;
  void Dispose() override;

  std::string currencyId;
  int64_t amount = 0;
  bool blockRaycast = false;

 private:
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  Platform::NotCopied<Platform::CompositeDisposable> disposable_;
};

}  // namespace Velmora::Tutorial
