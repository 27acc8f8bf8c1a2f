// The factory screen's inventory: the owned boosts and instant-cash items, the overlay that uses
// them with its success popup, the links from the lists to the shop, and the ad boost offer.
#include "App/DeepLink/DeepLinkManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/RewardOperations.h"
#include "Economy/Data/Boost.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/InstantCash.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/StatusWidgets.h"
#include "MainScene/Panels/InGameAdsBoostPanel.h"
#include "MainScene/Panels/InGameInventoryPanel.h"
#include "MainScene/Panels/InGameItemUseConfirmationPanel.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Design/Stage.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Views::GameView;

// Each panel is optional and its subscriptions are skipped when it is absent. The overlay's part
// must stay last, because a missing overlay or use button returns from the whole method.
void GameViewController::SubscribeInventoryFlows() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  auto& disposables = Disposables();
  const auto toFactory = [this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) {
    GoTo(GameView::IN_GAME_PAGE, true);
  };

  if (auto* panel = view->inGameAdsBoostPanel.Get()) {
    disposables.Add(panel->switchOff.Subscribe(toFactory));
    disposables.Add(panel->adsButtonClicked.Subscribe(
        [this](Views::InGameAdsBoostPanel&, const Views::InGameAdsBoostPanel::AdsButtonClickEventArgs&) {
          Platform::Forget(ShowBoostAdAsync());
        }));
  }

  // The warehouse badge's boost item opens the inventory.
  if (auto* layer = view->gamePlayPanel.Get())
    if (auto* badges = layer->warehouseStatusPopupList.Get())
      disposables.Add(badges->boostItemClicked.Subscribe(
          [this](auto&) { GoTo(GameView::IN_GAME_INVENTORY_PANEL, true); }));

  auto* inventory = view->inGameInventoryPanel.Get();
  if (inventory != nullptr) {
    disposables.Add(inventory->switchOff.Subscribe(toFactory));
    // A cell that is no item of its list is the link to that list's group of the shop.
    const auto route = [this](const std::string& id, bool boosts) {
      // Whether a cell is an item is decided by looking its id up in the data of the list it came
      // from. For example, an id clicked in the boost list that BoostData does not contain opens
      // the shop at the "Boosts" group, even if InstantCashData knows it.
      const auto& data = *services_.dataManager;
      const bool isItem =
          boosts ? data.BoostData()->ContainsKey(id) : data.InstantCashData()->ContainsKey(id);
      if (isItem) {
        // The overlay must know its item before it is shown, since the use button later reads the
        // id back from it.
        if (GameView* live = LiveView())
          if (auto* overlay = live->inGameItemUseConfirmationPanel.Get()) overlay->SetItemId(id);
        ShowItemUseConfirmPopup();
      } else if (services_.deepLinkManager) {
        services_.deepLinkManager->Open("shop", {{"group name", boosts ? "Boosts" : "InstantCash"}});
      }
    };
    using Clicked = Views::InventoryItemDataList::ItemClickedEventArgs;
    // The flag tells route which data and which shop group belong to the list; the closure is
    // copied into each subscription, so it outlives this method.
    if (auto* list = inventory->IncomeBoostItemList())
      disposables.Add(list->ItemClicked.Subscribe(
          [route](Views::InventoryItemDataList::ButtonDataList&, const Clicked& e) { route(e.Data, true); }));
    if (auto* list = inventory->ImmediatelyIncomeItemList())
      disposables.Add(list->ItemClicked.Subscribe([route](Views::InventoryItemDataList::ButtonDataList&,
                                                          const Clicked& e) { route(e.Data, false); }));
  }

  auto* overlay = view->inGameItemUseConfirmationPanel.Get();
  if (overlay == nullptr || overlay->UseButton() == nullptr) return;
  disposables.Add(overlay->UseButton()->OnClick.Subscribe([this] {
    // View and overlay are looked up at click time, not captured, as either may be gone by then.
    GameView* live = LiveView();
    auto* use = live != nullptr ? live->inGameItemUseConfirmationPanel.Get() : nullptr;
    if (use == nullptr) return;
    const std::string id = use->ItemId();
    // The quote checks the chosen quantity before anything is spent. When it is refused, the
    // overlay stays open and no item is used.
    const auto quote = services_.operations->rewards->QuoteItemUse(id, use->Quantity());
    if (!quote.IsAllowed()) return;
    const auto& data = *services_.dataManager;
    const auto& texts = *services_.localizationManager;
    const auto icons =
        Container() != nullptr ? Container()->TryResolve<Common::Elements::IIconProvider>() : nullptr;
    // The picture stays null when no icon provider is bound, and the popup is then given its text
    // alone.
    std::shared_ptr<const Platform::Sprite> picture;
    std::string text;
    std::shared_ptr<Mintwell::InstantCash> instantCash;
    if (quote.kind == Operations::ItemKind::Boost) {
      // The quantity comes from the quote and not from the overlay again, so exactly what was
      // allowed is used.
      services_.operations->rewards->UseItem(id, quote.quantity);
      PlayCue(live->useBoostAudioClip);
      // The boost's own icon key names its picture among the currency icons.
      if (icons) picture = icons->GetResources(data.BoostData()->Item(id)->Icon(), "Cashes");
      text = texts.Get(id, "BoostDescription");
    } else if (data.InstantCashData()->TryGetValue(id, instantCash)) {
      // One item's cash, whatever the chosen quantity.
      CollectInstantCash(id);
      PlayCue(live->useInstantCashAudioClip);
      // Instant cash is pictured by the current stage's currency, not by an icon of its own. If
      // the stage is not found, the picture stays null but the text is still set.
      std::shared_ptr<Mintwell::Stage> stage;
      if (icons && data.StageData()->TryGetValue(services_.playerSaveDataManager->CurrentStageId(), stage))
        picture = icons->GetResources(stage->Currency(), "Cashes");
      // The two kinds find their texts differently: a boost by its own id in "BoostDescription",
      // instant cash by its Localisation key in "Shop".
      text = texts.Get(instantCash->Localisation(), "Shop");
    }
    // Closes the use once the item is spent: the inventory recounts, the overlay hides, and the
    // on-screen layer is rebuilt to follow the new state. It may run long after the click, so it
    // looks up the view again and does nothing if that is gone.
    auto finish = [this] {
      GameView* after = LiveView();
      if (after == nullptr) return;
      if (auto* panel = after->inGameInventoryPanel.Get()) panel->Refresh();
      if (auto* panel = after->inGameItemUseConfirmationPanel.Get()) panel->Show(false, true);
      RefreshGamePlayPanelData();
    };
    auto* popupTemplate = live->itemUsedSuccessfulPopupPrefab.Get();
    // The item has already been used here, so a missing popup must not skip the refresh; finish
    // runs immediately instead.
    if (popupTemplate == nullptr || !services_.successfulPopupViewController) {
      finish();
      return;
    }
    auto& popup = services_.successfulPopupViewController->GetPopup(*popupTemplate);
    popup.SetData(picture, text);
    // The overlay stays up under the popup; the counts drop once the player closed it.
    Platform::Forget(SuccessfulPopupViewController::ShowThenAsync(popup, std::move(finish)));
  }));
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
