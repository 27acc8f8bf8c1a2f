/*
 * A tutorial step whose boostId and amount are plain data to fill in before Run, while the manager
 * pointer arrives through Inject and shares ownership.
 */
#pragma once
// Adds boost items to the player's boost inventory.
#include <cstdint>
#include <memory>
#include <string>

#include "Tutorial/Engine/Step.h"

namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::Tutorial {

class GiveBoostItemStep : public CopyableStep<GiveBoostItemStep> {
 public:
  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;

  std::string boostId;
  int32_t amount = 0;

 private:
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
};

}  // namespace Velmora::Tutorial
