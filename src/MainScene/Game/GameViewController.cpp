/*
 * Drives the factory screen: Start opens the factory page, primes cached state and wires panel,
 * button and driver events, and from then on each handler calls a service or moves between pages
 * through GoTo. Level-up and manager paging share one numbering, which StepPage advances and
 * PagedNode turns into a simulation node, both relying on numOfProductionLineUnlocked_. That count
 * is a cached copy of the save's value, so it has to be refreshed before a page is resolved.
 * Handlers fetch the view, camera or panel again when they run and do nothing if it is gone.
 */
#include "MainScene/Game/GameViewController.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/ManagerOperations.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Game/ShopPromptButtonDataList.h"
#include "MainScene/Panels/InGameAdsBoostPanel.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "MainScene/Panels/InGameManagerPanel.h"
#include "MainScene/Panels/InGameOverviewPanel.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "MainScene/Views/Elements/ManagerDataList.h"
#include "Platform/Application/InstallId.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Mintwell::NodeFactoryUtility;
using Mintwell::NodeUtility;
using Views::GameView;

namespace {

// The page ids GoTo shows or hides, in that order; page 9 has no panel on this view.
constexpr int32_t PanelPages[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
// The pages Start numbers, in that order.

}  // namespace

// Subscribes to nothing itself; the screen reacts to events only after Start has run.
GameViewController::GameViewController(Platform::DiContainer* container,
                                       Platform::Observable<Platform::Unit> frames, GameView* view,
                                       Services services)
    : ViewController<GameView>(container, std::move(frames), view), services_(std::move(services)) {}

GameViewController::~GameViewController() = default;

// The steps run in a deliberate order: the floor count is cached before any button can read it,
// and the feature gates are registered before PrepareTutorials, so their completion handlers are
// already in place when the tutorials are set up.
void GameViewController::Start() {
  ViewController<GameView>::Start();
  GoTo(GameView::IN_GAME_PAGE, true);
  NumberPanels();
  numOfProductionLineUnlocked_ = CurrentStageFloorsUnlocked();
  SubscribeButtons();
  RegisterFeatureGates();
  RefreshGamePlayPanelData();
  if (services_.tutorialController) services_.tutorialController->PrepareTutorials();
  SendDeviceReport();
  CallIdleIncomePanel();
  SubscribeIdleIncomeAndRewardFlows();
  SubscribeLevelUpFlows();
  SubscribeOnScreenLayer();
  SubscribeManagerFlows();
  SubscribeNewLineAndBarrierFlows();
  SubscribeInventoryFlows();
  // The settings page closes back to the factory.
  if (auto* view = LiveView(); view != nullptr && view->inGameSettingPanel.Get() != nullptr)
    Disposables().Add(view->inGameSettingPanel.Get()->switchOff.Subscribe(
        [this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) { GoTo(GameView::IN_GAME_PAGE, true); }));
  SubscribeOperations();
  PreloadSoundCues();
  // One event covers both cases: e.unlock picks the new-machine cue, and an ordinary level gain
  // gets the level-up cue.
  if (services_.inGameController)
    Disposables().Add(services_.inGameController->OnNodeLeveluped().Subscribe(
        [this](const InGameController::NodeLevelUpArgs& e) {
          if (GameView* view = LiveView())
            PlayCue(e.unlock ? view->newMachineAudioClip : view->levelupMachineAudioClip);
        }));
  SubscribeShopPrompts();
}

// The single path for changing pages. `hide` goes only to the base class; the panels here are
// shown or hidden purely by comparing their page id with `index`.
void GameViewController::GoTo(int index, bool hide) {
  ViewController<GameView>::GoTo(index, hide);
  GameView* view = LiveView();
  if (view == nullptr) return;
  // The on-screen layer belongs to the factory page alone, so its whole object is switched off
  // while another page is open.
  if (auto* layer = view->gamePlayPanel.GetComponent())
    layer->GameObject().SetActive(index == GameView::IN_GAME_PAGE);
  // Each listed panel gets an explicit show or hide, so at most one stays visible whatever was
  // open before. An index missing from the list, such as 9, hides them all.
  for (int32_t page : PanelPages)
    if (auto* panel = view->PagePanel(page)) panel->Show(index == page, false);
  // Leaving the factory plays the open cue, closes the popup overlay and fills those pages that
  // show computed data. The canvas then moves to the page sorting order, and returning to the
  // factory sets it back.
  if (index != GameView::IN_GAME_PAGE) {
    PlayCue(view->panelOpenAudioClip);
    CloseAllExtraPopup();
    if (index == GameView::IN_GAME_REINCARNATED_PANEL) FillPrestigePanel();
    // Whoever opens the offer, it shows what waits now.
    if (index == GameView::IDLE_INCOME_PANEL) FillIdleIncomePanel();
    view->ModifyCanvasSortingLayer(GameView::PageSortingOrder);
  } else {
    CloseAllExtraPopup();
    view->ModifyCanvasSortingLayer(GameView::FactorySortingOrder);
  }
  // Comes last, so the page's panel refreshes after it has been shown and filled.
  Refresh();
}

// Only the inventory and factory pages are refreshed here. Other panels get their data from
// whoever opens them, for example through SetData, so a generic refresh leaves them alone.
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

// The overlay is shown without going through GoTo, so the current page stays as it is beneath it.
// The next GoTo, to whichever page, closes the overlay again.
void GameViewController::ShowItemUseConfirmPopup() {
  if (GameView* view = LiveView())
    if (auto* overlay = view->PagePanel(GameView::EXTRA_POPUP)) overlay->Show(true, false);
}

// Unlike Refresh, this updates the on-screen layer whichever page is current, so a change made
// while another page is open is already reflected there.
void GameViewController::RefreshGamePlayPanel() {
  if (GameView* view = LiveView())
    if (auto* layer = view->PagePanel(GameView::IN_GAME_PAGE)) layer->Refresh();
}

// Gives each existing panel the id under which GameView lists it; pages without a panel are
// skipped.
void GameViewController::NumberPanels() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  for (const auto& page : GameView::Pages())
    if (auto* panel = view->PagePanel(page.id)) panel->SetPageId(page.id);
}

// Ties five buttons to tutorial checkpoints. Without a tutorial controller the method returns
// before touching them, so they keep the state the view gave them.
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
  // Each button stays visible but cannot be pressed until its checkpoint completes. The handler
  // copies the component ref, not the pointer from the table, because that pointer leads into the
  // view and would dangle once the view is destroyed.
  for (const auto& [ref, checkpoint] : gates) {
    auto* button = ref->Get();
    if (button == nullptr) continue;
    button->GameObject().SetActive(true);
    button->SetInteractable(false);
    // The gate may open long after start-up, when the button may be gone.
    tutorial->DoOnComplete(checkpoint, [gate = *ref] {
      if (auto* b = gate.Get()) {
        b->SetInteractable(true);
        b->GameObject().SetActive(true);
      }
    });
  }
}

// Collects all the values first and logs one event at the end, so a failure while collecting never
// sends a partial report.
void GameViewController::SendDeviceReport() {
  auto analytics = services_.analyticsEventController;
  if (!analytics) return;
  try {
    // Throwing here sends a missing source down the same path as a failed read: the catch below
    // logs it and sends the failure event, and start-up carries on.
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
    // The install's own random id: nothing read from the hardware leaves the machine.
    if (!services_.installId) throw std::runtime_error("No install id");
    parameters.Add("deviceUniqueId", services_.installId->Value());
    analytics->LogEvent("DeviceSpecification", parameters);
  } catch (const std::exception& error) {
    Platform::Log::Exception(error, "DeviceSpecification");
    analytics->LogEvent("Fail_DeviceSpecification");
  }
}

void GameViewController::PreloadSoundCues() {
  GameView* view = LiveView();
  if (view == nullptr || !services_.audioManager) return;
  // Loads only cues that have a name but no clip, because those are the ones PlayCue has to play
  // by name. A cue with its own clip needs no loading here.
  for (const Views::SoundCue* cue :
       {&view->newMachineAudioClip, &view->levelupMachineAudioClip, &view->useBoostAudioClip,
        &view->useInstantCashAudioClip, &view->panelOpenAudioClip})
    if (!cue->clip && !cue->name.empty()) services_.audioManager->Load({cue->name});
}

// Camera handlers hold a copy of the component ref and resolve it on each click, so the buttons
// can be wired without a camera and then simply do nothing.
void GameViewController::SubscribeButtons() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  auto camera = services_.inGameCameraController;
  if (auto* button = view->zoomInButton.Get())
    Disposables().Add(button->OnClick.Subscribe([camera] {
      if (auto* c = camera.Get()) c->IncreaseZoomLevel();
    }));
  if (auto* button = view->zoomOutButton.Get())
    Disposables().Add(button->OnClick.Subscribe([camera] {
      if (auto* c = camera.Get()) c->DecreaseZoomLevel();
    }));
  // Zooming in lowers the factor and zooming out raises it, so each button is disabled at its own
  // end of the range: at 0 only zoom-out works, at 1 only zoom-in, and at 0.5 both do.
  if (auto* c = camera.Get())
    Disposables().Add(
        c->ZoomFactor().Subscribe([zoomIn = view->zoomInButton, zoomOut = view->zoomOutButton](float factor) {
          if (auto* b = zoomIn.Get()) b->SetInteractable(factor > 0.0f);
          if (auto* b = zoomOut.Get()) b->SetInteractable(factor < 1.0f);
        }));
  if (auto* button = view->topLeftArrowButton.Get())
    Disposables().Add(button->OnClick.Subscribe([camera] {
      if (auto* c = camera.Get()) c->MoveToTop();
    }));
  if (auto* button = view->bottomRightArrowButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] { MoveToNextLineToUnlock(); }));
  if (auto* button = view->mapButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] { OpenLink("map"); }));
  if (auto* button = view->shopButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] { OpenLink("shop"); }));
  if (auto* button = view->bagButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] { GoTo(GameView::IN_GAME_INVENTORY_PANEL, true); }));
  if (auto* button = view->adsButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] {
      GameView* v = LiveView();
      if (v == nullptr) return;
      // The stage id is set before the page opens, so the panel is never shown with the stage of
      // an earlier visit.
      if (auto* panel = v->inGameAdsBoostPanel.Get())
        panel->SetStageId(services_.playerSaveDataManager->CurrentStageId());
      GoTo(GameView::IN_GAME_ADS_BOOST_PANEL, true);
    }));
  if (auto* button = view->statusButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] { GoTo(GameView::IN_GAME_OVERVIEW_PANEL, true); }));
}

void GameViewController::SubscribeShopPrompts() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  // The click handler cannot wait for the popup, so the task is started and let go.
  if (auto* list = view->shopPromptButtonDataList.Get())
    Disposables().Add(list->ItemClicked.Subscribe([this](auto&, const auto& e) {
      Platform::Forget(HandleShopPromptAsync(e.Data.id, static_cast<int32_t>(e.Data.transferType)));
    }));
}

// The id is taken by value so that the coroutine owns its copy and does not depend on the click's
// event data, which may be gone once the task suspends.
Platform::Task<void> GameViewController::HandleShopPromptAsync(std::string id, int32_t transferType) {
  using Views::ShopPromptTransferType;
  const auto type = static_cast<ShopPromptTransferType>(transferType);
  Platform::Log::Information("Press Shop Prompt Button : " + id + " & " + Views::ToString(type));
  // A full-page prompt hands the package to the banner before showing it. A shop-target prompt
  // acts only for the daily reward, opening the shop first and then snapping to it. Other
  // combinations are just logged.
  if (type == ShopPromptTransferType::DirectToFullPagePopup) {
    if (services_.shopViewController)
      services_.shopViewController->SendDataToIAPBannerFullPagePanel(
          services_.shopPackageManager->GetPackageData(id));
    if (services_.iapBannerFullPanelViewController)
      co_await services_.iapBannerFullPanelViewController->ShowAsync();
  } else if (type == ShopPromptTransferType::DirectToShopViewTarget && id == "DailyReward") {
    OpenLink("shop");
    if (services_.shopViewController) services_.shopViewController->SnapToDailyReward();
  }
}

void GameViewController::OpenLink(const std::string& route) {
  if (services_.deepLinkManager) services_.deepLinkManager->Open(route);
}

void GameViewController::MoveToNextLineToUnlock() {
  auto* camera = services_.inGameCameraController.Get();
  if (camera == nullptr) return;
  const int32_t n = numOfProductionLineUnlocked_;
  if (n >= InGameController::FloorSlots || !services_.inGameController) {
    camera->MoveToBottom();
    return;
  }
  const int32_t barrierFloor = services_.inGameController->FindBarrierFloorIndex();
  if (barrierFloor > n - 1) {
    if (auto anchor = UnlockAnchorPosition(n - 1)) {
      camera->MoveToPoint(*anchor, true);
      return;
    }
  }
  camera->MoveToBottom();
}

void GameViewController::ShowMessage(const std::string& text) {
  if (services_.messagePromptFactory)
    Platform::Forget(services_.messagePromptFactory->Create(text)->ShowAsync());
  else
    Platform::Log::Information("Toast: " + text);
}

// The cue's own clip wins; its name is used only when no clip is set.
void GameViewController::PlayCue(const Views::SoundCue& cue) {
  if (!services_.audioManager) return;
  if (cue.clip)
    services_.audioManager->PlaySFX(cue.clip, nullptr, false);
  else
    services_.audioManager->PlaySFX(cue.name, nullptr, false);
}

// Reads the save on every call, whereas numOfProductionLineUnlocked_ keeps the value of the last
// read.
int32_t GameViewController::CurrentStageFloorsUnlocked() const {
  return services_.playerSaveDataManager->CurrentStageFloorsUnlocked();
}

// With n lines unlocked, pages 0 to n - 1 are the lines, n is the elevator and n + 1 the
// warehouse. For n = 3, page 1 is the second line, page 3 the elevator and page 4 the warehouse.
// Uses the cached count, so refresh it first if floors may have been unlocked. Returns null
// without an active factory or when a node is not found.
std::shared_ptr<Mintwell::BaseNode> GameViewController::PagedNode(int32_t page) const {
  auto factory = services_.nodeFactoryCollection ? services_.nodeFactoryCollection->ActiveFactory() : nullptr;
  if (!factory) return nullptr;
  const int32_t n = numOfProductionLineUnlocked_;
  auto elevator = NodeFactoryUtility::FindElevatorWorkerNode(*factory);
  // Tested before the elevator check because the warehouse can be found without an elevator.
  if (page > n) return NodeFactoryUtility::FindWarehouseCompositeNode(*factory);
  if (!elevator) return nullptr;
  if (page == n) return elevator;
  // A line is reached backwards along the graph: the elevator's input number `page` is that line's
  // storage, and the storage's own input is the node that the page shows.
  auto storage = NodeUtility::FindInputNode(*elevator, page);
  return storage ? NodeUtility::FindInputNode(*storage) : nullptr;
}

// Wraps around the n + 2 pages. Going back adds n + 1, which equals one step back modulo n + 2 and
// keeps the value from turning negative. With n = 3, forward from 4 gives 5 % 5 = 0, back from 0
// gives 4 % 5 = 4, and back from 2 gives 6 % 5 = 1.
int32_t GameViewController::StepPage(int32_t page, bool isNext) {
  const int32_t n = CurrentStageFloorsUnlocked();
  numOfProductionLineUnlocked_ = n;
  return (page + (isNext ? 1 : n + 1)) % (n + 2);
}

// ---- level-up panel ----

void GameViewController::OpenLevelUpPanel(const std::string& nodeId) {
  GameView* view = LiveView();
  if (view == nullptr) return;
  // Records where paging starts, so that the panel's arrows continue from the node it was opened
  // on. The id must belong to the active stage's graph.
  view->levelUpPanelPage =
      NodeFactoryUtility::GetActiveStageGraphNode(*services_.nodeFactoryCollection, nodeId)->Index();
  GoTo(GameView::IN_GAME_LEVEL_UP_PANEL, true);
  if (auto* panel = view->inGameLevelUpPanel.Get()) panel->SetData(nodeId);
}

// The position comes from the view's stored page, not from the id the panel sends.
void GameViewController::SwitchLevelUpPanelPage(const std::string& /*curId*/, bool isNext) {
  GameView* view = LiveView();
  if (view == nullptr) return;
  // StepPage has to run before PagedNode, since it also refreshes the floor count that PagedNode
  // compares against. If no node is found, the page number still moves on but the panel keeps
  // showing the previous node.
  view->levelUpPanelPage = StepPage(view->levelUpPanelPage, isNext);
  auto node = PagedNode(view->levelUpPanelPage);
  if (auto* panel = view->inGameLevelUpPanel.Get(); panel != nullptr && node) panel->SetData(node->NodeID());
}

void GameViewController::SubscribeLevelUpFlows() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  if (auto* panel = view->inGameLevelUpPanel.Get()) {
    Disposables().Add(panel->switchOff.Subscribe(
        [this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) { GoTo(GameView::IN_GAME_PAGE, true); }));
    Disposables().Add(panel->levelUpButtonClicked.Subscribe(
        [this](Views::InGameLevelUpPanel& sender,
               const Views::InGameLevelUpPanel::LevelUpButtonClickEventArgs& e) {
          // The panel is given the same node again after the level-up so that it shows the new
          // state.
          services_.inGameController->LevelupNode(e.nodeId, e.levelUpLevel, false);
          sender.SetData(e.nodeId);
        }));
    Disposables().Add(panel->pageSwitchClicked.Subscribe(
        [this](Views::InGameLevelUpPanel&, const UI::PageSwitchEventArgs& e) {
          SwitchLevelUpPanelPage(e.id, e.isNext);
        }));
  }
}

// ---- manager panel and overview ----

void GameViewController::ShowInGameManagerPanel(const std::string& nodeId) {
  std::shared_ptr<Mintwell::BaseNode> node;
  auto factory = services_.nodeFactoryCollection->ActiveFactory();
  if (!factory) return;
  // Opened from the top bar: the first floor's managers.
  if (nodeId.empty()) node = PagedNode(0);
  // An id the factory does not know ends as a null node, and the page still opens with it.
  if (!node && !factory->TryGetValue(nodeId, node)) node = nullptr;
  ShowInGameManagerPanel(node);
}

// Opens the page and then sets the paging position to match the node. A null node is passed on to
// the panel, and the stored page keeps its old value.
void GameViewController::ShowInGameManagerPanel(const std::shared_ptr<Mintwell::BaseNode>& node) {
  GameView* view = LiveView();
  if (view == nullptr) return;
  GoTo(GameView::IN_GAME_MANAGER_PANEL, true);
  if (auto* panel = view->inGameManagerPanel.Get()) panel->SetData(node);
  const int32_t n = CurrentStageFloorsUnlocked();
  numOfProductionLineUnlocked_ = n;
  if (!node) return;
  // These positions must agree with PagedNode, or the arrows would jump to the wrong neighbour.
  // With n = 4 the elevator is page 4 and the warehouse page 5, while a mine takes its index in
  // the stage graph. Other node types leave the page unchanged.
  switch (node->Type()) {
    case Mintwell::NodeType::Mine:
      view->managerPanelPage =
          NodeFactoryUtility::GetActiveStageGraphNode(*services_.nodeFactoryCollection, node->NodeID())
              ->Index();
      break;
    case Mintwell::NodeType::Elevator:
      view->managerPanelPage = n;
      break;
    case Mintwell::NodeType::Warehouse:
      view->managerPanelPage = n + 1;
      break;
    default:
      break;
  }
}

void GameViewController::SwitchManagerPanelPage(const std::string& /*curId*/, bool isNext) {
  GameView* view = LiveView();
  if (view == nullptr) return;
  view->managerPanelPage = StepPage(view->managerPanelPage, isNext);
  auto node = PagedNode(view->managerPanelPage);
  if (auto* panel = view->inGameManagerPanel.Get(); panel != nullptr && node) panel->SetData(node->NodeID());
}

// An unknown id, an empty entry and a manager without a node all give an empty string, which
// callers treat as nothing to do.
std::string GameViewController::ManagerNodeId(const std::string& managerInventoryId) const {
  std::shared_ptr<Mintwell::Manager> manager;
  if (!services_.managerCollection ||
      !services_.managerCollection->TryGetValue(managerInventoryId, manager) || !manager)
    return {};
  auto node = manager->Node();
  return node ? node->NodeID() : std::string();
}

void GameViewController::UseAllManagerSkills() {
  // None ready: the operation tells the player so.
  if (!services_.operations || services_.operations->managers->UseAllManagerSkills() == 0) return;
  if (GameView* view = LiveView())
    if (auto* overview = view->inGameOverviewPanel.Get()) overview->Refresh();
}

void GameViewController::SubscribeManagerFlows() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  using Views::Elements::ManagerDataList;
  using Views::Elements::ManagerRowList;
  // Takes the base panel type so that the manager panel and the overview can share it.
  auto toFactory = [this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) {
    GoTo(GameView::IN_GAME_PAGE, true);
  };
  // Abilities are triggered by node while the rows know only the manager's inventory id, hence the
  // lookup. A manager who sits on no node is ignored.
  auto useSkill = [this](const std::string& managerInventoryId) {
    const std::string nodeId = ManagerNodeId(managerInventoryId);
    if (!nodeId.empty()) services_.inGameController->TriggerManagerActiveAbilities(nodeId);
  };
  if (auto* panel = view->inGameManagerPanel.Get()) {
    Disposables().Add(panel->switchOff.Subscribe(toFactory));
    Disposables().Add(panel->pageSwitchClicked.Subscribe(
        [this](Views::InGameManagerPanel&, const UI::PageSwitchEventArgs& e) {
          SwitchManagerPanelPage(e.id, e.isNext);
        }));
    // The panel follows the hire itself.
    Disposables().Add(panel->hireManagerButtonClicked.Subscribe(
        [this](Views::InGameManagerPanel&,
               const Views::InGameManagerPanel::HireManagerButtonClickEventArgs& e) {
          services_.managerController->HireNewManagerForNode(e.nodeId);
        }));
    if (auto* current = panel->currentManagerList.Get()) {
      Disposables().Add(current->managerSkillButtonClicked.Subscribe(
          [useSkill](ManagerRowList&, const ManagerDataList::SkillButtonClickEventArgs& e) {
            useSkill(e.managerInventoryId);
          }));
      Disposables().Add(current->managerAssignButtonClicked.Subscribe(
          [this, ref = view->inGameManagerPanel](ManagerRowList&,
                                                 const ManagerDataList::AssignButtonClickEventArgs& e) {
            // Unassigning comes first, and the panel is then given the node again so that its
            // lists show the change.
            services_.managerController->UnassignManager(e.nodeId);
            if (auto* p = ref.Get()) p->SetData(e.nodeId);
          }));
    }
    if (auto* idle = panel->managerList.Get())
      Disposables().Add(idle->managerAssignButtonClicked.Subscribe(
          [this, ref = view->inGameManagerPanel](ManagerRowList&,
                                                 const ManagerDataList::AssignButtonClickEventArgs& e) {
            auto* p = ref.Get();
            // Acts only when the panel shows a node and the clicked row's manager has none; a row
            // that already carries a node id is ignored, so this list cannot pull a manager off
            // another node.
            if (p == nullptr || p->NodeId().empty() || !e.nodeId.empty()) return;
            // The line's own manager makes way in the same step.
            const std::string nodeId = p->NodeId();
            services_.managerController->AssignManager(nodeId, e.inventoryId);
            p->SetData(nodeId);
          }));
  }
  if (auto* overview = view->inGameOverviewPanel.Get()) {
    Disposables().Add(overview->switchOff.Subscribe(toFactory));
    Disposables().Add(overview->useAllSkillButtonClicked.Subscribe(
        [this](Views::InGameOverviewPanel&,
               const Views::InGameOverviewPanel::UseAllSkillButtonClickEventArgs&) {
          UseAllManagerSkills();
        }));
    // The three lists share one handler, and a list absent from the view is skipped. The overview
    // is refreshed after each skill click, as the manager's state may have changed.
    for (auto* list : {overview->deliveryManagerList.Get(), overview->collectionManagerList.Get(),
                       overview->productionManagerList.Get()})
      if (list != nullptr)
        Disposables().Add(list->managerSkillButtonClicked.Subscribe(
            [useSkill, ref = view->inGameOverviewPanel](ManagerRowList&,
                                                        const ManagerDataList::SkillButtonClickEventArgs& e) {
              useSkill(e.managerInventoryId);
              if (auto* o = ref.Get()) o->Refresh();
            }));
  }
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
