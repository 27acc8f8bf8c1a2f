#pragma once
// The full-page banner of one shop package, awaited by its caller: true once the package was
// bought through the shop's purchase routine; a refused purchase leaves it open.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Economy/Shop/ShopPackageData.h"
#include "MainScene/Game/FactoryScreenServices.h"
#include "MetaScreens/Views/IAPBannerFullPanelView.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Time/DateTime.h"
#include "UI/Common/PriceItem.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class GameTimeManager;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class IAPBannerFullPanelViewController : public UI::ViewController<Views::IAPBannerFullPanelView>,
                                         public Scenes::MainScene::IIAPBannerFullPanelViewController {
 public:
  using PurchaseRoutine = std::function<Velmora::Platform::Task<bool>(std::string id, int costIndex)>;

  struct Services {
    std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager;
    std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager;
    std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager;
    PurchaseRoutine purchase;
  };

  IAPBannerFullPanelViewController(Platform::DiContainer* container,
                                   Platform::Observable<Platform::Unit> frames,
                                   Views::IAPBannerFullPanelView* view, Services services);

  // Shows the package; the price item keeps what it showed when no cost pair is given.
  void SetData(Mintwell::ShopPackageDataPtr data, Velmora::Platform::DateTime startTime,
               std::optional<Scenes::Common::Elements::CostPair> costPair);
  void RefreshBannerVisual(const Mintwell::DefaultShopPackageData& data,
                           Velmora::Platform::DateTime startTime);
  Velmora::Platform::Task<bool> ShowAsync() override;

  const Mintwell::ShopPackageDataPtr& Data() const { return data_; }

 private:
  Services services_;
  Mintwell::ShopPackageDataPtr data_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
