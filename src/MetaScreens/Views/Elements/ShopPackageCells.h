#pragma once
// The shop's package cells, one kind per shelf layout: the small grid cell, the wide boost,
// super-manager and research-point cells, the banners and the one-line button. Each shows its
// package (icon, title, description, what it grants) and one price button per offered price
// option; a button press reaches the shelf's list through the base cell, never the cell itself.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Economy/Shop/IShopPackageHandlers.h"
#include "MetaScreens/Views/Elements/FactoryCountDownText.h"
#include "MetaScreens/Views/Elements/ShopCellServices.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Time/TimeSpan.h"
#include "UI/Common/PriceItem.h"
#include "UI/Shop/ShopListViews.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

using Scenes::Common::Elements::CostPair;
using Scenes::Common::Elements::PriceItem;

// What every package cell of the game shares: its services and parts, and the filling of a price
// button.
class FactoryShopCell : public Mintwell::DefaultShopPackageDataListItem {
 public:
  static constexpr int MaxPrices = 2;

  struct Parts {
    Platform::Gui::Image* icon = nullptr;
    Platform::Gui::Text* title = nullptr;
    Platform::SceneObject* descriptionBlock = nullptr;
    Platform::Gui::Text* description = nullptr;
    PriceItem* value = nullptr;
    std::array<PriceItem*, MaxPrices> prices{};
  };
  void SetParts(const Parts& parts);
  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(std::shared_ptr<ShopCellServices> services) { services_ = std::move(services); }

  PriceItem* Price(int index) const;
  PriceItem* Value() const { return value_.Get(); }
  Platform::Gui::Text* Title() const { return title_.Get(); }
  Platform::Gui::Text* Description() const { return description_.Get(); }
  Platform::Gui::Image* Icon() const { return icon_.Get(); }

  // Shows the pair of `cost` on the price item and makes its button pressable (a video price only
  // while its ad is ready); an undefined cost shows a zero amount. False without a price item.
  bool UpdateCostVisual(PriceItem* priceItem, const Mintwell::DefaultShopPackageCost& cost,
                        bool useDailyBoughtForLevelTable);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
  const ShopCellServices* Services() const { return services_.get(); }
  std::string Text(const std::string& key, const std::string& table = "Shop") const;
  std::shared_ptr<const Platform::Sprite> Sprite(const std::string& name, const std::string& folder) const;
  // The sprite on the image; `hideWhenMissing` hides the image without one, else it keeps its picture.
  void ShowSprite(Platform::Gui::Image* image, const std::shared_ptr<const Platform::Sprite>& sprite,
                  bool hideWhenMissing);
  void ShowDescription(const std::string& text);
  void ShowTitle();
  Mintwell::ShopPackageCostList Offered() const;
  // The button whose face holds the price item, hidden or shown.
  void ShowPriceButton(int index, bool show);
  bool IsAvailable() const;

 private:
  std::shared_ptr<ShopCellServices> services_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> icon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> title_;
  std::weak_ptr<Platform::SceneObject> descriptionBlock_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> description_;
  Platform::Gui::ComponentRef<PriceItem> value_;
  std::array<Platform::Gui::ComponentRef<PriceItem>, MaxPrices> prices_;
};

// Three across: super cash, instant cash, boxes and daily offers; one price.
class GridX3ShopDataListItem : public FactoryShopCell {
 public:
  void UpdateDisplay() override;
  Platform::Gui::RectTransform* GetSendCurrencyAnchorPoint() const override;
};

// Two across, with a wallet line: chests and research points; two prices.
class GridX2FatShopDataListItem : public FactoryShopCell {
 public:
  void UpdateDisplay() override;
  Platform::Gui::RectTransform* GetReceiveCurrencyAnchorPoint() const override;
  void SetIsRefreshCurrencyDisplay(bool isUpdate) override;
  // " <sprite name="id"> " and the wallet's amount of the package's first item, then of its first
  // price in a cash currency.
  std::pair<std::string, std::string> WalletParts() const;
  void RefreshWalletDisplay();
  void SetTenTimesMark(Platform::SceneObject* mark);

  float refreshWalletTime = 5;  // seconds
  bool isRefreshCurrencyDisplay = true;

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::weak_ptr<Platform::SceneObject> x10_;
  Platform::NotCopied<float> deltaRefreshWalletTime_;
};

// Two across: boosts; the mystery boost is free until its tutorial is done.
class GridX2BoostLargeDataListItem : public FactoryShopCell {
 public:
  void UpdateDisplay() override;
};

// Two across: super-manager draws, priced by today's pulls, over a bar in the draw's colour.
class GridX2SuperManagerLargeDataListItem : public FactoryShopCell {
 public:
  void UpdateDisplay() override;

  Platform::Gui::ComponentRef<Platform::Gui::Image> gachaBar;
  // "#RRGGBB" or "#RRGGBBAA"; a key that does not parse leaves the bar's colour as it is. The
  // rare key is there for rare draws, which no package is yet.
  std::string commonGachaBarColorKey;
  std::string rareGachaBarColorKey;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

// A page-wide banner: a limited-time offer's countdown and its value sticker.
class IAPBannerDataItem : public FactoryShopCell {
 public:
  void SetBannerParts(Platform::SceneObject* timer, FactoryCountDownText* timerText,
                      Platform::SceneObject* sticker, Platform::Gui::Text* stickerText);
  void UpdateDisplay() override;
  // Start date plus the offer's duration, minus now; zero once over.
  Platform::TimeSpan TimeLeft() const;
  FactoryCountDownText* BannerTimerText() const { return bannerTimerText_.Get(); }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::weak_ptr<Platform::SceneObject> timer_, sticker_;
  Platform::Gui::ComponentRef<FactoryCountDownText> bannerTimerText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> stickerText_;
};

// A big picture banner with its title and prices.
class BigBannerShopDataItem : public FactoryShopCell {
 public:
  void UpdateDisplay() override;
};

// A one-line button (the way to the super managers' page).
class ShopPageSingleLineButtonDataListItem : public FactoryShopCell {
 public:
  void UpdateDisplay() override;
};

// A shelf's cells: the shelf's layout picks both the container and the cell template.
class FactoryShopPackageDataList : public Mintwell::DefaultShopPackageDataList {
 public:
  void SetLayoutTemplate(Mintwell::ShopPackageLayoutType type,
                         Mintwell::DefaultShopPackageDataListItem* item);
  void SetLayoutType(Mintwell::ShopPackageLayoutType type) override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::array<Platform::Gui::ComponentRef<Mintwell::DefaultShopPackageDataListItem>,
             Mintwell::ShopPackageDataList::ContainerCount>
      templates_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
