#include "MainScene/Game/GameViewBuilder.h"

#include <memory>

#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewParts.h"
#include "MainScene/Game/InGameLevelUpPanel.h"
#include "MainScene/Game/InGameManagerPanel.h"
#include "MainScene/Game/InGameOverviewPanel.h"
#include "MainScene/Game/ManagerDataList.h"
#include "MainScene/Game/ShopPromptButtonDataList.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/GamePlayPanelBuilder.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using namespace Parts;

namespace {

// A list of manager rows under a caption, taking its share of the page's height; its rows stack
// from the top after every change and are clipped to it.
ManagerDataList& AddManagerList(SceneObject& content, SceneObject& templates, const std::string& name,
                                const Kit::Label& caption) {
  Kit::AddLabel(content, name + "Caption", caption, TextStyle::Body, Ink::Secondary);
  auto& object = Kit::AddColumn(content, name, Theme::Gap);
  Kit::Stretches(object);
  object.AddComponent<Platform::Gui::RectMask>();
  auto& list = object.AddComponent<ManagerDataList>();
  list.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(object));
  // The row template sits outside the list: a list's items are what sits below it.
  const Kit::RowParts row = Kit::AddListRow(templates, name + "Row");
  auto& item = row.row.AddComponent<ManagerDataListItem>();
  item.SetNameText(&row.title);
  item.SetLevelText(&row.detail);
  LabelManagerRow(row.title, row.detail);
  item.SetSkillButton(
      &Kit::AddRoundButton(row.actions, "Skill", ButtonIcon("skill"), Kit::Tone::Accent, Theme::RowButton));
  item.SetAssignButton(&Kit::AddRoundButton(row.actions, "Assign", ButtonIcon("assign"), Kit::Tone::Neutral,
                                            Theme::RowButton));
  list.SetTemplate(&item);
  return list;
}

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

void AddLevelUpPage(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  auto& levelUp = Kit::AddPage<InGameLevelUpPanel>(root, runner, "InGameLevelUpPanel", Kit::Label{"LEVEL_UP"},
                                                   Theme::MediumPage);
  auto& content = Kit::Content(levelUp);
  Button* previous = nullptr;
  Button* next = nullptr;
  levelUp.SetNameText(&AddPagedHeading(content, "Name", previous, next));
  levelUp.SetPreviousButton(previous);
  levelUp.SetNextButton(next);
  levelUp.SetLevelText(Kit::AddFormattedLabel(content, "Level", {"LEVEL_RANGE"}, TextStyle::Amount)
                           .GameObject()
                           .GetComponent<Text>());
  // The step options; the one chosen takes no press and shows as selected.
  auto& options = Kit::AddTabStrip(content, "Options");
  for (const char* key : {"LEVELUP_X1", "LEVELUP_X10", "LEVELUP_X50"})
    levelUp.AddOptionButton(&Kit::AddTab(options, std::string("Option") + key, {key}));
  Kit::AddSpace(content, Theme::GapMedium);
  levelUp.SetCostText(&Kit::AddValueText(content, "Cost", TextStyle::Amount));
  levelUp.SetLevelUpButton(&Kit::AddButton(content, "LevelUp", {"LEVEL_UP"}, Kit::Tone::Positive));
  // Where the super cash a level range earns starts its flight to the header.
  auto& reward = Kit::AddGroup(content, "SuperCashReward", {});
  levelUp.superCashRewardTransform.Set(Platform::Gui::RectTransform::Of(reward));
  view.inGameLevelUpPanel.Set(&levelUp);
}

void AddManagersPage(GameView& view, SceneObject& root, SceneObject& templates,
                     Platform::TweenRunner& runner) {
  auto& managers =
      Kit::AddPage<InGameManagerPanel>(root, runner, "InGameManagerPanel", Kit::Label{"MANAGERS"});
  auto& content = Kit::Content(managers);
  Button* previous = nullptr;
  Button* next = nullptr;
  managers.SetTitleText(&AddPagedHeading(content, "Node", previous, next));
  managers.SetPreviousButton(previous);
  managers.SetNextButton(next);
  managers.currentManagerList.Set(&AddManagerList(content, templates, "CurrentManagers", {"ON_DUTY"}));
  managers.managerList.Set(&AddManagerList(content, templates, "IdleManagers", {"AVAILABLE"}));
  auto& hire = Kit::AddRow(content, "HireRow", Theme::GapMedium);
  Kit::SetSize(hire, {Theme::PageContentWidth, Theme::LargeButton.y});
  auto& cost = Kit::AddValueText(hire, "HireCost", TextStyle::Amount);
  Kit::SetSize(cost.GameObject(), {Theme::MediumButton.x, Theme::LargeButton.y});
  managers.SetHireCostText(&cost);
  managers.SetHireButton(&Kit::AddButton(hire, "Hire", {"HIRE"}, Kit::Tone::Primary, Theme::MediumButton));
  view.inGameManagerPanel.Set(&managers);
}

void AddOverviewPage(GameView& view, SceneObject& root, SceneObject& templates,
                     Platform::TweenRunner& runner) {
  auto& overview =
      Kit::AddPage<InGameOverviewPanel>(root, runner, "InGameOverviewPanel", Kit::Label{"OVERVIEW"});
  auto& content = Kit::Content(overview);
  overview.deliveryManagerList.Set(&AddManagerList(content, templates, "Delivery", {"DELIVERY"}));
  overview.collectionManagerList.Set(&AddManagerList(content, templates, "Collection", {"TRANSPORT"}));
  overview.productionManagerList.Set(&AddManagerList(content, templates, "Production", {"PRODUCTION"}));
  overview.SetUseAllSkillButton(&Kit::AddButton(content, "UseAll", {"USE_ALL_SKILLS"}, Kit::Tone::Accent));
  view.inGameOverviewPanel.Set(&overview);
}

// The buttons around the factory: the floor arrows and the zoom along the right edge, the five
// of the bottom bar along the bottom.
void AddChrome(GameView& view, SceneObject& root) {
  auto& side = Kit::AddColumn(root, "SideButtons", Theme::GapMedium, TextAnchor::LowerRight);
  Kit::Fill(side, {.bottom = Theme::BottomChrome + Theme::GapMedium,
                   .right = Theme::SafeMargin,
                   .top = Theme::TopChrome});
  const std::pair<Platform::Gui::ComponentRef<Button>*, const char*> sideButtons[] = {
      {&view.topLeftArrowButton, "arrow_up"},
      {&view.zoomInButton, "zoom_in"},
      {&view.zoomOutButton, "zoom_out"},
      {&view.bottomRightArrowButton, "arrow_down"}};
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
  for (const auto& button : bottom)
    button.ref->Set(&Kit::AddIconLabelButton(buttons, button.name, ButtonIcon(button.icon), {button.label},
                                             Kit::Tone::Neutral, Theme::BarButton));
  // The widgets over the factory keep off the buttons around it.
  auto& layer = *view.gamePlayPanel.Get();
  for (const auto& [ref, icon] : sideButtons)
    layer.KeepClearOf(Platform::Gui::RectTransform::Of(ref->Get()->GameObject()));
  layer.KeepClearOf(Platform::Gui::RectTransform::Of(bar.GameObject()));
}

}  // namespace

GameView& GameViewBuilder::Build(Platform::Scene& scene, Platform::TweenRunner& runner,
                                 const std::string& name) {
  auto root = scene.CreateObject(name);
  // Over the factory; a page raises it over the main view while it is open.
  Kit::MakeScreenCanvas(*root, GameView::FactorySortingOrder);
  root->AddComponent<Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<GameView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  auto& templates = Kit::AddTemplates(*root);

  // The on-screen layer and the shop prompts sit under everything else.
  view.gamePlayPanel.Set(&GamePlayPanelBuilder::Build(*root, runner));
  auto& prompts = Kit::AddColumn(*root, "ShopPrompts", Theme::GapMedium, TextAnchor::MiddleLeft);
  Kit::Fill(prompts, {.left = Theme::SafeMargin, .bottom = Theme::BottomChrome, .top = Theme::TopChrome});
  view.shopPromptButtonDataList.Set(&prompts.AddComponent<ShopPromptButtonDataList>());
  AddChrome(view, *root);
  auto& anchor = Kit::AddGroup(*root, "IdleCashEffectSpawnAnchor", {});
  view.idleCashEffectSpawnAnchorTransform.Set(&Kit::Pin(anchor, Kit::Anchor::Center));

  AddLevelUpPage(view, *root, runner);
  AddManagersPage(view, *root, templates, runner);
  AddOverviewPage(view, *root, templates, runner);
  AddFlowPanels(view, *root, templates, runner);
  // The pages draw in the table's order, the item-use overlay over the bag.
  UI::Kit::StackPages<GameView>(view, GameView::Pages());
  return view;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
