/*
 * Builds the main view's object tree in code and stores each finished part in the MainView that
 * the controller later reads. Build works from the top of the screen down: canvas and view,
 * currency header, button row with the stage pill, then the task notice parked off to the right.
 * AddHeaderCell makes one currency cell with its boost row and two buttons. The order of cells and
 * of a cell's buttons is a contract with MainViewController, which addresses both by index.
 */
#include "MainScene/Main/MainViewBuilder.h"

#include <memory>

#include "MainScene/Main/MainView.h"
#include "MainScene/Main/MainViewController.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Kit/Kit.h"
#include "UI/Switchers/Switcher.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace Kit = UI::Kit;
namespace Theme = UI::Kit::Theme;
using Common::Elements::HeaderCurrencyItem;
using Common::Elements::HeaderCurrencyList;
using Kit::Anchor;
using Kit::Ink;
using Kit::TextStyle;
using Platform::SceneObject;
using Platform::Gui::Button;
using Platform::Gui::TextAnchor;

namespace {

// Leaves the glyph unset, unlike the "Add" button below, which also names Glyph::Plus.
Kit::Icon ButtonIcon(const char* name) { return {"GameButton", name, std::nullopt}; }

// A currency's pill (its label picture once the currency has one): its icon over the pill's left
// end (a tap on it opens the boosts), the amount right-aligned, the "+" button at the right end,
// and below the pill the multiplier and the time left while a boost runs.
HeaderCurrencyItem& AddHeaderCell(SceneObject& header, int index) {
  auto& cellObject =
      Kit::AddGroup(header, "Cell" + std::to_string(index), {Theme::HeaderPill.x, Theme::HeaderHeight});
  auto& cell = cellObject.AddComponent<HeaderCurrencyItem>();
  HeaderCurrencyItem::Parts parts;
  auto& pill = Kit::AddSurface(cellObject, "Pill", Kit::Surface::PillDark, Theme::HeaderPill);
  Kit::Pin(pill.GameObject(), Anchor::Top, {.y = Theme::Gap});
  parts.resourceBG = &pill;
  auto& icon = Kit::AddIcon(pill.GameObject(), "Icon", {}, Theme::HeaderPill.y);
  Kit::Pin(icon.GameObject(), Anchor::Left);
  // The icon doubles as a button further down, so it has to take raycasts itself or taps would
  // never reach it.
  icon.SetRaycastTarget(true);
  parts.resourceIcon = &icon;
  auto& amount = Kit::AddValueText(pill.GameObject(), "Amount", TextStyle::Amount, Ink::Light);
  // Keeps the number clear of both ends: the left inset equals the icon's side, which is the
  // pill's height, and the right inset covers the "+" button plus a gap.
  Kit::Fill(amount.GameObject(),
            {.left = Theme::HeaderPill.y, .right = Theme::HeaderPlus + Theme::GapMedium});
  amount.SetAlignment(TextAnchor::MiddleRight);
  parts.resourceVolumeText = &amount;
  auto& boost = Kit::AddRow(cellObject, "Boost", Theme::Gap);
  Kit::Dock(boost, Anchor::Bottom, Kit::LineSlot(TextStyle::Small));
  parts.multiplierText = &Kit::AddValueText(boost, "Multiplier", TextStyle::Small, Ink::Light);
  parts.boostTimeText = &Kit::AddValueText(boost, "BoostTime", TextStyle::Small, Ink::Light);
  // The switcher sits on the cell and not on the row it toggles, so hiding the row leaves the
  // switcher's own object active.
  auto& boostShown = cellObject.AddComponent<UI::ObjectOnOffSwitcher>();
  boostShown.SetContents({&boost});
  // Starts hidden, so a cell shows no multiplier or time before a boost is reported.
  boost.SetActive(false);
  parts.boostContentSwitcher = &boostShown;
  cell.SetParts(parts);
  // Button 0 adds to the currency, button 1 (the icon) opens its boosts.
  auto& add = Kit::AddRoundButton(pill.GameObject(), "Add", {"GameButton", "plus", Kit::Shapes::Glyph::Plus},
                                  Kit::Tone::Positive, Theme::HeaderPlus);
  Kit::Pin(add.GameObject(), Anchor::Right, {.x = Theme::Gap});
  auto& boostButton = icon.GameObject().AddComponent<Button>();
  boostButton.SetTargetGraphic(&icon);
  // This order becomes the click index that MainViewController::BindHeader tests: 0 opens the
  // shop, 1 the boost overview. Swapping the two would swap those actions.
  cell.SetButtons({&add, &boostButton});
  return cell;
}

Button& AddTopButton(SceneObject& bar, const std::string& name, const char* icon) {
  return Kit::AddRoundButton(bar, name, ButtonIcon(icon), Kit::Tone::Neutral);
}

}  // namespace

// The returned reference does not own the view; it is good only while the root object lives in the
// scene.
MainView& MainViewBuilder::Build(Platform::Scene& scene, Platform::TweenRunner& runner,
                                 const std::string& name) {
  auto root = scene.CreateObject(name);
  Kit::MakeScreenCanvas(*root, Controllers::MainViewController::normalSortingOrder);
  root->AddComponent<Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<MainView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);

  auto& bar = Kit::AddShape(*root, "HeaderBar", Kit::Shape::Band, Theme::HeaderBand, {});
  Kit::Dock(bar.GameObject(), Anchor::Top, Theme::HeaderHeight);
  auto& headerObject = Kit::AddRow(bar.GameObject(), "Header", Theme::Gap);
  auto& header = headerObject.AddComponent<HeaderCurrencyList>();
  // Cells are filled by position. The controller's SetupCashValue passes idle rate, stage cash and
  // super cash in that order, and its boost handler writes to cells 0 and 1, so HeaderCells has to
  // match.
  for (int i = 0; i < HeaderCells; ++i) AddHeaderCell(headerObject, i);
  view.headerCurrencyList.Set(&header);

  // Under the header: the top bar's round buttons, and the stage's name below them.
  auto& chrome = Kit::AddColumn(*root, "TopChrome", Theme::Gap, TextAnchor::UpperLeft);
  // The top inset is the header's height plus a gap, so the column starts just under the bar.
  Kit::Fill(chrome,
            {.left = Theme::SafeMargin, .right = Theme::SafeMargin, .top = Theme::HeaderHeight + Theme::Gap});
  auto& topBar = Kit::AddRow(chrome, "TopBar", Theme::GapMedium, TextAnchor::MiddleLeft);
  Kit::SetSize(topBar, {Theme::PageWidth, Theme::RoundButton.y});
  view.BackButton.Set(&AddTopButton(topBar, "Back", "back"));
  view.eventButton.Set(&AddTopButton(topBar, "Event", "idle"));
  // Despite the field's name this button is in use: the controller opens the in-game manager panel
  // from it.
  view.nonUseButton.Set(&AddTopButton(topBar, "Managers", "managers"));
  auto& prestigeButton = AddTopButton(topBar, "Prestige", "prestige");
  // The component shares the button's object, so when the controller's tutorial gate hides that
  // object, the button and the prestige data go together.
  auto& prestige = prestigeButton.GameObject().AddComponent<PrestigeButton>();
  prestige.SetButton(&prestigeButton);
  view.reincarnateButton.Set(&prestige);
  view.friendButton.Set(&AddTopButton(topBar, "Friends", "friends"));
  view.settingButton.Set(&AddTopButton(topBar, "Settings", "settings"));
  view.outfitButton.Set(&AddTopButton(topBar, "Outfits", "outfits"));
  view.objectivesButton.Set(&AddTopButton(topBar, "Objectives", "objectives"));
  auto& stage = Kit::AddShape(chrome, "Stage", Kit::Shape::Pill, Theme::PanelHeader, Theme::StagePill);
  auto& stageName = Kit::AddValueText(stage.GameObject(), "StageName", TextStyle::Body, Ink::Light);
  stageName.SetFontStyle(Platform::Gui::Text::FontStyle::Bold);
  Kit::Fill(stageName.GameObject(), {.left = Theme::GapMedium, .right = Theme::GapMedium});
  prestige.SetStageNameText(&stageName);
  // Header band, button row and stage pill are the areas the factory's widgets avoid. The task
  // notice is not among them.
  for (SceneObject* part : {&bar.GameObject(), &topBar, &stage.GameObject()}) {
    view.fixedParts.emplace_back();
    view.fixedParts.back().Set(Platform::Gui::RectTransform::Of(*part));
  }
  // Only the root page has no way back.
  view.BackButton.Get()->GameObject().SetActive(false);

  // The task notice slides in from beside the screen's right edge; its right edge is on the
  // slot's when it is in (at x 0).
  auto& slot = Kit::AddGroup(*root, "TaskNoticeSlot", Theme::Toast);
  // The offset adds up the chrome above it, so the notice lands below the stage pill's row instead
  // of over it.
  Kit::Pin(slot, Anchor::TopRight,
           {.x = Theme::SafeMargin, .y = Theme::TopChrome + Theme::StagePill.y + Theme::GapMedium});
  auto& notice = Kit::AddSurface(slot, "TaskNotice", Kit::Surface::Card, Theme::Toast);
  // Pin takes an inset from the right edge, so a negative one moves the notice outward. This is
  // the same resting place as the anchored x of +SlideAway that ShowTaskNoticeAsync slides back
  // to; change both together.
  auto* noticeRect = &Kit::Pin(notice.GameObject(), Anchor::Right, {.x = -Theme::SlideAway});
  view.TaskNoticeTransform.Set(noticeRect);
  auto& symbol = Kit::AddIcon(notice.GameObject(), "Symbol", {}, Theme::IconMedium);
  Kit::Pin(symbol.GameObject(), Anchor::Left, {.x = Theme::GapLarge});
  view.TaskNoticeSymbolImage.Set(&symbol);
  auto& noticeText = Kit::AddValueText(notice.GameObject(), "Text", TextStyle::Body);
  Kit::SetLines(noticeText, 2);
  // The left inset repeats the symbol's own offset and width and adds a gap, so the two lines of
  // text start beside the symbol.
  Kit::Fill(noticeText.GameObject(),
            {.left = Theme::GapLarge + Theme::IconMedium + Theme::GapMedium, .right = Theme::GapLarge});
  view.TaskNoticeText.Set(&noticeText);
  return view;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
