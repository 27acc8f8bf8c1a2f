/*
 * Shows the daily rewards as a scrolling grid of day cells, with a timer, a button that scrolls to
 * the current day and a button to collect. SetData refills the list with plain day numbers and
 * mutes the collect button unless the reward manager says a reward can be collected. Scrolling
 * finds the cell whose number equals the manager's current day. Collecting is left to whoever
 * subscribes to the panel's event. The builder at the end creates the widgets, including the
 * template cell that the list needs before SetData runs.
 */
#include "MetaScreens/Panels/DailyRewardPopupPanel.h"

#include <string>
#include <utility>

#include "Economy/Shop/DailyRewardManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Widgets/ScrollSnap.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Panels::Elements::DailyRewardButtonRefreshTimer;
using Panels::Elements::DailyRewardItem;
using Panels::Elements::DailyRewardItemList;

void DailyRewardPopupPanel::Inject(std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager) {
  dailyRewardManager_ = std::move(dailyRewardManager);
}

void DailyRewardPopupPanel::InjectFrom(Velmora::Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  // May leave the manager null; the collect button is then muted and scrolling to the current day
  // does nothing.
  Inject(container.TryResolve<Mintwell::DailyRewardManager>());
  // The day cells are made by the container, so that each gets the calendar too.
  if (auto* list = dailyRewardList.Get()) list->Inject(&container);
}

void DailyRewardPopupPanel::Start() {
  UI::ViewPanel::Start();
  // Both handlers capture this, so their subscriptions are kept in the panel's disposables.
  // Buttons are subscribed to once, here, so their references must be set before Start.
  if (auto* button = gotoTargetButton.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { SnapToCurrentDay(); }));
  if (auto* button = collectButton.Get())
    Disposable().Add(button->OnClick.Subscribe(
        [this] { collectButtonClicked.Invoke(*this, CollectButtonClickedEventArgs{}); }));
}

void DailyRewardPopupPanel::SetData() {
  if (auto* list = dailyRewardList.Get()) {
    // Emptied first, otherwise a second call would add the same days again below the old ones.
    list->Clear();
    // Days count from 1 up to and including the last: 7 gives cells 1 to 7, and 0 gives none.
    // SnapToCurrentDay compares these numbers with the manager's current day, so both must count
    // alike.
    for (int day = 1; day <= displayeRewardDays; ++day) list->Add(day);
  }
  const bool collectable = dailyRewardManager_ && dailyRewardManager_->CanCollectDailyReward();
  if (auto* button = collectButton.Get()) button->SetMuted(!collectable);
}

void DailyRewardPopupPanel::SnapToCurrentDay() {
  // Without a manager the day is 0, which the test below treats as no current day, like any
  // negative value.
  const int current = dailyRewardManager_ ? dailyRewardManager_->CurrentDailyRewardDay() : 0;
  auto* list = dailyRewardList.Get();
  if (current <= 0 || list == nullptr) return;
  const auto items = list->GetItems();
  // Searches by day number instead of position, and passes over destroyed cells, whose objects can
  // no longer be scrolled to. A day beyond the displayed ones matches nothing and leaves the view
  // where it is.
  for (DailyRewardItem* item : items)
    if (item->Data() == current && !item->IsDestroyed())
      if (auto* rect = Velmora::Platform::Gui::RectTransform::Of(item->GameObject())) SnapTo(*rect);
}

// Animates the scroll with the panel's tween runner; the cubic ease starts slowly and speeds up
// towards the target.
void DailyRewardPopupPanel::SnapTo(const Velmora::Platform::Gui::RectTransform& target) {
  if (auto* scroll = scrollRect.Get())
    UI::UIComponentExtensions::ScrollToItem(Runner(), *scroll, target, {1.0f, 1.0f}, scrollRectSnapDuration,
                                            Velmora::Platform::Ease::InCubic);
}

void DailyRewardPopupPanel::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  // A component reference added to the panel has to be listed here too, or the visitor will not
  // see it.
  visit(scrollRect, gotoTargetButton, dailyRewardList, collectButton, refreshTimer);
}

namespace {

// A day's frame of one rarity, with its icon and its highlight ring; hidden until the day shows it.
struct RarityFrame {
  // References, not owned objects: the widgets live in the scene, and this only carries the three
  // of them back to AddDayTemplate.
  Kit::Image& frame;
  Kit::Image& icon;
  Kit::Image& highlight;
};

// The icon and the outline are made below the frame, so hiding the frame hides the whole set.
// Frames are pinned to the centre of their parent, so those of several rarities lie on the same
// spot.
RarityFrame AddRarityFrame(Kit::SceneObject& parent, const std::string& name, Kit::Color color) {
  auto& frame = Kit::AddShape(parent, name, Kit::Shape::Rounded, color, {Theme::RowIcon, Theme::RowIcon});
  Kit::Pin(frame.GameObject(), Kit::Anchor::Center);
  auto& icon = Kit::AddIcon(frame.GameObject(), "Icon", {"DailyReward", "", std::nullopt}, Theme::IconMedium);
  Kit::Pin(icon.GameObject(), Kit::Anchor::Center);
  auto& highlight = Kit::AddOutline(frame.GameObject());
  return {frame, icon, highlight};
}

// Builds the one cell from which the list makes its days. It carries the frames of all three
// rarities at once, and DailyRewardItem gets references to each set so that it can pick one for
// its day.
DailyRewardItem& AddDayTemplate(Kit::SceneObject& templates) {
  auto& card = Kit::AddSurface(templates, "Day", Kit::Surface::Row, {Theme::CellWidth, Theme::CellHeight})
                   .GameObject();
  auto& column = Kit::AddColumn(card, "Column", Theme::Gap);
  Kit::AddSpace(column, Theme::Gap);
  auto& heading = Kit::AddRow(column, "Heading", Theme::Gap);
  Kit::SetSize(heading, {Theme::CellWidth, Kit::LineSlot(Kit::TextStyle::Small)});
  auto& dot = Kit::AddShape(heading, "Dot", Kit::Shape::Pill, Theme::MutedFill, {Theme::Light, Theme::Light});
  auto& number = Kit::AddValueText(heading, "Number", Kit::TextStyle::Small);
  // A group the size of a single frame: the three rarities share this space instead of standing
  // side by side, and the tick sits in its corner.
  auto& frames = Kit::AddGroup(column, "Frames", {Theme::RowIcon, Theme::RowIcon});
  const RarityFrame common = AddRarityFrame(frames, "Rarity1", Theme::IconBox);
  const RarityFrame rare = AddRarityFrame(frames, "Rarity2", Theme::Accent);
  const RarityFrame epic = AddRarityFrame(frames, "Rarity3", Theme::SuperCash);
  auto& tick = Kit::AddIcon(frames, "Tick", {"GameButton", "check", std::nullopt}, Theme::IconSmall);
  Kit::Pin(tick.GameObject(), Kit::Anchor::BottomRight);
  auto& line =
      Kit::AddShape(column, "Line", Kit::Shape::Pill, Theme::MutedFill, {Theme::BadgeWidth, Theme::Gap});
  auto& name = Kit::AddValueText(column, "Name", Kit::TextStyle::Small);
  auto& value = Kit::AddPriceItem(column, "Value", Kit::TextStyle::Small);

  auto& item = card.AddComponent<DailyRewardItem>();
  item.dayDotImage.Set(&dot);
  item.dayText.Set(&number);
  item.decoLineImage.Set(&line);
  item.rewardRarity01.Set(&common.frame);
  item.rewardItemIconRarity01.Set(&common.icon);
  item.highlight01.Set(&common.highlight);
  item.rewardRarity02.Set(&rare.frame);
  item.rewardItemIconRarity02.Set(&rare.icon);
  item.highlight02.Set(&rare.highlight);
  item.rewardRarity03.Set(&epic.frame);
  item.rewardItemIconRarity03.Set(&epic.icon);
  item.highlight03.Set(&epic.highlight);
  // There is one name label for the cell, outside the rarity frames, so it does not vanish along
  // with a hidden frame.
  item.rewardRarityItemName03.Set(&name);
  item.okImage.Set(&tick);
  item.rewardValue.Set(&value);
  // Despite their names, these fields take theme colours here, as the shapes above do, and not
  // pictures.
  item.normalDotSprite = Theme::MutedFill;
  item.normalDotSprite2 = Theme::PanelBorder;
  item.attractiveDotSprite = Theme::Accent;
  item.noramlLineSprite = Theme::MutedFill;
  item.attractiveLineSprite = Theme::AccentDeep;
  return item;
}

}  // namespace

DailyRewardPopupPanel& BuildDailyRewardPopupPanel(Velmora::Platform::SceneObject& parent,
                                                  Velmora::Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<DailyRewardPopupPanel>(parent, runner, "DailyRewardPopupPanel",
                                                    Kit::Label{"DAILY_REWARD"});
  auto& content = Kit::Content(panel);

  // The window is two cells high; rows that do not fit are reached by scrolling.
  auto& days =
      Kit::AddGroup(content, "Days", {Theme::PageContentWidth, Theme::CellHeight + Theme::CellHeight});
  Kit::Stretches(days);
  const Kit::ScrollParts scroll = Kit::AddScrollColumn(days, "Scroll", Theme::Gap);
  auto& grid = Kit::AddGrid(scroll.content, "Grid", {Theme::CellWidth, Theme::CellHeight}, 4, Theme::Gap);
  auto& list = grid.AddComponent<DailyRewardItemList>();
  // The template is kept under the panel's templates and not in the grid, so it does not appear as
  // an extra day.
  list.SetTemplate(&AddDayTemplate(Kit::AddTemplates(panel.GameObject())));

  // The time to the next reward, or the word that it is ready.
  auto& timer =
      Kit::AddGroup(content, "Timer", {Theme::PageContentWidth, Kit::LineSlot(Kit::TextStyle::Body)});
  auto& waiting = Kit::AddRow(timer, "Waiting", Theme::Gap);
  Kit::AddLabel(waiting, "Caption", {"DAILY_REWARD_NEXT"}, Kit::TextStyle::Body, Kit::Ink::Secondary);
  // The key comes from the timer class itself, so the label's text and the time left that the
  // timer supplies stay matched.
  auto& time = Kit::AddFormattedLabel(waiting, "Time", {DailyRewardButtonRefreshTimer::TimeLeftKey},
                                      Kit::TextStyle::Body);
  auto& ready = Kit::AddRow(timer, "Ready", Theme::Gap);
  Kit::AddLabel(ready, "Caption", {"DAILY_REWARD_READY"}, Kit::TextStyle::Body, Kit::Ink::Positive);
  // Sits on the group that holds both rows, not on one of them, so hiding either row does not
  // switch off the timer.
  auto& refresh = timer.AddComponent<DailyRewardButtonRefreshTimer>();
  refresh.dailyRewardRefreshTimeColumnTransform.Set(Velmora::Platform::Gui::RectTransform::Of(waiting));
  refresh.GroupReadyCollectTransform.Set(Velmora::Platform::Gui::RectTransform::Of(ready));
  // The label's text component is fetched from the object that also carries its formatted label,
  // so both refer to the same visible text.
  refresh.dailyRewardRefreshTime.Set(time.GameObject().GetComponent<Velmora::Platform::Gui::Text>());

  auto& buttons = Kit::AddRow(content, "Buttons", Theme::GapMedium);
  Kit::SetSize(buttons, {Theme::PageContentWidth, Theme::LargeButton.y});
  auto& today = Kit::AddButton(buttons, "Today", {"TODAY"}, Kit::Tone::Neutral, Theme::SmallButton);
  auto& collect = Kit::AddButton(buttons, "Collect", {"COLLECT"}, Kit::Tone::Positive, Theme::MediumButton);

  // The references are set last, once all widgets exist; Start, SetData and SnapTo skip any that
  // is left unset, so a forgotten one shows up as a control that does nothing.
  panel.scrollRect.Set(&scroll.scroll);
  panel.dailyRewardList.Set(&list);
  panel.gotoTargetButton.Set(&today);
  panel.collectButton.Set(&collect);
  panel.refreshTimer.Set(&refresh);
  return panel;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
