/*
 * Turns an outfit's name into what its cell on the outfits page shows, and decides where the cell
 * stands among the others. The name is looked up twice, in the data manager for the design and in
 * the inventory for the cards held, and StandingOf joins the two into a level, the progress into
 * it and the multipliers. Refresh and CompareTo each do these lookups afresh, so neither relies on
 * the other having run. Start subscribes to the shop button once, so SetParts has to come before
 * it. Missing services and parts are tested for and passed over.
 */
#include "MetaScreens/Views/OutfitView.h"

#include <algorithm>
#include <tuple>

#include "App/DeepLink/DeepLinkManager.h"
#include "Economy/Data/CollectionAssets.h"
#include "Economy/Data/DataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Numbers/NumberFormat.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

using Velmora::Platform::Gui::Image;
using Velmora::Platform::Gui::Text;
namespace Kit = UI::Kit;

namespace {

// The first attribute effect's multiplier of the ability at that level; 1 without one.
float MultiplierAt(const Mintwell::AbilityAsset* asset, int32_t level) {
  // An asset without steps has to leave here, as std::clamp below needs an upper bound that is not
  // under its lower one.
  if (asset == nullptr || asset->Count() < 1) return 1;
  // The last step stands for the levels past it: with 10 steps, level 12 reads item 9.
  const auto ability = std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(
      asset->Item(std::clamp(level, 0, asset->Count() - 1)));
  if (!ability) return 1;
  // Null effects are passed over; the first real one decides and the rest have no say.
  for (const auto& effect : ability->Values())
    if (effect) return Mintwell::NumberUtil::ToMultiplierValue(effect->Value());
  return 1;
}

}  // namespace

OutfitStanding StandingOf(const Mintwell::Outfit& outfit, int32_t cards) {
  const auto level = outfit.GetLevelByCards(cards);
  OutfitStanding standing{level.level, level.cards, level.nextCards};
  const auto& abilities = outfit.Abilities();
  // front() and back() need a list that isn't empty; without abilities both multipliers keep their
  // default of 1. With a single ability front and back are the same one, so both multipliers are
  // equal.
  if (!abilities.empty()) {
    standing.multiplier = MultiplierAt(abilities.front().get(), level.level);
    standing.additionalMultiplier = MultiplierAt(abilities.back().get(), level.level);
  }
  return standing;
}

std::string MultiplierText(float multiplier) {
  return Velmora::Platform::NumberFormat::ToString(multiplier, "0.##");
}

std::vector<std::string> AdditionalCurrencies(const Mintwell::Outfit& outfit) {
  // Above 3 the map plays no part. At exactly 3 the currency comes from the stage at the map's
  // root node, and a missing map, node or stage gives an empty list, so no icons.
  if (outfit.Rarity() > 3) return {"cash1", "cash2", "cash3"};
  if (outfit.Rarity() < 3 || !outfit.Map()) return {};
  const auto* root = outfit.Map()->RootNode();
  if (root == nullptr || !root->Stage()) return {};
  return {root->Stage()->Currency()};
}

void ShowCurrencyIcons(Velmora::Platform::SceneObject& parent, const std::vector<std::string>& currencies,
                       const Scenes::Common::Elements::IIconProvider* icons) {
  // The old icons are destroyed and then also detached, so the parent is empty before the new ones
  // are added, whether or not Destroy has taken them out by then.
  for (const auto& child : parent.Children()) child->Destroy();
  while (parent.ChildCount() > 0) parent.GetChild(0).SetParent(nullptr, true);
  for (const auto& currency : currencies) {
    auto& icon = Kit::AddIcon(parent, currency, {"Cashes", currency, std::nullopt}, Kit::Theme::IconSmall);
    icon.SetPreserveAspect(true);
    if (icons != nullptr) icon.SetSprite(icons->GetCashIcon(currency));
  }
}

// ---- the cell

void OutfitItem::InjectFrom(Velmora::Platform::DiContainer& container) {
  Services s;
  s.dataManager = container.TryResolve<Mintwell::DataManager>();
  s.deepLinkManager = container.TryResolve<Velmora::DeepLink::DeepLinkManager>();
  s.iconManager = container.TryResolve<Scenes::Common::Elements::IIconProvider>();
  s.inventoryManager = container.TryResolve<Mintwell::InventoryManager>();
  InjectServices(std::move(s));
}

void OutfitItem::SetParts(const Parts& parts) {
  shopButton_.Set(parts.shopButton);
  background_.Set(parts.backgroundImage);
  outfitImage_.Set(parts.outfitImage);
  multiplier_.Set(parts.multiplierText);
  levelTransform_ = parts.levelTransform;
  level_.Set(parts.levelText);
  experience_.Set(parts.experienceSlider);
  tick_.Set(parts.tickImage);
  currencyIcons_ = parts.currencyIconsTransform;
  frame_.Set(parts.frameImage);
}

void OutfitItem::Start() {
  ToggleDataListItem::Start();
  // The handler captures this, so the subscription is tied to the cell's own life. The deep link
  // manager is looked at on the tap, not here, so it may be injected after Start.
  if (auto* shop = shopButton_.Get())
    KeepUntilDestroyed(shop->OnClick.Subscribe([this] {
      if (services_.deepLinkManager) services_.deepLinkManager->Open("shop", {{"group name", "Chests"}});
    }));
}

const Mintwell::Outfit* OutfitItem::Design() const {
  std::shared_ptr<Mintwell::Outfit> outfit;
  if (!services_.dataManager || Data().empty() ||
      !services_.dataManager->OutfitData()->TryGetValue(Data(), outfit))
    return nullptr;
  // The local shared_ptr ends with this call, so the raw pointer is good only while the data
  // manager's table keeps the outfit. Use it at once and don't store it.
  return outfit.get();
}

bool OutfitItem::Owned(int32_t& cards, bool& active) const {
  Mintwell::OutfitInventoryTuple owned;
  // Having an entry is what counts as owned, even with 0 cards. On false the two outputs are left
  // untouched, so callers set them first.
  if (!services_.inventoryManager ||
      !services_.inventoryManager->OutfitInventory()->TryGetValue(Data(), owned))
    return false;
  cards = owned.cards;
  active = owned.active;
  return true;
}

void OutfitItem::Refresh() {
  auto* toggle = GetToggle();
  // One cell object serves both roles, so both sides are switched each time: a cell that held an
  // outfit before may now be the shop cell.
  const bool shopCell = Data().empty();
  if (toggle != nullptr) toggle->GameObject().SetActive(!shopCell);
  if (auto* shop = shopButton_.Get()) shop->GameObject().SetActive(shopCell);
  if (shopCell) return;
  const Mintwell::Outfit* outfit = Design();
  if (outfit == nullptr) return;
  if (auto* picture = outfitImage_.Get(); picture != nullptr && services_.iconManager)
    picture->SetSprite(services_.iconManager->GetResources(outfit->image, "Outfits"));
  // A rarity with no colour falls back to index 0: with five colours, rarity 4 takes the last and
  // rarity 5 the first.
  if (auto* frame = frame_.Get(); frame != nullptr && !frameColors.empty())
    frame->SetColor(frameColors[static_cast<size_t>(outfit->Rarity()) < frameColors.size()
                                    ? static_cast<size_t>(outfit->Rarity())
                                    : 0]);
  if (currencyIcons_ != nullptr)
    ShowCurrencyIcons(*currencyIcons_, AdditionalCurrencies(*outfit), services_.iconManager.get());

  // An outfit not owned is worked out at 0 cards, but its level, bar and multiplier are hidden or
  // blanked below.
  int32_t cards = 0;
  bool active = false;
  const bool owned = Owned(cards, active);
  const OutfitStanding standing = StandingOf(*outfit, cards);
  if (levelTransform_ != nullptr) levelTransform_->SetActive(owned);
  if (auto* level = level_.Get()) level->SetText(owned ? std::to_string(standing.level) : std::string());
  if (auto* bar = experience_.Get()) {
    bar->GameObject().SetActive(owned);
    if (owned) {
      // When nextCards is 0 the bar is full, which also avoids dividing by zero. With 5 cards of
      // 20 the value is 0.25 and the label "5/20".
      bar->SetValue(standing.nextCards > 0
                        ? static_cast<float>(standing.cards) / static_cast<float>(standing.nextCards)
                        : 1);
      if (auto* label = bar->LabelText())
        label->SetText(std::to_string(standing.cards) + "/" + std::to_string(standing.nextCards));
    }
  }
  if (auto* tick = tick_.Get()) tick->SetEnabled(owned && active);
  if (auto* multiplier = multiplier_.Get())
    multiplier->SetText(owned ? "\u00d7" + MultiplierText(standing.multiplier) : std::string());
  // Outfits not owned are greyed out.
  const auto tint = owned ? Kit::Theme::IconTint : Kit::Theme::MutedFill;
  // The tint is set on each refresh, in both directions, so a cell regains its normal look once
  // its outfit is owned.
  for (auto* image : {background_.Get(), outfitImage_.Get()})
    if (image != nullptr) image->SetColor(tint);
}

int OutfitItem::CompareTo(const UI::DataListItem<std::string>& otherItem) const {
  // The cast is unchecked: the cells compared must all be OutfitItems. A negative result puts this
  // cell first.
  const auto& other = static_cast<const OutfitItem&>(otherItem);
  if (Data().empty() != other.Data().empty()) return Data().empty() ? -1 : 1;
  const Mintwell::Outfit* a = Design();
  const Mintwell::Outfit* b = other.Design();
  // Names without a design go behind those with one.
  if ((a == nullptr) != (b == nullptr)) return a == nullptr ? 1 : -1;
  int32_t cardsA = 0, cardsB = 0;
  bool activeA = false, activeB = false;
  const bool ownedA = Owned(cardsA, activeA);
  const bool ownedB = other.Owned(cardsB, activeB);
  if (ownedA != ownedB) return ownedA ? -1 : 1;
  // Past the check above, a and b are either both set or both null; two nulls go straight on to
  // the name.
  if (a != nullptr && b != nullptr) {
    if (a->Rarity() != b->Rarity()) return a->Rarity() > b->Rarity() ? -1 : 1;
    // ownedA speaks for both here, since unequal ownership has already returned.
    if (ownedA) {
      const auto sa = StandingOf(*a, cardsA);
      const auto sb = StandingOf(*b, cardsB);
      // Tuples compare from the left, so the level outweighs the cards: level 3 with 0 cards comes
      // before level 2 with 9.
      const auto ta = std::make_tuple(sa.level, sa.cards, sa.nextCards);
      const auto tb = std::make_tuple(sb.level, sb.cards, sb.nextCards);
      if (ta != tb) return ta > tb ? -1 : 1;
    }
  }
  // Only equal names give 0, so different outfits have a fixed order even when all else ties.
  return Data().compare(other.Data()) < 0 ? -1 : (Data() == other.Data() ? 0 : 1);
}

void OutfitItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  // The base class visits its own references first. A reference member added to the cell has to be
  // listed here too, or the visitor won't reach it.
  ToggleDataListItem::ForEachRef(visit);
  visit(shopButton_, background_, outfitImage_, tick_, frame_, multiplier_, level_, experience_,
        levelTransform_, currencyIcons_);
}

void OutfitView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  InGameView::ForEachRef(visit);
  // RarityColors is left out because it holds plain colours, not references to objects.
  visit(CloseButton, InfoButton, TitleText, OutfitImage, LevelImage, LevelText, ExperienceSlider, TickImage,
        ActivateButton, FrameImage, NameText, RarityText, DescriptionText, EffectText,
        AdditionalEffectTransform, CurrencyIconsTransform, AdditionalEffectText, OutfitItemList, ShopButton,
        ElevatorToggle, MineToggle, WarehouseToggle, ChestButton, ChestBadgeText, OutfitInfoPanel,
        LockCloseButton, LockTransform, LockText);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
