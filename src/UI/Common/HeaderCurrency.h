#pragma once
// The strip of currency cells at the top of a screen. Cells are fixed objects of the layout:
// SetData fills them in child order and fades out those that get no record; the owning screen
// keeps the amounts current (UpdateCashValue) from the wallet's events.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/Tween.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/MultiButtonDataList.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Platform {
class TweenRunner;
}
namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {

struct HeaderCurrencyItemData {
  std::string currencyName;                               // a wallet key, or "idle" for the idle-income cell
  std::shared_ptr<const Platform::Sprite> currencyIcon;   // none keeps the icon shown
  std::shared_ptr<const Platform::Sprite> currencyLabel;  // none keeps the label shown
  Platform::BigInteger resourceValue;
  std::int64_t boostDuration = 0;  // milliseconds; 0 or less shows no time
};

class HeaderCurrencyItem : public Mintwell::MultiButtonDataListItem<HeaderCurrencyItemData>,
                           public UI::IContainerInjectable {
 public:
  using ItemData = HeaderCurrencyItemData;

  struct Parts {
    Platform::Gui::Image* resourceBG = nullptr;
    Platform::Gui::Image* resourceIcon = nullptr;
    Platform::Gui::Text* resourceTitleText = nullptr;
    Platform::Gui::Text* resourceVolumeText = nullptr;
    Platform::Gui::Text* multiplierText = nullptr;
    Platform::Gui::Text* boostTimeText = nullptr;
    UI::Switcher* boostContentSwitcher = nullptr;
  };
  void SetParts(const Parts& parts);
  void Inject(std::shared_ptr<ILocalizedTexts> texts, std::shared_ptr<ITutorialCompletion> tutorial,
              std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Platform::TweenRunner* runner);
  void InjectFrom(Platform::DiContainer& container) override;

  std::string volumeTextFormat = "{0}";
  bool showBoostInfo = false;

  int CompareTo(const UI::DataListItem<ItemData>& other) const override;
  void Refresh() override;

  void SetIcon(std::shared_ptr<const Platform::Sprite> icon, std::shared_ptr<const Platform::Sprite> label);
  void SetVolumeText(const std::string& value);
  void SetBoostDuration(std::int64_t milliseconds);
  void SetMultiplier(float multiplier, const std::string& format);
  void SetAlpha(bool isShow);
  void SetIsUpdate(bool isUpdate);
  void ScaleIconWithDelay(float tarSize, float scalingTime, float delayTime, int loop,
                          Platform::LoopType loopType, Platform::Ease ease);
  Platform::Gui::Image* GetIconImage() const { return resourceIcon_.Get(); }
  Platform::Gui::RectTransform* ImageGetIconImageTransform() const;

  bool CurrentIsShow() const { return currentIsShow_; }
  bool ShowButtons() const { return showButtons_; }

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void ApplyBoostSwitch();
  void ApplyButtons();

  std::shared_ptr<ILocalizedTexts> texts_;
  std::shared_ptr<ITutorialCompletion> tutorial_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  Platform::TweenRunner* runner_ = nullptr;
  Platform::Gui::ComponentRef<Platform::Gui::Image> resourceBG_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> resourceIcon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> resourceTitleText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> resourceVolumeText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> multiplierText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> boostTimeText_;
  Platform::Gui::ComponentRef<UI::Switcher> boostContentSwitcher_;
  Platform::NotCopied<float, 1> currentBoostMultiplier_;
  Platform::NotCopied<bool, true> currentIsShow_;
  Platform::NotCopied<bool> showButtons_;
  Platform::NotCopied<bool, true> isUpdate_;
};

class HeaderCurrencyList : public Mintwell::MultiButtonDataList<HeaderCurrencyItem, HeaderCurrencyItemData> {
 public:
  void SetData(const std::vector<HeaderCurrencyItemData>& itemDatas);
  // The cell bound to that name; none when no cell is.
  HeaderCurrencyItem* Item(const std::string& name) const;
  void UpdateCashValue(const std::string& name, const Platform::BigInteger& value);
  void UpdateCashValueByFloat(const std::string& name, float value);
  void SetIsUpdate(bool isUpdate);
  // Leaves exactly one runtime handler on every click event of every cell.
  void ConfirmButtonFunctionable();
  void Clear() override;

 protected:
  void OnDestroy() override;

 private:
  Platform::NotCopied<Platform::CompositeDisposable> disposable_;
  Platform::NotCopied<Platform::CompositeDisposable> confirmed_;
  Platform::NotCopied<std::map<std::string, HeaderCurrencyItem*>> itemDict_;
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
