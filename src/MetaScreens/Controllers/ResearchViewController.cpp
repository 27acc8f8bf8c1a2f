/*
 * Runs a page of research trees where a tapped node opens a footer with its effect and price, from
 * which it can be levelled up. SetSelectedResearchNodeId is the hub: it slides the footer, fills
 * it through UpdateFooterInfo and redraws the trees. Level-ups and resets are quoted by the
 * research operations first, and the refusal reason decides whether to offer points, ask for super
 * cash or let the operation answer. Afterwards the lists and footer are redrawn and the player's
 * save is written. Wallet changes reach the header by subscription, and callbacks that may come
 * late check that their target still exists.
 */
#include "MetaScreens/Controllers/ResearchViewController.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/OperationSupport.h"
#include "App/Operations/ResearchOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Research/ResearchController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Panels/NotEnoughPanel.h"
#include "MetaScreens/Panels/ResearchResetPanel.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Operations::RefusalReason;
using Scenes::Common::Elements::CostPair;
using Scenes::Common::Elements::HeaderCurrencyItemData;
using Velmora::Platform::BigInteger;
using Velmora::Platform::EventTrigger;
using Velmora::Platform::EventTriggerType;
using Velmora::Platform::Log;

namespace {

// Both directions of the footer's slide share this ID, so that starting one can kill the other.
constexpr const char* FooterTweenId = "ResearchFooter";
// The header shows the currencies in this order.
constexpr const char* PointCurrencies[] = {"researchpoint1", "researchpoint2", "researchpoint3",
                                           "researchpoint4", "researchpoint5"};

using Parameters = std::shared_ptr<const std::vector<std::string>>;

// Wraps the values in a shared, read-only list, the form in which ShowText hands them on.
Parameters Of(std::vector<std::string> values) {
  return std::make_shared<const std::vector<std::string>>(std::move(values));
}

// Views may lack a label, so a null text is ignored. Texts without placeholders pass null
// parameters.
void ShowText(Velmora::Localization::LocalizedTextWithParameters* text, const std::string& key,
              const std::string& table, Parameters parameters) {
  if (text == nullptr) return;
  text->SetParameters(std::move(parameters));
  text->SetKey(key, table);
}

// The percentage an effect adds (or takes), signed: "+10", "-5".
std::string SignedPercent(const BigInteger& fixedPoint) {
  // The fixed-point value is a multiplier, so 100 percent means no change: 110 becomes "+10" and
  // 95 becomes "-5". Exactly 100 gives "0" without a plus, and a negative number brings its own
  // minus.
  const BigInteger p = Mintwell::NumberUtil::ToPercentage(fixedPoint) - BigInteger(100);
  return (p.Sign() > 0 ? "+" : "") + p.ToString();
}

// The first effect of the node's ability at `level`; none past its table or for another kind.
std::shared_ptr<Mintwell::IAttributeEffect> FirstEffect(const Mintwell::ResearchGraphNode& node,
                                                        int32_t level) {
  // The level is used directly as an index into the ability, so it is checked against both ends;
  // asking for the level after the last one gives null instead of an overrun.
  if (!node.ability || level < 0 || level >= node.ability->Count()) return nullptr;
  const auto ability = std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(node.ability->Item(level));
  if (!ability) return nullptr;
  for (const auto& effect : ability->Values())
    if (effect) return effect;
  return nullptr;
}

}  // namespace

ResearchViewController::ResearchViewController(Platform::DiContainer* container,
                                               Platform::Observable<Platform::Unit> frames,
                                               Views::ResearchView* view, Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  // These six are used without a test later on. Deep links, texts, icons, audio, the runner and
  // the super cash prompt are optional, and each use checks for null.
  if (!services_.dataManager || !services_.researchController || !services_.research ||
      !services_.inventoryManager || !services_.nodeFactories || !services_.playerSaveDataManager)
    throw Platform::ArgumentException("ResearchViewController is missing a collaborator");
}

// The flag is shared with callbacks handed to the super cash dialog. They keep it alive after the
// controller is gone and read false from it before touching this.
ResearchViewController::~ResearchViewController() { *alive_ = false; }

void ResearchViewController::Start() {
  ViewController::Start();
  Views::ResearchView* view = LiveView();
  if (view == nullptr) return;
  auto back = [this] {
    if (services_.deepLinkManager) services_.deepLinkManager->Open("back");
  };
  // The page's own exit and the one on the lock overlay do the same, so the page can be left while
  // locked.
  for (auto* button : {view->exitButton.Get(), view->LockCloseButton.Get()})
    if (button != nullptr) Disposables().Add(button->OnClick.Subscribe(back));
  if (auto* button = view->resetButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] {
      // The view is looked up again at the tap, since the one found in Start may be gone by then.
      auto* panel = LiveView() ? LiveView()->researchResetPanel.Get() : nullptr;
      if (panel == nullptr) return;
      panel->Show(true, true);
      panel->SetData();
    }));
  if (auto* button = view->footerLevelUpButton.Get())
    Disposables().Add(button->OnClick.Subscribe([this] { LevelUp(); }));

  // Each tree reports its taps to the same selection, so one node at most is selected across all
  // trees.
  for (auto* list : view->ListsInRefreshOrder()) {
    if (list == nullptr) continue;
    Disposables().Add(list->ItemClicked.Subscribe([this](auto&, const auto& e) {
      Log::Information("Research Tree Click : node : " + e.Data);
      SetSelectedResearchNodeId(e.Data);
    }));
  }
  if (auto* trigger = view->scrollRectEventTrigger.Get()) {
    // A tap or a drag on the trees' empty room clears the selection; a node's own button takes
    // the taps on it.
    for (const EventTriggerType type : {EventTriggerType::BeginDrag, EventTriggerType::PointerDown}) {
      auto& entry = trigger->triggers.emplace_back();
      entry.eventID = type;
      Disposables().Add(entry.callback.AsObservable().Subscribe(
          [this](const Platform::PointerEventData&) { SetSelectedResearchNodeId(""); }));
    }
    // This entry gets no handler: BeginDrag has already cleared the selection by the time a drag
    // goes on.
    trigger->triggers.emplace_back().eventID = EventTriggerType::Drag;
  }
  if (auto* panel = view->researchResetPanel.Get(); panel && panel->List())
    Disposables().Add(panel->List()->ItemClicked.Subscribe([this](auto&, const auto& e) { Reset(e.Data); }));
  if (auto* panel = view->notEnoughPanel.Get()) {
    Disposables().Add(panel->switchOff.Subscribe([panel](auto&, const auto&) { panel->Show(false, false); }));
    Disposables().Add(panel->paymentButtonClick.Subscribe([this](auto&, const auto&) { OnPointsBought(); }));
  }

  // Must come before the Refresh below, which reads the isActiveTree flags set here.
  BindTrees();
  auto& wallet = *services_.inventoryManager->Wallet();
  // Changes one amount in place instead of rebuilding the header. Updates are dropped while the
  // page is inactive, which loses nothing because Show redraws the whole header from the wallet.
  auto update = [this](const std::string& key, const BigInteger& value) {
    auto* v = LiveView();
    if (v == nullptr || !v->GameObject().ActiveInHierarchy()) return;
    if (auto* header = v->headerCurrencyList.Get()) header->UpdateCashValue(key, value);
  };
  Disposables().Add(wallet.ObserveAdd().Subscribe([update](const auto& e) { update(e.Key, e.Value); }));
  // A currency taken out of the wallet stays in the header with an amount of zero.
  Disposables().Add(
      wallet.ObserveRemove().Subscribe([update](const auto& e) { update(e.Key, BigInteger(0)); }));
  Disposables().Add(
      wallet.ObserveReplace().Subscribe([update](const auto& e) { update(e.Key, e.NewValue); }));
  Refresh();
  if (services_.audioManager)
    services_.audioManager->Load({view->onResetAudioClipName, view->onLevelUpAudioClipName});
}

void ResearchViewController::Show(bool show, bool immediate) {
  ViewController::Show(show, immediate);
  if (show) Refresh();
}

void ResearchViewController::BindTrees() {
  Views::ResearchView* view = LiveView();
  if (view == nullptr) return;
  const auto& trees = *services_.dataManager->ResearchData();
  auto tree = trees.begin();
  // Trees are handed to the lists by position. A null list uses up no tree: with lists A, null and
  // C and two trees, A gets the first and C the second. Lists left over after the last tree are
  // cleared and marked inactive.
  for (auto* list : view->ListsInTreeOrder()) {
    if (list == nullptr) continue;
    list->Clear();
    const Mintwell::Research* research = tree != trees.end() ? tree->second.get() : nullptr;
    list->isActiveTree = research != nullptr && research->Count() > 0;
    if (research != nullptr) {
      for (const auto& [name, node] : *research)
        if (list->AddNode(name) == nullptr) break;  // more nodes than anchors: the first ones show
      ++tree;
    }
  }
}

void ResearchViewController::Refresh() {
  ViewController::Refresh();
  Views::ResearchView* view = LiveView();
  if (view == nullptr) return;
  RefreshLock();
  const auto lists = view->ListsInTreeOrder();
  const auto lines = view->CoreLinesInTreeOrder();
  // A line shows only along with its active tree. Both sequences are read with the same index, so
  // they must keep the same order, and there must be a line entry for each list, even if null.
  for (size_t i = 0; i < lists.size(); ++i)
    if (lines[i] != nullptr) lines[i]->GameObject().SetActive(lists[i] != nullptr && lists[i]->isActiveTree);
  RefreshLists();
  RefreshHeader();
}

// Stays locked unless the configured node is found and has a level. A missing setting, stage or
// node gives the plain LOCKED text; a node found at level 0 gives the message naming it.
void ResearchViewController::RefreshLock() {
  Views::ResearchView* view = LiveView();
  auto* overlay = view ? view->LockTransform.Get() : nullptr;
  if (overlay == nullptr) return;
  const auto& defaults =
      Mintwell::DataManagerExtensions::GetDefaultsConfig(*services_.dataManager).dictionary;
  const std::string* stageId = defaults.TryGetValue("RESEARCH_UNLOCK_STAGE");
  const std::string* nodeId = defaults.TryGetValue("RESEARCH_UNLOCK_NODE");
  std::shared_ptr<Mintwell::INodeFactory> factory;
  if (!stageId || !nodeId || !services_.nodeFactories->TryGetValue(*stageId, factory) || !factory ||
      !factory->ContainsKey(*nodeId)) {
    overlay->GameObject().SetActive(true);
    ShowText(view->LockText.Get(), "LOCKED", "Common", nullptr);
    return;
  }
  const auto& node = factory->Item(*nodeId);
  if (node->Level() > 0) {
    overlay->GameObject().SetActive(false);
    return;
  }
  overlay->GameObject().SetActive(true);
  int32_t index = 0;
  // Only a NodeFactory can supply the design; otherwise index stays 0 and the message names number
  // 1.
  if (auto* stage = dynamic_cast<Mintwell::NodeFactory*>(factory.get()))
    if (const auto* design = Operations::DesignNode(*stage, *nodeId)) index = design->Index();
  // The machine's kind by its type number: Warehouse 1, Elevator 2, a floor 4.
  std::string typeText;
  if (services_.texts) {
    switch (Mintwell::NodeUtility::GetNodeType(*node)) {
      case Mintwell::NodeType::Warehouse:
        typeText = services_.texts->Get("NODE_TYPE_1", "Common");
        break;
      case Mintwell::NodeType::Elevator:
        typeText = services_.texts->Get("NODE_TYPE_2", "Common");
        break;
      default:
        typeText = services_.texts->Get("NODE_TYPE_4", "Common");
        break;
    }
  }
  ShowText(view->LockText.Get(), "RESEARCH_LOCKED_MESSAGE", "Common",
           Of({typeText + " " + std::to_string(index + 1)}));
}

void ResearchViewController::RefreshLists() {
  Views::ResearchView* view = LiveView();
  if (view == nullptr) return;
  for (auto* list : view->ListsInRefreshOrder()) {
    if (list == nullptr) continue;
    // The ID goes to every list, not just the one holding the node, so a list with the former
    // selection learns that it has ended.
    list->SetSelectedId(selectedResearchNodeId_);
    list->Refresh();
  }
}

void ResearchViewController::RefreshHeader() {
  Views::ResearchView* view = LiveView();
  auto* header = view ? view->headerCurrencyList.Get() : nullptr;
  if (header == nullptr) return;
  auto& wallet = *services_.inventoryManager->Wallet();
  std::vector<HeaderCurrencyItemData> items;
  for (const char* key : PointCurrencies) {
    // A currency the player has never held is entered with zero, so the Item call below finds it
    // and the header shows all five.
    if (!wallet.ContainsKey(key)) wallet.Add(key, BigInteger(0));
    HeaderCurrencyItemData item;
    item.currencyName = key;
    item.currencyIcon = services_.icons ? services_.icons->GetCashIcon(key) : nullptr;
    item.resourceValue = wallet.Item(key);
    items.push_back(std::move(item));
  }
  header->SetData(items);
}

void ResearchViewController::SetSelectedResearchNodeId(const std::string& id) {
  if (id.empty()) {
    // Clearing an empty selection stops here, so repeated taps and drags on empty room cost no
    // redraw.
    if (selectedResearchNodeId_.empty()) return;
    OnOffFooter(false);
    selectedResearchNodeId_.clear();
    Refresh();
    return;
  }
  // A second tap on the selected node keeps it selected.
  if (id == selectedResearchNodeId_) return;
  // The footer is opened before it is filled, and the ID is stored before UpdateFooterInfo, which
  // reads the field and not the parameter.
  OnOffFooter(true);
  selectedResearchNodeId_ = id;
  UpdateFooterInfo();
  Refresh();
}

// Slides the footer in or out. The footerShown_ test makes repeated calls harmless, so moving from
// one node to another leaves an open footer where it is.
void ResearchViewController::OnOffFooter(bool isOn) {
  if (footerShown_ == isOn) return;
  footerShown_ = isOn;
  Views::ResearchView* view = LiveView();
  auto* footer = view ? view->footerTransform.Get() : nullptr;
  if (footer == nullptr) return;
  const float target = isOn ? UI::Kit::Theme::Flush : -UI::Kit::Theme::ResearchFooter;
  // Activated before the slide in, or the movement would not be seen; on the way out it is
  // switched off after the slide.
  if (isOn) footer->GameObject().SetActive(true);
  // Without a runner the footer jumps straight to its end position and state.
  if (services_.runner == nullptr) {
    footer->SetAnchoredPosition({footer->AnchoredPosition().x, target});
    if (!isOn) footer->GameObject().SetActive(false);
    return;
  }
  // A quick change of mind can leave the opposite slide unfinished; it is stopped so that two
  // tweens do not pull at the same position.
  services_.runner->Kill(FooterTweenId);
  auto alive = std::weak_ptr<Platform::SceneObject>(footer->GameObject().weak_from_this());
  auto& tween = services_.runner->To([footer] { return footer->AnchoredPosition().y; },
                                     [footer, alive](const float& y) {
                                       // The tween belongs to the runner and may step after the
                                       // footer is destroyed; the weak pointer then makes the step
                                       // do nothing.
                                       if (!alive.expired())
                                         footer->SetAnchoredPosition({footer->AnchoredPosition().x, y});
                                     },
                                     target, view->footerTweenDuration);
  tween.SetEase(Platform::Ease::OutExpo).SetId(FooterTweenId);
  // Only the closing slide needs a final step. Switching the footer off right away would cut the
  // slide short.
  if (!isOn)
    tween.OnComplete([footer, alive] {
      if (!alive.expired()) footer->GameObject().SetActive(false);
    });
}

// Fills the footer for the selected node, and leaves it untouched when nothing is selected or the
// ID is unknown. SetSelectedResearchNodeId, LevelUp and OnPointsBought call it, as each may change
// the level or what is affordable.
void ResearchViewController::UpdateFooterInfo() {
  Views::ResearchView* view = LiveView();
  if (view == nullptr || selectedResearchNodeId_.empty() ||
      !services_.researchController->nodeAssetDict().ContainsKey(selectedResearchNodeId_))
    return;
  if (auto* target = view->targettedItem.Get()) target->SetData(selectedResearchNodeId_);
  const Mintwell::ResearchGraphNode& node =
      services_.researchController->GetNodeWithId(selectedResearchNodeId_);
  if (!node.ability || !std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(node.ability->Item(1)))
    return;
  const int32_t level = services_.researchController->GetNodeLevel(node);
  // A node not yet researched describes its first level: level 0 reads entry 1, while level 3
  // reads entry 3.
  const auto effect = FirstEffect(node, std::max(level, 1));
  if (effect) {
    const std::string p = SignedPercent(effect->Value());
    // The text's first parameter is the stage or map the node works on, the stage going first, and
    // its second is the percentage. With no target both carry the percentage.
    std::string first = p;
    if (node.targetStage)
      first = services_.texts ? services_.texts->Get(node.targetStage->Name(), "StageName")
                              : node.targetStage->Name();
    else if (node.targetMap)
      first =
          services_.texts ? services_.texts->Get(node.targetMap->Name(), "MapName") : node.targetMap->Name();
    ShowText(view->footerContentDescriptionText.Get(), node.desc, "ResearchNodeDescription", Of({first, p}));
  } else {
    ShowText(view->footerContentDescriptionText.Get(), node.desc, "ResearchNodeDescription", nullptr);
  }
  const auto quote = services_.research->QuoteLevelUp(selectedResearchNodeId_);
  // Only the top level hides the button. When points are short it stays, because tapping it is
  // what leads to the purchase offer in LevelUp.
  const bool upgradable = !quote.refusal || quote.refusal->reason != RefusalReason::MaxLevel;
  auto* attribute = view->footerContentAttributeText.Get();
  if (attribute != nullptr) attribute->GameObject().SetActive(upgradable);
  if (auto* button = view->footerLevelUpButton.Get()) button->GameObject().SetActive(upgradable);
  if (!upgradable) return;
  if (const auto next = FirstEffect(node, level + 1))
    ShowText(attribute, "NEXT_LEVEL", "Common", Of({SignedPercent(next->Value())}));
  if (auto* cost = view->levelUpCostItem.Get())
    cost->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, quote.currency, quote.cost));
}

// Tries the level-up and, if points are lacking, offers a way to get them. The quote is asked for
// first so that a shortage can be met with a panel or dialog before the operation itself is
// called.
void ResearchViewController::LevelUp() {
  Log::Information("Research Level Click !!!!");
  if (selectedResearchNodeId_.empty()) return;
  Views::ResearchView* view = LiveView();
  const auto quote = services_.research->QuoteLevelUp(selectedResearchNodeId_);
  if (quote.IsAllowed()) {
    // The operation's own answer counts, not the quote; if it refuses after all, nothing is
    // redrawn, saved or played.
    if (!services_.research->LevelUp(selectedResearchNodeId_).IsAllowed()) return;
    RefreshLists();
    UpdateFooterInfo();
    Save();
    if (view != nullptr) Play(view->onLevelUpAudioClipName);
    return;
  }
  if (quote.refusal->reason == RefusalReason::NotEnoughCurrency) {
    // Asks what the points for this level would cost. If the player can pay, the panel offers
    // them, and OnPointsBought carries on from there.
    const auto points = services_.research->QuotePointPurchase(quote.currency, quote.cost);
    auto* panel = view ? view->notEnoughPanel.Get() : nullptr;
    if (points.IsAllowed() && panel != nullptr) {
      panel->Show(true, true);
      panel->SetData(CostPair(CostPair::CostPairType::volumeIncreaseWithIcon, quote.currency, quote.cost));
      return;
    }
    if (points.refusal && points.refusal->reason == RefusalReason::NotEnoughCurrency &&
        services_.superCashPrompt) {
      // Super cash is short as well, so the dialog offers that. Both callbacks are empty: the
      // level-up is not resumed, and the player taps again.
      Platform::Forget(services_.superCashPrompt->PopGetSuperCashDialogAsync(
          points.cost, [] {}, [] {}, "research_levelup"));
      return;
    }
  }
  // Whatever else stands in the way is told by the operation.
  services_.research->LevelUp(selectedResearchNodeId_);
}

// Resets at once, or first sends the player to the super cash dialog when the price cannot be
// paid. Any other refusal still goes to FinishReset.
void ResearchViewController::Reset(const std::string& branch) {
  const auto quote = services_.research->QuoteReset(branch);
  if (quote.refusal && quote.refusal->reason == RefusalReason::NotEnoughCurrency &&
      services_.superCashPrompt) {
    // The dialog answers later, perhaps after this page is gone, so the callback holds the shared
    // flag and checks it before using this. The branch is captured by copy because the reference
    // parameter ends with this call.
    Platform::Forget(services_.superCashPrompt->PopGetSuperCashDialogAsync(
        quote.price,
        [this, alive = alive_, branch] {
          if (*alive) FinishReset(branch);
        },
        [] {}, branch.empty() ? "research_reset_all" : "research_reset_single"));
    return;
  }
  FinishReset(branch);
}

void ResearchViewController::FinishReset(const std::string& branch) {
  // A reset with nothing to give back changes nothing; the panel still closes.
  services_.research->Reset(branch);
  // Needed besides the next call, which returns early when no node is selected and would leave the
  // trees showing their old levels.
  Refresh();
  SetSelectedResearchNodeId("");
  Views::ResearchView* view = LiveView();
  if (auto* panel = view ? view->researchResetPanel.Get() : nullptr) panel->Show(false, true);
  Save();
  if (view != nullptr) Play(view->onResetAudioClipName);
}

// Closes the offer and redraws prices and nodes with the new points. The level-up itself is left
// to another tap, and the header follows through the wallet subscriptions.
void ResearchViewController::OnPointsBought() {
  Views::ResearchView* view = LiveView();
  if (auto* panel = view ? view->notEnoughPanel.Get() : nullptr) panel->Show(false, false);
  RefreshLists();
  UpdateFooterInfo();
}

void ResearchViewController::Save() {
  // The write runs on its own and its result is not awaited, so the page stays responsive and
  // callers learn nothing of a failure.
  Platform::Forget(services_.playerSaveDataManager->WritePlayerSaveAsync(true));
}

void ResearchViewController::Play(const std::string& clipName) {
  // A view may leave a clip name empty to stay silent.
  if (services_.audioManager && !clipName.empty()) services_.audioManager->PlaySFX(clipName, nullptr, false);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
