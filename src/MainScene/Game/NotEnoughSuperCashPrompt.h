#pragma once
// The super-cash prompt while no shop sells super cash: it tells the player the wallet is short
// and ends as closed without a purchase.
#include <memory>
#include <string>

#include "MainScene/Main/ScreenContracts.h"
#include "MainScene/Panels/MessagePrompt.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

class NotEnoughSuperCashPrompt final : public IGetSuperCashPrompt {
 public:
  struct Services {
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Common::Elements::ILocalizedTexts> texts;
    std::shared_ptr<Platform::Factory<Views::MessagePrompt, std::string>> messagePromptFactory;
  };
  explicit NotEnoughSuperCashPrompt(Services services) : services_(std::move(services)) {}

  Platform::BigInteger GetSuperCashPurchaseRequired(
      const Platform::BigInteger& amountRequired) const override;
  Platform::Task<void> PopGetSuperCashDialogAsync(Platform::BigInteger unlockPriceValue,
                                                  std::function<void()> successfulAction,
                                                  std::function<void()> failAction,
                                                  std::string origin) override;

 private:
  Services services_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
