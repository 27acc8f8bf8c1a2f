#pragma once
// Finishing a barrier's removal at once: says what the remaining countdown costs in super cash,
// and offers super cash when the wallet is short of it.
#include <memory>
#include <string>

#include "MainScene/Panels/SuperCashConfirmPanel.h"

namespace Velmora::Grillhaus::Operations {
class BarrierOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameUnblockNewZonePanel : public SuperCashConfirmPanel {
 public:
  // Never raised: the confirm names no node; the controller reads `nodeId`.
  struct ConfirmButtonClickEventArgs {
    std::string nodeId;
    std::string boostType;
  };
  static constexpr const char* PromptOrigin = "barrier_removal";

  using SuperCashConfirmPanel::Inject;
  void Inject(std::shared_ptr<const Operations::BarrierOperations> barriers);
  void InjectFrom(Platform::DiContainer& container) override;

  // Shows the price of finishing `nodeId`'s removal now; opens the super-cash prompt once when
  // the wallet cannot pay it.
  void SetData(const std::string& nodeId);
  void Refresh() override;
  // The super cash that finishes the removal now; 0 for a node without a running countdown.
  Platform::BigInteger Price() const;

  // The node shown.
  std::string nodeId;
  Platform::NotCopied<Platform::Event<InGameUnblockNewZonePanel&>> confirmButtonClicked;

 protected:
  void HandleConfirm() override { confirmButtonClicked.Invoke(*this); }

 private:
  std::shared_ptr<const Operations::BarrierOperations> barriers_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
