/*
 * Works out how far the wallet falls short of a super-cash price, and answers a request to buy the
 * rest with a message and the fail action.
 */
#include "MainScene/Game/NotEnoughSuperCashPrompt.h"

#include "Economy/Data/DataManager.h"
#include "MainScene/Panels/MainSceneData.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Platform::BigInteger;

// With 100 needed and 30 held the result is 70; with 150 held it is -50, so zero or less means
// enough. A missing service or wallet entry counts as 0 held.
BigInteger NotEnoughSuperCashPrompt::GetSuperCashPurchaseRequired(const BigInteger& amountRequired) const {
  BigInteger held(0);
  if (services_.inventoryManager && services_.inventoryManager->Wallet() && services_.dataManager)
    services_.inventoryManager->Wallet()->TryGetValue(SuperCashKey(*services_.dataManager), held);
  return amountRequired - held;
}

Platform::Task<void> NotEnoughSuperCashPrompt::PopGetSuperCashDialogAsync(
    BigInteger /*unlockPriceValue*/, std::function<void()> /*successfulAction*/,
    std::function<void()> failAction, std::string /*origin*/) {
  if (services_.texts && services_.dataManager)
    Views::ShowMessagePrompt(services_.messagePromptFactory.get(),
                             NotEnoughCashText(*services_.texts, SuperCashKey(*services_.dataManager)));
  // Runs even when the message could not be shown, so the caller still learns the outcome.
  if (failAction) failAction();
  co_return;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
