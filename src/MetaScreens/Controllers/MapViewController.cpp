/*
 * Builds the map page from the design atlas, the player's save and the stage operations, and turns
 * taps into openings or journeys. ConnectMapData is the central rebuild: it makes one item per
 * stage for each island and one header cell per opened continent, and the flows that open or enter
 * a stage end by calling it. Between rebuilds, wallet events update single amounts and Tick
 * updates the barrier countdowns. A tap reaches OnStageClicked, which shows the entry bubble for
 * an open stage or quotes and pays for a closed one. Items are snapshots, so decisions about
 * paying ask for a new quote.
 */
#include "MetaScreens/Controllers/MapViewController.h"

#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/StageOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Gui/RectTransform.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Atlas.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Mintwell::AtlasGraphNode;
using Mintwell::MapGraphNode;
using Scenes::Common::Elements::HeaderCurrencyItemData;
using Views::MapStageButtonListItem;

namespace {

// Treats the atlas as a chain and follows just the first child link of each node, so A linking to
// B linking to C gives A, B, C. Further children of a node are not visited, and the walk ends at a
// node without links.
std::vector<const AtlasGraphNode*> AtlasOrder(const Mintwell::Atlas& atlas) {
  std::vector<const AtlasGraphNode*> order;
  for (const AtlasGraphNode* node = atlas.RootNode(); node != nullptr;
       node = node->ChildLinks().empty() ? nullptr : node->ChildLinks().front()->Child())
    order.push_back(node);
  return order;
}

// A map's stage nodes in its node order.
std::vector<const MapGraphNode*> StageNodes(const Mintwell::Map& map) {
  std::vector<const MapGraphNode*> nodes;
  for (auto* node : map.Values()) nodes.push_back(node);
  return nodes;
}

// The middle of a button's lower edge, in world space: where its bubble hangs from.
glm::vec3 BelowOf(const Platform::Transform& button) {
  const auto* rect = dynamic_cast<const Platform::Gui::RectTransform*>(&button);
  if (rect == nullptr) return button.Position();
  const auto area = rect->GetRect();
  // The matrix turns the local point into a world position, and the fourth component of 1 makes
  // its translation count. A rect with x -50, y -20 and width 100 gives the local point (0, -20).
  return glm::vec3(button.LocalToWorldMatrix() * glm::vec4(area.x + area.width / 2.0f, area.y, 0, 1));
}

// Lack of money does not count as closed: the button can then offer the opening, and a tap tells
// the player what is missing. Any other reason makes the stage not openable.
bool OnlyPriceInTheWay(const std::optional<Operations::Refusal>& refusal) {
  return !refusal || refusal->reason == Operations::RefusalReason::NotEnoughCurrency;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> WorldLayout(
    const Mintwell::DataManager& dataManager) {
  std::vector<std::pair<std::string, std::vector<std::string>>> layout;
  const auto atlas = Mintwell::DataManagerExtensions::GetNormalAtlasConfig(dataManager);
  for (const auto* continent : AtlasOrder(*atlas)) {
    if (!continent->Map()) continue;
    // The reference holds until the next emplace_back may move the entries, so it is used within
    // this turn of the loop and not kept.
    auto& entry = layout.emplace_back(continent->Map()->Name(), std::vector<std::string>{});
    for (const auto* node : StageNodes(*continent->Map())) entry.second.push_back(node->Name());
  }
  return layout;
}

MapViewController::MapViewController(Platform::DiContainer* container,
                                     Platform::Observable<Platform::Unit> frames, Views::MapView* view,
                                     Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  // These three are used later without a null check, and the first already on the next statement.
  // The remaining services are tested where they are used, and their part of the page is left out
  // when absent.
  if (!services_.dataManager || !services_.playerSaveDataManager || !services_.stages)
    throw Platform::ArgumentException("MapViewController is missing a collaborator");
  atlas_ = Mintwell::DataManagerExtensions::GetNormalAtlasConfig(*services_.dataManager);
}

std::vector<const AtlasGraphNode*> MapViewController::Continents() const { return AtlasOrder(*atlas_); }

void MapViewController::Start() {
  ViewController::Start();
  ConnectMapData();
  if (auto* view = LiveView()) {
    SubscribeButtons(*view);
    ShowEntryBubble(false);
    // Loaded ahead so that Show can play the clip by the same name when the page opens.
    if (services_.audioManager && !view->onShowAudioClipName.empty())
      services_.audioManager->Load({view->onShowAudioClipName});
  }
  SubscribeWallet();
  Refresh();
}

void MapViewController::SubscribeButtons(Views::MapView& view) {
  // Ties a button to a deep link. The strings are captured by copy because the handler outlives
  // this call, and an empty log line means the link opens without logging.
  const auto route = [this](UI::Kit::KitButton* button, std::string line, std::string to) {
    if (button == nullptr) return;
    Disposables().Add(button->OnClickAsObservable().Subscribe([this, line, to](const Platform::Unit&) {
      if (!line.empty()) Velmora::Platform::Log::Information(line);
      if (services_.deepLinkManager) services_.deepLinkManager->Open(to);
    }));
  };
  route(view.exitButton.Get(), "", "back");
  route(view.shopButton.Get(), "Go To Shop Page(View)", "shop");
  route(view.superManagerButton.Get(), "Go To Super Manager Page(View)", "super_manager");
  route(view.researchButton.Get(), "Go To Research Page(View)", "research");
  route(view.collectionButton.Get(), "Go To Outfit Page(View)", "outfit");
  route(view.prestigeButton.Get(), "Go To Prestige Page(View)", "prestige");
  route(view.collectButton.Get(), "Go To Collect Page(View)", "collect");
  if (auto* close = view.entryBubbleCloseButton.Get())
    Disposables().Add(close->OnClickAsObservable().Subscribe([this](const Platform::Unit&) {
      Velmora::Platform::Log::Information("Close Entry Bubble");
      ShowEntryBubble(false);
    }));
  // Entering takes two hooks: the button's click is handed to the bubble, and the bubble's own
  // EntryClicked event brings the stage's item to Enter.
  if (auto* bubble = view.entryBubble.Get()) {
    if (auto* enter = bubble->EnterButton())
      Disposables().Add(enter->OnClickAsObservable().Subscribe(
          [bubble](const Platform::Unit&) { bubble->HandleOnClick(); }));
    Disposables().Add(bubble->EntryClicked.Subscribe(
        [this](const MapStageButtonListItem::ItemData& data) { Enter(data); }));
  }
  // A failed flow is logged and leaves the page as it was.
  for (const auto& ref : view.islands)
    if (auto* island = ref.Get())
      Disposables().Add(island->ItemClicked2.Subscribe(
          [this](const MapStageButtonListItem::ItemData& data, Platform::Transform& button) {
            try {
              OnStageClicked(data, &button);
            } catch (const std::exception& e) {
              Velmora::Platform::Log::Exception(e);
            }
          }));
}

void MapViewController::SubscribeWallet() {
  if (!services_.inventoryManager) return;
  const auto wallet = services_.inventoryManager->Wallet();
  // Changes that arrive while the page is hidden are dropped here; the next ConnectMapData reads
  // the header amounts from the wallet again. The bubble's amount follows only when the changed
  // key is the idle cash id of the stage it shows, and HasData is asked before Data is read.
  const auto show = [this](const std::string& key, const Platform::BigInteger& value) {
    auto* view = LiveView();
    if (view == nullptr || !view->Visible()) return;
    if (auto* header = view->headerCurrencyList.Get()) header->UpdateCashValue(key, value);
    if (auto* bubble = view->entryBubble.Get();
        bubble && bubble->HasData() && bubble->Data().idleCashId == key)
      bubble->SetEarnText(value);
  };
  Disposables().Add(wallet->ObserveAdd().Subscribe([show](const auto& e) { show(e.Key, e.Value); }));
  // A removed key carries no new amount, so its cell is set to zero and stays in the header.
  Disposables().Add(
      wallet->ObserveRemove().Subscribe([show](const auto& e) { show(e.Key, Platform::BigInteger(0)); }));
  Disposables().Add(wallet->ObserveReplace().Subscribe([show](const auto& e) { show(e.Key, e.NewValue); }));
}

void MapViewController::Refresh() {
  ViewController::Refresh();
  ConnectMapData();
}

void MapViewController::Tick() {
  auto* view = LiveView();
  if (view == nullptr || !view->Visible()) return;
  for (const auto* continent : Continents()) {
    if (!continent->Map()) continue;
    auto* island = view->Island(continent->Map()->Name());
    for (const auto* node : StageNodes(*continent->Map())) {
      if (!node->Stage()) continue;
      // Worked out from the model on each tick instead of counted down locally, so the display
      // cannot drift. A result of -1 is passed on too, which replaces a countdown that no longer
      // applies.
      const int64_t left = FindBarrierUnlockTime(*node->Stage());
      if (auto* button = island != nullptr ? island->Item(node->Name()) : nullptr)
        button->SetBarrierUnlockDuration(left);
    }
  }
}

void MapViewController::ConnectMapData() {
  auto* view = LiveView();
  if (view == nullptr) return;
  // Collected over all continents and handed over in one SetData call, so the header gets its
  // whole list at once. A continent counts as opened when its root stage is unlocked, and it gets
  // a cell even if the view has no island for it.
  std::vector<HeaderCurrencyItemData> cells;
  for (const auto* continent : Continents()) {
    if (!continent->Map()) continue;
    const auto& map = *continent->Map();
    // A continent without an island is left out.
    if (auto* island = view->Island(map.Name())) island->SetMapData(GetMapItemDatas(*continent));
    if (map.RootNode() && services_.playerSaveDataManager->IsStageUnlocked(map.RootNode()->Name()))
      cells.push_back(GetHeaderCurrencyItemData(map));
  }
  if (auto* header = view->headerCurrencyList.Get()) header->SetData(cells);
}

HeaderCurrencyItemData MapViewController::GetHeaderCurrencyItemData(const Mintwell::Map& map) const {
  HeaderCurrencyItemData cell;
  cell.currencyName = map.Currency();
  if (services_.icons) {
    cell.currencyIcon = services_.icons->GetCashIcon(map.Currency());
    cell.currencyLabel = services_.icons->GetCashIcon("label_" + map.Currency());
  }
  // The lookup's result is not checked: a currency the wallet does not hold still gets its cell.
  if (services_.inventoryManager)
    services_.inventoryManager->Wallet()->TryGetValue(map.Currency(), cell.resourceValue);
  return cell;
}

std::vector<MapStageButtonListItem::ItemData> MapViewController::GetMapItemDatas(
    const AtlasGraphNode& continent) const {
  std::vector<MapStageButtonListItem::ItemData> items;
  if (!continent.Map()) return items;
  const auto& save = *services_.playerSaveDataManager;
  const auto& map = *continent.Map();
  // The root stage stands for the whole continent: unlocking it is what opens the others to
  // purchase.
  const bool continentUnlocked = save.IsStageUnlocked(map.RootNode()->Name());
  for (const auto* node : StageNodes(map)) {
    MapStageButtonListItem::ItemData& item = items.emplace_back();
    item.atlasGraphNode = &continent;
    item.mapId = map.Name();
    item.stageId = node->Name();
    item.mapGraphNode = node;
    item.unlocked = save.IsStageUnlocked(node->Name());
    item.continentUnlocked = continentUnlocked;
    // Both ids must match the save for the item to count as the player's present stage.
    item.current = item.mapId == save.CurrentMapId() && item.stageId == save.CurrentStageId();
    if (node == map.RootNode() && !continentUnlocked) {
      // The first stage of a closed continent opens the continent.
      const auto quote = services_.stages->QuoteMapUnlock(continent);
      item.unlockCost = quote.cost;
      item.unlockCurrency = quote.currency;
      item.openable = OnlyPriceInTheWay(quote.refusal);
    } else {
      // The stage's own price is filled in even in a closed continent, but the stage is not
      // openable there. With three stages in a closed continent, the first carries the price of
      // the continent and the other two show their own prices with openable false.
      const auto quote = services_.stages->QuoteStageUnlock(*node);
      item.unlockCost = quote.cost;
      item.unlockCurrency = quote.currency;
      item.openable = continentUnlocked && OnlyPriceInTheWay(quote.refusal);
    }
    const auto* stage = node->Stage().get();
    // The item is already in the list, so a node without stage data keeps its unlock state and
    // price and lacks only the fields set below.
    if (stage == nullptr) continue;
    item.currency = stage->Currency();
    item.iconId = stage->IconId();
    // The current stage earns as it plays: nothing waits there.
    if (!item.current && services_.simulationController && services_.idleCashCalculator)
      if (auto simulation = services_.simulationController->GetSimulation(stage->Name())) {
        item.idleCashId = Mintwell::IdleCashCalculator::GetIdleCashId(*simulation);
        item.idleCashValue = services_.idleCashCalculator->GetIdleCash(*simulation, false);
      }
    // The finder returns a floor index or -1, and index 0 is a valid floor, so the test is against
    // -1 and not against zero.
    item.mineShaftReady = FindMineShaftReadyToLevelup(*stage) != -1;
    item.barrierUnlockTime = FindBarrierUnlockTime(*stage);
    if (services_.prestigeController)
      item.prestigeLevel = services_.prestigeController->GetPrestigeLevel(node->Name());
  }
  return items;
}

namespace {

std::shared_ptr<Mintwell::NodeFactory> FactoryOf(const Mintwell::NodeFactoryCollection* factories,
                                                 const Mintwell::Stage& stage) {
  // The collection hands out the interface, while the floor searches need the concrete class. A
  // missing factory and one of another class both end as null, which the callers treat as nothing
  // to report.
  std::shared_ptr<Mintwell::INodeFactory> factory;
  if (factories == nullptr || !factories->TryGetValue(stage.Name(), factory)) return nullptr;
  return std::dynamic_pointer_cast<Mintwell::NodeFactory>(factory);
}

}  // namespace

int32_t MapViewController::FindMineShaftReadyToLevelup(const Mintwell::Stage& stage) const {
  const auto factory = FactoryOf(services_.nodeFactoryCollection.get(), stage);
  if (!factory || !stage.RootNode()) return -1;
  const int32_t index = Mintwell::NodeFactoryUtility::FingLevelZeroMineShaftIndex(*factory, 0);
  if (index < 0) return -1;
  const auto* floor = Mintwell::StageUtility::FindMineShaftGraphNode(*stage.RootNode(), index);
  // A floor that is no barrier can be built straight away. If the search gives 5 and floor 5 is a
  // barrier, the answer is 5 once that barrier is unlocked and -1 before that, or when there is no
  // barrier controller to ask.
  if (floor == nullptr || !Mintwell::StageUtility::IsBarrier(*floor)) return index;
  return services_.nodeBarrierController &&
                 services_.nodeBarrierController->isBarrierUnlocked(stage.Name(), floor->Name())
             ? index
             : -1;
}

int64_t MapViewController::FindBarrierUnlockTime(const Mintwell::Stage& stage) const {
  const auto factory = FactoryOf(services_.nodeFactoryCollection.get(), stage);
  if (!factory || !stage.RootNode() || !services_.nodeBarrierController) return -1;
  const auto& barriers = *services_.nodeBarrierController;
  // Walks the unbuilt barriers upwards, restarting one past the last hit so that an unlocked
  // barrier is not found again. With barriers at 3 and 7 and the one at 3 unlocked, the second
  // search starts at 4, finds 7 and returns its remaining time.
  for (int32_t index = Mintwell::NodeFactoryUtility::FingLevelZeroBarrierIndex(*factory, 0); index >= 0;
       index = Mintwell::NodeFactoryUtility::FingLevelZeroBarrierIndex(*factory, index + 1)) {
    const auto* floor = Mintwell::StageUtility::FindMineShaftGraphNode(*stage.RootNode(), index);
    if (floor == nullptr) return -1;
    if (!barriers.isBarrierUnlocked(stage.Name(), floor->Name()))
      return barriers.GetBarrierRemovalDuration(stage.Name(), floor->Name());
  }
  return -1;
}

// A refusal that is not meant for the player goes to the log at most. Without a text service the
// toast shows the raw message key.
void MapViewController::Prompt(const Operations::Refusal& refusal) {
  if (!refusal.IsShown()) {
    if (refusal.IsLogged()) Velmora::Platform::Log::Information(refusal.message.key);
    return;
  }
  if (!services_.showMessage) return;
  services_.showMessage(services_.texts ? Operations::Localize(*services_.texts, refusal.message)
                                        : refusal.message.key);
}

bool MapViewController::CheckAndPromptUnlockMap(const AtlasGraphNode& continent) {
  // Quoted again at the tap because the item's openable flag dates from the last rebuild and
  // ignores a lack of money. The quote decides the result; the toast only explains it.
  const auto quote = services_.stages->QuoteMapUnlock(continent);
  if (quote.refusal) Prompt(*quote.refusal);
  return quote.IsAllowed();
}

bool MapViewController::CheckAndPromptUnlockStage(const MapGraphNode& stage) {
  const auto quote = services_.stages->QuoteStageUnlock(stage);
  if (quote.refusal) Prompt(*quote.refusal);
  return quote.IsAllowed();
}

void MapViewController::OnStageClicked(const MapStageButtonListItem::ItemData& data,
                                       Platform::Transform* button) {
  if (data.stageId.empty()) return;
  if (data.unlocked) {
    if (auto* view = LiveView(); view && view->entryBubble.Get()) {
      auto& bubble = *view->entryBubble.Get();
      // Content and position are set before the bubble is shown, so it does not appear with the
      // previous stage's data. Without a button it keeps its last position.
      bubble.SetData(data);
      if (button != nullptr) bubble.ChangePosition(BelowOf(*button) + view->entryBubbleOffset);
      ShowEntryBubble(true);
    }
    Velmora::Platform::Log::Information(data.stageId + " is clicked !!");
    return;
  }
  if (!data.continentUnlocked) {
    // A closed continent opens and moves the player straight into its first stage.
    if (data.atlasGraphNode == nullptr || !CheckAndPromptUnlockMap(*data.atlasGraphNode)) return;
    // The quote above is only a check; UnlockMap does the opening and can still refuse, so its own
    // answer decides about travelling. The rebuild below runs either way.
    if (services_.stages->UnlockMap(*data.atlasGraphNode).IsAllowed() && services_.travel)
      services_.travel(data.mapId, data.stageId);
    ConnectMapData();
    return;
  }
  if (data.mapGraphNode == nullptr || !CheckAndPromptUnlockStage(*data.mapGraphNode)) return;
  Velmora::Platform::Forget(UnlockStageAsync(data));
}

// Takes the item by value because OnStageClicked does not wait for this task, and the reference it
// was given may be gone while the popup is open. The item's map node must not be null, which
// OnStageClicked has checked.
Velmora::Platform::Task<void> MapViewController::UnlockStageAsync(MapStageButtonListItem::ItemData data) {
  // Only a paid opening shows its popup and travels.
  if (!services_.stages->UnlockStage(*data.mapGraphNode).IsAllowed()) {
    ConnectMapData();
    co_return;
  }
  // Rebuilt before the popup so that the page behind it already shows the stage as open.
  ConnectMapData();
  if (auto* view = LiveView(); view && services_.showPopup)
    if (auto* popup = view->newStageUnlockedSuccessfulPopupTemplate.Get()) {
      // The weak pointer lives in the coroutine, so it can be asked after the wait even if the
      // controller is gone. lifetime_ is released with the controller, and without this test the
      // travel step would read members of a destroyed object.
      const std::weak_ptr<int> alive = lifetime_;
      co_await services_.showPopup(*popup);
      if (alive.expired()) co_return;
    }
  if (services_.travel) services_.travel(data.mapId, data.stageId);
  ConnectMapData();
}

void MapViewController::Enter(const MapStageButtonListItem::ItemData& data) {
  Velmora::Platform::Log::Information("Enter Stage !!!");
  const auto& save = *services_.playerSaveDataManager;
  // Compares with the save as it stands now and not with the item's current flag, which was set
  // when the item was built.
  if (data.stageId == save.CurrentStageId() && data.mapId == save.CurrentMapId()) {
    if (services_.deepLinkManager) services_.deepLinkManager->Open("game");
  } else if (services_.travel) {
    services_.travel(data.mapId, data.stageId);
  }
  ShowEntryBubble(false);
  ConnectMapData();
}

void MapViewController::Show(bool show, bool immediate) {
  ViewController::Show(show, immediate);
  // Hiding the page also closes the bubble, so it is not still open when the page comes back. The
  // sound belongs to opening only.
  if (!show) {
    ShowEntryBubble(false);
    return;
  }
  if (auto* view = LiveView(); view && services_.audioManager && !view->onShowAudioClipName.empty())
    services_.audioManager->PlaySFX(view->onShowAudioClipName, nullptr, false);
}

// The bubble and its close button are separate objects and are switched together; a button left
// active alone would have nothing to close.
void MapViewController::ShowEntryBubble(bool show) {
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* bubble = view->entryBubble.Get()) bubble->GameObject().SetActive(show);
  if (auto* close = view->entryBubbleCloseButton.Get()) close->GameObject().SetActive(show);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
