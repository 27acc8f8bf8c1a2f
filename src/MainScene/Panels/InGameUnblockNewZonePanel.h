#pragma once
// Finishing a barrier's removal at once: shows the super cash the remaining countdown costs.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Operations {
class BarrierOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameUnblockNewZonePanel : public UI::ViewPanel {
 public:
  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Operations::BarrierOperations> barriers);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetConfirmButton(Platform::Gui::Button* button) { confirmButton_.Set(button); }
  void SetPriceItem(Common::Elements::PriceItem* item) { priceItem_.Set(item); }

  void SetData(const std::string& nodeId);
  void Refresh() override;
  // The super cash that finishes the removal now; 0 for a node without a running countdown.
  Platform::BigInteger Price() const;

  // The node shown.
  std::string nodeId;
  Platform::NotCopied<Platform::Event<InGameUnblockNewZonePanel&>> confirmButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Operations::BarrierOperations> barriers_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> confirmButton_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> priceItem_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
