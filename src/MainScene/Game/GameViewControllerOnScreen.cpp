// The factory screen's on-screen layer: its data rebuilt by the scene's layer data, which also
// tells how many lines are unlocked.
#include "MainScene/Game/GameViewController.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/OnScreenLayerData.h"
#include "Platform/DI/DiContainer.h"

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

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
