#pragma once
// Building the next line with super cash: says what it costs; confirming asks the screen to
// build it. When the wallet is short the panel offers super cash once per opening.
#include <memory>
#include <string>

#include "MainScene/Panels/SuperCashConfirmPanel.h"

namespace Velmora::Grillhaus::Operations {
class LevelUpOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGamePurchaseUnblockPanel : public SuperCashConfirmPanel {
 public:
  struct ConfirmButtonClickEventArgs {
    std::string nodeId;
  };
  static constexpr const char* PromptOrigin = "unlock_new_line";

  using SuperCashConfirmPanel::Inject;
  void Inject(std::shared_ptr<const Operations::LevelUpOperations> levelUps);
  void InjectFrom(Platform::DiContainer& container) override;

  void SetData(const std::string& nodeId);
  void Refresh() override;
  const std::string& NodeId() const { return nodeId_; }
  // The super cash that builds the line; 0 for a node the stage lacks or without a price.
  Platform::BigInteger Price() const;

  Platform::NotCopied<Platform::Event<InGamePurchaseUnblockPanel&, const ConfirmButtonClickEventArgs&>>
      confirmButtonClicked;

 protected:
  void Start() override;
  void HandleConfirm() override { confirmButtonClicked.Invoke(*this, ConfirmButtonClickEventArgs{nodeId_}); }

 private:
  std::shared_ptr<const Operations::LevelUpOperations> levelUps_;
  std::string nodeId_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
