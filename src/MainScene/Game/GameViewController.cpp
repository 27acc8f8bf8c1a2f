#include "MainScene/Game/GameViewController.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "Economy/Analytics/AnalyticsEventController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Views::GameView;

namespace {

// The page ids GoTo shows or hides, in that order; page 9 has no panel on this view.
constexpr int32_t PanelPages[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
// The pages Start numbers, in that order.
constexpr int32_t NumberedPages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, -1};

constexpr int PageSortingOrder = 2001;
constexpr int FactorySortingOrder = 1000;

}  // namespace

GameViewController::GameViewController(Platform::DiContainer* container,
                                       Platform::Observable<Platform::Unit> frames, GameView* view,
                                       Services services)
    : ViewController<GameView>(container, std::move(frames), view), services_(std::move(services)) {}

GameViewController::~GameViewController() = default;

void GameViewController::Start() {
  ViewController<GameView>::Start();
  GoTo(GameView::IN_GAME_PAGE, true);
  NumberPanels();
  RegisterFeatureGates();
  if (services_.tutorialController) services_.tutorialController->PrepareTutorials();
  SendDeviceReport();
  CallIdleIncomePanel();
  SubscribeIdleIncomeAndRewardFlows();
  SubscribeNewLineAndBarrierFlows();
  SubscribeInventoryFlows();
  PreloadSoundCues();
}

void GameViewController::GoTo(int index, bool hide) {
  ViewController<GameView>::GoTo(index, hide);
  GameView* view = LiveView();
  if (view == nullptr) return;
  if (auto* layer = view->gamePlayPanel.GetComponent())
    layer->GameObject().SetActive(index == GameView::IN_GAME_PAGE);
  for (int32_t page : PanelPages)
    if (auto* panel = view->PagePanel(page)) panel->Show(index == page, false);
  if (index != GameView::IN_GAME_PAGE) {
    PlayCue(view->panelOpenAudioClip);
    CloseAllExtraPopup();
    view->ModifyCanvasSortingLayer(PageSortingOrder);
  } else {
    CloseAllExtraPopup();
    view->ModifyCanvasSortingLayer(FactorySortingOrder);
  }
  Refresh();
}

void GameViewController::Refresh() {
  ViewController<GameView>::Refresh();
  GameView* view = LiveView();
  if (view == nullptr) return;
  const int page = CurrentPage();
  if (page != GameView::IN_GAME_INVENTORY_PANEL && page != GameView::IN_GAME_PAGE) return;
  if (auto* panel = view->PagePanel(page)) panel->Refresh();
}

void GameViewController::CloseAllExtraPopup() {
  if (GameView* view = LiveView())
    if (auto* overlay = view->PagePanel(GameView::EXTRA_POPUP)) overlay->Show(false, false);
}

void GameViewController::ShowItemUseConfirmPopup() {
  if (GameView* view = LiveView())
    if (auto* overlay = view->PagePanel(GameView::EXTRA_POPUP)) overlay->Show(true, false);
}

void GameViewController::RefreshGamePlayPanel() {
  if (GameView* view = LiveView())
    if (auto* layer = view->PagePanel(GameView::IN_GAME_PAGE)) layer->Refresh();
}

void GameViewController::NumberPanels() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  for (int32_t page : NumberedPages)
    if (auto* panel = view->PagePanel(page)) panel->SetPageId(page);
}

void GameViewController::RegisterFeatureGates() {
  GameView* view = LiveView();
  auto tutorial = services_.tutorialController;
  if (view == nullptr || !tutorial) return;
  const std::pair<Platform::Gui::ComponentRef<Platform::Gui::Button>*, TutorialCheckpoint> gates[] = {
      {&view->mapButton, TutorialCheckpoint::EnableMapUI},
      {&view->bagButton, TutorialCheckpoint::EnableBoostInventoryUI},
      {&view->adsButton, TutorialCheckpoint::EnableAdBoostUI},
      {&view->shopButton, TutorialCheckpoint::EnableShopUI},
      {&view->statusButton, TutorialCheckpoint::EnableFactoryOverviewUI},
  };
  for (const auto& [ref, checkpoint] : gates) {
    auto* button = ref->Get();
    if (button == nullptr) continue;
    button->GameObject().SetActive(true);
    button->SetInteractable(false);
    // The gate may open long after start-up, when the button may be gone.
    tutorial->DoOnComplete(tutorial->GetTutorialId(checkpoint), [gate = *ref] {
      if (auto* b = gate.Get()) {
        b->SetInteractable(true);
        b->GameObject().SetActive(true);
      }
    });
  }
}

void GameViewController::SendDeviceReport() {
  auto analytics = services_.analyticsEventController;
  if (!analytics) return;
  try {
    if (!services_.deviceDescription) throw std::runtime_error("No device description");
    const DeviceDescription device = services_.deviceDescription->Read();
    Platform::AnalyticsParameters parameters;
    parameters.Add("deviceName", device.deviceName);
    parameters.Add("deviceModel", device.deviceModel);
    parameters.Add("deviceType", device.deviceType);
    parameters.Add("operatingSystem", device.operatingSystem);
    parameters.Add("systemMemorySize", device.systemMemorySize);
    parameters.Add("processorCount", device.processorCount);
    parameters.Add("processorFrequency", device.processorFrequency);
    parameters.Add("processorType", device.processorType);
    parameters.Add("graphicsDeviceName", device.graphicsDeviceName);
    parameters.Add("graphicsMemorySize", device.graphicsMemorySize);
    parameters.Add("graphicsShaderLevel", device.graphicsShaderLevel);
    parameters.Add("operatingSystemFamily", device.operatingSystemFamily);
    analytics->LogEvent("DeviceSpecification", parameters);
  } catch (const std::exception& error) {
    Platform::Log::Exception(error, "DeviceSpecification");
    analytics->LogEvent("Fail_DeviceSpecification");
  }
}

void GameViewController::PreloadSoundCues() {
  GameView* view = LiveView();
  if (view == nullptr || !services_.audioManager) return;
  for (const Views::SoundCue* cue :
       {&view->newMachineAudioClip, &view->levelupMachineAudioClip, &view->useBoostAudioClip,
        &view->useInstantCashAudioClip, &view->panelOpenAudioClip})
    if (!cue->clip && !cue->name.empty()) services_.audioManager->Load({cue->name});
}

void GameViewController::PlayCue(const Views::SoundCue& cue) {
  if (!services_.audioManager) return;
  if (cue.clip)
    services_.audioManager->PlaySFX(cue.clip, nullptr, false);
  else
    services_.audioManager->PlaySFX(cue.name, nullptr, false);
}

int32_t GameViewController::CurrentStageFloorsUnlocked() const {
  const auto& stageData = services_.playerSaveDataManager->CurrentStageData();
  return stageData ? stageData->NumOfFloorUnlocked : 0;
}

int32_t GameViewController::StepPage(int32_t page, bool isNext) {
  const int32_t n = CurrentStageFloorsUnlocked();
  numOfProductionLineUnlocked_ = n;
  return (page + (isNext ? 1 : n + 1)) % (n + 2);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
