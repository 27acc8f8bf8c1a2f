#include "MainScene/OnScreen/GamePlayPanelBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "MainScene/OnScreen/GamePlayPanel.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace Kit = UI::Kit;
namespace Theme = UI::Kit::Theme;
using Common::Elements::PriceItem;
using Kit::Anchor;
using Kit::Ink;
using Kit::TextStyle;
using Platform::SceneObject;
using Platform::Gui::Button;
using Platform::Gui::Image;
using Platform::Gui::RectTransform;
using namespace Elements;

namespace {

Kit::Icon ButtonIcon(const char* name) { return {"GameButton", name, std::nullopt}; }

// The list on a full-layer object, so a widget's anchored position is its point on the layer.
template <class TList, class TItem>
TList& AddList(SceneObject& layer, const std::string& name, TItem& item) {
  auto& object = Kit::AddGroup(layer, name, {});
  Kit::Fill(object);
  auto& list = object.template AddComponent<TList>();
  list.SetTemplate(&item);
  return list;
}

// A widget hangs on `side` of the point its anchor projects to.
template <class TItem>
TItem& AddWidget(SceneObject& object, Anchor side) {
  Kit::Hang(object, side);
  return object.template AddComponent<TItem>();
}

// An amount with its currency's icon, in light ink on a dark pill.
PriceItem& AddAmount(SceneObject& parent, const std::string& name) {
  auto& item = Kit::AddPriceItem(parent, name, TextStyle::Small, Ink::Light);
  Kit::Fill(item.GameObject(), {.left = Theme::Gap, .right = Theme::Gap});
  return item;
}

// A widget that only shows something: taps go through it to the factory behind.
void PassTaps(SceneObject& widget) {
  std::vector<Platform::Gui::Graphic*> graphics;
  widget.GetComponentsInChildren(graphics, true);
  for (auto* graphic : graphics) graphic->SetRaycastTarget(false);
}

// A machine's badge: its level, up to three marks for how far the wallet reaches, and the amount
// waiting downstream below it for the badges that show it. It sits above its machine.
// A badge with room `beside` to the right of its pill holds the pill and what goes there.
template <class TBadge = MachineStatusPopup>
TBadge& MakeBadge(SceneObject& templates, const std::string& name, float beside = 0) {
  SceneObject* root = nullptr;
  Image* surface = nullptr;
  if (beside > 0) {
    root = &Kit::AddGroup(templates, name, {Theme::BadgeWidth + Theme::Gap + beside, Theme::BadgeHeight});
    surface = &Kit::AddSurface(*root, "Pill", Kit::Surface::Badge, {Theme::BadgeWidth, Theme::BadgeHeight});
    Kit::Pin(surface->GameObject(), Anchor::Left);
  } else {
    surface = &Kit::AddSurface(templates, name, Kit::Surface::Badge, {Theme::BadgeWidth, Theme::BadgeHeight});
    root = &surface->GameObject();
  }
  auto& pill = *surface;
  auto& object = pill.GameObject();
  auto& badge = AddWidget<TBadge>(*root, Anchor::Top);
  auto& button = root->AddComponent<Button>();
  button.SetTargetGraphic(&pill);
  badge.SetButton(&button);
  auto& level = *Kit::AddFormattedLabel(object, "Level", {"LEVEL_SHORT"}, TextStyle::Small, Ink::Light)
                     .GameObject()
                     .GetComponent<Platform::Gui::Text>();
  level.SetFontStyle(Platform::Gui::Text::FontStyle::Bold);
  Kit::Fill(level.GameObject(), {.left = Theme::Gap, .right = Theme::IconSmall});
  badge.levelText.Set(&level);
  auto& marks = Kit::AddColumn(object, "UpCount", Theme::Flush, Platform::Gui::TextAnchor::LowerCenter);
  Kit::Dock(marks, Anchor::Right, Theme::IconSmall, Theme::Gap);
  auto& switcher = marks.AddComponent<UI::ObjectCountSwitcher>();
  std::vector<SceneObject*> arrows;
  // The first mark at the bottom, the next ones over it.
  for (const char* mark : {"Up3", "Up2", "Up1"})
    arrows.insert(arrows.begin(),
                  &Kit::AddIcon(marks, mark, ButtonIcon("up_mark"), Theme::UpMark).GameObject());
  switcher.SetContents(arrows);
  badge.upCountSwitcher.Set(&switcher);
  // The amount rides on a pill of its own, which goes with it when the badge shows none.
  auto& storage = Kit::AddPriceItem(object, "Storage", TextStyle::Small, Ink::Light);
  Kit::AddBackdrop(storage.GameObject(), Kit::Surface::PillDark, Theme::BadgeHeight);
  Kit::Pin(storage.GameObject(), Anchor::Bottom, {Theme::BadgeWidth, Theme::BadgeHeight},
           {.y = -Theme::BadgeHeight - Theme::Gap});
  badge.priceItem.Set(&storage);
  return badge;
}

// The warehouse's badge with its boost tag beside it: the boost's icon with the multiplier over it,
// and the time left of the first timed boost.
WarehouseStatusPopup& MakeWarehouseBadge(SceneObject& templates) {
  auto& badge = MakeBadge<WarehouseStatusPopup>(templates, "WarehouseBadge", Theme::BoostColumn.x);
  auto& column = Kit::AddRow(badge.GameObject(), "BoostColumn", Theme::Gap);
  Kit::Pin(column, Anchor::Right, Theme::BoostColumn, {});
  // Nothing of it shows while no boost runs.
  auto& button = column.AddComponent<Button>();
  badge.boostColumn.Set(&button);

  auto& icon = Kit::AddGroup(column, "BoostIcon", {Theme::IconSmall, Theme::IconSmall});
  badge.boostIconContent.Set(RectTransform::Of(icon));
  auto& picture = Kit::AddIcon(icon, "Background", {"Boost", "boost2", std::nullopt}, Theme::IconSmall);
  picture.SetColor({1, 1, 1, 1});
  badge.boostBackgroundImage.Set(&picture);
  button.SetTargetGraphic(&picture);
  auto& multiplier = Kit::AddValueText(icon, "Multiplier", TextStyle::Small, Ink::Light);
  Kit::Fill(multiplier.GameObject());
  multiplier.SetFontStyle(Platform::Gui::Text::FontStyle::Bold);
  badge.boostMultiplierText.Set(&multiplier);

  auto& timer = Kit::AddSurface(column, "RemainingTimer", Kit::Surface::PillDark,
                                {Theme::GaugeBarWidth, Theme::BadgeHeight})
                    .GameObject();
  badge.remainingTimerContent.Set(RectTransform::Of(timer));
  auto& time = Kit::AddValueText(timer, "Time", TextStyle::Small, Ink::Light);
  Kit::Fill(time.GameObject());
  badge.remainingTimeText.Set(&time);
  return badge;
}

// A manager's skill: a mustard button, with the time its skill runs or cools down over it.
GameplayManagerSkillButton& MakeSkillButton(SceneObject& templates) {
  auto& button = Kit::AddButton(templates, "SkillButton", {"SKILL"}, Kit::Tone::Accent,
                                {Theme::BadgeWidth, Theme::BadgeHeight + Theme::Lip});
  auto& object = button.GameObject();
  auto& skill = AddWidget<GameplayManagerSkillButton>(object, Anchor::Bottom);
  skill.SetButton(&button);
  const auto addTimer = [&](const char* name, Kit::Surface surface) -> RectTransform& {
    auto& cover = Kit::AddSurface(Kit::FaceOf(button), name, surface, {});
    auto& rect = Kit::Fill(cover.GameObject());
    Kit::Fill(Kit::AddValueText(cover.GameObject(), "Time", TextStyle::Small, Ink::Light).GameObject());
    cover.GameObject().SetActive(false);
    return rect;
  };
  auto& running = addTimer("Active", Kit::Surface::PillGrape);
  skill.activeTimerContent.Set(&running);
  skill.activeTimerText.Set(running.GameObject().Find("Time")->GetComponent<Platform::Gui::Text>());
  auto& cooling = addTimer("Cooldown", Kit::Surface::PillDark);
  skill.cdTimerContent.Set(&cooling);
  skill.cdTimerText.Set(cooling.GameObject().Find("Time")->GetComponent<Platform::Gui::Text>());
  return skill;
}

// Builds the next line: for the stage currency on the left, for super cash on the right, each
// muted while the wallet cannot pay it.
GameplayUnlockNewLineButton& MakeNewLineButton(SceneObject& templates) {
  auto& object = Kit::AddRow(templates, "NewLineButton", Theme::Gap);
  Kit::SetSize(object, Theme::NewLineWidget);
  auto& widget = AddWidget<GameplayUnlockNewLineButton>(object, Anchor::Center);
  const Kit::PriceButton coin =
      Kit::AddPriceButton(object, "Coin", Kit::Label{"NEW_LINE"}, Kit::Tone::Positive, Theme::PriceWidget);
  widget.coinPriceItem.Set(&coin.price);
  widget.unblockByCoinButton.Set(&coin.button);
  const Kit::PriceButton superCash =
      Kit::AddPriceButton(object, "SuperCash", Kit::Label{"NOW"}, Kit::Tone::SuperCash, Theme::PriceWidget);
  widget.superCashPriceItem.Set(&superCash.price);
  widget.unblockBySuperCashButton.Set(&superCash.button);
  return widget;
}

// The barrier in front of the next line, one page per state: the removal's price and time, the
// countdown with its two speed-ups, and the opening once it is done. The list wires each button.
GameplayUnblockBarrierButton& MakeBarrierWidget(SceneObject& templates) {
  auto& object = Kit::AddGroup(templates, "BarrierWidget", Theme::BarrierWidget);
  auto& widget = AddWidget<GameplayUnblockBarrierButton>(object, Anchor::Center);

  auto& request = Kit::AddGroup(object, "Request", {});
  widget.unblockRequestPageTransform.Set(&Kit::Fill(request));
  const Kit::PriceButton unblock =
      Kit::AddPriceButton(request, "Remove", Kit::Label{"REMOVE_BARRIER"}, Kit::Tone::Positive);
  Kit::Pin(unblock.button.GameObject(), Anchor::Top);
  widget.coinPriceItem.Set(&unblock.price);
  widget.unblockButton.Set(&unblock.button);
  auto& durationPill = Kit::AddSurface(request, "DurationPill", Kit::Surface::PillDark,
                                       {Theme::LargeButton.x, Theme::BadgeHeight});
  Kit::Pin(durationPill.GameObject(), Anchor::Bottom);
  auto& duration = Kit::AddValueText(durationPill.GameObject(), "Duration", TextStyle::Small, Ink::Light);
  widget.unblockDurationText.Set(&duration);

  auto& progress = Kit::AddGroup(object, "Progress", {});
  widget.progressingPageTransform.Set(&Kit::Fill(progress));
  auto& card = Kit::AddSurface(progress, "Background", Kit::Surface::Card, {});
  Kit::Fill(card.GameObject());
  widget.blueBackgroundImage.Set(&card);
  auto& column = Kit::AddColumn(progress, "Column", Theme::Gap);
  Kit::Fill(column, Theme::GapMedium);
  widget.durationTimerText.Set(&Kit::AddValueText(column, "Time", TextStyle::Small));
  auto& bar = Kit::AddProgressBar(column, "Bar", Theme::BarrierContentWidth);
  widget.durationTimerBar.Set(bar.Fill());
  auto& boosts = Kit::AddRow(column, "Boosts", Theme::Gap);
  Kit::SetSize(boosts, {Theme::BarrierContentWidth, Theme::SmallButton.y});
  auto& ads = Kit::AddBlankButton(boosts, "AdsBoost", Kit::Tone::Accent, Theme::SmallButton);
  widget.adsBoostValueText.Set(&Kit::AddValueText(Kit::FaceOf(ads), "Value", TextStyle::Small, Ink::Light));
  widget.adsBoostButton.Set(&ads);
  auto boost =
      Kit::AddPriceButton(boosts, "SuperCashBoost", std::nullopt, Kit::Tone::SuperCash, Theme::SmallButton);
  widget.superCashPriceItem.Set(&boost.price);
  widget.superCashBoostButton.Set(&boost.button);

  auto& complete = Kit::AddGroup(object, "Complete", {});
  widget.unblockCompleteTransform.Set(&Kit::Fill(complete));
  auto& open = Kit::AddButton(complete, "Confirm", {"OPEN_LINE"}, Kit::Tone::Positive);
  Kit::Pin(open.GameObject(), Anchor::Center);
  widget.completeConfirmButton.Set(&open);

  progress.SetActive(false);
  complete.SetActive(false);
  return widget;
}

// How full a machine's output is: a bar and the count, below the machine.
GameplayMachineVolumeListItem& MakeGauge(SceneObject& templates) {
  auto& pill =
      Kit::AddSurface(templates, "Gauge", Kit::Surface::PillDark, {Theme::BadgeWidth, Theme::BadgeHeight});
  auto& object = pill.GameObject();
  auto& gauge = AddWidget<GameplayMachineVolumeListItem>(object, Anchor::Bottom);
  auto& bar = Kit::AddProgressBar(object, "Bar", Theme::GaugeBarWidth);
  Kit::Pin(bar.GameObject(), Anchor::Left, {.x = Theme::Gap});
  gauge.volumeProgressBar.Set(bar.Fill());
  auto& count = Kit::AddValueText(object, "Count", TextStyle::Small, Ink::Light);
  Kit::Dock(count.GameObject(), Anchor::Right, Theme::IconSmall, Theme::Gap);
  gauge.volumeText.Set(&count);
  PassTaps(object);
  return gauge;
}

// The lift's load at a floor, as four lights to the right of its stop.
GameplayElevatorStorageVolumeListItem& MakeLights(SceneObject& templates) {
  auto& pill =
      Kit::AddSurface(templates, "Lights", Kit::Surface::PillDark, {Theme::BadgeWidth, Theme::BadgeHeight});
  auto& object = pill.GameObject();
  auto& lights = AddWidget<GameplayElevatorStorageVolumeListItem>(object, Anchor::Right);
  auto& row = Kit::AddRow(object, "Row", Theme::Gap);
  Platform::Gui::ComponentRef<Image>* refs[] = {&lights.greenLight, &lights.yellowLight, &lights.orangeLight,
                                                &lights.redLight};
  const char* names[] = {"Green", "Yellow", "Orange", "Red"};
  const Platform::Gui::Color colors[] = {Theme::Positive, Theme::Accent, Theme::AccentDeep, Theme::Primary};
  // Each light over its socket, so that an empty lift still shows four lights off.
  for (int i = 0; i < 4; ++i) {
    auto& socket = Kit::AddShape(row, std::string(names[i]) + "Socket", Kit::Shape::Pill, Theme::LightOff,
                                 {Theme::Light, Theme::Light});
    auto& light = Kit::AddShape(socket.GameObject(), names[i], Kit::Shape::Pill, colors[i], {});
    Kit::Fill(light.GameObject());
    light.GameObject().SetActive(false);
    refs[i]->Set(&light);
  }
  PassTaps(object);
  return lights;
}

// A bare amount on a dark pill: the lift's waiting goods, and the tags over storages and workers.
template <class TItem>
TItem& MakeAmount(SceneObject& templates, const std::string& name, Anchor side) {
  auto& pill =
      Kit::AddSurface(templates, name, Kit::Surface::PillDark, {Theme::BadgeWidth, Theme::BadgeHeight});
  auto& item = AddWidget<TItem>(pill.GameObject(), side);
  item.priceItem.Set(&AddAmount(pill.GameObject(), "Amount"));
  PassTaps(pill.GameObject());
  return item;
}

// A worker's load over its amount, shown while it takes or hands over goods.
WorkerStatusListItem& MakeWorkerTag(SceneObject& templates) {
  auto& tag = MakeAmount<WorkerStatusListItem>(templates, "WorkerTag", Anchor::Top);
  auto& bar = Kit::AddProgressBar(tag.GameObject(), "Progress", Theme::BadgeWidth);
  Kit::Pin(bar.GameObject(), Anchor::Top, {.y = -Theme::ProgressHeight - Theme::Gap});
  tag.progressContent.Set(RectTransform::Of(bar.GameObject()));
  tag.progressBarValue.Set(bar.Fill());
  bar.GameObject().SetActive(false);
  PassTaps(tag.GameObject());
  return tag;
}

}  // namespace

GamePlayPanel& GamePlayPanelBuilder::Build(SceneObject& parent, Platform::TweenRunner& runner,
                                           const std::string& name) {
  auto& layer = Kit::AddGroup(parent, name, {});
  Kit::Fill(layer);
  auto& group = layer.AddComponent<Platform::Gui::CanvasGroup>();
  auto& panel = layer.AddComponent<GamePlayPanel>();
  panel.UI::ViewPanel::Inject(nullptr, runner);
  panel.SetCanvasGroup(&group);
  auto& templates = Kit::AddTemplates(layer);

  // Drawn in this order: tags and gauges first, badges and buttons over them.
  panel.storageStatusList.Set(&AddList<StorageStatusList>(
      layer, "StorageTags", MakeAmount<StorageStatusListItem>(templates, "StorageTag", Anchor::Bottom)));
  panel.workerStatusList.Set(&AddList<WorkerStatusList>(layer, "WorkerTags", MakeWorkerTag(templates)));
  panel.productionLineMachineVolumeList.Set(
      &AddList<GameplayMachineVolumeList>(layer, "ProductionGauges", MakeGauge(templates)));
  panel.elevatorStorageVolumeList.Set(
      &AddList<GameplayElevatorStorageVolumeList>(layer, "ElevatorLights", MakeLights(templates)));
  panel.elevatorStorageStatusList.Set(&AddList<GameplayElevatorStorageStatusList>(
      layer, "ElevatorAmount",
      MakeAmount<GameplayElevatorStorageStatusListItem>(templates, "ElevatorAmount", Anchor::Left)));
  panel.productionLineStatusPopupList.Set(
      &AddList<MachineStatusPopupList>(layer, "ProductionBadges", MakeBadge(templates, "ProductionBadge")));
  panel.elevatorStorageStatusPopupList.Set(
      &AddList<MachineStatusPopupList>(layer, "ElevatorBadge", MakeBadge(templates, "ElevatorBadge")));
  panel.warehouseStatusPopupList.Set(
      &AddList<WarehouseStatusPopupList>(layer, "WarehouseBadge", MakeWarehouseBadge(templates)));
  auto& skill = MakeSkillButton(templates);
  panel.managerSkillButtonList.Set(
      &AddList<GameplayManagerSkillButtonList>(layer, "ProductionSkills", skill));
  panel.elevatorManagerSkillButtonList.Set(
      &AddList<GameplayManagerSkillButtonList>(layer, "ElevatorSkill", skill));
  panel.warehouseManagerSkillButtonList.Set(
      &AddList<GameplayManagerSkillButtonList>(layer, "WarehouseSkill", skill));
  panel.unlockNewLineButtonList.Set(
      &AddList<GameplayUnlockNewLineButtonList>(layer, "NewLine", MakeNewLineButton(templates)));
  panel.unblockBarrierButtonList.Set(
      &AddList<GameplayUnblockBarrierButtonList>(layer, "Barrier", MakeBarrierWidget(templates)));
  return panel;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
