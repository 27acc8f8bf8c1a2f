/*
 * Sets up the factory screen for tests that press its buttons and then read the model's wallet,
 * countdowns and reminders. SetUp signs the client in, has the virtual BuildView make the view and
 * prepares the toast factory. StartScreen then creates the controller from what the virtual
 * Services returns, so derived fixtures change the view or a service by overriding those two. Step
 * moves tweens, scene, game loop and video answers together, so what a press sets off is checked
 * after stepping. Whatever the controller must find at its start has to be in place before
 * StartScreen.
 */
#pragma once
// The factory screen on the whole model: the in-game driver on the saved stage, a GameView with
// the panels of the reward, barrier and inventory flows, and the controller over them. Toasts,
// notifications and videos are recorded or scripted.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../MainSceneModel.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "MainScene/Game/FactoryScreenServices.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewBuilder.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Panels/IdleIncomeAdCollectedPanel.h"
#include "MainScene/Panels/IdleIncomePanel.h"
#include "MainScene/Panels/InGameUnblockNewZonePanel.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::Testing {

// Clearing only raises a counter: barrierAt and boostAt keep each time that was added, so a test
// sees the whole run of calls rather than the current state.
class RecordingNotifications final : public Scenes::MainScene::INotificationController {
 public:
  void AddBarrierUnlockCompleteNotification(const DateTime& at) override { barrierAt.push_back(at); }
  void ClearBarrierUnlockCompleteNotification() override { ++barrierCleared; }
  void AddBoostExpireNotification(const DateTime& at) override { boostAt.push_back(at); }
  std::vector<DateTime> barrierAt;
  int barrierCleared = 0;
  std::vector<DateTime> boostAt;
};

class FlowTest : public MainSceneModelTest {
 protected:
  using GameView = Scenes::MainScene::Views::GameView;
  using Controller = Scenes::MainScene::Controllers::GameViewController;

  void SetUp() override {
    MainSceneModelTest::SetUp();
    // The client is started and its sign-in answered before the view exists, so the services
    // handed to the panels come from a signed-in model.
    client_->Start();
    client_->auth->Succeed();
    BuildView();

    using Prompt = Scenes::MainScene::Views::MessagePrompt;
    promptTemplate_ = Object("Prompt");
    auto& prompt = promptTemplate_->AddComponent<Prompt>();
    promptTemplate_->AddComponent<Platform::Gui::CanvasGroup>();
    prompt.SetMessageText(&Part<Platform::Gui::Text>(prompt, "Text"));
    // Switched off and kept outside toasts_, so the template itself is not reported by Toasts().
    promptTemplate_->SetActive(false);
    toasts_ = Object("Toasts");
    // Prompts are made from the template under toasts_. The lambda gives a made prompt its tween
    // settings and runner, which the template was not given.
    prompts_ = std::make_shared<Prompt::Factory>(
        *container_, 1,
        Prompt::Factory::FromTemplate(*promptTemplate_, toasts_.get(), [this](Prompt& made, auto&) {
          made.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner_);
        }));
    // A frame of zero seconds runs the scene over the new objects without letting time pass.
    world_.Frame(0.0);
  }
  void TearDown() override {
    if (controller_) controller_->Dispose();
    controller_.reset();
    // The flows' save writes are not awaited: one more, settled, lets those before it finish
    // before the model goes.
    auto last = Get<GameSave::PlayerSaveDataManager>()->WritePlayerSaveAsync(true);
    EXPECT_TRUE(SettleAdvancing(last));
    MainSceneModelTest::TearDown();
  }

  // The view with the panels of the flows, made part by part.
  virtual void BuildView() {
    // Only the three panels of these flows are set on the view; a test that needs another page
    // makes it and sets it before StartScreen. Panel does the first Inject of each panel, and the
    // second one here adds the services it needs.
    auto root = Object("GameView");
    root->AddComponent<Platform::Gui::Canvas>();
    root->AddComponent<Platform::Gui::CanvasGroup>();
    view_ = &root->AddComponent<GameView>();
    view_->Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner_);
    view_->idleCashEffectSpawnAnchorTransform.Set(
        Platform::Gui::RectTransform::Of(*Object("Spawn", root.get())));
    idle_ = &Panel<Scenes::MainScene::Views::IdleIncomePanel>(*root, "Idle");
    view_->idleIncomePanel.Set(idle_);
    idle_->Inject(Get<DataManager>(), Get<DefaultShopPackageManager>(), std::make_shared<KeyText>());
    idleAdsButton_ = &Part<Platform::Gui::Button>(*idle_, "Ads");
    idle_->SetAdsBoostButton(idleAdsButton_);
    collected_ = &Panel<Scenes::MainScene::Views::IdleIncomeAdCollectedPanel>(*root, "Collected");
    view_->idleIncomeAdCollectedPanel.Set(collected_);
    collectButton_ = &Part<Platform::Gui::Button>(*collected_, "Collect");
    collected_->SetCollectButton(collectButton_);
    unblock_ = &Panel<Scenes::MainScene::Views::InGameUnblockNewZonePanel>(*root, "Unblock");
    unblock_->Inject(Ops().barriers);
    view_->inGameUnblockNewZonePanel.Set(unblock_);
    unblockConfirm_ = &Part<Platform::Gui::Button>(*unblock_, "Confirm");
    unblock_->SetConfirmButton(unblockConfirm_);
  }
  // The view as the main scene builds it, its parts given the model's services as the scene's
  // container gives them; the flows' panels and buttons are the built ones.
  void UseBuiltView() {
    // The cached panel and button pointers are refilled from the built view, so tests written
    // against the hand-made panels can run on it too. view_ has to be set before ButtonAt, which
    // searches below it.
    view_ = &Scenes::MainScene::Views::GameViewBuilder::Build(*scene_, runner_);
    UI::InjectHierarchy(*container_, view_->GameObject());
    idle_ = view_->idleIncomePanel.Get();
    collected_ = view_->idleIncomeAdCollectedPanel.Get();
    unblock_ = view_->inGameUnblockNewZonePanel.Get();
    idleAdsButton_ = &ButtonAt("IdleIncomePanel/Card/Content/Ads");
    collectButton_ = &ButtonAt("IdleIncomeAdCollectedPanel/Card/Content/Collect");
    unblockConfirm_ = &ButtonAt("InGameUnblockNewZonePanel/Card/Content/Confirm");
  }
  // A part of the view by its path below the view's object.
  Platform::SceneObject& At(const std::string& path) {
    auto* object = view_->GameObject().Find(path);
    if (object == nullptr) throw std::runtime_error("the view has no " + path);
    return *object;
  }
  Platform::Gui::Button& ButtonAt(const std::string& path) {
    // The path must lead to an object that carries a Button; At checks only that the object
    // exists.
    return *At(path).GetComponent<Platform::Gui::Button>();
  }
  const std::string& TextAt(const std::string& path) {
    return At(path).GetComponent<Platform::Gui::Text>()->GetText();
  }
  // Presses a button of the view as a player would: only a button on a shown page takes it.
  void Press(const std::string& path) {
    // A failed ASSERT returns from Press alone, so the calling test carries on with its next
    // check. On success the half second gives page changes and a scripted video time to finish.
    auto& button = ButtonAt(path);
    ASSERT_TRUE(button.IsInteractable()) << path << " is not on a shown page";
    button.Press();
    Step(0.5f);
  }

  // Two sinks for notifications are in play: the controller gets the recording one, while the
  // model's reminders go to reminders_. The boost video test reads the first, the barrier tests
  // read the second through BarrierReminder.
  virtual Controller::Services Services() {
    Controller::Services s;
    s.inventoryManager = Get<InventoryManager>();
    s.adBoostController = Get<AdBoostController>();
    s.boostController = Get<BoostController>();
    s.dataManager = Get<DataManager>();
    s.instantCashController = Get<InstantCashController>();
    s.simulationController = Get<SimulationController>();
    s.rewardedVideoController = Get<RewardedVideoController>();
    s.idleCashCalculator = Get<IdleCashCalculator>();
    s.prestigeController = Get<PrestigeController>();
    s.messagePromptFactory = prompts_;
    s.localizationManager = std::make_shared<KeyText>();
    s.nodeFactoryCollection = Get<NodeFactoryCollection>();
    s.inGameController = driver_;
    s.operations = Get<Operations::PlayerOperations>();
    s.nodeBarrierController = Get<NodeBarrierController>();
    s.gameTimeManager = Get<GameTimeManager>();
    s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    s.analyticsEventController = Get<AnalyticsEventController>();
    s.notificationController = notifications_;
    return s;
  }
  // The view must exist by now. The half second lets an opening page, such as the idle income
  // offer, settle before the test reads it.
  Controller& StartScreen() {
    controller_ = std::make_shared<Controller>(container_.get(), frames_.AsObservable(), view_, Services());
    controller_->Initialize();
    controller_->Start();
    Step(0.5f);
    return *controller_;
  }

  std::shared_ptr<Platform::SceneObject> Object(const std::string& name,
                                                Platform::SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object;
  }
  // The shared pointer from Object is dropped here, yet the reference stays valid because the
  // parent object keeps its child.
  template <class T>
  T& Part(Platform::Component& owner, const std::string& name) {
    return Object(name, &owner.GameObject())->template AddComponent<T>();
  }
  // Creates the close button before the caller can add others, which CloseButton depends on.
  // Services of the panel's own come later, through its other Inject overloads.
  template <class T>
  T& Panel(Platform::SceneObject& parent, const std::string& name) {
    auto object = Object(name, &parent);
    auto& group = object->AddComponent<Platform::Gui::CanvasGroup>();
    auto& panel = object->AddComponent<T>();
    panel.Inject(nullptr, runner_);
    panel.SetCanvasGroup(&group);
    panel.SetCloseButton(&Part<Platform::Gui::Button>(panel, "Close"));
    return panel;
  }
  // Takes the first button found below the panel, hidden ones included. For a panel made by Panel
  // that is the close button, since it is the first child.
  Platform::Gui::Button& CloseButton(Platform::Component& panel) {
    return *panel.GameObject().GetComponentInChildren<Platform::Gui::Button>(true);
  }
  // Frames for the panels' tweens and the scene, with the game loop's tasks.
  void Step(float seconds) {
    // Runs in ticks of 0.05 s: Step(0.1f) makes two, Step(0) none. Video answers are delivered at
    // the end of a tick, so what the tweens or the loop make of an answer shows from the next tick
    // on.
    for (float t = 0; t < seconds; t += 0.05f) {
      runner_.Update(0.05f, 0.05f);
      world_.Frame(0.05);
      loop_->Frame(0.05);
      client_->mediation->Deliver();
    }
  }
  int Page() const { return controller_->CurrentPage(); }
  // When the model's reminder of a finished barrier removal fires; none when none is set.
  std::optional<DateTime> BarrierReminder() const {
    for (const auto& pending : reminders_->Pending())
      if (pending.Key() == NotificationController::BARRIER_UNLOCK_NOTIFICATION) return pending.fireTime;
    return std::nullopt;
  }
  // The texts of the toasts on screen.
  std::vector<std::string> Toasts() const {
    std::vector<Scenes::MainScene::Views::MessagePrompt*> prompts;
    // The false leaves inactive prompts out of the search.
    toasts_->GetComponentsInChildren(prompts, false);
    std::vector<std::string> texts;
    for (auto* prompt : prompts) texts.push_back(prompt->Text());
    return texts;
  }
  std::string StageCurrency() { return Factory().Stage()->Currency(); }

  // Declared ahead of scene_, which is created from it; members are initialised in the order of
  // their declaration.
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Main");
  Platform::TweenRunner runner_;
  Platform::Subject<Platform::Unit> frames_;
  std::shared_ptr<RecordingNotifications> notifications_ = std::make_shared<RecordingNotifications>();
  std::shared_ptr<Platform::SceneObject> promptTemplate_;
  std::shared_ptr<Platform::SceneObject> toasts_;
  std::shared_ptr<Scenes::MainScene::Views::MessagePrompt::Factory> prompts_;
  // Borrowed pointers into the scene's objects, null until BuildView fills them.
  GameView* view_ = nullptr;
  Scenes::MainScene::Views::IdleIncomePanel* idle_ = nullptr;
  Platform::Gui::Button* idleAdsButton_ = nullptr;
  Scenes::MainScene::Views::IdleIncomeAdCollectedPanel* collected_ = nullptr;
  Platform::Gui::Button* collectButton_ = nullptr;
  Scenes::MainScene::Views::InGameUnblockNewZonePanel* unblock_ = nullptr;
  Platform::Gui::Button* unblockConfirm_ = nullptr;
  std::shared_ptr<Controller> controller_;
};

}  // namespace Velmora::Grillhaus::Testing
