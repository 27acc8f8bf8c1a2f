/*
 * Draws a manager's row and turns its button clicks into events. Refresh fills the whole row from
 * its datum, the inventory item and the manager's asset; Update then overwrites the skill's time,
 * bar and button from the live manager, when there is one. SwitchDisplaySet chooses which buttons
 * show and what they say. Start hooks up the buttons, and ManagerRowList::Add passes the row's
 * clicks on as list events that carry ids. Services and parts are checked before use, so a row
 * that lacks some of them still draws the rest.
 */
#include "MainScene/Views/Elements/ManagerDataList.h"

#include <cmath>
#include <cstdio>

#include "App/DeepLink/DeepLinkManager.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

namespace {

constexpr const char* CostMultiplierAttribute = "BaseNode.UpgradeCostMultiplier";

// Super managers are searched first, so they win if an id is in both inventories. Gives null for
// an empty id, for no inventory manager and for an id in neither.
Mintwell::ManagerInventoryItemPtr FindItem(const Mintwell::InventoryManager* inventories,
                                           const std::string& id) {
  Mintwell::ManagerInventoryItemPtr item;
  if (inventories == nullptr || id.empty()) return nullptr;
  for (const auto& inventory : {inventories->SuperManagerInventory(), inventories->ManagerInventory()})
    if (inventory && inventory->TryGetValue(id, item) && item) return item;
  return nullptr;
}

void ShowObject(Platform::Component* part, bool shown) {
  if (part != nullptr) part->GameObject().SetActive(shown);
}

// "0.##": at most two decimals, no trailing zeros.
std::string TwoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100.0) / 100.0);
  // The two printed decimals put a point before the zeros, so the stripping stops there: "100.00"
  // becomes "100." and then "100", not "1". In the same way "1.50" becomes "1.5".
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A small negative such as -0.001 rounds to minus zero and is stripped to "-0"; the sign is
  // dropped.
  return text == "-0" ? "0" : text;
}

// "P2" in the invariant culture: the share as a percent with two decimals.
std::string PercentText(float share) {
  char buffer[64];
  // Zeros are kept here, unlike in TwoDecimals: a share of 0.25 reads "25.00 %".
  std::snprintf(buffer, sizeof buffer, "%.2f %%", static_cast<double>(share) * 100.0);
  return buffer;
}

}  // namespace

void ManagerDataListItem::Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
                                 std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager,
                                 std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
                                 std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
                                 std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager,
                                 std::shared_ptr<const Mintwell::ManagerCollection> managerCollection,
                                 std::shared_ptr<Platform::IAudioManager> audioManager) {
  dataManager_ = std::move(dataManager);
  deepLinkManager_ = std::move(deepLinkManager);
  iconManager_ = std::move(iconManager);
  inventoryManager_ = std::move(inventoryManager);
  localizationManager_ = std::move(localizationManager);
  managerCollection_ = std::move(managerCollection);
  audioManager_ = std::move(audioManager);
}

void ManagerDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<DeepLink::DeepLinkManager>(),
         container.TryResolve<Common::Elements::IIconProvider>(),
         container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>(),
         container.TryResolve<Mintwell::ManagerCollection>(),
         container.TryResolve<Platform::IAudioManager>());
}

void ManagerDataListItem::SetParts(const Parts& parts) {
  iconItem_.Set(parts.iconItem);
  departmentStatus_.Set(parts.departmentStatus);
  nameText_.Set(parts.nameText);
  skillButton_.Set(parts.skillButton);
  skillIcon_.Set(parts.skillIcon);
  skillDuration_.Set(parts.skillDuration);
  skillDescription_.Set(parts.skillDescription);
  skillProgressBar_.Set(parts.skillProgressBar);
  skillInfoGroupTransform_.Set(parts.skillInfoGroupTransform);
  productivityArea_.Set(parts.productivityArea);
  departmentProduction_.Set(parts.departmentProduction);
  percentageText_.Set(parts.percentageText);
  onOffButton_.Set(parts.onOffButton);
  onOffButtonLabel_.Set(parts.onOffButtonLabel);
  sellButton_.Set(parts.sellButton);
  gachaButton_.Set(parts.gachaButton);
}

// Without a text service the key itself is shown, so the button would read "ASSIGN" rather than
// stay blank.
std::string ManagerDataListItem::Text(const std::string& key, const std::string& table) const {
  return localizationManager_ ? localizationManager_->Get(key, table) : key;
}

std::string ManagerDataListItem::SkillValueText(const std::string& attribute,
                                                const Platform::BigInteger& value) {
  double v = Mintwell::NumberUtil::ToMultiplierValue(value);
  // This attribute multiplies a cost, so the row shows the percent saved: 0.8 becomes (1 - 0.8) *
  // 100 and reads "20". Other attributes show the multiplier as it is, 1.5 as "1.5".
  if (attribute == CostMultiplierAttribute) v = (1.0 - v) * 100.0;
  return TwoDecimals(v);
}

std::string ManagerDataListItem::TimeText(int64_t milliseconds) {
  return Mintwell::DateTimeUtil::ToString(
      Platform::TimeSpan::FromMilliseconds(static_cast<double>(milliseconds)), 2);
}

// The live manager carries the running times, which the row's datum only holds as a copy. Null is
// a normal answer: Refresh then falls back on the datum, and Update leaves the row alone.
std::shared_ptr<Mintwell::Manager> ManagerDataListItem::LiveManager() const {
  std::shared_ptr<Mintwell::Manager> manager;
  if (!Data() || Data()->inventoryId.empty() || !managerCollection_ ||
      !managerCollection_->TryGetValue(Data()->inventoryId, manager))
    return nullptr;
  return manager;
}

// Decided by which inventory holds the id, not by rarity; CompareTo relies on this as its first
// rule between two managers.
bool ManagerDataListItem::IsSuper(const std::string& inventoryId) const {
  return inventoryManager_ && inventoryManager_->SuperManagerInventory() &&
         inventoryManager_->SuperManagerInventory()->ContainsKey(inventoryId);
}

int32_t ManagerDataListItem::DesignRarity() const {
  const auto item = Data() ? FindItem(inventoryManager_.get(), Data()->inventoryId) : nullptr;
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  // The inventory item's manager id comes first; the datum's own id serves when the item is not
  // found. A manager without an asset counts as rarity 0 and so sorts among the lowest.
  const std::string id = item ? item->ManagerId : (Data() ? Data()->managerId : std::string());
  if (!dataManager_ || !dataManager_->ManagerData() || !dataManager_->ManagerData()->TryGetValue(id, asset) ||
      !asset)
    return 0;
  return asset->rarity;
}

void ManagerDataListItem::ShowSkillParts(bool shown) {
  ShowObject(skillButton_.Get(), shown);
  ShowObject(skillInfoGroupTransform_.Get(), shown);
}

void ManagerDataListItem::ShowBar(bool shown, float maximum, float value) {
  auto* bar = skillProgressBar_.Get();
  if (bar == nullptr) return;
  bar->GameObject().SetActive(shown);
  // The bar takes a share of the maximum: 5000 of 20000 gives 0.25. A maximum of zero gives an
  // empty bar instead of a division by zero.
  if (shown) bar->SetValue(maximum > 0.0f ? value / maximum : 0.0f);
}

void ManagerDataListItem::SetSkillInteractable(bool interactable) {
  if (auto* button = skillButton_.Get()) button->SetInteractable(interactable);
}

// Sets the flags that Refresh reads, which is why Refresh comes last.
void ManagerDataListItem::SwitchDisplaySet(DisplaySet displaySet) {
  displaySet_ = displaySet;
  // Stays null for the two overview sets. They hide the on/off button, so its text, tone and sound
  // are left as they were.
  const char* label = nullptr;
  switch (displaySet) {
    case DisplaySet::currentManager:
      skillTriggerAllowance = true;
      displayOnOffButton = true;
      displaySellButton = false;
      displayProductivity = false;
      label = "UNASSIGN";
      onOffSound_ = unassignButtonSound;
      break;
    case DisplaySet::manager:
      skillTriggerAllowance = false;
      displayOnOffButton = true;
      displaySellButton = true;
      displayProductivity = false;
      label = "ASSIGN";
      onOffSound_ = assignButtonSound;
      break;
    case DisplaySet::overview:
      skillTriggerAllowance = true;
      displayOnOffButton = false;
      displaySellButton = false;
      break;
    case DisplaySet::overviewProduction:
      skillTriggerAllowance = true;
      displayOnOffButton = false;
      displaySellButton = false;
      displayProductivity = true;
      break;
  }
  if (label != nullptr) {
    if (auto* text = onOffButtonLabel_.Get()) text->SetText(Text(label, "Common"));
    if (auto* button = onOffButton_.Get())
      button->SetTone(displaySet == DisplaySet::manager ? UI::Kit::Tone::Positive : UI::Kit::Tone::Neutral);
  }
  // A row without a datum would hide itself in Refresh; it just keeps the flags, and they take
  // effect when it is next refreshed with data.
  if (Data()) Refresh();
}

void ManagerDataListItem::ShowGachaButton(bool isShow) { ShowObject(gachaButton_.Get(), isShow); }

void ManagerDataListItem::Refresh() {
  if (!Data()) {
    GameObject().SetActive(false);
    return;
  }
  GameObject().SetActive(true);
  const ManagerListItemData& data = *Data();
  if (auto* text = departmentStatus_.Get()) {
    text->SetText(data.departmentStatus);
    text->GameObject().SetActive(!data.departmentStatus.empty());
  }
  if (auto* portrait = iconItem_.Get()) portrait->SetData(data.inventoryId);
  auto* name = nameText_.Get();
  // A datum with an empty inventory id stands for a place with no manager: the row stays visible
  // but offers no skill, on/off or sell button. The gacha button keeps the state ShowGachaButton
  // last gave it.
  if (data.inventoryId.empty()) {
    if (name != nullptr) name->SetText(Text("NO_MANAGER_ASSIGNED", "Common"));
    ShowSkillParts(false);
    ShowObject(onOffButton_.Get(), false);
    ShowObject(sellButton_.Get(), false);
  } else {
    // Refresh only ever hides this button. When the manager leaves again, the caller has to turn
    // it back on.
    ShowGachaButton(false);
    if (name != nullptr) name->GameObject().SetActive(true);
    const auto item = FindItem(inventoryManager_.get(), data.inventoryId);
    std::shared_ptr<Mintwell::ManagerAsset> asset;
    if (item && dataManager_ && dataManager_->ManagerData())
      dataManager_->ManagerData()->TryGetValue(item->ManagerId, asset);
    if (name != nullptr) {
      // Ordinary managers use the item's name as their text key, rarer ones the asset's: an asset
      // named "x" gives the key "x_name". Unless both item and asset are found, the datum's name
      // is shown untranslated.
      if (item && asset)
        name->SetText(asset->rarity <= 0 ? Text(item->Name, "Manager")
                                         : Text(asset->Name() + "_name", "Manager"));
      else
        name->SetText(data.managerName);
    }
    const auto manager = LiveManager();
    // The const reference keeps the empty list, a temporary, alive to the end of this block.
    const auto& active = manager ? manager->ActiveEffects() : Mintwell::Manager::AbilityList{};
    const auto ability = active.empty() ? nullptr : active.front();
    if (ability) {
      std::string value;
      // The first effect that is not null supplies the one value put into the description; further
      // effects of the ability are not shown.
      for (const auto& effect : ability->effects)
        if (effect) {
          value = SkillValueText(effect->Attribute(), effect->Value());
          break;
        }
      if (auto* text = skillDescription_.Get())
        text->SetText(Platform::FormatComposite(Text(ability->Id(), "Manager"), {value}));
      // This is the skill's full duration. Update replaces it with the time left while the skill
      // runs or cools down.
      if (auto* text = skillDuration_.Get())
        text->SetText(Platform::FormatComposite(Text("effect", "Manager"), {TimeText(ability->Duration())}));
    } else {
      if (auto* text = skillDuration_.Get()) text->SetText("");
      if (auto* text = skillDescription_.Get()) text->SetText(data.activeSkillDescription);
    }
    // The bar and the button start from the times copied into the datum. Once a live manager with
    // a skill is found, Update sets both from it.
    const bool counting = data.activeSkillDuration > data.activeSkillDurationRemain;
    ShowBar(counting, data.activeSkillDuration, data.activeSkillDurationRemain);
    SetSkillInteractable(skillTriggerAllowance && counting);
    if (auto* icon = skillIcon_.Get()) {
      const bool hasSkill = iconManager_ && asset && !asset->abilities.empty() && asset->abilities.front();
      icon->SetSprite(hasSkill ? iconManager_->GetResources(asset->abilities.front()->icon, "Managers/Skills")
                               : nullptr);
      // Tests the sprite rather than hasSkill, so the icon is also hidden when the provider has no
      // picture for it.
      icon->GameObject().SetActive(icon->GetSprite() != nullptr);
    }
    // A row that showed an empty place before has these parts hidden, so they must be turned on
    // again.
    ShowSkillParts(true);
    ShowObject(onOffButton_.Get(), displayOnOffButton);
    ShowObject(sellButton_.Get(), displaySellButton);
  }
  if (auto* area = productivityArea_.Get()) area->GameObject().SetActive(displayProductivity);
  if (auto* price = departmentProduction_.Get(); price != nullptr && data.departmentProduction)
    price->SetData(*data.departmentProduction);
  // A negative share means there is no figure and leaves the text blank, while a share of exactly
  // zero still reads "0.00 %".
  if (auto* text = percentageText_.Get())
    text->SetText(data.percentageOfImportancy >= 0.0f ? PercentText(data.percentageOfImportancy)
                                                      : std::string());
}

void ManagerDataListItem::Update() {
  if (!Data()) return;
  if (Data()->inventoryId.empty()) {
    ShowSkillParts(false);
    return;
  }
  const auto manager = LiveManager();
  // Without a live manager or a first skill, the row keeps what Refresh put there.
  if (!manager || manager->ActiveEffects().empty() || !manager->ActiveEffects().front()) return;
  const auto& ability = *manager->ActiveEffects().front();
  const bool running = ability.Active();
  auto* duration = skillDuration_.Get();
  // The skill is running, ready or cooling down. Running is tested first, so the manager's own
  // RemainingTime plays no part until the skill has ended.
  if (running) {
    if (duration != nullptr)
      duration->SetText(
          Platform::FormatComposite(Text("effect", "Manager"), {TimeText(ability.RemainingTime())}));
    // The bar drains while the skill runs: 5000 ms left of 20000 gives 0.25.
    ShowBar(true, static_cast<float>(ability.Duration()), static_cast<float>(ability.RemainingTime()));
    SetSkillInteractable(false);
  } else if (manager->RemainingTime <= 0) {
    if (duration != nullptr)
      duration->SetText(Platform::FormatComposite(Text("effect", "Manager"), {TimeText(ability.Duration())}));
    ShowBar(false, 0.0f, 0.0f);
    // Ready is the one state in which Update lets the button be pressed, and only where the
    // display set or the caller allows it.
    SetSkillInteractable(skillTriggerAllowance);
  } else {
    if (duration != nullptr)
      duration->SetText(
          Platform::FormatComposite(Text("ready_in", "Manager"), {TimeText(manager->RemainingTime)}));
    const auto cooldown = static_cast<float>(manager->Cooldown());
    // The bar fills while the skill cools down, the other way round from running: with 45000 ms
    // left of 60000 it stands at 15000 / 60000 = 0.25.
    ShowBar(true, cooldown, cooldown - static_cast<float>(manager->RemainingTime));
    SetSkillInteractable(false);
  }
  if (auto* bar = skillProgressBar_.Get())
    if (auto* fill = bar->Fill())
      fill->SetColor(running ? UI::Kit::Theme::SkillRunning : UI::Kit::Theme::SkillCooling);
  ShowSkillParts(true);
}

// A negative result puts this row first. Rows with a datum come before rows without, managers
// before empty places, super managers before ordinary ones, and then the higher rarity first; two
// managers alike in all of these compare equal.
int ManagerDataListItem::CompareTo(const UI::DataListItem<ManagerRowDatum>& other) const {
  const auto& a = Data();
  const auto& b = other.Data();
  // At least one datum is missing here, so the two are equal only when both are.
  if (!a || !b) return a == b ? 0 : (a ? -1 : 1);
  if (a->inventoryId.empty() || b->inventoryId.empty())
    return a->inventoryId.empty() == b->inventoryId.empty() ? 0 : (a->inventoryId.empty() ? 1 : -1);
  // The cast is unchecked, so the other item must be a ManagerDataListItem too. Each row then
  // looks its manager up with its own services.
  const auto& row = static_cast<const ManagerDataListItem&>(other);
  const bool superA = IsSuper(a->inventoryId);
  const bool superB = row.IsSuper(b->inventoryId);
  if (superA != superB) return superA ? -1 : 1;
  const int32_t rarityA = DesignRarity();
  const int32_t rarityB = row.DesignRarity();
  return rarityA == rarityB ? 0 : (rarityA > rarityB ? -1 : 1);
}

// SwitchDisplaySet writes the same flag, so a caller that wants its own choice must set it after
// switching.
void ManagerDataListItem::SetSkillTriggerAllowance(bool allowed) {
  skillTriggerAllowance = allowed;
  if (Data()) Refresh();
}

void ManagerDataListItem::ShowManager(const std::string& inventoryId) {
  const auto item = FindItem(inventoryManager_.get(), inventoryId);
  // An empty or unknown id clears the datum, and Refresh hides a row that has none.
  if (!item) {
    SetData(std::nullopt);
    return;
  }
  // The datum is built from the inventory item alone; the skill's text and times come from the
  // live manager, if there is one.
  ManagerListItemData data(item->Id, item->ManagerId, item->Name, "", item->VisualId);
  data.nodeId = item->NodeId;
  SetData(data);
}

void ManagerDataListItem::Start() {
  if (audioManager_) {
    std::vector<std::string> sounds;
    // Either sound name may be empty, which means no sound; such names are left out of the load.
    for (const auto& name : {assignButtonSound, unassignButtonSound})
      if (!name.empty()) sounds.push_back(name);
    if (!sounds.empty()) audioManager_->Load(sounds);
  }
  // Buttons are hooked up once, here, so SetParts must have run before Start. The handlers capture
  // this row, and their subscriptions therefore end with it.
  if (auto* button = skillButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] { skillClicked.Invoke(*this); }));
  if (auto* button = onOffButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] {
      // The sound is read at the click, so it follows the latest display set. It plays before the
      // event goes out, because a handler that switches the set would change onOffSound_.
      if (audioManager_ && !onOffSound_.empty()) audioManager_->PlaySFX(onOffSound_, nullptr, false);
      onOffClicked.Invoke(*this);
    }));
  if (auto* button = sellButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] { sellClicked.Invoke(*this); }));
  if (auto* button = gachaButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] {
      if (deepLinkManager_) DeepLink::DeepLinkManagerExtensions::OpenShop(*deepLinkManager_, GachaShopGroup);
    }));
}

// Visits the same parts that SetParts fills; a part added there belongs here too, or visitors will
// miss it.
void ManagerDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(iconItem_, departmentStatus_, nameText_, skillButton_, skillIcon_, skillDuration_, skillDescription_,
        skillProgressBar_, skillInfoGroupTransform_, productivityArea_, departmentProduction_,
        percentageText_, onOffButton_, onOffButtonLabel_, sellButton_, gachaButton_);
}

ManagerDataListItem& ManagerRowList::Add(const ManagerRowDatum& data) {
  ManagerDataListItem& item = UI::DataList<ManagerDataListItem, ManagerRowDatum>::Add(data);
  // The row owns these subscriptions, so they go when it is destroyed. Its datum is read at the
  // click and not captured, so a row given new data sends the new id.
  item.KeepUntilDestroyed(item.skillClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    if (!row.Data()) return;
    if (managerSkillButtonClicked.HasSubscribers())
      managerSkillButtonClicked.Invoke(*this, SkillButtonClickEventArgs{row.Data()->inventoryId});
    // Refreshes the list, not just the row, and does so after the subscribers have run, so that
    // what they changed is shown.
    Refresh();
  })));
  item.KeepUntilDestroyed(item.onOffClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    if (row.Data())
      managerAssignButtonClicked.Invoke(
          *this, AssignButtonClickEventArgs{row.Data()->nodeId, row.Data()->inventoryId});
  })));
  item.KeepUntilDestroyed(item.sellClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    if (row.Data()) managerSellButtonClicked.Invoke(*this, SellButtonClickEventArgs{row.Data()->inventoryId});
  })));
  return item;
}

// With duplicates the last matching row wins. An empty id matches a row for an empty place, and
// null means no row matched.
ManagerDataListItem* ManagerDataList::GetItemByInventoryItem(const std::string& inventoryId) {
  ManagerDataListItem* found = nullptr;
  for (ManagerDataListItem* item : GetItems())
    if (item->Data() && item->Data()->inventoryId == inventoryId) found = item;
  return found;
}

void ManagerDataList::SwitchDisplaySet(ManagerDataListItem::DisplaySet displaySet) {
  // Reaches only the rows the list holds now; rows added later need another call.
  for (ManagerDataListItem* item : GetItems()) item->SwitchDisplaySet(displaySet);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
