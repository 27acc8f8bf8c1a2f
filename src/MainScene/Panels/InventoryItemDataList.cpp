/*
 * Draws one inventory row from an item id and orders rows of the same kind. The id is looked up in
 * the boost and instant cash tables to find the row's kind, and that kind decides the sprites, the
 * texts, where the owned count comes from and how the row compares. An id found in neither table
 * becomes a link to the shop. Refresh works the kind out anew each time, and its helpers skip
 * parts that were not set.
 */
#include "MainScene/Panels/InventoryItemDataList.h"

#include "Economy/Data/Boost.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/InstantCash.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace {

// Gives null when the boost has no ability list or an empty one, so callers must check.
Mintwell::AbilityPtr FirstAbility(const Mintwell::Boost& boost) {
  const auto& levels = boost.Ability();
  return levels && levels->Count() > 0 ? levels->Item(0) : nullptr;
}

// The value of the first effect of the boost's first ability; none without one.
const Platform::BigInteger* FirstEffectValue(const Mintwell::Boost& boost) {
  // The cast also gives null for a null ability or one of another type, so one check covers both.
  const auto ability = std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(FirstAbility(boost));
  if (!ability || ability->Values().empty() || !ability->Values().front()) return nullptr;
  // The caller gets a borrowed pointer into the ability's data and must not keep or delete it.
  return &ability->Values().front()->Value();
}

// A missing inventory counts as 0 owned, which hides the row in Refresh.
int32_t Count(const Mintwell::IntInventory* inventory, const std::string& id) {
  int32_t count = 0;
  if (inventory != nullptr) inventory->TryGetValue(id, count);
  return count;
}

}  // namespace

void InventoryItemDataListItem::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
    std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager,
    std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager) {
  dataManager_ = std::move(dataManager);
  iconManager_ = std::move(iconManager);
  inventoryManager_ = std::move(inventoryManager);
  localizationManager_ = std::move(localizationManager);
  playerSaveDataManager_ = std::move(playerSaveDataManager);
}

void InventoryItemDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Common::Elements::IIconProvider>(),
         container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>(),
         container.TryResolve<GameSave::PlayerSaveDataManager>());
}

void InventoryItemDataListItem::SetParts(Platform::Gui::Text* itemDescription,
                                         Platform::Gui::Image* itemBackground, Platform::Gui::Image* itemIcon,
                                         Platform::Gui::Image* buttonImage,
                                         Platform::Gui::Text* buttonDescription,
                                         Platform::Gui::Text* remainAmount) {
  itemDescription_.Set(itemDescription);
  itemBackground_.Set(itemBackground);
  itemIcon_.Set(itemIcon);
  buttonImage_.Set(buttonImage);
  buttonDescription_.Set(buttonDescription);
  remainAmount_.Set(remainAmount);
}

std::string InventoryItemDataListItem::DurationText(int64_t milliseconds) {
  // Zero or a negative duration means no time limit here, so both print the infinity sign.
  if (milliseconds <= 0) return "∞";
  return Mintwell::DateTimeUtil::ToString(
      Platform::TimeSpan::FromMilliseconds(static_cast<double>(milliseconds)), 2);
}

InventoryItemDataListItem::Kind InventoryItemDataListItem::ItemKind() const {
  // Any other kind therefore implies that dataManager_ is set; Refresh and CompareTo rely on this
  // when they use it unchecked.
  if (!dataManager_) return Kind::ShopLink;
  // Boosts are checked first, so an id present in both tables counts as a boost.
  if (dataManager_->BoostData()->ContainsKey(Data())) return Kind::Boost;
  if (dataManager_->InstantCashData()->ContainsKey(Data())) return Kind::InstantCash;
  return Kind::ShopLink;
}

void InventoryItemDataListItem::Refresh() {
  const std::string& id = Data();
  GameObject().SetName(id);
  // Without localized texts the key itself is shown. This also serves as the format string for the
  // remaining amount below.
  const auto text = [this](const std::string& key) {
    return localizationManager_ ? localizationManager_->Get(key, "Common") : key;
  };
  const auto setText = [](const Platform::Gui::ComponentRef<Platform::Gui::Text>& part,
                          const std::string& value) {
    if (auto* target = part.Get()) target->SetText(value);
  };
  const auto setSprite = [](const Platform::Gui::ComponentRef<Platform::Gui::Image>& part,
                            std::shared_ptr<const Platform::Sprite> sprite) {
    if (auto* target = part.Get()) target->SetSprite(std::move(sprite));
  };

  const Kind kind = ItemKind();
  if (kind == Kind::ShopLink) {
    setSprite(buttonImage_, buttonType02);
    // Only the instant cash shop link has a background of its own; other links share one.
    setSprite(itemBackground_, id == ShopInstantId ? instantCashBackgroundSprite : shopItemBackgroundSprite);
    setText(itemDescription_, text("SHOP"));
    setText(buttonDescription_, text("OPEN"));
    setText(remainAmount_, "");
    // A link has no item icon, so the image is switched off; the item path below switches it on
    // again.
    if (auto* icon = itemIcon_.Get()) icon->SetEnabled(false);
    return;
  }

  setSprite(buttonImage_, buttonType01);
  setSprite(itemBackground_, itemBackgroundSprite);
  int64_t duration = 0;
  int32_t count = 0;
  std::string iconKey;
  bool shown = false;
  if (kind == Kind::Boost) {
    const auto& boost = *dataManager_->BoostData()->Item(id);
    const auto ability = FirstAbility(boost);
    // A boost without an ability gets duration 0 and so stays hidden, even when the player owns
    // some.
    duration = ability ? ability->Duration() : 0;
    count = inventoryManager_ ? Count(inventoryManager_->BoostInventory().get(), id) : 0;
    // A permanent boost never shows here.
    shown = count > 0 && duration > 0;
    iconKey = boost.Icon();
  } else {
    duration = dataManager_->InstantCashData()->Item(id)->Duration();
    count = inventoryManager_ ? Count(inventoryManager_->InstantCashItemInventory().get(), id) : 0;
    // Unlike a boost, instant cash needs only a count above 0; its duration plays no part in
    // whether it shows.
    shown = count > 0;
    if (playerSaveDataManager_) {
      std::shared_ptr<Mintwell::Stage> stage;
      // Instant cash has no icon of its own here: it takes the currency of the player's current
      // stage, so the same item looks different from stage to stage.
      if (dataManager_->StageData()->TryGetValue(playerSaveDataManager_->CurrentStageId(), stage))
        iconKey = stage->Currency();
    }
  }
  setText(itemDescription_, DurationText(duration));
  setText(remainAmount_,
          Platform::FormatComposite(text("NUM_REMAINING_ITEMS_FORMAT"), {std::to_string(count)}));
  // A row that is not shown is still filled in, then deactivated. It comes back once a later
  // Refresh finds a count above 0.
  GameObject().SetActive(shown);
  if (auto* icon = itemIcon_.Get()) {
    icon->SetEnabled(true);
    // Without an icon provider the sprite is cleared, so no icon from an earlier item remains.
    icon->SetSprite(iconManager_ ? iconManager_->GetResources(iconKey, "Cashes") : nullptr);
  }
  setText(buttonDescription_, text("USE"));
}

int InventoryItemDataListItem::CompareTo(const UI::DataListItem<std::string>& other) const {
  // The cast is unchecked: the list must hold only items of this class.
  const auto& cell = static_cast<const InventoryItemDataListItem&>(other);
  switch (ItemKind()) {
    case Kind::ShopLink:
      return -1;
    case Kind::InstantCash: {
      if (cell.ItemKind() != Kind::InstantCash) return 1;
      // Shorter durations come first: 60000 ms gives -1 against 3600000 ms, and equal durations
      // tie.
      const int64_t mine = dataManager_->InstantCashData()->Item(Data())->Duration();
      const int64_t theirs = dataManager_->InstantCashData()->Item(cell.Data())->Duration();
      return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
    }
    case Kind::Boost: {
      if (cell.ItemKind() != Kind::Boost) return 1;
      // Two boosts compare by the value of their first effect, smaller first: 2 comes before 5,
      // and equal values tie.
      const auto* mine = FirstEffectValue(*dataManager_->BoostData()->Item(Data()));
      const auto* theirs = FirstEffectValue(*dataManager_->BoostData()->Item(cell.Data()));
      if (mine == nullptr) return -1;
      if (theirs == nullptr) return 1;
      const auto order = *mine <=> *theirs;
      return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
  }
  return 0;
}

void InventoryItemDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  // The base class visits its own references first; a part added to SetParts needs a place in the
  // list below as well.
  UI::ButtonDataListItem<std::string>::ForEachRef(visit);
  visit(itemDescription_, itemBackground_, itemIcon_, buttonImage_, buttonDescription_, remainAmount_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
