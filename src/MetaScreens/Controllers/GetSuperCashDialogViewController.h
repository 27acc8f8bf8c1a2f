#pragma once
// The get-super-cash prompt: opened where a super-cash price is out of reach, it tells how much
// is missing and offers the one pack the shop operations pick for it; buying it runs an ordinary
// shop purchase. The caller learns whether a purchase happened; every prompt, also one that
// failed, is told to its callback and to the analytics ("purchase_prompt").
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Economy/Shop/ShopPackageData.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Views/GetSuperCashDialogView.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class AnalyticsEventController;
class DefaultShopPackageManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
}

namespace Velmora::Localization {
class ILocalizationManager;
}

namespace Velmora::Grillhaus::Operations {
class ShopOperations;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class GetSuperCashDialogViewController : public UI::ViewController<Views::GetSuperCashDialogView>,
                                         public Scenes::MainScene::Controllers::IGetSuperCashPrompt {
 public:
  using Action = std::function<void()>;
  // The shop's purchase routine: true once the package (at that price index) was bought.
  using PurchaseRoutine = std::function<Velmora::Platform::Task<bool>(std::string id, int costIndex)>;

  struct Services {
    std::shared_ptr<Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager;
    std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager;
    std::shared_ptr<Operations::ShopOperations> shop;
    std::shared_ptr<Mintwell::AnalyticsEventController> analytics;
    PurchaseRoutine purchase;
  };

  GetSuperCashDialogViewController(Platform::DiContainer* container,
                                   Platform::Observable<Platform::Unit> frames,
                                   Views::GetSuperCashDialogView* view, Services services);

  // The whole prompt; `unlockPriceValue` is the full super-cash price of what the player wants. A
  // failure inside ends it as a prompt without a purchase: the fail action runs and the event is sent.
  Velmora::Platform::Task<void> PopGetSuperCashDialogAsync(Velmora::Platform::BigInteger unlockPriceValue,
                                                           Action successfulAction, Action failAction,
                                                           std::string origin) override;
  // The price less the wallet's super cash; 0 or less when it covers the price.
  Velmora::Platform::BigInteger GetSuperCashPurchaseRequired(
      const Velmora::Platform::BigInteger& amountRequired) const override;
  // The pack offered for that missing amount; none when no pack can be bought.
  Mintwell::ShopPackageDataPtr GetSupercashPackage(const Velmora::Platform::BigInteger& amountRequired) const;
  // What `itemVolume` units of the shop currency `itemId` cost in super cash; none without a price.
  std::optional<Velmora::Platform::BigInteger> GetSuperCashRequiredWithTargetItem(
      const std::string& itemId, const Velmora::Platform::BigInteger& itemVolume,
      bool includeMostPopular) const override;

  // The two halves of the prompt: fill it for a full price, then show it until a purchase (true)
  // or the close button (false). A refused purchase leaves it open.
  void SetData(const Velmora::Platform::BigInteger& amountRequired);
  Velmora::Platform::Task<bool> ShowAsync();

  // The package the prompt shows now; none before the first SetData or when none can be bought.
  const Mintwell::ShopPackageDataPtr& OfferedPackage() const { return offered_; }
  const Velmora::Platform::BigInteger& Missing() const { return missing_; }

 private:
  void ShowOffer();
  void HideView();
  void LogPrompt(bool purchased, const std::string& origin) const;

  Services services_;
  Mintwell::ShopPackageDataPtr offered_;
  Velmora::Platform::BigInteger missing_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
