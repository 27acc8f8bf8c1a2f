// The factory screen's on-screen layer: its data rebuilt by the scene's layer data, which also
// tells how many lines are unlocked; the badges open the level-up page of their line, the skill
// buttons fire their manager's skill; the line models give the bottom-right arrow its target.
#include "FactoryScene/InGame/InGameController.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/IOnScreenLineModels.h"
#include "MainScene/OnScreen/OnScreenLayerData.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Views::GameView;

void GameViewController::RefreshGamePlayPanelData() {
  GameView* view = LiveView();
  auto* panel = view != nullptr ? view->gamePlayPanel.Get() : nullptr;
  auto data = Container() != nullptr ? Container()->TryResolve<OnScreenLayerData>() : nullptr;
  if (panel == nullptr || !data) {
    // No layer data in this scene: the widgets only redraw what they hold.
    RefreshGamePlayPanel();
    return;
  }
  data->Refresh(*panel, [this] { RefreshGamePlayPanel(); });
  numOfProductionLineUnlocked_ = data->NumOfProductionLineUnlocked();
}

void GameViewController::OpenLevelUpPanelOnPage(int32_t page, const std::string& nodeId) {
  GameView* view = LiveView();
  if (view == nullptr) return;
  view->levelUpPanelPage = page;
  GoTo(GameView::IN_GAME_LEVEL_UP_PANEL, true);
  if (auto* panel = view->inGameLevelUpPanel.Get()) panel->SetData(nodeId);
}

void GameViewController::SubscribeOnScreenLayer() {
  GameView* view = LiveView();
  auto* layer = view != nullptr ? view->gamePlayPanel.Get() : nullptr;
  if (layer == nullptr) return;
  auto& disposables = Disposables();

  // The elevator is the page after the lines, the warehouse the one after it.
  if (auto* badges = layer->productionLineStatusPopupList.Get())
    disposables.Add(badges->ItemClicked.Subscribe([this](auto&, const auto& e) {
      if (e.Data.Node) OpenLevelUpPanel(e.Data.Node->NodeID());
    }));
  if (auto* badges = layer->elevatorStorageStatusPopupList.Get())
    disposables.Add(badges->ItemClicked.Subscribe([this](auto&, const auto& e) {
      if (e.Data.Node) OpenLevelUpPanelOnPage(CurrentStageFloorsUnlocked(), e.Data.Node->NodeID());
    }));
  if (auto* badges = layer->warehouseStatusPopupList.Get())
    disposables.Add(badges->ItemClicked.Subscribe([this](auto&, const auto& e) {
      if (e.Data.Node) OpenLevelUpPanelOnPage(CurrentStageFloorsUnlocked() + 1, e.Data.Node->NodeID());
    }));

  // A fired skill changes what its button shows; a line's may change the layer's data as well.
  const auto subscribeSkills =
      [this, &disposables](
          const Platform::Gui::ComponentRef<Views::Elements::GameplayManagerSkillButtonList>& ref,
          bool rebuild) {
        auto* list = ref.Get();
        if (list == nullptr) return;
        disposables.Add(list->ItemClicked.Subscribe([this, ref, rebuild](auto&, const auto& e) {
          if (!e.Data) return;
          services_.inGameController->TriggerManagerActiveAbilities(e.Data->NodeID());
          if (auto* clicked = ref.Get()) clicked->Refresh();
          if (rebuild) RefreshGamePlayPanelData();
        }));
      };
  subscribeSkills(layer->managerSkillButtonList, true);
  subscribeSkills(layer->elevatorManagerSkillButtonList, false);
  subscribeSkills(layer->warehouseManagerSkillButtonList, false);
}

std::optional<glm::vec3> GameViewController::UnlockAnchorPosition(int32_t index) const {
  auto models = Container() != nullptr ? Container()->TryResolve<IOnScreenLineModels>() : nullptr;
  if (!models || index < 0 || index >= numOfProductionLineUnlocked_) return std::nullopt;
  auto line = PagedNode(index);
  if (!line) return std::nullopt;
  const Platform::Transform* anchor = models->GetProductionLineAnchors(line->NodeID()).unlockAnchor;
  if (anchor == nullptr) return std::nullopt;
  return anchor->Position();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
