/*
 * Builds and fills the world map: clouds over a sea, an island of stage buttons for each
 * continent, a currency header and a bubble for one stage. BuildMapView creates the objects once
 * from lists of ids; later refreshes only write ItemData into them. A tap on a stage button goes
 * to its MapStageButtonList, which raises ItemClicked2 with the stage's data and transform, while
 * the bubble raises EntryClicked with its own copy of the data. The bubble counts down by itself
 * on frame time, whereas a button's timer changes only when a new duration is passed in.
 */
#include "MetaScreens/Views/MapView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "MetaScreens/Views/Elements/DecoCloudMovement.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Time/TimeSpan.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Common/PriceItem.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Scenes::Common::Elements::CostPair;
using Velmora::Platform::SceneObject;
using Velmora::Platform::Gui::Text;

namespace {

// The countdown's step: how much time the bubble gathers before a tick, and how much each tick
// takes off.
constexpr int64_t TickMilliseconds = 1000;

// An unset ref is skipped, so callers can switch optional parts without checking them first.
void SetActive(const Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform>& ref, bool active) {
  if (auto* transform = ref.Get()) transform->GameObject().SetActive(active);
}

// An unset ref counts as hidden.
bool ActiveSelf(const Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform>& ref) {
  auto* transform = ref.Get();
  return transform != nullptr && transform->GameObject().ActiveSelf();
}

// Stores the object's transform, since a ref holds a component and not an object; null clears the
// ref.
void Track(Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform>& ref, SceneObject* object) {
  ref.Set(object != nullptr ? &object->GetTransform() : nullptr);
}

}  // namespace

// Used by both the stage buttons and the bubble, so the same remaining time reads the same in both
// places.
std::string BarrierTimeText(int64_t milliseconds) {
  return Mintwell::DateTimeUtil::ToString(
      Velmora::Platform::TimeSpan::FromMilliseconds(static_cast<double>(milliseconds)), 2);
}

// ---- MapStageButtonListItem

void MapStageButtonListItem::SetParts(const Parts& parts) {
  button_.Set(parts.button);
  price_.Set(parts.price);
  enter_.Set(parts.enter);
  open_.Set(parts.open);
  locked_.Set(parts.locked);
  Track(timerContent_, parts.timerContent);
  timerText_.Set(parts.timerText);
}

// Chooses what the button shows from two flags. An unlocked stage shows the enter label, an
// openable one the open label and its price, and a stage that is neither shows the locked label
// and is muted. Each part is optional and is skipped when its ref is unset.
void MapStageButtonListItem::SetData(const MapStageButtonListItem::ItemData& data) {
  data_ = data;
  const bool buyable = data.openable;
  if (auto* enter = enter_.Get()) enter->GameObject().SetActive(data.unlocked);
  if (auto* open = open_.Get()) open->GameObject().SetActive(buyable);
  if (auto* locked = locked_.Get()) locked->GameObject().SetActive(!data.unlocked && !buyable);
  if (auto* price = price_.Get()) {
    price->GameObject().SetActive(buyable);
    if (buyable)
      price->SetData(CostPair{CostPair::CostPairType::volumeWithIcon, data.unlockCurrency, data.unlockCost});
  }
  if (auto* button = button_.Get()) {
    // The current stage is tested first, so it gets the accent tone even though it may also be
    // unlocked.
    button->SetTone(data.current    ? Kit::Tone::Accent
                    : data.unlocked ? Kit::Tone::Positive
                                    : Kit::Tone::Primary);
    button->SetMuted(!data.unlocked && !buyable);
  }
  // Runs on every SetData, so a timer left from earlier data is hidden when the new data has none.
  SetBarrierUnlockDuration(data.barrierUnlockTime);
}

// Can be called alone to move the timer on without redrawing the button. Zero and negative
// durations both clear the text and hide the timer; the bubble, by contrast, treats the two
// differently.
void MapStageButtonListItem::SetBarrierUnlockDuration(int64_t milliseconds) {
  const bool running = milliseconds > 0;
  if (auto* text = timerText_.Get()) text->SetText(running ? BarrierTimeText(milliseconds) : std::string());
  SetActive(timerContent_, running);
}

bool MapStageButtonListItem::TimerShown() const { return ActiveSelf(timerContent_); }

std::string MapStageButtonListItem::TimerText() const {
  auto* text = timerText_.Get();
  return text != nullptr ? text->GetText() : std::string();
}

// ---- MapStageButtonList

void MapStageButtonList::SetUnlockParts(SceneObject* content, Kit::KitButton* button,
                                        Scenes::Common::Elements::PriceItem* price) {
  Track(unlockMapContent_, content);
  unlockMapButton_.Set(button);
  unlockPriceItem_.Set(price);
  // Drops the previous button's subscription before a new one is made, so that a second call does
  // not leave two buttons opening the continent.
  unlockClick_.Dispose();
  unlockClick_ = Velmora::Platform::CompositeDisposable();
  // The unlock button opens the continent through its first stage.
  if (button != nullptr)
    unlockClick_.Add(button->OnClickAsObservable().Subscribe([this](const Velmora::Platform::Unit&) {
      // The first stage button is looked up at the time of the click, and its latest data is what
      // gets sent. It is hidden while the continent is closed, yet SetMapData still fills it,
      // which this click depends on.
      if (auto* first = ButtonAt(0)) HandleButtonOnClick(*first);
    }));
}

// Subscribes afresh to each button that is set, after dropping the old subscriptions. SetMapData
// calls it on every refresh, and without the dispose one tap would raise the event once per
// refresh so far.
void MapStageButtonList::ConfirmButtonFunctionable() {
  clicks_.Dispose();
  clicks_ = Velmora::Platform::CompositeDisposable();
  for (const auto& ref : buttons_) {
    auto* item = ref.Get();
    if (item == nullptr || item->Button() == nullptr) continue;
    // The lambda keeps raw pointers to the list and the item, so the subscription must end before
    // either goes away; OnDestroy ends it from the list's side.
    clicks_.Add(item->Button()->OnClickAsObservable().Subscribe(
        [this, item](const Velmora::Platform::Unit&) { HandleButtonOnClick(*item); }));
  }
}

// Both the stage buttons and the unlock button end here, so listeners get one event for either.
// The transform tells them where the tapped stage lies on the map.
void MapStageButtonList::HandleButtonOnClick(MapStageButtonListItem& sender) {
  if (ItemClicked2.HasSubscribers()) ItemClicked2.Invoke(sender.Data(), sender.GetTransform());
}

void MapStageButtonList::OnDestroy() {
  clicks_.Dispose();
  unlockClick_.Dispose();
}

void MapStageButtonList::AddButton(MapStageButtonListItem* button) { buttons_.emplace_back().Set(button); }

// Fills the buttons by position, not by id. The name on each button was fixed when it was built,
// so the items have to come in the order of the stage ids given to BuildMapView, or a name would
// stand over another stage's state.
void MapStageButtonList::SetMapData(const std::vector<MapStageButtonListItem::ItemData>& items) {
  // All buttons are hidden first, so those without an item stay hidden: with four buttons and
  // three items the fourth does not appear. An empty list ends with no button shown and leaves the
  // unlock content as it was.
  for (const auto& ref : buttons_)
    if (auto* button = ref.Get()) button->GameObject().SetActive(false);
  ConfirmButtonFunctionable();
  if (items.empty()) return;
  // A continent shows its stages once its first stage is open.
  const MapStageButtonListItem::ItemData& first = items.front();
  // Stops at the shorter of the two lists, so items beyond the last button are ignored.
  for (size_t i = 0; i < items.size() && i < buttons_.size(); ++i) {
    auto* button = buttons_[i].Get();
    if (button == nullptr) continue;
    button->SetData(items[i]);
    // The first stage decides for the whole row: later stages show even while locked, as long as
    // the first is unlocked.
    button->GameObject().SetActive(first.unlocked);
  }
  if (unlockMapContent_.Get() == nullptr) return;
  SetActive(unlockMapContent_, !first.unlocked);
  // The price of opening the continent is the unlock cost of its first stage, the same stage the
  // unlock button sends.
  if (!first.unlocked)
    if (auto* price = unlockPriceItem_.Get())
      price->SetData(
          CostPair{CostPair::CostPairType::volumeWithIcon, first.unlockCurrency, first.unlockCost});
}

bool MapStageButtonList::UnlockContentShown() const { return ActiveSelf(unlockMapContent_); }

Scenes::Common::Elements::PriceItem* MapStageButtonList::UnlockPriceItem() const {
  return unlockPriceItem_.Get();
}

MapStageButtonListItem* MapStageButtonList::ButtonAt(size_t index) const {
  return index < buttons_.size() ? buttons_[index].Get() : nullptr;
}

// Compares with the stage id in each button's current data, so a stage is not found before its
// data has been set. Hidden buttons are searched too.
MapStageButtonListItem* MapStageButtonList::Item(const std::string& stageId) const {
  for (const auto& ref : buttons_)
    if (auto* button = ref.Get(); button && button->Data().stageId == stageId) return button;
  return nullptr;
}

void MapStageButtonList::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(buttons_, unlockMapContent_, unlockMapButton_, unlockPriceItem_);
}

// ---- StageEntryBubbleItem

void StageEntryBubbleItem::SetParts(const Parts& parts) {
  stageText_.Set(parts.stageText);
  stageProductIcon_.Set(parts.stageProductIcon);
  // Cleared first, so that setting the parts again replaces the stars instead of adding to them.
  prestigeStars_.clear();
  for (auto* star : parts.prestigeStars) prestigeStars_.emplace_back().Set(star);
  Track(msgContent_, parts.msgContent);
  msgText_.Set(parts.msgText);
  idleCash_.Set(parts.idleCash);
  enterButton_.Set(parts.enterButton);
}

void StageEntryBubbleItem::InjectFrom(Velmora::Platform::DiContainer& container) {
  Inject(container.TryResolve<Scenes::Common::Elements::IIconProvider>(),
         container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>());
}

// Does not redraw: new services take effect at the next SetData. The bubble shares ownership of
// the icon provider because Refresh passes it on as a raw pointer.
void StageEntryBubbleItem::Inject(std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons,
                                  std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts) {
  icons_ = std::move(icons);
  texts_ = std::move(texts);
}

// Keeps a copy, which the countdown and HandleOnClick go on using after the caller's data has
// changed or gone.
void StageEntryBubbleItem::SetData(const MapStageButtonListItem::ItemData& data) {
  data_ = data;
  Refresh();
}

// Without a text service the key itself is shown, so the bubble still works when none was
// injected.
std::string StageEntryBubbleItem::Localized(const std::string& key, const std::string& table) const {
  return texts_ ? texts_->Get(key, table) : key;
}

// Redraws the whole bubble from the stored data. One message is chosen in order: a ready mine
// shaft comes first, then a running barrier, then a barrier at exactly zero, which reads as
// completed. A negative barrier time means there is nothing to report, and the message is hidden.
void StageEntryBubbleItem::Refresh() {
  // Stops the previous stage's countdown, whose next tick would otherwise overwrite the message
  // chosen below.
  counting_ = false;
  if (auto* text = stageText_.Get()) {
    // A text with a LocalizedText beside it is given the key, leaving the lookup to that
    // component; a plain text gets the looked-up name.
    if (auto* label = text->GameObject().GetComponent<Localization::LocalizedText>())
      label->SetKey(data_.stageId, "StageName");
    else
      text->SetText(Localized(data_.stageId, "StageName"));
  }
  if (auto* icon = stageProductIcon_.Get()) {
    icon->SetIcon({"Stages", data_.iconId, std::nullopt});
    icon->Inject(icons_.get());
  }
  SetEarnText(data_.idleCashValue);
  // Stars are lit from the left. At prestige level 2 the stars at index 0 and 1 are lit and the
  // one at index 2 is off; a level above the number of stars lights them all.
  for (size_t i = 0; i < prestigeStars_.size(); ++i)
    if (auto* star = prestigeStars_[i].Get())
      star->SetColor(static_cast<int32_t>(i) < data_.prestigeLevel ? Theme::IconTint : Theme::IconOff);
  if (data_.mineShaftReady) {
    ShowMessage(Localized("PRODUCT_LINE_AVAILABLE", "Common"));
  } else if (data_.barrierUnlockTime > 0) {
    // Counts down from the time the map read when it last refreshed, one tick at once.
    counting_ = true;
    // Both counters restart, so that part of a second gathered for an earlier stage does not
    // shorten this one's first step.
    ticks_ = 0;
    sinceTick_ = 0.0;
    Tick();
  } else if (data_.barrierUnlockTime == 0) {
    ShowMessage(Localized("BARRIER_UNLOCK_COMPLETED", "Common"));
  } else {
    SetActive(msgContent_, false);
  }
}

// Works out the time left from the number of ticks, leaving the stored data untouched. Starting at
// 2500 ms, the ticks show 2500, 1500 and 500; the next comes to -500, which ends the countdown
// with the completed message. A start of 3000 ms ends on exactly 0, also at the fourth tick.
void StageEntryBubbleItem::Tick() {
  const int64_t left = data_.barrierUnlockTime - TickMilliseconds * ticks_;
  ++ticks_;
  if (left > 0) {
    ShowMessage(BarrierTimeText(left));
    return;
  }
  counting_ = false;
  ShowMessage(Localized("BARRIER_UNLOCK_COMPLETED", "Common"));
}

void StageEntryBubbleItem::Update() {
  if (!counting_) return;
  // Whole milliseconds, so that frames adding up to a second make one.
  sinceTick_ += std::round(World().Time().deltaTime * 1000.0);
  // A long frame can hold several ticks: 2500 ms gathered runs two and carries 500 ms over to
  // later frames. The flag is tested again on each pass because Tick clears it when the time runs
  // out.
  while (counting_ && sinceTick_ >= static_cast<double>(TickMilliseconds)) {
    sinceTick_ -= static_cast<double>(TickMilliseconds);
    Tick();
  }
}

void StageEntryBubbleItem::ShowMessage(const std::string& text) {
  if (auto* message = msgText_.Get()) message->SetText(text);
  SetActive(msgContent_, true);
}

// Only a positive amount is shown; zero or less hides the item. The currency comes from the stored
// data, so that has to be in place before the amount is set.
void StageEntryBubbleItem::SetEarnText(const Velmora::Platform::BigInteger& amount) {
  auto* idleCash = idleCash_.Get();
  if (idleCash == nullptr) return;
  const bool earning = amount.Sign() > 0;
  idleCash->GameObject().SetActive(earning);
  if (earning)
    idleCash->SetData(CostPair{CostPair::CostPairType::volumeWithIcon, data_.currency,
                               Mintwell::NumberUtil::ToFriendlyString(amount)});
}

void StageEntryBubbleItem::HandleOnClick() {
  if (EntryClicked.HasSubscribers()) EntryClicked.Invoke(data_);
}

// Takes a world position, then corrects the local x alone, so the height stays as given even when
// the bubble reaches past the top or bottom.
void StageEntryBubbleItem::ChangePosition(const glm::vec3& position) {
  GetTransform().SetPosition(position);
  // Beside the screen's edge the bubble moves in just far enough to be read whole.
  auto* rect = GameObject().GetComponent<Velmora::Platform::Gui::RectTransform>();
  if (rect == nullptr) return;
  const auto area = rect->ParentRect();
  // Half the width is the room needed on either side, which holds because the builder puts the
  // bubble's pivot at the middle of its top edge.
  const float half = rect->GetRect().width / 2.0f;
  glm::vec3 local = GetTransform().LocalPosition();
  // With a parent from -540 to 540 and a bubble 800 wide, half is 400 and x stays within -140 to
  // 140, so 300 becomes 140. The inner max matters when the bubble is wider than its parent:
  // std::clamp is undefined if the upper limit lies below the lower one. Both limits are then
  // equal and the left edges line up.
  local.x = std::clamp(local.x, area.x + half, std::max(area.x + half, area.x + area.width - half));
  GetTransform().SetLocalPosition(local);
}

// Reads the state back from the colour that Refresh sets, so a star tinted in some other colour
// counts as off. An index past the last star is off too.
bool StageEntryBubbleItem::StarOn(size_t index) const {
  auto* star = index < prestigeStars_.size() ? prestigeStars_[index].Get() : nullptr;
  return star != nullptr && star->GetColor() == Theme::IconTint;
}

bool StageEntryBubbleItem::MessageShown() const { return ActiveSelf(msgContent_); }

std::string StageEntryBubbleItem::MessageText() const {
  auto* text = msgText_.Get();
  return text != nullptr ? text->GetText() : std::string();
}

bool StageEntryBubbleItem::EarnShown() const {
  auto* idleCash = idleCash_.Get();
  return idleCash != nullptr && idleCash->GameObject().ActiveSelf();
}

// ---- MapView

MapStageButtonList* MapView::Island(const std::string& mapId) const {
  // Islands are found by object name, which BuildMapView sets to the map id; renaming an island's
  // object would break this lookup.
  for (const auto& ref : islands)
    if (auto* island = ref.Get(); island && island->GameObject().Name() == mapId) return island;
  return nullptr;
}

void MapView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  InGameView::ForEachRef(visit);
  visit(exitButton, headerCurrencyList, shopButton, superManagerButton, researchButton, collectionButton,
        prestigeButton, collectButton, newStageUnlockedSuccessfulPopupTemplate, entryBubbleCloseButton,
        entryBubble, islands);
}

namespace {

// The map draws over the main view and its pages' bars.
constexpr int MapSortingOrder = 2100;
constexpr int PrestigeStars = 3;
// Has to be at least 2, since AddClouds divides by one less than this to spread the clouds.
constexpr int Clouds = 3;
// An island fills the page's width, its stage buttons on it under its name.
constexpr Velmora::Platform::Gui::Vector2 IslandSize{
    Theme::PageWidth, Theme::CellHeight + Theme::StagePill.y + Theme::GapHuge + Theme::GapHuge};
constexpr Velmora::Platform::Gui::Vector2 CloudSize{2.0f * Theme::CellWidth, Theme::CellWidth};
// The bubble: the product beside its name, stars, waiting cash and message, and the way in.
constexpr Velmora::Platform::Gui::Vector2 EntryBubbleSize{Theme::PopupWidth,
                                                          2.0f * Theme::RowHeight + Theme::GapMedium};

// Creates every label a stage can need, on top of each other's states; SetData later shows the
// ones that apply. The stage id serves as the object's name and as the key of the name label, and
// neither changes afterwards.
MapStageButtonListItem& AddStageButton(SceneObject& row, const std::string& stageId) {
  auto& button =
      Kit::AddBlankButton(row, stageId, Kit::Tone::Positive, {Theme::CellWidth, Theme::CellHeight});
  auto& face = Kit::AddColumn(Kit::FaceOf(button), "Column", Theme::Gap);
  MapStageButtonListItem::Parts parts;
  parts.button = &button;
  auto& name = Kit::AddLabel(face, "Name", {stageId, "StageName"}, Kit::TextStyle::Small, Kit::Ink::Light);
  Kit::SetLines(name, 2);
  parts.price = &Kit::AddPriceItem(face, "Price", Kit::TextStyle::Small, Kit::Ink::Light);
  parts.enter = &Kit::AddLabel(face, "Enter", {"GO"}, Kit::TextStyle::Body, Kit::Ink::Light);
  parts.open = &Kit::AddLabel(face, "Open", {"OPEN"}, Kit::TextStyle::Body, Kit::Ink::Light);
  parts.locked = &Kit::AddLabel(face, "Locked", {"LOCKED"}, Kit::TextStyle::Small, Kit::Ink::Light);
  // The barrier countdown hangs on the button's lower edge.
  auto& timer = Kit::AddSurface(button.GameObject(), "Timer", Kit::Surface::Badge,
                                {Theme::CellButton.x, Theme::BadgeHeight});
  // The negative offset lowers the badge by half its height, so that it straddles the edge.
  Kit::Pin(timer.GameObject(), Kit::Anchor::Bottom, {.y = -Theme::BadgeHeight / 2.0f});
  auto& timerRow = Kit::AddRow(timer.GameObject(), "Row", Theme::Gap);
  Kit::Fill(timerRow);
  Kit::AddIcon(timerRow, "Clock", {"GameButton", "timer", std::nullopt}, Theme::IconSmall);
  parts.timerText = &Kit::AddValueText(timerRow, "Time", Kit::TextStyle::Small, Kit::Ink::Light);
  parts.timerContent = &timer.GameObject();
  // Stays hidden until a positive barrier time is set.
  timer.GameObject().SetActive(false);
  auto& stage = button.GameObject().AddComponent<MapStageButtonListItem>();
  stage.SetParts(parts);
  return stage;
}

// What a closed continent shows over its island: its price and the way to open it.
void AddUnlockContent(SceneObject& island, MapStageButtonList& list) {
  auto& content = Kit::AddColumn(island, "UnlockMapContent", Theme::GapMedium);
  Kit::Fill(content);
  // This content covers the whole island, whose own column begins with the name pill; the space of
  // the same height keeps the price below the name.
  Kit::AddSpace(content, Theme::StagePill.y);
  auto& price = Kit::AddPriceItem(content, "Price");
  auto& unlock = Kit::AddButton(content, "Unlock", {"UNLOCK"}, Kit::Tone::Positive, Theme::MediumButton);
  list.SetUnlockParts(&content, &unlock, &price);
  // Hidden until SetMapData finds the first stage closed.
  content.SetActive(false);
}

void AddHeaderCell(SceneObject& header, size_t index) {
  auto& cellObject =
      Kit::AddGroup(header, "Cell" + std::to_string(index), {Theme::HeaderPill.x, Theme::HeaderHeight});
  auto& cell = cellObject.AddComponent<Scenes::Common::Elements::HeaderCurrencyItem>();
  Scenes::Common::Elements::HeaderCurrencyItem::Parts parts;
  auto& pill = Kit::AddSurface(cellObject, "Pill", Kit::Surface::PillDark, Theme::HeaderPill);
  Kit::Pin(pill.GameObject(), Kit::Anchor::Center);
  parts.resourceBG = &pill;
  auto& icon = Kit::AddIcon(pill.GameObject(), "Icon", {}, Theme::HeaderPill.y);
  Kit::Pin(icon.GameObject(), Kit::Anchor::Left);
  parts.resourceIcon = &icon;
  auto& amount = Kit::AddValueText(pill.GameObject(), "Amount", Kit::TextStyle::Amount, Kit::Ink::Light);
  // The icon is as wide as the pill is high and sits at its left end, so the amount starts after
  // that width and a long number does not run under the icon.
  Kit::Fill(amount.GameObject(), {.left = Theme::HeaderPill.y, .right = Theme::GapMedium});
  amount.SetAlignment(Velmora::Platform::Gui::TextAnchor::MiddleRight);
  parts.resourceVolumeText = &amount;
  cell.SetParts(parts);
}

StageEntryBubbleItem& AddEntryBubble(SceneObject& root) {
  auto& card = Kit::AddShape(root, "EntryBubble", Kit::Shape::Card, Theme::Panel, EntryBubbleSize);
  // Placed by its top edge under the tapped button.
  Kit::PivotAt(card.GameObject(), Kit::Anchor::Top);
  auto& row = Kit::AddRow(card.GameObject(), "Row", Theme::GapMedium);
  Kit::Fill(row, Theme::GapMedium);
  StageEntryBubbleItem::Parts parts;
  auto& product = Kit::AddIcon(row, "Product", {"Stages", "", std::nullopt}, Theme::IconLarge);
  // The bubble changes its picture from stage to stage through KitIcon, so that component is kept
  // rather than the image AddIcon returns.
  parts.stageProductIcon = product.GameObject().GetComponent<Kit::KitIcon>();
  auto& column = Kit::AddColumn(row, "Column", Theme::Gap);
  // The key given here is only a starting value; Refresh puts the shown stage's id in its place.
  parts.stageText = &Kit::AddLabel(column, "StageName", {"stage1", "StageName"}, Kit::TextStyle::Heading);
  auto& stars = Kit::AddRow(column, "Stars", Theme::Gap);
  for (int i = 0; i < PrestigeStars; ++i)
    parts.prestigeStars.push_back(&Kit::AddIcon(stars, "Star" + std::to_string(i),
                                                {"GameButton", "star", std::nullopt}, Theme::IconSmall));
  parts.idleCash = &Kit::AddPriceItem(column, "IdleCash", Kit::TextStyle::Small);
  auto& message = Kit::AddValueText(column, "Message", Kit::TextStyle::Small, Kit::Ink::Secondary);
  // The message has no frame of its own: the text's object is also the content that is switched on
  // and off.
  parts.msgContent = &message.GameObject();
  parts.msgText = &message;
  parts.enterButton = &Kit::AddButton(row, "Enter", {"GO"}, Kit::Tone::Positive, Theme::SmallButton);
  auto& bubble = card.GameObject().AddComponent<StageEntryBubbleItem>();
  bubble.SetParts(parts);
  return bubble;
}

Scenes::Common::Elements::NewStageUnlockedSuccessfulPopup& AddStageUnlockedTemplate(SceneObject& templates) {
  const Kit::PopupParts popup = Kit::AddPopupFrame(templates, "NewStageUnlockedSuccessfulPopup",
                                                   Kit::Label{"NEW_STAGE_UNLOCKED"}, Theme::ShortPage, true);
  auto& core = Kit::AddIcon(popup.content, "Core", {"GameButton", "map", std::nullopt}, Theme::IconLarge);
  auto& component = popup.root.AddComponent<Scenes::Common::Elements::NewStageUnlockedSuccessfulPopup>();
  component.SetParts(&popup.group, popup.dimButton, &popup.title, &core);
  Kit::AddSpace(popup.content, Theme::GapMedium);
  Kit::AddLabel(popup.content, "Hint", {"TAP_TO_CONTINUE"}, Kit::TextStyle::Small, Kit::Ink::Secondary);
  return component;
}

// Three clouds at different heights, drifting left and coming back on the right.
void AddClouds(SceneObject& root) {
  const float width = Theme::ReferenceResolution.x;
  const float height = Theme::ReferenceResolution.y;
  for (int i = 0; i < Clouds; ++i) {
    auto& image =
        Kit::AddIcon(root, "Cloud" + std::to_string(i), {"Map", "cloud", std::nullopt}, CloudSize.x);
    image.SetColor(Theme::Clear);
    Kit::SetSize(image.GameObject(), CloudSize);
    auto& rect = Kit::Pin(image.GameObject(), Kit::Anchor::TopLeft);
    // Over the open sea: under the top buttons, between the islands and above the bottom buttons.
    const float share = static_cast<float>(i) / static_cast<float>(Clouds - 1);
    // The range for the clouds' heights is measured downward from the top of the screen, and half
    // a cloud's height is taken off both ends.
    const float top = Theme::TopChrome - CloudSize.y / 2.0f;
    const float bottom = height - Theme::BottomChrome - CloudSize.y / 2.0f;
    // For three clouds the share is 0, 0.5 and 1. The first lies highest and farthest right, the
    // second halfway and the third lowest and farthest left. The y value is negated because
    // positions below a top anchor are negative.
    rect.SetAnchoredPosition(
        {(1.0f - share) * width * Theme::CloudSpread + CloudSize.x / 2.0f, -(top + share * (bottom - top))});
    auto& movement = image.GameObject().AddComponent<Elements::DecoCloudMovement>();
    movement.isLeft = true;
    movement.isTransfer = true;
    // The limits lie a cloud's width outside the screen on both sides, so that a cloud leaves the
    // view before it is moved to the other side. The y range covers the screen's height in the
    // same negative coordinates.
    movement.minLimited = {-CloudSize.x, -height};
    movement.maxLimited = {width + CloudSize.x, 0.0f};
  }
}

// Lays round buttons out in a row from a corner. Slot 0 lies at the safe margin and each further
// slot moves inward by one button and one gap, so two buttons at the same corner and height need
// different slots.
Kit::KitButton& AddCornerButton(SceneObject& root, const std::string& name, const std::string& icon,
                                Kit::Tone tone, Kit::Anchor corner, int slot, float fromEdge) {
  auto& button =
      Kit::AddRoundButton(root, name, {"GameButton", icon, std::nullopt}, tone, Theme::CloseButton);
  Kit::Pin(
      button.GameObject(), corner,
      {Theme::SafeMargin + static_cast<float>(slot) * (Theme::CloseButton + Theme::GapMedium), fromEdge});
  return button;
}

}  // namespace

// Each continent is a map id with its stage ids, and their order fixes both the order of the
// islands and that of the buttons on them. The parts are added from back to front, so moving a
// block can change what covers what. State such as unlocked stages, prices and timers is set later
// through SetMapData.
MapView& BuildMapView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& continents) {
  auto root = scene.CreateObject("MapView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, MapSortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<MapView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  auto& templates = Kit::AddTemplates(*root);

  // The sea the islands lie in, and clouds drifting over it.
  auto& sea = Kit::AddIcon(*root, "Sea", {"Map", "sea", std::nullopt}, Theme::ReferenceResolution.x);
  sea.SetPreserveAspect(false);
  sea.SetColor(Theme::SkyTop);
  Kit::Fill(sea.GameObject());
  AddClouds(*root);
  auto& world = Kit::AddColumn(*root, "Islands", Theme::GapLarge);
  // The insets keep the islands clear of the header and buttons above and of the corner buttons
  // below.
  Kit::Fill(world, Kit::Insets{Theme::PageMargin, Theme::BottomChrome, Theme::PageMargin, Theme::TopChrome});
  for (const auto& [mapId, stages] : continents) {
    auto& island = Kit::AddGroup(world, mapId, IslandSize);
    auto& art = Kit::AddIcon(island, "Art", {"Map", "island_" + mapId, std::nullopt}, IslandSize.y);
    art.SetColor(Theme::Clear);
    Kit::Fill(art.GameObject());
    auto& column = Kit::AddColumn(island, "Column", Theme::Gap);
    auto& name = Kit::AddSurface(column, "NamePill", Kit::Surface::PillDark, Theme::StagePill);
    Kit::Fill(
        Kit::AddLabel(name.GameObject(), "Name", {mapId, "MapName"}, Kit::TextStyle::Body, Kit::Ink::Light)
            .GameObject());
    auto& row = Kit::AddRow(column, "Stages", Theme::GapMedium);
    Kit::SetSize(row, {Theme::PageWidth, Theme::CellHeight});
    auto& list = island.AddComponent<MapStageButtonList>();
    // The order of adding is the index that SetMapData fills by, and index 0 is the stage that
    // opens the continent.
    for (const auto& stageId : stages) list.AddButton(&AddStageButton(row, stageId));
    AddUnlockContent(island, list);
    view.islands.emplace_back().Set(&list);
  }

  // The header: one cell per continent's currency, filled as they open.
  auto& bar = Kit::AddShape(*root, "HeaderBar", Kit::Shape::Band, Theme::HeaderBand, {});
  Kit::Dock(bar.GameObject(), Kit::Anchor::Top, Theme::HeaderHeight);
  auto& headerObject = Kit::AddRow(bar.GameObject(), "Header", Theme::Gap);
  auto& header = headerObject.AddComponent<Scenes::Common::Elements::HeaderCurrencyList>();
  // As many cells as continents, so each can have a currency of its own; the cells start with no
  // icon chosen.
  for (size_t i = 0; i < continents.size(); ++i) AddHeaderCell(headerObject, i);
  view.headerCurrencyList.Set(&header);

  // Shared by the top-left buttons and the exit button, which keeps them on one line under the
  // header.
  const float belowHeader = Theme::HeaderHeight + Theme::Gap;
  view.superManagerButton.Set(&AddCornerButton(*root, "SuperManagerButton", "managers", Kit::Tone::SuperCash,
                                               Kit::Anchor::TopLeft, 0, belowHeader));
  view.researchButton.Set(&AddCornerButton(*root, "ResearchButton", "research", Kit::Tone::Accent,
                                           Kit::Anchor::TopLeft, 1, belowHeader));
  view.shopButton.Set(&AddCornerButton(*root, "ShopButton", "shop", Kit::Tone::Positive, Kit::Anchor::TopLeft,
                                       2, belowHeader));
  view.collectionButton.Set(&AddCornerButton(*root, "CollectionButton", "outfits", Kit::Tone::Accent,
                                             Kit::Anchor::TopLeft, 3, belowHeader));
  const float aboveBottom = Theme::SafeMargin;
  view.prestigeButton.Set(&AddCornerButton(*root, "PrestigeButton", "prestige", Kit::Tone::Accent,
                                           Kit::Anchor::BottomLeft, 0, aboveBottom));
  view.collectButton.Set(&AddCornerButton(*root, "CollectButton", "collect", Kit::Tone::Positive,
                                          Kit::Anchor::BottomRight, 0, aboveBottom));

  // The bubble and the area around it that closes it, over the islands; hidden until a tap.
  auto& closeObject = Kit::AddGroup(*root, "EntryBubbleClose", {});
  // Covers the whole screen, so that a tap beside the bubble lands on the close area and not on
  // the map.
  Kit::Fill(closeObject);
  auto& closeImage = closeObject.AddComponent<Velmora::Platform::Gui::Image>();
  // The image gives the button an area to be tapped without drawing anything over the map.
  closeImage.SetColor(Theme::Clear);
  auto& closeArea = closeObject.AddComponent<Velmora::Platform::Gui::Button>();
  closeArea.SetTargetGraphic(&closeImage);
  view.entryBubbleCloseButton.Set(&closeArea);
  // Added after the close area so that it lies on top; the other way round, the area would cover
  // the bubble's enter button.
  auto& bubble = AddEntryBubble(*root);
  view.entryBubble.Set(&bubble);
  // The close area and the bubble belong together: the area left active alone would take the taps
  // meant for the islands.
  closeArea.GameObject().SetActive(false);
  bubble.GameObject().SetActive(false);

  // Added after the close area as well, so the exit is not covered by it while the bubble is open.
  auto& exit = Kit::AddCloseButton(*root, "Exit");
  Kit::Pin(exit.GameObject(), Kit::Anchor::TopRight, {Theme::SafeMargin, belowHeader});
  view.exitButton.Set(&exit);

  view.newStageUnlockedSuccessfulPopupTemplate.Set(&AddStageUnlockedTemplate(templates));
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
