#pragma once
// The research page's offer of missing research points for super cash: how many are missing
// and what they cost; paying buys the currency's one-point pack once per missing point, one run
// at a time, and then tells the page (paymentButtonClick).
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Event.h"
#include "UI/Common/PriceItem.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Operations {
class ResearchOperations;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {

class NotEnoughPanel : public UI::ViewPanel {
 public:
  struct PaymentButtonClickEventArgs {
    std::string itemId;
    int32_t itemQuantity = 0;  // the points bought
    std::string costId;
    Platform::BigInteger costValue;
  };

  static constexpr const char* titleKey = "NOT_ENOUGH_RESEARCH_POINT_POPUP_TITLE";
  static constexpr const char* descriptionKey = "NOT_ENOUGH_RESEARCH_POINT_TEXT";

  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<Operations::ResearchOperations> research);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Localization::LocalizedTextWithParameters* notEnoughDescriptionText,
                Scenes::Common::Elements::PriceItem* missingItem,
                Scenes::Common::Elements::PriceItem* costItem, Platform::Gui::Button* paymentButton);

  // The research currency and the points the level costs.
  void SetData(const Scenes::Common::Elements::CostPair& reseachPointItemPair);
  // Buys the missing points; nothing while a run is under way.
  void Pay();

  const std::string& ItemId() const { return itemId_; }
  int32_t ResearchPointPurchaseInNeed() const { return researchPointPurchaseInNeed_; }
  const Scenes::Common::Elements::CostPair& CostItemPair() const { return costItemPair_; }
  bool IsPaying() const { return paying_; }
  Platform::Gui::Button* PaymentButton() const { return paymentButton_.Get(); }

  Platform::NotCopied<Platform::Event<NotEnoughPanel&, const PaymentButtonClickEventArgs&>>
      paymentButtonClick;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Finish(const PaymentButtonClickEventArgs& args);
  void ApplyButton();

  std::shared_ptr<Operations::ResearchOperations> research_;
  Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters> notEnoughDescriptionText_;
  Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> missingItem_;
  Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> costItem_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> paymentButton_;
  std::string itemId_;
  Platform::BigInteger itemQuantity_;
  std::string costId_;
  Platform::BigInteger costValue_;
  int32_t researchPointPurchaseInNeed_ = 0;
  bool offered_ = false;
  Scenes::Common::Elements::CostPair costItemPair_;
  Platform::NotCopied<bool> paying_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
