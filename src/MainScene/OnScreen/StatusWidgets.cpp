/*
 * Draws badges, load lights, gauges and tags over factory nodes from simulation data. Two paths
 * keep an item current: Refresh draws it from its node and renews its subscriptions, whose
 * callbacks redraw it on wallet, resource or level-up changes, while Update polls downstream
 * storage amounts and worker progress in between. The subscription callbacks capture the item
 * itself, so the disposables holding them must be ended in OnDestroy before the base is torn down.
 * Services may be null; the widgets then fall back to a zero amount, a hidden part or no
 * subscription.
 */
#include "MainScene/OnScreen/StatusWidgets.h"

#include <cmath>
#include <cstdio>

#include "App/Icons/IconManager.h"
#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/PlayerOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Overview/BoostOverview.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Scene/SceneWorld.h"
#include "Simulation/Attributes/AttributeData.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

using Common::Elements::CostPair;
using Platform::BigInteger;

// Every lookup may come back null, so code that uses these services has to test the pointer first,
// as the widgets below do.
OnScreenServices OnScreenServices::From(Platform::DiContainer& container) {
  OnScreenServices s;
  s.nodeFactoryCollection = container.TryResolve<Mintwell::NodeFactoryCollection>();
  s.inventoryManager = container.TryResolve<Mintwell::InventoryManager>();
  s.dataManager = container.TryResolve<Mintwell::DataManager>();
  s.nodeBarrierController = container.TryResolve<Mintwell::NodeBarrierController>();
  s.localizationManager = container.TryResolve<Common::Elements::ILocalizedTexts>();
  s.inGameController = container.TryResolve<InGameController>();
  s.operations = container.TryResolve<Operations::PlayerOperations>();
  return s;
}

// Turns the lookup's exceptions into a null result, so callers need just one null check. The
// returned pointer owns nothing.
const Mintwell::StageGraphNode* OnScreenServices::DesignNode(const std::string& nodeId) const {
  if (!nodeFactoryCollection) return nullptr;
  try {
    return Mintwell::NodeFactoryUtility::GetActiveStageGraphNode(*nodeFactoryCollection, nodeId);
  } catch (const std::exception&) {
    return nullptr;  // no active stage, or a node of another stage
  }
}

namespace {

// The current value of a node attribute; none when the node lacks it.
const BigInteger* AttributeValue(const Mintwell::BaseNode& node, const std::string& key) {
  // The result points into the node's own attribute data. Copy the value, as ReadCapacity does,
  // instead of keeping the pointer.
  const auto& attributes = node.Attributes();
  if (!attributes) return nullptr;
  auto data = attributes->TryGetValue(key);
  return data ? &data->CurrentValue() : nullptr;
}

// Follows the output link one step. Null comes back both when the node has no output link and when
// the far end is not a BaseNode.
NodePtr FirstDownstream(Mintwell::BaseNode& node) {
  auto link = node.GetOutputLink();
  return link ? std::dynamic_pointer_cast<Mintwell::BaseNode>(link->Downstream()) : nullptr;
}

// A missing node counts as holding 0, so callers can pass an unset storage node. The amount is
// copied into a value of its own because `scratch` ends with this call and the returned number
// might refer to it.
BigInteger OutputAmountOf(const Mintwell::BaseNode* node) {
  if (node == nullptr) return BigInteger(0);
  BigInteger scratch;
  return BigInteger(node->OutputAmount(scratch));
}

// Gives an empty string while there is no collection, active factory or stage.
std::string ActiveCurrency(const OnScreenServices& s) {
  if (!s.nodeFactoryCollection) return {};
  auto factory = s.nodeFactoryCollection->ActiveFactory();
  return factory && factory->Stage() ? factory->Stage()->Currency() : std::string();
}

}  // namespace

void ShowObject(Platform::Component& widget, bool shown) {
  if (widget.GameObject().ActiveSelf() != shown) widget.GameObject().SetActive(shown);
}

// Being declared noreturn, it lets the int-returning CompareTo overrides below consist of this
// call alone, without a return statement.
void ThrowUnordered() { throw Platform::NotImplementedException("On-screen widgets define no order"); }

// The highest threshold is tested first, so a number stops at the largest mark it reaches: 49
// misses 50 but passes 10 and gives 2. Zero and negative numbers fall through to 0. Reversing the
// tests would give 1 for every positive number.
int AffordableLevelMark(std::int32_t affordableLevels) {
  if (affordableLevels >= 50) return 3;
  if (affordableLevels >= 10) return 2;
  if (affordableLevels >= 1) return 1;
  return 0;
}

// --- Status badge ---

void MachineStatusPopup::ForEachRef(const Platform::RefVisitor& visit) {
  ButtonDataListItem::ForEachRef(visit);
  visit(priceItem, levelText, upCountSwitcher);
}

int MachineStatusPopup::CompareTo(const UI::DataListItem<ItemData>&) const { ThrowUnordered(); }

void MachineStatusPopup::Start() { ButtonDataListItem::Start(); }

// The wallet callbacks hold a raw `this`, so they end before the base tears the item down.
void MachineStatusPopup::OnDestroy() {
  disposable_.Dispose();
  ButtonDataListItem::OnDestroy();
}

// Also runs from the wallet callbacks that UpdateObserve registers, so a change in the stage's
// currency recomputes the affordable-level mark. Without a node the badge hides and nothing else
// is read.
void MachineStatusPopup::Refresh() {
  const ItemData& data = Data();
  if (!data.Node) {
    ShowObject(*this, false);
    return;
  }
  ShowObject(*this, true);
  UpdateObserve();
  node_ = data.Node;
  nodeType_ = Mintwell::NodeUtility::GetNodeType(*node_);
  nodeLevel_ = node_->Level();
  if (auto* text = levelText.Get())
    if (!Localization::ShowFormatted(*text, "LEVEL_SHORT", {std::to_string(nodeLevel_)}))
      text->SetText("Lv " + std::to_string(nodeLevel_));

  // The datum's own stage decides the currency; the active stage is the fallback. UpdateObserve
  // repeats this choice and must stay in step, or the badge would listen for a different currency
  // than it shows.
  const std::string currency = data.Stage ? data.Stage->Currency() : ActiveCurrency(services_);
  // Without the operations service the count is taken as 0, which gives mark 0 and hides the
  // switcher below.
  mark_ = AffordableLevelMark(
      services_.operations ? services_.operations->levelUps->AffordableLevels(node_->NodeID()) : 0);
  if (auto* switcher = upCountSwitcher.Get()) {
    ShowObject(*switcher, mark_ > 0);
    switcher->Switch(mark_);
  }

  // The storage is looked up here once and kept; Update then reads its amount without following
  // the link again.
  if (data.ShowStorage) {
    storageNode_ = FirstDownstream(*node_);
    if (auto* price = priceItem.Get()) {
      ShowObject(*price, true);
      price->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, currency, StorageAmount()));
    }
  } else {
    // Dropping the pointer keeps a reused badge from holding on to the storage of its former node.
    storageNode_ = nullptr;
    if (auto* price = priceItem.Get()) ShowObject(*price, false);
  }
}

BigInteger MachineStatusPopup::StorageAmount() const { return OutputAmountOf(storageNode_.get()); }

// Replaces the wallet subscriptions with ones for the current datum's currency. The old ones end
// first; otherwise each Refresh would add another pair and one wallet change would redraw the
// badge several times.
void MachineStatusPopup::UpdateObserve() {
  disposable_.Dispose();
  disposable_ = Platform::CompositeDisposable();
  const ItemData& data = Data();
  if (!data.Node || !services_.inventoryManager || !services_.inventoryManager->Wallet()) return;
  const std::string currency = data.Stage ? data.Stage->Currency() : ActiveCurrency(services_);
  const auto& wallet = *services_.inventoryManager->Wallet();
  // Refresh has to stay the callback's last step: it calls UpdateObserve, which disposes the very
  // subscription that is running.
  disposable_.Add(wallet.ObserveReplace().Subscribe([this, currency](const auto& e) {
    if (e.Key == currency) Refresh();
  }));
  // A currency entering the wallet for the first time arrives as an add, not a replace, so both
  // events are needed.
  disposable_.Add(wallet.ObserveAdd().Subscribe([this, currency](const auto& e) {
    if (e.Key == currency) Refresh();
  }));
}

// Updates the storage amount alone. Level, mark and currency stay as the last Refresh left them.
void MachineStatusPopup::Update() {
  if (!Data().Node || !Data().ShowStorage) return;
  if (auto* price = priceItem.Get()) price->UpdateValue(StorageAmount());
}

// The type set here lasts until an item's next Refresh with a node, which overwrites it with that
// node's own type.
void MachineStatusPopupList::SetTypeOfNodes(Mintwell::NodeType type) {
  for (MachineStatusPopup* item : GetItems()) item->SetTypeOfNode(type);
}

// --- Warehouse badge and its boost tag ---

void WarehouseStatusPopup::InjectFrom(Platform::DiContainer& container) {
  // The base call replaces its whole service set, including with nulls, whereas the boost services
  // below change one by one.
  MachineStatusPopup::InjectFrom(container);
  // What the container binds; the rest stays as injected.
  if (auto overview = container.TryResolve<Mintwell::BoostOverview>()) boost_.boostOverview = overview;
  if (auto icons = container.TryResolve<IconManager>()) boost_.iconManager = icons;
  if (auto tutorial = container.TryResolve<Common::Elements::ITutorialCompletion>())
    boost_.tutorialController = tutorial;
}

void WarehouseStatusPopup::ForEachRef(const Platform::RefVisitor& visit) {
  MachineStatusPopup::ForEachRef(visit);
  visit(boostColumn, boostIconContent, boostBackgroundImage, boostMultiplierText, remainingTimerContent,
        remainingTimeText);
}

void WarehouseStatusPopup::Start() {
  MachineStatusPopup::Start();
  if (auto* button = boostColumn.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] { boostClicked.Invoke(*this); }));
  boostDisposable_ = Platform::CompositeDisposable();
  if (auto* column = boostColumn.Get()) {
    // Hidden before the tutorial gate is registered, so a gate that completes at once is not
    // undone. Without a tutorial controller the column stays hidden.
    ShowObject(*column, false);
    if (boost_.tutorialController) {
      // The gate's registration is not held in a disposable here and can outlast the badge, so the
      // callback keeps a weak reference and checks that the badge still exists.
      std::weak_ptr<Platform::Component> self = weak_from_this();
      boost_.tutorialController->DoOnComplete(TutorialCheckpoint::EnableShopUI, [self] {
        auto alive = self.lock();
        if (!alive || alive->IsDestroyed()) return;
        if (auto* button = static_cast<WarehouseStatusPopup&>(*alive).boostColumn.Get())
          ShowObject(*button, true);
      });
    }
  }
  if (boost_.boostOverview)
    boostDisposable_.Add(
        boost_.boostOverview->Overview().Subscribe([this](const Mintwell::BoostOverview::OverviewTuple& o) {
          ShowBoost(o.income.multiplier, o.income.remaining, o.adBoost.multiplier);
        }));
}

void WarehouseStatusPopup::OnDestroy() {
  boostDisposable_.Dispose();
  MachineStatusPopup::OnDestroy();
}

// Formats with two decimals, then strips trailing zeros and a bare point: 2.5 goes "2.50", "2.5";
// 10 goes "10.00", "10.", "10". The point stops the stripping, so the zero of 10 survives. The
// largest float needs 42 characters in this format, so the buffer holds any value.
std::string WarehouseStatusPopup::MultiplierText(float multiplier) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(multiplier));
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s + "\xC3\x97";  // "×"
}

// The timer parts are set before the multiplier is tested, so they follow the remaining time even
// when no boost is shown. A multiplier of 1 or less hides the icon content.
void WarehouseStatusPopup::ShowBoost(float multiplier, std::int64_t remainingMs, float adMultiplier) {
  if (auto* timer = remainingTimerContent.Get()) ShowObject(*timer, remainingMs > 0);
  if (auto* text = remainingTimeText.Get())
    text->SetText(Mintwell::DateTimeUtil::ToString(
        Platform::TimeSpan::FromMilliseconds(static_cast<double>(remainingMs)), 2));
  auto* content = boostIconContent.Get();
  if (multiplier <= 1.0f) {
    if (content != nullptr) ShowObject(*content, false);
    return;
  }
  if (auto* image = boostBackgroundImage.Get()) {
    image->SetEnabled(true);
    // With an ad multiplier of 2, a total of 4 takes the icon for 4, while a total of 2 takes the
    // dark one. Without an icon manager the image keeps the sprite it has.
    if (boost_.iconManager) {
      // The ad boost alone gives its own dark picture.
      auto sprite = multiplier > adMultiplier ? boost_.iconManager->GetBoostIcon(multiplier)
                                              : boost_.iconManager->GetResources("boost_black", {"Boost"});
      image->SetSprite(std::move(sprite));
    }
  }
  if (auto* text = boostMultiplierText.Get()) text->SetText(MultiplierText(multiplier));
  if (content != nullptr) ShowObject(*content, true);
}

// The base call may create badges, either the whole pool on first use or one more when all are
// taken, so wiring follows it.
MachineStatusPopup& WarehouseStatusPopupList::Add(const MachineStatusPopupItemData& data) {
  MachineStatusPopup& item = MachineStatusPopupList::Add(data);
  WireBoostItems();
  return item;
}

// Clear can be the list's first use and so make the pool, which is why it wires badges too.
void WarehouseStatusPopupList::Clear() {
  MachineStatusPopupList::Clear();
  WireBoostItems();
}

// Pooled badges turn up here again on every Add and Clear; the flag stops a second subscription,
// which would report one click twice. The flag is not copied, so a badge copied from another
// starts unwired. The template is skipped because it is the list's model, not one of its badges.
void WarehouseStatusPopupList::WireBoostItems() {
  for (MachineStatusPopup* item : GetItems()) {
    auto* badge = dynamic_cast<WarehouseStatusPopup*>(item);
    if (badge == nullptr || badge->wiredToList_ || badge == Template()) continue;
    badge->wiredToList_ = true;
    badge->KeepUntilDestroyed(badge->boostClicked.Subscribe(
        Guarded([this](WarehouseStatusPopup&) { boostItemClicked.Invoke(*this); })));
  }
}

// --- Elevator storage amount ---

int GameplayElevatorStorageStatusListItem::CompareTo(const UI::DataListItem<NodePtr>&) const {
  ThrowUnordered();
}

// The datum is the node before the storage; the amount shown is that of its first downstream node.
// Clearing the stored pointer on an empty datum makes Update return early while the item is
// hidden.
void GameplayElevatorStorageStatusListItem::Refresh() {
  if (!Data()) {
    ShowObject(*this, false);
    storageNode_ = nullptr;
    return;
  }
  ShowObject(*this, true);
  storageNode_ = FirstDownstream(*Data());
  if (auto* price = priceItem.Get())
    price->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, ActiveCurrency(services_),
                            OutputAmountOf(storageNode_.get())));
}

void GameplayElevatorStorageStatusListItem::Update() {
  if (!storageNode_) return;
  if (auto* price = priceItem.Get()) price->UpdateValue(OutputAmountOf(storageNode_.get()));
}

// --- Elevator load lights ---

void GameplayElevatorStorageVolumeListItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(greenLight, yellowLight, orangeLight, redLight);
}

int GameplayElevatorStorageVolumeListItem::CompareTo(const UI::DataListItem<std::string>&) const {
  ThrowUnordered();
}

void GameplayElevatorStorageVolumeListItem::OnDestroy() {
  disposable_.Dispose();
  DataListItem::OnDestroy();
}

std::vector<bool> GameplayElevatorStorageVolumeListItem::Lights(const BigInteger& currentVolume,
                                                                const BigInteger& maxVolume) {
  // The ratio is exp(ln current - ln max): for 50 of 100, 3.91 - 4.61 = -0.69, whose exponential
  // is 0.5, so green and yellow light up. An empty load gives ln 0 = -infinity and thus ratio 0.
  // With no positive maximum the ratio stays 0 and all lights are off.
  float ratio = 0.0f;
  if (maxVolume.Sign() > 0) {
    // Logarithms keep amounts beyond a double's range comparable.
    ratio = std::exp(static_cast<float>(std::log(currentVolume.ToDouble())) -
                     static_cast<float>(std::log(maxVolume.ToDouble())));
    if (!std::isfinite(ratio)) ratio = 0.0f;
  }
  return {ratio > 0.0f, ratio > 0.33f, ratio > 0.66f, ratio > 0.99f};
}

// Copies the capacity, so it must be read again after a level-up. A missing node or attribute
// gives 0, which Lights treats as no load.
void GameplayElevatorStorageVolumeListItem::ReadCapacity() {
  const BigInteger* capacity =
      currentNode_ ? AttributeValue(*currentNode_, Mintwell::AttributeKeys::CAPACITY) : nullptr;
  maxVolume_ = capacity != nullptr ? *capacity : BigInteger(0);
}

void GameplayElevatorStorageVolumeListItem::Redraw() {
  const auto lights = Lights(currentVolume_, maxVolume_);
  // This order must match the order of the values from Lights, since the two are paired by index.
  const Platform::Gui::ComponentRef<Platform::Gui::Image>* refs[] = {&greenLight, &yellowLight, &orangeLight,
                                                                     &redLight};
  for (size_t i = 0; i < 4; ++i)
    if (auto* light = refs[i]->Get()) ShowObject(*light, lights[i]);
}

// The node comes from the `nodeId` field, not from the datum, and the item shows itself even when
// the active factory lacks that node; its lights are then off.
void GameplayElevatorStorageVolumeListItem::Refresh() {
  ShowObject(*this, true);
  disposable_.Dispose();
  disposable_ = Platform::CompositeDisposable();
  // Reset before the lookup, so a skipped lookup leaves no node instead of the previous one.
  currentNode_ = nullptr;
  if (services_.nodeFactoryCollection)
    if (auto factory = services_.nodeFactoryCollection->ActiveFactory())
      factory->TryGetValue(nodeId, currentNode_);
  ReadCapacity();
  Redraw();
  if (!currentNode_) return;
  disposable_.Add(currentNode_->Resource().Subscribe([this](const Mintwell::VLResource& value) {
    currentVolume_ = value.Value();
    Redraw();
  }));
  if (services_.inGameController) {
    disposable_.Add(services_.inGameController->OnNodeLeveluped().Subscribe(
        [this](const InGameController::NodeLevelUpArgs& e) {
          // The event covers level-ups of other nodes as well; this node's alone can change the
          // capacity shown here.
          if (e.nodeId != nodeId) return;
          ReadCapacity();
          Redraw();
        }));
  }
}

// Stricter than the pooled lists, which accept surplus positions: three positions for two items
// move nothing here.
void GameplayElevatorStorageVolumeList::UpdateItemAnchorPosition(const std::vector<glm::vec2>& positions) {
  const auto items = GetItems();
  if (positions.size() != items.size()) return;
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* rect = Platform::Gui::RectTransform::Of(items[i]->GameObject()))
      rect->SetAnchoredPosition(positions[i]);
}

// --- Line load gauge ---

void GameplayMachineVolumeListItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(volumeProgressBar, volumeText);
}

int GameplayMachineVolumeListItem::CompareTo(const UI::DataListItem<NodePtr>&) const { ThrowUnordered(); }

void GameplayMachineVolumeListItem::Refresh() {
  if (!Data()) {
    ShowObject(*this, false);
    currentNode_ = nullptr;
    thisComposite_ = nullptr;
    return;
  }
  ShowObject(*this, true);
  // Starts with the datum, then asks the active factory for its node under the same id. If the
  // outcome is not a production composite, the cast gives null and Update leaves the gauge at the
  // 0 set below.
  currentNode_ = Data();
  if (services_.nodeFactoryCollection)
    if (auto factory = services_.nodeFactoryCollection->ActiveFactory())
      factory->TryGetValue(Data()->NodeID(), currentNode_);
  thisComposite_ = std::dynamic_pointer_cast<Mintwell::ProductionCompositeNode>(currentNode_);
  if (auto* text = volumeText.Get()) text->SetText("0");
  if (auto* bar = volumeProgressBar.Get()) bar->SetFillAmount(0.0f);
}

void GameplayMachineVolumeListItem::Update() {
  // Time adds up even while the line is inactive, so the gauge redraws on the first call after it
  // becomes active if the interval has passed. With the default 0.1 and frames of 0.016 seconds,
  // the sixth reaches 0.096 and the seventh, at 0.112, redraws. The surplus is dropped, not
  // carried over.
  deltaUpdateTime_ += static_cast<float>(World().Time().deltaTime);
  if (deltaUpdateTime_ <= updateTime || !thisComposite_ || !thisComposite_->Active()) return;
  deltaUpdateTime_ = 0.0f;
  int loading = 0;
  float furthest = 0.0f;
  // Workers in other states are left out of both figures: two receiving at 0.2 and 0.7 and one
  // sending at 0.9 give the text 2 and a bar at 0.7.
  for (const auto& child : thisComposite_->Children()) {
    auto worker = std::dynamic_pointer_cast<Mintwell::WorkerNode>(child);
    if (!worker || worker->State() != Mintwell::WorkerState::Receiving) continue;
    ++loading;
    furthest = std::max(furthest, worker->Progress());
  }
  if (auto* text = volumeText.Get()) text->SetText(std::to_string(loading));
  if (auto* bar = volumeProgressBar.Get()) bar->SetFillAmount(furthest);
}

// --- Storage and worker tags ---

int StorageStatusListItem::CompareTo(const UI::DataListItem<StorageStatusItemData>&) const {
  ThrowUnordered();
}

void StorageStatusListItem::OnDestroy() {
  disposable_.Dispose();
  DataListItem::OnDestroy();
}

// The old subscription ends before the node is tested, so a pooled tag that loses its node also
// stops following it.
void StorageStatusListItem::Refresh() {
  disposable_.Dispose();
  disposable_ = Platform::CompositeDisposable();
  const auto& data = Data();
  node_ = data.Node;
  if (!node_) {
    ShowObject(*this, false);
    return;
  }
  ShowObject(*this, true);
  // The 0 is a starting amount that the subscription below replaces. The currency comes from the
  // datum's stage alone, since this item carries no services to find the active one.
  if (auto* price = priceItem.Get())
    price->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, data.Stage ? data.Stage->Currency() : "",
                            BigInteger(0)));
  disposable_.Add(node_->Resource().Subscribe([this](const Mintwell::VLResource& value) {
    auto* price = priceItem.Get();
    if (price == nullptr) return;
    price->UpdateValue(value.Amount());
    // Hides the amount, not the whole tag, so a worker's loading bar can still show while it
    // carries nothing.
    if (hideWhenZero) ShowObject(*price, value.Amount().Sign() > 0);
  }));
}

void WorkerStatusListItem::ForEachRef(const Platform::RefVisitor& visit) {
  StorageStatusListItem::ForEachRef(visit);
  visit(progressContent, progressBarValue);
}

// Both worker subscriptions end before the base ends its own, as their callbacks use this item's
// refs.
void WorkerStatusListItem::OnDestroy() {
  progressDisposable_.Dispose();
  stateDisposable_.Dispose();
  StorageStatusListItem::OnDestroy();
}

// The base runs first because it sets the node that the cast below reads. The worker subscriptions
// are renewed before the cast is tested, so a tag reused for a plain storage, or for nothing,
// stops following its former worker.
void WorkerStatusListItem::Refresh() {
  StorageStatusListItem::Refresh();
  progressDisposable_.Dispose();
  progressDisposable_ = Platform::CompositeDisposable();
  stateDisposable_.Dispose();
  stateDisposable_ = Platform::CompositeDisposable();
  workerNode_ = std::dynamic_pointer_cast<Mintwell::WorkerNode>(Node());
  if (!workerNode_) {
    // Only workers load; anything else shows its amount alone.
    if (auto* content = progressContent.Get()) ShowObject(*content, false);
    return;
  }
  progressDisposable_.Add(workerNode_->LoadingProgress().Subscribe([this](float progress) {
    if (auto* bar = progressBarValue.Get()) bar->SetFillAmount(progress);
  }));
  // The bar's fill and its visibility come from separate streams: progress moves the fill in any
  // state, while the state decides whether the bar is seen.
  stateDisposable_.Add(workerNode_->CurrentState().Subscribe([this](Mintwell::WorkerState state) {
    if (auto* content = progressContent.Get())
      ShowObject(*content,
                 state == Mintwell::WorkerState::Receiving || state == Mintwell::WorkerState::Sending);
  }));
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
