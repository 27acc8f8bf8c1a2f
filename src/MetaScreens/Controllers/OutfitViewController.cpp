/*
 * Runs a page that lists the outfits of one machine kind at a time, details the chosen one and
 * puts it on. The fields type_ and outfitId_ hold the choice: SetType refills the list and picks
 * the active outfit of that kind, while SetOutfitId changes the choice and redraws. Refresh
 * rebuilds the lock, title, detail and chest badge from those fields and the current inventory, so
 * nothing about ownership is cached here. Start wires the buttons first and then chooses the
 * elevator kind, which fills the list for the first time.
 */
#include "MetaScreens/Controllers/OutfitViewController.h"

#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/OutfitOperations.h"
#include "Economy/Data/CollectionAssets.h"
#include "Economy/Data/DataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Mintwell::NodeType;
using Platform::FormatComposite;

namespace {

// The mine kind has no case of its own: it shares the MACHINE title with any other kind that gets
// here.
const char* TitleKey(NodeType type) {
  switch (type) {
    case NodeType::Warehouse:
      return "DELIVERY";
    case NodeType::Elevator:
      return "ELEVATOR";
    default:
      return "MACHINE";
  }
}

}  // namespace

OutfitViewController::OutfitViewController(Platform::DiContainer* container,
                                           Platform::Observable<Platform::Unit> frames,
                                           Views::OutfitView* view, Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  // These three are dereferenced without a test later on, so a missing one has to stop
  // construction. The deep links, texts and node factories may be null and are tested where they
  // are used.
  if (!services_.dataManager || !services_.inventoryManager || !services_.outfits)
    throw Platform::ArgumentException("OutfitViewController is missing a collaborator");
}

std::string OutfitViewController::Text(const std::string& key, const std::string& table) const {
  // Without a text service the key itself is shown, which keeps labels filled instead of failing.
  return services_.localizationManager ? services_.localizationManager->Get(key, table) : key;
}

void OutfitViewController::Start() {
  ViewController::Start();
  auto* view = LiveView();
  if (view == nullptr) return;
  // A view may leave out a button, so a null one is skipped. The subscriptions go into
  // Disposables() because the actions capture this and must not outlive the controller.
  auto onClick = [this](Platform::Gui::Button* button, std::function<void()> action) {
    if (button != nullptr) Disposables().Add(button->OnClick.Subscribe(std::move(action)));
  };
  // Builds an action for later instead of opening the route now. Route and queries are moved into
  // the inner lambda, since the parameters of the outer one are gone by the time of the tap.
  auto open = [this](std::string route, std::map<std::string, std::string> queries = {}) {
    return [this, route = std::move(route), queries = std::move(queries)] {
      if (services_.deepLinkManager) services_.deepLinkManager->Open(route, queries);
    };
  };
  onClick(view->CloseButton.Get(), open("back"));
  onClick(view->LockCloseButton.Get(), open("back"));
  onClick(view->InfoButton.Get(), [this] {
    if (auto* v = LiveView(); v != nullptr && v->OutfitInfoPanel.Get() != nullptr)
      v->OutfitInfoPanel.Get()->Show(true, true);
  });
  onClick(view->ActivateButton.Get(), [this] { Activate(); });
  onClick(view->ShopButton.Get(), open("shop", {{"group name", "Chests"}}));
  onClick(view->ElevatorToggle.Get(), [this] { SetType(NodeType::Elevator); });
  onClick(view->MineToggle.Get(), [this] { SetType(NodeType::Mine); });
  onClick(view->WarehouseToggle.Get(), [this] { SetType(NodeType::Warehouse); });
  onClick(view->ChestButton.Get(), open("open_chest"));
  if (auto* list = view->OutfitItemList.Get())
    Disposables().Add(list->SelectionChanged.Subscribe(
        [this](auto&, const Views::OutfitItemList::SelectionChangedEventArgs& e) { SetOutfitId(e.Data); }));
  // type_ starts as None, so this call gets past the equality test in SetType and fills the list.
  SetType(NodeType::Elevator);
}

void OutfitViewController::Show(bool show, bool immediate) {
  ViewController::Show(show, immediate);
  // Inventory and language can change while the page is hidden, so each showing redraws it.
  if (show) Refresh();
}

void OutfitViewController::SetType(NodeType type) {
  if (type == type_) return;
  // Stored before anything is drawn, because the SetOutfitId calls further down redraw the page
  // from type_.
  type_ = type;
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* title = view->TitleText.Get()) title->SetText(Text(TitleKey(type), "Common"));
  const std::pair<UI::Kit::KitButton*, NodeType> tabs[] = {
      {view->ElevatorToggle.Get(), NodeType::Elevator},
      {view->MineToggle.Get(), NodeType::Mine},
      {view->WarehouseToggle.Get(), NodeType::Warehouse}};
  for (const auto& [tab, kind] : tabs)
    if (tab != nullptr) UI::Kit::SetSelected(*tab, kind == type);
  auto* list = view->OutfitItemList.Get();
  if (list == nullptr) return;
  list->Clear();
  // Adds an entry with an empty ID; SetOutfitId answers an empty ID by looking up the outfit the
  // kind wears.
  list->Add("");
  for (const auto& [id, outfit] : *services_.dataManager->OutfitData()) {
    if (!outfit || outfit->Type() != type) continue;
    list->Add(id);
    Mintwell::OutfitInventoryTuple owned;
    // Being held is not enough: the outfit must also be active to become the chosen one while the
    // list fills.
    if (services_.inventoryManager->OutfitInventory()->TryGetValue(id, owned) && owned.active)
      SetOutfitId(id);
  }
  // SetOutfitId can sort a half-filled list through Refresh during the loop, so the complete list
  // is sorted once more here.
  list->Sort();
}

void OutfitViewController::SetOutfitId(const std::string& outfitId) {
  if (outfitId == outfitId_) return;
  if (outfitId.empty()) {
    // Nothing chosen: the outfit the kind wears, if any.
    std::string worn;
    // The inventory mixes all kinds, so each active entry is checked against type_ through its
    // design data. The first match wins, and with no match outfitId_ ends up empty, which leaves
    // RefreshDetail nothing to draw.
    for (const auto& [id, owned] : *services_.inventoryManager->OutfitInventory()) {
      std::shared_ptr<Mintwell::Outfit> outfit;
      if (owned.active && services_.dataManager->OutfitData()->TryGetValue(id, outfit) && outfit &&
          outfit->Type() == type_) {
        worn = id;
        break;
      }
    }
    outfitId_ = worn;
  } else {
    outfitId_ = outfitId;
  }
  Refresh();
}

void OutfitViewController::Activate() {
  // A refused activation changes nothing, so only an allowed one redraws the tick, the button and
  // the list.
  if (services_.outfits->Activate(outfitId_).IsAllowed()) Refresh();
}

void OutfitViewController::Refresh() {
  ViewController::Refresh();
  // Runs ahead of the type test, so the lock is brought up to date even before a kind has been
  // chosen.
  RefreshLock();
  auto* view = LiveView();
  if (view == nullptr || type_ == NodeType::None) return;
  // In the player's language of the moment.
  if (auto* title = view->TitleText.Get()) title->SetText(Text(TitleKey(type_), "Common"));
  // Each redraw closes the info panel, so choosing another outfit also dismisses it.
  if (auto* info = view->OutfitInfoPanel.Get()) info->Show(false, false);
  if (auto* list = view->OutfitItemList.Get()) {
    list->Refresh();
    list->Sort();
  }
  RefreshDetail();
  RefreshChestBadge();
}

void OutfitViewController::RefreshLock() {
  auto* view = LiveView();
  if (view == nullptr || view->LockTransform == nullptr) return;
  const std::string& stageId = services_.dataManager->Default("COLLECTIBLES_UNLOCK_STAGE");
  const std::string& nodeId = services_.dataManager->Default("COLLECTIBLES_UNLOCK_NODE");
  std::shared_ptr<Mintwell::INodeFactory> factory;
  std::shared_ptr<Mintwell::BaseNode> node;
  std::string message = Text("LOCKED", "Common");
  // Locked until proven otherwise: with no factories, an unknown stage or an unknown node, the
  // overlay stays up with the plain LOCKED text.
  bool locked = true;
  if (services_.nodeFactoryCollection && services_.nodeFactoryCollection->TryGetValue(stageId, factory) &&
      factory && factory->TryGetValue(nodeId, node) && node) {
    // Level 0 means not yet built, so the first level lifts the lock.
    locked = node->Level() < 1;
    const auto* design = factory->Stage() ? factory->Stage()->Item(nodeId) : nullptr;
    // Names the machine by kind and number. Indexes count from zero, so index 2 is shown as 3;
    // with no design the number falls back to 1.
    const std::string name = FormatComposite(
        "{0} {1}", {Text("NODE_TYPE_" + std::to_string(static_cast<int>(node->Type())), "Common"),
                    std::to_string(design != nullptr ? design->Index() + 1 : 1)});
    message = FormatComposite(Text("COLLECTIBLES_LOCKED_MESSAGE", "Common"), {name});
  }
  view->LockTransform->SetActive(locked);
  if (auto* text = view->LockText.Get()) text->SetText(message);
}

void OutfitViewController::RefreshDetail() {
  auto* view = LiveView();
  std::shared_ptr<Mintwell::Outfit> outfit;
  if (view == nullptr || !services_.dataManager->OutfitData()->TryGetValue(outfitId_, outfit) || !outfit)
    return;
  const int32_t rarity = outfit->Rarity();
  // Guards the colour lookup: with five colours, rarity 7 uses entry 0, and so does a negative
  // rarity, because the cast turns it into a huge number. An empty table is tested separately
  // before each use.
  const size_t colour =
      static_cast<size_t>(rarity) < view->RarityColors.size() ? static_cast<size_t>(rarity) : 0;
  if (auto* picture = view->OutfitImage.Get(); picture != nullptr && services_.iconManager)
    picture->SetSprite(services_.iconManager->GetResources(outfit->image, "Outfits"));
  if (auto* name = view->NameText.Get()) name->SetText(Text(outfitId_ + "_name", "Outfit"));
  if (auto* description = view->DescriptionText.Get())
    description->SetText(Text(outfitId_ + "_desc", "Outfit"));
  if (auto* frame = view->FrameImage.Get(); frame != nullptr && !view->RarityColors.empty())
    frame->SetColor(view->RarityColors[colour]);
  if (auto* text = view->RarityText.Get()) {
    text->SetText(Text("rarity_" + std::to_string(rarity), "Manager"));
    if (!view->RarityColors.empty()) text->SetColor(view->RarityColors[colour]);
  }

  Mintwell::OutfitInventoryTuple owned;
  // TryGetValue tells held from not held; the result decides below between the real effect and its
  // preview.
  const bool isOwned = services_.inventoryManager->OutfitInventory()->TryGetValue(outfitId_, owned);
  const Views::OutfitStanding standing = Views::StandingOf(*outfit, owned.cards);
  const std::string type = std::to_string(static_cast<int>(outfit->Type()));
  if (auto* level = view->LevelImage.Get()) level->GameObject().SetActive(isOwned);
  if (auto* level = view->LevelText.Get()) level->SetText(std::to_string(standing.level));
  if (auto* bar = view->ExperienceSlider.Get()) {
    bar->GameObject().SetActive(isOwned);
    // The casts keep the fraction: 3 of 4 cards gives 0.75, where integer division would give 0.
    // With no next step nextCards is 0, and the bar is shown full instead of dividing by zero.
    bar->SetValue(standing.nextCards > 0
                      ? static_cast<float>(standing.cards) / static_cast<float>(standing.nextCards)
                      : 1);
    if (auto* label = bar->LabelText())
      label->SetText(
          FormatComposite("{0}/{1}", {std::to_string(standing.cards), std::to_string(standing.nextCards)}));
  }
  if (auto* tick = view->TickImage.Get()) tick->SetEnabled(isOwned && owned.active);
  if (auto* activate = view->ActivateButton.Get()) {
    activate->GameObject().SetActive(isOwned);
    // Quotes without activating, so the button is greyed out whenever the operation would refuse.
    activate->SetInteractable(services_.outfits->QuoteActivation(outfitId_).IsAllowed());
  }
  if (auto* effect = view->EffectText.Get())
    effect->SetText(isOwned ? FormatComposite(Text("effect_" + type, "Outfit"),
                                              {Views::MultiplierText(standing.multiplier)})
                            : Text("effect_preview_" + type, "Outfit"));

  const auto currencies = Views::AdditionalCurrencies(*outfit);
  // Rarity 3 brings an extra effect bound to a map and rarity 4 or more a global one; lower
  // rarities hide the block and pass an empty currency list to clear its icons.
  const bool additional = rarity > 2;
  if (view->AdditionalEffectTransform != nullptr) view->AdditionalEffectTransform->SetActive(additional);
  if (view->CurrencyIconsTransform != nullptr)
    Views::ShowCurrencyIcons(*view->CurrencyIconsTransform,
                             additional ? currencies : std::vector<std::string>{},
                             services_.iconManager.get());
  if (auto* text = view->AdditionalEffectText.Get(); text != nullptr && additional) {
    const bool global = rarity > 3;
    const std::string mapName = outfit->Map() ? Text(outfit->Map()->Name(), "MapName") : std::string();
    const std::string key = std::string(isOwned ? "additional_effect_" : "additional_effect_preview_") +
                            (global ? "global" : "map");
    // The argument order must match the text's placeholders. An owned map effect gets multiplier
    // then map name, its preview gets the map name as {0}, an owned global effect gets just the
    // multiplier, and a global preview gets none.
    std::vector<std::string> arguments;
    if (isOwned) arguments.push_back(Views::MultiplierText(standing.additionalMultiplier));
    if (!global) arguments.push_back(mapName);
    text->SetText(FormatComposite(Text(key, "Outfit"), arguments));
  }
}

void OutfitViewController::RefreshChestBadge() {
  auto* view = LiveView();
  auto* text = view != nullptr ? view->ChestBadgeText.Get() : nullptr;
  if (text == nullptr) return;
  // Counts kinds of chest, not chests: five of one kind and none of another show 1. The badge is
  // the parent of the text, so hiding it takes the number along.
  int kinds = 0;
  for (const auto& [id, count] : *services_.inventoryManager->ChestInventory())
    if (count > 0) ++kinds;
  auto* badge = text->GameObject().GetTransform().Parent();
  if (badge != nullptr) badge->GameObject().SetActive(kinds >= 1);
  text->SetText(std::to_string(kinds));
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
