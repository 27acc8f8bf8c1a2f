#pragma once
// An amount of one currency (CostPair) and the element that shows it (PriceItem): the currency
// icon and a rich-text amount in a colour the caller sets. PriceButtonAutoUpdate keeps a price
// coloured by whether the wallet can pay it, and switches a button's look with it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataListItem.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {

struct CostPair {
  enum class CostPairType : int32_t {
    spendWithIcon = 0,
    volume = 10,
    volumeWithIcon = 11,
    volumeIncrease = 20,
    volumeIncreaseWithIcon = 21,
  };

  CostPair() = default;
  CostPair(CostPairType type, std::string id, std::string volumeText)
      : id(std::move(id)), volumeString(std::move(volumeText)), costPairType(type) {}
  CostPair(CostPairType type, std::string id, Platform::BigInteger amount)
      : id(std::move(id)), volume(std::move(amount)), costPairType(type) {}

  std::string id;
  std::string volumeString;
  Platform::BigInteger volume;
  CostPairType costPairType = CostPairType::spendWithIcon;

  bool ShowsIcon() const;
  // The amount the wallet must hold: `volume`, or the amount text when it is a whole number.
  // None for a text that is no whole number ("1.5K"): such a cost cannot be checked.
  std::optional<Platform::BigInteger> Amount() const;
  bool operator==(const CostPair& other) const;
};

class PriceItem : public UI::DataListItem<CostPair>, public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<IIconProvider> icons, std::shared_ptr<ILocalizedTexts> texts);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetIcon(Platform::Gui::Image* icon) { icon_.Set(icon); }
  void SetText(Platform::Gui::Text* text) { text_.Set(text); }

  // "{0}" takes the coloured amount; colorFormat's {0} the amount text and {1} "#RRGGBBAA".
  std::string textFormat = "{0}";
  std::string colorFormat = "<color={1}>{0}</color>";

  int CompareTo(const UI::DataListItem<CostPair>& other) const override;
  void SetData(const CostPair& data) override;
  void Refresh() override;
  virtual void RefreshLayout();
  bool HasData() const { return hasData_; }

  void UpdateValue(const Platform::BigInteger& value);
  void UpdateValueText(const std::string& amountText);
  void ChangeValueColor(Platform::Gui::Color color);
  void ChangeTextFormat(const std::string& format);
  Platform::Gui::Color ValueColor() const { return valueColor_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void WriteText(const std::string& amountText);

  std::shared_ptr<IIconProvider> icons_;
  std::shared_ptr<ILocalizedTexts> texts_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> icon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> text_;
  Platform::Gui::Color valueColor_{1, 1, 1, 1};
  bool dirty_ = false;
  bool hasData_ = false;
};

class PriceButtonAutoUpdate : public Platform::Component, public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<Mintwell::InventoryManager> inventoryManager) {
    inventoryManager_ = std::move(inventoryManager);
  }
  void InjectFrom(Platform::DiContainer& container) override;

  // Affordable, not affordable.
  std::vector<Platform::Gui::Color> stateColors;
  bool TurnOffWhenZero = false;
  void SetPriceItem(PriceItem* item);
  void SetActiveSwitcher(UI::Switcher* switcher) { activeSwitcher_.Set(switcher); }

  const std::optional<CostPair>& GetCostPair() const { return costPair_; }
  void SetCostPair(std::optional<CostPair> cost);
  void Refresh();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Resubscribe();
  bool IsAffordable() const;

  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  Platform::Gui::ComponentRef<PriceItem> priceItem_;
  Platform::Gui::ComponentRef<UI::Switcher> activeSwitcher_;
  Platform::NotCopied<std::optional<CostPair>> costPair_;
  Platform::NotCopied<Platform::CompositeDisposable> disposables_;
  Platform::NotCopied<Platform::Disposable> dataChanged_;
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
