#pragma once
// The overlay that asks how many of an owned item to use: the item's icon, name and count, a
// quantity the player steps between 1 (0 when none is owned) and the owned count, and the use
// button the screen listens to.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/CommonServices.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class DataManager;
}

namespace Velmora::Grillhaus::Operations {
class RewardOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameItemUseConfirmationPanel : public UI::ViewPanel {
 public:
  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Operations::RewardOperations> rewards,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetButtons(Platform::Gui::Button* useButton, Platform::Gui::Button* increaseButton,
                  Platform::Gui::Button* decreaseButton);
  void SetTexts(Platform::Gui::Text* itemNameText, Platform::Gui::Text* quantityText,
                Platform::Gui::Text* ownedText);
  Platform::Gui::Button* UseButton() const { return useButton_.Get(); }

  const std::string& ItemId() const { return itemId_; }
  // Refreshes the overlay and starts the quantity at 1 when the item is owned, else at 0.
  void SetItemId(const std::string& id);
  int32_t Quantity() const { return quantity_; }
  // Clamped between the starting quantity and the owned count.
  void SetQuantity(int32_t quantity);
  int32_t OwnedCount() const;
  void Refresh() override;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Operations::RewardOperations> rewards_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> useButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> increaseButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> decreaseButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> itemNameText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> quantityText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> ownedText_;
  std::string itemId_;
  int32_t quantity_ = 0;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
