/*
 * Builds the factory screen's object tree in code and sets the view's fields to the parts it
 * makes. Build() makes the root with its canvas and view, then adds the on-screen layer, the shop
 * prompts, the surrounding buttons and the pages, all under that root. The order matters: the
 * surrounding buttons register with the on-screen layer, so that layer must be set first, and the
 * pages are stacked only after they have been added. Row and tab templates go under one shared
 * holder, from which the lists on the pages take them.
 */
#include "MainScene/Game/GameViewBuilder.h"

#include <memory>

#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewParts.h"
#include "MainScene/Game/ShopPromptButtonDataList.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/GamePlayPanelBuilder.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "MainScene/Panels/InGameManagerPanel.h"
#include "MainScene/Panels/InGameOverviewPanel.h"
#include "MainScene/Panels/ManagerPagesBuilder.h"
#include "MainScene/Views/Elements/MultipleLevelUpToggleList.h"
#include "MainScene/Views/Elements/ProductLineInfoDataList.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/Toggle.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Switchers/Switcher.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using namespace Parts;

namespace {

// A heading between the page's round arrows: the line shown, which the panel writes.
Text& AddPagedHeading(SceneObject& content, const std::string& name, Button*& previous, Button*& next) {
  auto& heading = Kit::AddGroup(content, name + "Heading", {Theme::PageContentWidth, Theme::RoundButton.y});
  const Kit::Pager pager = Kit::AddPager(heading);
  previous = &pager.previous;
  next = &pager.next;
  // The panel names the line through the label's key ("Line {0}", "Lift", "Warehouse").
  auto& text = *Kit::AddFormattedLabel(heading, name, {"MACHINE_LEVEL"}, TextStyle::Heading)
                    .GameObject()
                    .GetComponent<Text>();
  Kit::Fill(text.GameObject(),
            {.left = Theme::PagerButton + Theme::Gap, .right = Theme::PagerButton + Theme::Gap});
  return text;
}

// A row of one statistic (its template): icon, name, value now and what the step adds.
Elements::ProductLineInfoDataListItem& AddStatRowTemplate(SceneObject& templates) {
  // The row is made under the templates holder, not on the page; AddLevelUpPage hands the returned
  // item to the statistics list as its template. The title is the one part marked to stretch, so
  // it takes up the width that the icon and the two values leave.
  auto& row = Kit::AddRow(templates, "StatRow", Theme::GapMedium);
  Kit::SetSize(row, {Theme::PageContentWidth, Theme::StatRowHeight});
  Kit::AddBackdrop(row, Kit::Surface::Row, Theme::StatRowHeight);
  auto& icon = Kit::AddIcon(row, "Icon", {}, Theme::IconSmall);
  auto& title = Kit::AddValueText(row, "Title", TextStyle::Small);
  title.SetAlignment(TextAnchor::MiddleLeft);
  Kit::Stretches(title.GameObject());
  auto& current = Kit::AddPriceItem(row, "Current", TextStyle::Body);
  auto& increase = Kit::AddValueText(row, "Increase", TextStyle::Small);
  increase.SetFontStyle(Text::FontStyle::Bold);
  auto& item = row.AddComponent<Elements::ProductLineInfoDataListItem>();
  item.SetParts(&icon, &title, &current, &increase);
  return item;
}

// An option's tab (its template): the tab is pressed, its toggle holds whether it is on.
Elements::MultipleLevelUpToggleListItem& AddOptionTemplate(SceneObject& templates) {
  auto& tab = Kit::AddValueTab(templates, "OptionTab");
  // The toggle sits on a child of its own, apart from the tab that takes the press, and the list
  // item is what links the two.
  auto state = tab.GameObject().CreateChild("State");
  auto& toggle = state->AddComponent<Platform::Gui::Toggle>();
  auto& item = tab.GameObject().AddComponent<Elements::MultipleLevelUpToggleListItem>();
  item.SetToggle(&toggle);
  // The text is found by name and used without a check, so the tab's face must keep a child called
  // Label that has a Text component.
  item.SetParts(&tab, FaceOf(tab).Find("Label")->GetComponent<Text>());
  return item;
}

void AddLevelUpPage(GameView& view, SceneObject& root, SceneObject& templates,
                    Platform::TweenRunner& runner) {
  // Each control made below is noted in a local Parts record, which the panel receives in one go
  // at the end. A control added to the page but not noted there is unknown to the panel.
  auto& levelUp =
      Kit::AddPage<InGameLevelUpPanel>(root, runner, "InGameLevelUpPanel", Kit::Label{"LEVEL_UP"});
  auto& content = Kit::Content(levelUp);
  InGameLevelUpPanel::Parts parts;

  // The line's kind and name between the pager's arrows.
  auto& heading = Kit::AddGroup(content, "NameHeading", {Theme::PageContentWidth, Theme::RoundButton.y});
  const Kit::Pager pager = Kit::AddPager(heading);
  parts.prevButton = &pager.previous;
  parts.nextButton = &pager.next;
  auto& kinds = Kit::AddGroup(heading, "Kind", {Theme::IconMedium, Theme::IconMedium});
  // Starts the icon one gap to the right of the previous-page arrow, so the two don't touch.
  Kit::Pin(kinds, Kit::Anchor::Left, {Theme::IconMedium, Theme::IconMedium},
           {.x = Theme::PagerButton + Theme::Gap});
  std::vector<SceneObject*> kindIcons;
  // The order of the names sets each icon's place in the switcher's list: warehouse 0, elevator 1,
  // machine 2. Reordering them changes which icon an index shows. All three fill the same square,
  // so they overlap unless the switcher shows one at a time.
  for (const char* icon : {"ico_post_warehouse", "ico_post_elevator", "ico_post_machine"}) {
    auto& image = Kit::AddIcon(kinds, icon, {"NodeTypes", icon, std::nullopt}, Theme::IconMedium);
    Kit::Fill(image.GameObject());
    kindIcons.push_back(&image.GameObject());
  }
  auto& switcher = kinds.AddComponent<UI::ObjectSwitcher>();
  switcher.SetContents(kindIcons);
  parts.topIconSwitcher = &switcher;
  auto& name = Kit::AddValueText(heading, "Name", TextStyle::Heading);
  // The kind icon ends at PagerButton + Gap + IconMedium and the name begins at PagerButton +
  // IconMedium + GapMedium, which leaves GapMedium - Gap between them. On the right only the
  // next-page arrow has to be cleared.
  Kit::Fill(name.GameObject(), {.left = Theme::PagerButton + Theme::IconMedium + Theme::GapMedium,
                                .right = Theme::PagerButton + Theme::Gap});
  parts.titleText = &name;

  // The level between the power-up levels round it; behind it, where the step would take it.
  auto& bars = Kit::AddGroup(content, "LevelBar", {Theme::PageContentWidth, Theme::ProgressHeight});
  // Both bars fill the same rectangle. The predicted one is added first so that it lies under the
  // current one, and only the part reaching past the current level shows. Swapping the two would
  // hide the present level behind the prediction.
  auto& predicted = Kit::AddProgressBar(bars, "Predicted", Theme::PageContentWidth);
  Kit::Fill(predicted.GameObject());
  auto& current = Kit::AddProgressBar(bars, "Current", Theme::PageContentWidth);
  Kit::Fill(current.GameObject());
  parts.predictedLevelBar = &predicted;
  parts.curLevelBar = &current;
  // The level is written on the current bar's label because that bar is on top; the predicted
  // bar's own label would be covered.
  parts.levelText = current.LabelText();

  // The next power-up level and the super cash the step earns on the way.
  auto& hint = Kit::AddRow(content, "HintRow", Theme::GapMedium);
  Kit::SetSize(hint, {Theme::PageContentWidth, Theme::PriceHeight});
  auto& hintText = Kit::AddValueText(hint, "Hint", TextStyle::Small, Ink::Secondary);
  hintText.SetAlignment(TextAnchor::MiddleLeft);
  Kit::Stretches(hintText.GameObject());
  parts.levelBarHintsText = &hintText;
  auto& bonus = Kit::AddPriceItem(hint, "Bonus", TextStyle::Body);
  parts.bonusIncrease = &bonus;
  // The same bonus item is handed over twice: as the price item to fill in, and as the rectangle
  // that marks where it is on screen.
  parts.superCashRewardTransform = Platform::Gui::RectTransform::Of(bonus.GameObject());

  auto& stats = Kit::AddColumn(content, "Stats", Theme::Gap);
  auto& rows = stats.AddComponent<Elements::ProductLineInfoDataList>();
  // The template stays in the holder, while the list sits on the column and gets that column's
  // rectangle as its layout area.
  rows.SetTemplate(&AddStatRowTemplate(templates));
  rows.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(stats));
  parts.productLineInfoDataList = &rows;

  auto& strip = Kit::AddTabStrip(content, "Options");
  // The toggle group, the option list and its layout rectangle all belong to the strip. The list
  // is given the group because the template's toggle isn't tied to one when it is made.
  auto& group = strip.AddComponent<Platform::Gui::ToggleGroup>();
  auto& options = strip.AddComponent<Elements::MultipleLevelUpToggleList>();
  options.SetToggleGroup(&group);
  options.SetTemplate(&AddOptionTemplate(templates));
  options.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(strip));
  parts.multipleLevelUpToggleList = &options;

  // The step's price beside the button that buys it.
  auto& buy = Kit::AddRow(content, "BuyRow", Theme::GapMedium);
  Kit::SetSize(buy, {Theme::PageContentWidth, Theme::LargeButton.y});
  auto& cost = Kit::AddPriceItem(buy, "Cost", TextStyle::Amount);
  // Gives the price the height of the button beside it, which is also the row's height, so the two
  // line up.
  Kit::SetSize(cost.GameObject(), {Theme::MediumButton.x, Theme::LargeButton.y});
  parts.levelUpCost = &cost;
  // The button is made blank and given a plain text because the panel writes its caption, through
  // levelIncreaseText.
  auto& button = Kit::AddBlankButton(buy, "LevelUp", Kit::Tone::Positive, Theme::LargeButton);
  auto& label = Kit::AddValueText(FaceOf(button), "Label", TextStyle::Body, Ink::Light);
  label.SetFontStyle(Text::FontStyle::Bold);
  Kit::Fill(label.GameObject(), {.left = Theme::GapMedium, .right = Theme::GapMedium});
  parts.levelUpButton = &button;
  parts.levelIncreaseText = &label;

  // Must follow the last assignment to parts, so that the panel gets the full set.
  levelUp.SetParts(parts);
  view.inGameLevelUpPanel.Set(&levelUp);
}

// The buttons around the factory: the floor arrows and the zoom along the right edge, the five
// of the bottom bar along the bottom.
void AddChrome(GameView& view, SceneObject& root) {
  auto& side = Kit::AddColumn(root, "SideButtons", Theme::GapMedium, TextAnchor::LowerRight);
  // The insets keep the column between the top and bottom chrome. The extra GapMedium at the
  // bottom stops the lowest arrow from touching the bar.
  Kit::Fill(side, {.bottom = Theme::BottomChrome + Theme::GapMedium,
                   .right = Theme::SafeMargin,
                   .top = Theme::TopChrome});
  const std::pair<Platform::Gui::ComponentRef<Button>*, const char*> sideButtons[] = {
      {&view.topLeftArrowButton, "arrow_up"},
      {&view.zoomInButton, "zoom_in"},
      {&view.zoomOutButton, "zoom_out"},
      {&view.bottomRightArrowButton, "arrow_down"}};
  // Matched to sideButtons by index: entry 1 pairs zoomInButton and "zoom_in" with "ZoomIn". The
  // loop runs over the length of sideButtons, so a button added there needs a name at the same
  // place here, or the loop reads past the end of this array.
  const char* sideNames[] = {"TopLeftArrow", "ZoomIn", "ZoomOut", "BottomRightArrow"};
  for (size_t i = 0; i < std::size(sideButtons); ++i)
    sideButtons[i].first->Set(
        &Kit::AddRoundButton(side, sideNames[i], ButtonIcon(sideButtons[i].second), Kit::Tone::Neutral));

  auto& bar = Kit::AddShape(root, "BottomBar", Kit::Shape::Rounded, Theme::HeaderBand, {});
  Kit::Dock(bar.GameObject(), Kit::Anchor::Bottom, Theme::BottomChrome);
  auto& buttons = Kit::AddRow(bar.GameObject(), "Buttons", Theme::GapMedium);
  const struct {
    Platform::Gui::ComponentRef<Button>* ref;
    const char* name;
    const char* icon;
    const char* label;
  } bottom[] = {{&view.mapButton, "MapButton", "map", "MAP"},
                {&view.shopButton, "ShopButton", "shop", "SHOP"},
                {&view.bagButton, "BagButton", "bag", "BAG"},
                {&view.adsButton, "AdsButton", "ads", "BOOST"},
                {&view.statusButton, "StatusButton", "status", "STATUS"}};
  // Each entry points at a field of the view, so creating the button and setting its field happen
  // in one step. The order of the entries is the order in the bar.
  for (const auto& button : bottom)
    button.ref->Set(&Kit::AddIconLabelButton(buttons, button.name, ButtonIcon(button.icon), {button.label},
                                             Kit::Tone::Neutral, Theme::BarButton));
  // The widgets over the factory keep off the buttons around it.
  auto& layer = *view.gamePlayPanel.Get();
  // The side buttons are registered one by one because their column's rectangle fills the area
  // between the chrome bands; registering that would leave the widgets hardly any room. The bottom
  // bar is solid, so its whole rectangle is registered.
  for (const auto& [ref, icon] : sideButtons)
    layer.KeepClearOf(Platform::Gui::RectTransform::Of(ref->Get()->GameObject()));
  layer.KeepClearOf(Platform::Gui::RectTransform::Of(bar.GameObject()));
}

}  // namespace

// The returned view is a component of the new root object, so the reference is good only as long
// as that object exists.
GameView& GameViewBuilder::Build(Platform::Scene& scene, Platform::TweenRunner& runner,
                                 const std::string& name) {
  auto root = scene.CreateObject(name);
  // Over the factory; a page raises it over the main view while it is open.
  Kit::MakeScreenCanvas(*root, GameView::FactorySortingOrder);
  root->AddComponent<Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<GameView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  // One holder serves the whole screen: the level-up, manager and overview pages and the flow
  // panels are all given it.
  auto& templates = Kit::AddTemplates(*root);

  // The on-screen layer and the shop prompts sit under everything else.
  view.gamePlayPanel.Set(&GamePlayPanelBuilder::Build(*root, runner));
  auto& prompts = Kit::AddColumn(*root, "ShopPrompts", Theme::GapMedium, TextAnchor::MiddleLeft);
  Kit::Fill(prompts, {.left = Theme::SafeMargin, .bottom = Theme::BottomChrome, .top = Theme::TopChrome});
  view.shopPromptButtonDataList.Set(&prompts.AddComponent<ShopPromptButtonDataList>());
  // Needs gamePlayPanel to be set already, since it dereferences that panel to register the areas
  // to keep clear.
  AddChrome(view, *root);
  // An empty group with no content of its own, pinned to the centre purely to give the idle cash
  // effect a position to start from.
  auto& anchor = Kit::AddGroup(*root, "IdleCashEffectSpawnAnchor", {});
  view.idleCashEffectSpawnAnchorTransform.Set(&Kit::Pin(anchor, Kit::Anchor::Center));

  AddLevelUpPage(view, *root, templates, runner);
  view.inGameManagerPanel.Set(&BuildManagersPage(*root, templates, runner));
  view.inGameOverviewPanel.Set(&BuildOverviewPage(*root, templates, runner));
  AddFlowPanels(view, *root, templates, runner);
  // The pages draw in the table's order, the item-use overlay over the bag.
  UI::Kit::StackPages<GameView>(view, GameView::Pages());
  return view;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
