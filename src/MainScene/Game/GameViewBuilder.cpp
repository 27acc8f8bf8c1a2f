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
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Tweening/TweenSettings.h"
#include "UI/Views/ViewParts.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Platform::SceneObject;
using Platform::Gui::Button;
using Platform::Gui::CanvasGroup;
using Platform::Gui::Image;
using Platform::Gui::Vector2;
using namespace Parts;

namespace {

ManagerDataList& AddManagerList(SceneObject& box, SceneObject& templates, const std::string& name,
                                Vector2 anchor, Vector2 offset) {
  auto object = box.CreateChild(name);
  auto& rect = Place(*object, anchor, {600.0f, 200.0f}, offset);
  // Rows stack from the top after every change of the list.
  Stack(object->AddComponent<Platform::Gui::VerticalLayoutGroup>(), 6.0f,
        Platform::Gui::TextAnchor::UpperCenter);
  auto& list = object->AddComponent<ManagerDataList>();
  list.SetLayoutRectTransform(&rect);
  // The row template sits outside the list: a list's items are what sits below it.
  auto row = templates.CreateChild(name + "Row");
  Place(*row, {0.5f, 1.0f}, {600.0f, 80.0f}, {0.0f, -40.0f});
  row->AddComponent<Image>().SetColor(RowColor);
  auto& item = row->AddComponent<ManagerDataListItem>();
  item.SetNameText(&AddText(*row, "Name", {0.3f, 0.5f}, {300.0f, 60.0f}, {0.0f, 0.0f}, 24));
  item.SetLevelText(&AddText(*row, "Level", {0.55f, 0.5f}, {100.0f, 60.0f}, {0.0f, 0.0f}, 22));
  item.SetSkillButton(&AddButton(*row, "Skill", "Skill", {0.72f, 0.5f}, {110.0f, 60.0f}, {0.0f, 0.0f}));
  item.SetAssignButton(&AddButton(*row, "Assign", "Move", {0.9f, 0.5f}, {110.0f, 60.0f}, {0.0f, 0.0f}));
  list.SetTemplate(&item);
  return list;
}

}  // namespace

GameView& GameViewBuilder::Build(Platform::Scene& scene, Platform::TweenRunner& runner,
                                 const std::string& name) {
  auto root = scene.CreateObject(name);
  Stretch(*root);
  // Over the factory; a page raises it over the main view while it is open.
  UI::ViewParts::MakeScreenCanvas(*root, 1000);
  root->AddComponent<CanvasGroup>();
  auto& view = root->AddComponent<GameView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  auto templates = root->CreateChild("Templates");
  Stretch(*templates);
  templates->SetActive(false);

  // The on-screen layer and the shop prompts sit under everything else.
  view.gamePlayPanel.Set(&GamePlayPanelBuilder::Build(*root, runner));
  auto prompts = root->CreateChild("ShopPrompts");
  Place(*prompts, {0.0f, 0.5f}, {140.0f, 300.0f}, {80.0f, 0.0f});
  view.shopPromptButtonDataList.Set(&prompts->AddComponent<ShopPromptButtonDataList>());

  view.topLeftArrowButton.Set(
      &AddButton(*root, "TopLeftArrow", "^", {0.0f, 1.0f}, {90.0f, 90.0f}, {60.0f, -220.0f}));
  view.bottomRightArrowButton.Set(
      &AddButton(*root, "BottomRightArrow", "v", {1.0f, 0.0f}, {90.0f, 90.0f}, {-60.0f, 220.0f}));
  view.zoomInButton.Set(&AddButton(*root, "ZoomIn", "+", {1.0f, 0.5f}, {80.0f, 80.0f}, {-60.0f, 60.0f}));
  view.zoomOutButton.Set(&AddButton(*root, "ZoomOut", "-", {1.0f, 0.5f}, {80.0f, 80.0f}, {-60.0f, -40.0f}));
  const char* bottom[] = {"Map", "Shop", "Bag", "Ads", "Status"};
  Platform::Gui::ComponentRef<Button>* refs[] = {&view.mapButton, &view.shopButton, &view.bagButton,
                                                 &view.adsButton, &view.statusButton};
  for (int i = 0; i < 5; ++i)
    refs[i]->Set(&AddButton(*root, std::string(bottom[i]) + "Button", bottom[i], {0.1f + 0.2f * i, 0.0f},
                            {130.0f, 90.0f}, {0.0f, 70.0f}));
  auto anchor = root->CreateChild("IdleCashEffectSpawnAnchor");
  view.idleCashEffectSpawnAnchorTransform.Set(&Place(*anchor, {0.5f, 0.5f}, {10.0f, 10.0f}, {0.0f, 0.0f}));

  auto& levelUp = AddPanel<InGameLevelUpPanel>(*root, runner, "InGameLevelUpPanel", "Level up");
  auto& levelBox = *levelUp.ThePanel();
  auto& levelBoxObject = levelBox.GameObject();
  levelUp.SetNameText(&AddText(levelBoxObject, "Name", {0.5f, 1.0f}, {600.0f, 50.0f}, {0.0f, -120.0f}, 28));
  levelUp.SetLevelText(&AddText(levelBoxObject, "Level", {0.5f, 0.6f}, {600.0f, 60.0f}, {0.0f, 0.0f}, 36));
  levelUp.SetCostText(&AddText(levelBoxObject, "Cost", {0.5f, 0.45f}, {600.0f, 50.0f}, {0.0f, 0.0f}, 30));
  levelUp.SetLevelUpButton(
      &AddButton(levelBoxObject, "LevelUp", "Level up", {0.5f, 0.0f}, {260.0f, 90.0f}, {0.0f, 90.0f}));
  levelUp.SetPreviousButton(
      &AddButton(levelBoxObject, "Previous", "<", {0.0f, 0.5f}, {70.0f, 90.0f}, {50.0f, 0.0f}));
  levelUp.SetNextButton(
      &AddButton(levelBoxObject, "Next", ">", {1.0f, 0.5f}, {70.0f, 90.0f}, {-50.0f, 0.0f}));
  const char* options[] = {"x1", "x10", "x50"};
  for (int i = 0; i < 3; ++i)
    levelUp.AddOptionButton(&AddButton(levelBoxObject, std::string("Option") + options[i], options[i],
                                       {0.25f + 0.25f * i, 0.25f}, {120.0f, 60.0f}, {0.0f, 0.0f}));
  auto reward = levelBoxObject.CreateChild("SuperCashReward");
  levelUp.superCashRewardTransform.Set(&Place(*reward, {0.5f, 0.3f}, {10.0f, 10.0f}, {0.0f, 0.0f}));
  view.inGameLevelUpPanel.Set(&levelUp);

  auto& managers = AddPanel<InGameManagerPanel>(*root, runner, "InGameManagerPanel", "Managers");
  auto& managerBox = managers.ThePanel()->GameObject();
  managers.SetTitleText(&AddText(managerBox, "Node", {0.5f, 1.0f}, {600.0f, 50.0f}, {0.0f, -120.0f}, 28));
  managers.currentManagerList.Set(
      &AddManagerList(managerBox, *templates, "CurrentManagers", {0.5f, 0.75f}, {0.0f, 0.0f}));
  managers.managerList.Set(
      &AddManagerList(managerBox, *templates, "IdleManagers", {0.5f, 0.45f}, {0.0f, 0.0f}));
  managers.SetHireCostText(&AddText(managerBox, "HireCost", {0.5f, 0.2f}, {600.0f, 50.0f}, {0.0f, 0.0f}, 28));
  managers.SetHireButton(
      &AddButton(managerBox, "Hire", "Hire", {0.5f, 0.0f}, {260.0f, 90.0f}, {0.0f, 90.0f}));
  managers.SetPreviousButton(
      &AddButton(managerBox, "Previous", "<", {0.0f, 0.5f}, {70.0f, 90.0f}, {50.0f, 0.0f}));
  managers.SetNextButton(&AddButton(managerBox, "Next", ">", {1.0f, 0.5f}, {70.0f, 90.0f}, {-50.0f, 0.0f}));
  view.inGameManagerPanel.Set(&managers);

  auto& overview = AddPanel<InGameOverviewPanel>(*root, runner, "InGameOverviewPanel", "Overview");
  auto& overviewBox = overview.ThePanel()->GameObject();
  overview.deliveryManagerList.Set(
      &AddManagerList(overviewBox, *templates, "Delivery", {0.5f, 0.8f}, {0.0f, 0.0f}));
  overview.collectionManagerList.Set(
      &AddManagerList(overviewBox, *templates, "Collection", {0.5f, 0.6f}, {0.0f, 0.0f}));
  overview.productionManagerList.Set(
      &AddManagerList(overviewBox, *templates, "Production", {0.5f, 0.4f}, {0.0f, 0.0f}));
  overview.SetUseAllSkillButton(
      &AddButton(overviewBox, "UseAll", "Use all", {0.5f, 0.0f}, {260.0f, 90.0f}, {0.0f, 90.0f}));
  view.inGameOverviewPanel.Set(&overview);

  AddFlowPanels(view, *root, *templates, runner);
  return view;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
