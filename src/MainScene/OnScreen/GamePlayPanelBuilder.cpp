#include "MainScene/OnScreen/GamePlayPanelBuilder.h"

#include <memory>
#include <vector>

#include "MainScene/OnScreen/GamePlayPanel.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/PriceItem.h"
#include "UI/Switchers/Switcher.h"
#include "UI/Views/ViewParts.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::PriceItem;
using Platform::SceneObject;
using Platform::Gui::Button;
using Platform::Gui::Color;
using Platform::Gui::Image;
using Platform::Gui::RectTransform;
using Platform::Gui::Text;
using Platform::Gui::Vector2;
using namespace Elements;
using UI::ViewParts::AddImage;
using UI::ViewParts::AddLabel;
using UI::ViewParts::AddText;
using UI::ViewParts::Place;
using UI::ViewParts::Stretch;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kBadgeColor{0.18f, 0.15f, 0.12f, 0.9f};
constexpr Color kUpColor{0.35f, 0.85f, 0.3f, 1.0f};
constexpr Color kSkillColor{0.25f, 0.45f, 0.85f, 1.0f};
constexpr Color kRunningColor{0.3f, 0.75f, 0.35f, 0.92f};
constexpr Color kCoolingColor{0.2f, 0.2f, 0.22f, 0.85f};
constexpr Color kBuildColor{0.93f, 0.55f, 0.16f, 1.0f};
constexpr Color kSuperCashColor{0.62f, 0.3f, 0.85f, 1.0f};
constexpr Color kCoinColor{0.98f, 0.8f, 0.2f, 1.0f};
constexpr Color kBarColor{0.25f, 0.6f, 0.95f, 1.0f};
constexpr Color kTrackColor{0.1f, 0.1f, 0.1f, 0.8f};
constexpr Color kProgressColor{0.12f, 0.28f, 0.55f, 0.92f};
constexpr Color kLightColors[] = {{0.3f, 0.85f, 0.3f, 1.0f},
                                  {0.95f, 0.85f, 0.2f, 1.0f},
                                  {0.97f, 0.55f, 0.15f, 1.0f},
                                  {0.9f, 0.2f, 0.2f, 1.0f}};

// A coloured button without a caption; callers place their own texts on it.
Button& AddButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 offset,
                  Color color) {
  return UI::ViewParts::AddButton(parent, name, "", anchor, size, offset, color);
}

// An amount with its currency's icon on the left.
PriceItem& AddPrice(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                    Vector2 offset, int fontSize) {
  auto object = parent.CreateChild(name);
  Place(*object, anchor, size, offset);
  auto& price = object->AddComponent<PriceItem>();
  const float iconSize = size.y - 6.0f;
  auto& icon =
      AddImage(*object, "Icon", {0.0f, 0.5f}, {iconSize, iconSize}, {size.y / 2.0f, 0.0f}, kCoinColor);
  icon.SetRaycastTarget(false);
  price.SetIcon(&icon);
  auto& amount =
      AddText(*object, "Amount", kCentre, {size.x - size.y, size.y}, {size.y / 2.0f, 0.0f}, fontSize);
  amount.SetSupportRichText(true);
  price.SetText(&amount);
  return price;
}

// A bar filled from the left by its fill amount, empty at first.
Image& AddBar(SceneObject& parent, Vector2 anchor, Vector2 size, Vector2 offset) {
  auto& bar = AddImage(parent, "Bar", anchor, size, offset, kBarColor);
  bar.SetType(Image::Type::Filled);
  bar.SetFillMethod(Image::FillMethod::Horizontal);
  bar.SetFillAmount(0.0f);
  return bar;
}

RectTransform& AddPage(SceneObject& parent, const std::string& name) {
  auto object = parent.CreateChild(name);
  return Stretch(*object);
}

// The list on a full-layer object, so a widget's anchored position is its point on the layer.
template <class TList, class TItem>
TList& AddList(SceneObject& layer, const std::string& name, TItem& item) {
  auto object = layer.CreateChild(name);
  Stretch(*object);
  auto& list = object->template AddComponent<TList>();
  list.SetTemplate(&item);
  return list;
}

template <class TItem>
TItem& AddItem(SceneObject& templates, const std::string& name, Vector2 size) {
  auto object = templates.CreateChild(name);
  Place(*object, kCentre, size, {0.0f, 0.0f});
  return object->template AddComponent<TItem>();
}

// A machine's badge: its level, up to three arrows for how far the wallet reaches, and the
// amount waiting downstream below it for the badges that show it.
MachineStatusPopup& MakeBadge(SceneObject& templates, const std::string& name) {
  auto& badge = AddItem<MachineStatusPopup>(templates, name, {120.0f, 60.0f});
  auto& object = badge.GameObject();
  auto& background = object.AddComponent<Image>();
  background.SetColor(kBadgeColor);
  auto& button = object.AddComponent<Button>();
  button.SetTargetGraphic(&background);
  badge.SetButton(&button);
  badge.levelText.Set(&AddText(object, "Level", {0.4f, 0.5f}, {90.0f, 56.0f}, {0.0f, 0.0f}, 24));
  auto marks = object.CreateChild("UpCount");
  Place(*marks, {1.0f, 0.5f}, {24.0f, 56.0f}, {-16.0f, 0.0f});
  auto& switcher = marks->AddComponent<UI::ObjectCountSwitcher>();
  std::vector<SceneObject*> arrows;
  for (int i = 0; i < 3; ++i) {
    auto& arrow = AddImage(*marks, "Up" + std::to_string(i + 1), {0.5f, 0.0f}, {20.0f, 12.0f},
                           {0.0f, 10.0f + 18.0f * static_cast<float>(i)}, kUpColor);
    arrow.SetRaycastTarget(false);
    arrows.push_back(&arrow.GameObject());
  }
  switcher.SetContents(arrows);
  badge.upCountSwitcher.Set(&switcher);
  badge.priceItem.Set(&AddPrice(object, "Storage", {0.5f, 0.0f}, {120.0f, 32.0f}, {0.0f, -20.0f}, 20));
  return badge;
}

GameplayManagerSkillButton& MakeSkillButton(SceneObject& templates) {
  auto& skill = AddItem<GameplayManagerSkillButton>(templates, "SkillButton", {110.0f, 56.0f});
  auto& object = skill.GameObject();
  auto& background = object.AddComponent<Image>();
  background.SetColor(kSkillColor);
  auto& button = object.AddComponent<Button>();
  button.SetTargetGraphic(&background);
  skill.SetButton(&button);
  AddLabel(object, "Label", "Skill", 22);
  auto& running =
      AddImage(object, "Active", kCentre, {110.0f, 56.0f}, {0.0f, 0.0f}, kRunningColor).GameObject();
  skill.activeTimerContent.Set(RectTransform::Of(running));
  skill.activeTimerText.Set(&AddLabel(running, "Time", "", 22));
  auto& cooling =
      AddImage(object, "Cooldown", kCentre, {110.0f, 56.0f}, {0.0f, 0.0f}, kCoolingColor).GameObject();
  skill.cdTimerContent.Set(RectTransform::Of(cooling));
  skill.cdTimerText.Set(&AddLabel(cooling, "Time", "", 22));
  running.SetActive(false);
  cooling.SetActive(false);
  return skill;
}

// Builds the next line: for the stage currency on the left, for super cash on the right.
GameplayUnlockNewLineButton& MakeNewLineButton(SceneObject& templates) {
  auto& widget = AddItem<GameplayUnlockNewLineButton>(templates, "NewLineButton", {300.0f, 90.0f});
  auto& object = widget.GameObject();
  auto& coin = AddButton(object, "Coin", {0.25f, 0.5f}, {145.0f, 86.0f}, {0.0f, 0.0f}, kBuildColor);
  AddText(coin.GameObject(), "Title", {0.5f, 1.0f}, {140.0f, 36.0f}, {0.0f, -22.0f}, 22).SetText("New line");
  widget.coinPriceItem.Set(
      &AddPrice(coin.GameObject(), "Price", {0.5f, 0.0f}, {140.0f, 36.0f}, {0.0f, 24.0f}, 20));
  widget.unblockByCoinButton.Set(&coin);
  auto& superCash =
      AddButton(object, "SuperCash", {0.75f, 0.5f}, {145.0f, 86.0f}, {0.0f, 0.0f}, kSuperCashColor);
  AddText(superCash.GameObject(), "Title", {0.5f, 1.0f}, {140.0f, 36.0f}, {0.0f, -22.0f}, 22).SetText("Now");
  widget.superCashPriceItem.Set(
      &AddPrice(superCash.GameObject(), "Price", {0.5f, 0.0f}, {140.0f, 36.0f}, {0.0f, 24.0f}, 20));
  widget.unblockBySuperCashButton.Set(&superCash);
  return widget;
}

// The barrier in front of the next line, one page per state: the removal's price and time, the
// countdown with its two speed-ups, and the opening once it is done. The list wires each button.
GameplayUnblockBarrierButton& MakeBarrierWidget(SceneObject& templates) {
  auto& widget = AddItem<GameplayUnblockBarrierButton>(templates, "BarrierWidget", {320.0f, 130.0f});
  auto& object = widget.GameObject();

  auto& request = AddPage(object, "Request");
  auto& requestObject = request.GameObject();
  widget.unblockRequestPageTransform.Set(&request);
  auto& unblock = AddButton(requestObject, "Remove", kCentre, {300.0f, 120.0f}, {0.0f, 0.0f}, kBuildColor);
  AddText(unblock.GameObject(), "Title", {0.5f, 1.0f}, {280.0f, 36.0f}, {0.0f, -22.0f}, 24)
      .SetText("Remove barrier");
  widget.coinPriceItem.Set(
      &AddPrice(unblock.GameObject(), "Price", kCentre, {180.0f, 36.0f}, {0.0f, 0.0f}, 22));
  widget.unblockDurationText.Set(
      &AddText(unblock.GameObject(), "Duration", {0.5f, 0.0f}, {280.0f, 32.0f}, {0.0f, 20.0f}, 20));
  widget.unblockButton.Set(&unblock);

  auto& progress = AddPage(object, "Progress");
  auto& progressObject = progress.GameObject();
  widget.progressingPageTransform.Set(&progress);
  widget.blueBackgroundImage.Set(
      &AddImage(progressObject, "Background", kCentre, {320.0f, 130.0f}, {0.0f, 0.0f}, kProgressColor));
  widget.durationTimerText.Set(
      &AddText(progressObject, "Time", {0.5f, 1.0f}, {300.0f, 32.0f}, {0.0f, -18.0f}, 22));
  AddImage(progressObject, "Track", {0.5f, 1.0f}, {290.0f, 14.0f}, {0.0f, -44.0f}, kTrackColor);
  widget.durationTimerBar.Set(&AddBar(progressObject, {0.5f, 1.0f}, {290.0f, 14.0f}, {0.0f, -44.0f}));
  auto& ads =
      AddButton(progressObject, "AdsBoost", {0.27f, 0.0f}, {150.0f, 56.0f}, {0.0f, 34.0f}, kBuildColor);
  widget.adsBoostValueText.Set(&AddLabel(ads.GameObject(), "Value", "", 18));
  widget.adsBoostButton.Set(&ads);
  auto& boost = AddButton(progressObject, "SuperCashBoost", {0.73f, 0.0f}, {150.0f, 56.0f}, {0.0f, 34.0f},
                          kSuperCashColor);
  widget.superCashPriceItem.Set(
      &AddPrice(boost.GameObject(), "Price", kCentre, {140.0f, 40.0f}, {0.0f, 0.0f}, 20));
  widget.superCashBoostButton.Set(&boost);

  auto& complete = AddPage(object, "Complete");
  widget.unblockCompleteTransform.Set(&complete);
  widget.completeConfirmButton.Set(&UI::ViewParts::AddButton(
      complete.GameObject(), "Confirm", "Open the line", kCentre, {260.0f, 90.0f}, {0.0f, 0.0f}, kUpColor));

  progress.GameObject().SetActive(false);
  complete.GameObject().SetActive(false);
  return widget;
}

GameplayMachineVolumeListItem& MakeGauge(SceneObject& templates) {
  auto& gauge = AddItem<GameplayMachineVolumeListItem>(templates, "Gauge", {90.0f, 26.0f});
  auto& object = gauge.GameObject();
  object.AddComponent<Image>().SetColor(kTrackColor);
  gauge.volumeProgressBar.Set(&AddBar(object, {0.0f, 0.5f}, {60.0f, 18.0f}, {34.0f, 0.0f}));
  gauge.volumeText.Set(&AddText(object, "Count", {1.0f, 0.5f}, {24.0f, 26.0f}, {-13.0f, 0.0f}, 18));
  return gauge;
}

GameplayElevatorStorageVolumeListItem& MakeLights(SceneObject& templates) {
  auto& lights = AddItem<GameplayElevatorStorageVolumeListItem>(templates, "Lights", {84.0f, 24.0f});
  auto& object = lights.GameObject();
  object.AddComponent<Image>().SetColor(kTrackColor);
  Platform::Gui::ComponentRef<Image>* refs[] = {&lights.greenLight, &lights.yellowLight, &lights.orangeLight,
                                                &lights.redLight};
  const char* names[] = {"Green", "Yellow", "Orange", "Red"};
  for (int i = 0; i < 4; ++i) {
    auto& light = AddImage(object, names[i], {0.0f, 0.5f}, {16.0f, 16.0f},
                           {12.0f + 20.0f * static_cast<float>(i), 0.0f}, kLightColors[i]);
    light.GameObject().SetActive(false);
    refs[i]->Set(&light);
  }
  return lights;
}

// A bare amount: the elevator's waiting goods, and the tags over storages and workers.
template <class TItem>
TItem& MakeAmount(SceneObject& templates, const std::string& name, Vector2 size) {
  auto& item = AddItem<TItem>(templates, name, size);
  auto& object = item.GameObject();
  object.template AddComponent<Image>().SetColor(kBadgeColor);
  item.priceItem.Set(&AddPrice(object, "Amount", kCentre, size, {0.0f, 0.0f}, 20));
  return item;
}

}  // namespace

GamePlayPanel& GamePlayPanelBuilder::Build(SceneObject& parent, Platform::TweenRunner& runner,
                                           const std::string& name) {
  auto layer = parent.CreateChild(name);
  Stretch(*layer);
  auto& group = layer->AddComponent<Platform::Gui::CanvasGroup>();
  auto& panel = layer->AddComponent<GamePlayPanel>();
  panel.UI::ViewPanel::Inject(nullptr, runner);
  panel.SetCanvasGroup(&group);
  auto templates = layer->CreateChild("Templates");
  Stretch(*templates);
  templates->SetActive(false);

  panel.storageTagList.Set(&AddList<GameplayNodeTagList>(
      *layer, "StorageTags", MakeAmount<GameplayNodeTag>(*templates, "StorageTag", {120.0f, 32.0f})));
  panel.workerTagList.Set(&AddList<GameplayNodeTagList>(
      *layer, "WorkerTags", MakeAmount<GameplayNodeTag>(*templates, "WorkerTag", {110.0f, 30.0f})));
  panel.productionLineMachineVolumeList.Set(
      &AddList<GameplayMachineVolumeList>(*layer, "ProductionGauges", MakeGauge(*templates)));
  panel.elevatorStorageVolumeList.Set(
      &AddList<GameplayElevatorStorageVolumeList>(*layer, "ElevatorLights", MakeLights(*templates)));
  panel.elevatorStorageStatusList.Set(&AddList<GameplayElevatorStorageStatusList>(
      *layer, "ElevatorAmount",
      MakeAmount<GameplayElevatorStorageStatusListItem>(*templates, "ElevatorAmount", {140.0f, 36.0f})));
  panel.productionLineStatusPopupList.Set(
      &AddList<MachineStatusPopupList>(*layer, "ProductionBadges", MakeBadge(*templates, "ProductionBadge")));
  panel.elevatorStorageStatusPopupList.Set(
      &AddList<MachineStatusPopupList>(*layer, "ElevatorBadge", MakeBadge(*templates, "ElevatorBadge")));
  panel.warehouseStatusPopupList.Set(
      &AddList<WarehouseStatusPopupList>(*layer, "WarehouseBadge", MakeBadge(*templates, "WarehouseBadge")));
  auto& skill = MakeSkillButton(*templates);
  panel.managerSkillButtonList.Set(
      &AddList<GameplayManagerSkillButtonList>(*layer, "ProductionSkills", skill));
  panel.elevatorManagerSkillButtonList.Set(
      &AddList<GameplayManagerSkillButtonList>(*layer, "ElevatorSkill", skill));
  panel.warehouseManagerSkillButtonList.Set(
      &AddList<GameplayManagerSkillButtonList>(*layer, "WarehouseSkill", skill));
  panel.unlockNewLineButtonList.Set(
      &AddList<GameplayUnlockNewLineButtonList>(*layer, "NewLine", MakeNewLineButton(*templates)));
  panel.unblockBarrierButtonList.Set(
      &AddList<GameplayUnblockBarrierButtonList>(*layer, "Barrier", MakeBarrierWidget(*templates)));
  return panel;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
