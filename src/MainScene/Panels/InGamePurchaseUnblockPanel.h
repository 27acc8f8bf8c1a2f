#pragma once
// Building the next line with super cash: shows its price; confirming asks the screen to build
// it, or, when the wallet is short, leads to the prompt that sells super cash.
#include <functional>
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Operations {
class LevelUpOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGamePurchaseUnblockPanel : public UI::ViewPanel {
 public:
  struct ConfirmButtonClickEventArgs {
    std::string nodeId;
  };
  static constexpr const char* PromptOrigin = "unlock_new_line";

  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Operations::LevelUpOperations> levelUps);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetConfirmButton(Platform::Gui::Button* button) { confirmButton_.Set(button); }
  void SetPriceItem(Common::Elements::PriceItem* item) { priceItem_.Set(item); }

  // What a confirm does when the wallet cannot pay the price: the screen opens the prompt that
  // sells super cash.
  void SetShortOfSuperCashAction(std::function<void(const Platform::BigInteger& price)> action) {
    shortOfSuperCash_ = std::move(action);
  }

  void SetData(const std::string& nodeId);
  void Refresh() override;
  const std::string& NodeId() const { return nodeId_; }
  // The super cash that builds the line; 0 for a node the stage lacks or without a price.
  Platform::BigInteger Price() const;

  Platform::NotCopied<Platform::Event<InGamePurchaseUnblockPanel&, const ConfirmButtonClickEventArgs&>>
      confirmButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void HandleConfirm();

  std::shared_ptr<const Operations::LevelUpOperations> levelUps_;
  std::function<void(const Platform::BigInteger&)> shortOfSuperCash_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> confirmButton_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> priceItem_;
  std::string nodeId_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
