#pragma once
// The factory screen over the whole model: the driver and the manager controller on the shipped
// content set, and a GameView built headless with the level-up, manager and overview panels,
// plain pages for the rest, the nine buttons, and recording stand-ins for sound, the tutorial
// and the device.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../MainSceneModel.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Panels/IdleIncomeAdCollectedPanel.h"
#include "MainScene/Panels/IdleIncomePanel.h"
#include "MainScene/Panels/InGameAdsBoostPanel.h"
#include "MainScene/Panels/InGameCongratulationRewardPanel.h"
#include "MainScene/Panels/InGameInventoryPanel.h"
#include "MainScene/Panels/InGameItemUseConfirmationPanel.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "MainScene/Panels/InGameManagerPanel.h"
#include "MainScene/Panels/InGameOverviewPanel.h"
#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"
#include "MainScene/Panels/InGameReincarnatedPanel.h"
#include "MainScene/Panels/InGameUnblockNewZonePanel.h"
#include "MainScene/Panels/ManagerPagesBuilder.h"
#include "MainScene/Views/Elements/ManagerDataList.h"
#include "Platform/Application/InstallId.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Testing {

namespace Views = Scenes::MainScene::Views;
namespace MS = Scenes::MainScene;

// The first production floor of stage 1, which most tests here work on.
inline constexpr const char* kFirstLine = "WorkerComposite_01";
using Scenes::MainScene::Controllers::GameViewController;
using Velmora::Platform::Gui::Button;
using Velmora::Platform::Gui::CanvasGroup;
using Velmora::Platform::Gui::RectTransform;

// Sounds by name: what was loaded and played, in order.
class RecordingAudio final : public Velmora::Platform::IAudioManager {
 public:
  // Appends and keeps duplicates, so a name loaded twice shows up twice.
  void Load(const std::vector<std::string>& names) override {
    loaded.insert(loaded.end(), names.begin(), names.end());
  }
  void Unload(const std::vector<std::string>&) override {}
  Velmora::Platform::AudioSource* PlaySFX(const std::shared_ptr<Velmora::Platform::AudioClip>&,
                                          Velmora::Platform::Transform*, bool) override {
    // A sound played from a clip object gets one fixed mark: its place in the order can be
    // checked, but not which clip it was. The clip is not touched, so it may be null.
    played.push_back("<clip>");
    return nullptr;
  }
  Velmora::Platform::AudioSource* PlaySFX(std::string_view name, Velmora::Platform::Transform*,
                                          bool) override {
    // Builds a string of its own, since the view's characters need not outlive the call.
    played.emplace_back(name);
    return nullptr;
  }
  void StopSFX(Velmora::Platform::AudioSource&) override {}

  std::vector<std::string> loaded;
  std::vector<std::string> played;
};

// Checkpoints open when a test says so.
class ScriptedTutorial final : public MS::ITutorialController {
 public:
  void PrepareTutorials() override { ++prepared; }
  // Runs the callback at once if the checkpoint is already complete; otherwise keeps it until
  // Complete is called. Callbacks for one checkpoint run in the order they were added.
  void DoOnComplete(TutorialCheckpoint checkpoint, std::function<void()> callback) override {
    if (completed.count(checkpoint) != 0)
      callback();
    else
      waiting[checkpoint].push_back(std::move(callback));
  }
  bool IsRunningTutorial() const override { return false; }
  void Complete(TutorialCheckpoint checkpoint) {
    // Marked complete before the callbacks run, so one that asks for the same checkpoint again is
    // called at once instead of being queued with nobody left to run it.
    completed.insert(checkpoint);
    // Moving the list out empties the stored one, so completing a checkpoint twice does not repeat
    // its callbacks, and the loop is not disturbed if a callback changes waiting. With nobody
    // waiting the list is simply empty.
    auto callbacks = std::move(waiting[checkpoint]);
    for (auto& callback : callbacks) callback();
  }

  int prepared = 0;
  std::set<TutorialCheckpoint> completed;
  std::map<TutorialCheckpoint, std::vector<std::function<void()>>> waiting;
};

// Gives the same made-up device on every machine, so tests can compare exact values. Setting fail
// makes Read throw, which lets a test see how the screen copes without a description.
class FixedDevice final : public MS::IDeviceDescriptionSource {
 public:
  MS::DeviceDescription Read() const override {
    if (fail) throw std::runtime_error("the device cannot be read");
    MS::DeviceDescription d;
    d.deviceName = "desk";
    d.deviceModel = "model";
    d.deviceType = "Desktop";
    d.operatingSystem = "Linux";
    d.systemMemorySize = "16000";
    d.processorCount = "8";
    d.processorFrequency = "3000";
    d.processorType = "cpu";
    d.graphicsDeviceName = "gpu";
    d.graphicsMemorySize = "2048";
    d.graphicsShaderLevel = "50";
    d.operatingSystemFamily = "Linux";
    return d;
  }
  bool fail = false;
};

// An inventory page that counts its refreshes.
class CountingInventoryPanel : public Views::InGameInventoryPanel {
 public:
  // Does not call the base, so the page needs no inventory services to be refreshed in a test.
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

class FactoryScreenTest : public MainSceneModelTest {
 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    // The driver and the manager controller are made from the model, so the model's SetUp has to
    // come before them.
    driver_ = MakeInGameController(factoryView_);
    driver_->Initialize();
    managers_ = std::make_shared<ManagerController>(Ops().managers, Ops().events);
    managers_->Initialize();
    // Comes last because the managers page is injected with managers_, which must exist by then.
    BuildView();
  }
  void TearDown() override {
    // Goes first, while the view, the driver and the managers it was given still exist. It is null
    // in a test that never called StartScreen.
    if (controller_) controller_->Dispose();
    controller_.reset();
    managers_->Dispose();
    // Lets go of the scene before the scope its pages were injected from.
    scene_.reset();
    // Null if a derived fixture builds its view without InjectManagerPages. The scope is a child
    // of container_, so it ends before the base class takes the model down.
    if (pageScope_) pageScope_->Dispose();
    pageScope_.reset();
    MainSceneModelTest::TearDown();
  }

  // Makes an empty page under the view, with the canvas group that Shown reads. view_ has to be
  // set first. Nothing specific to T is wired here; a page that needs parts or services gets them
  // from the caller.
  template <class T>
  T& AddPanel(const std::string& name) {
    auto object = view_->GameObject().CreateChild(name);
    object->AddComponent<RectTransform>();
    auto& group = object->AddComponent<CanvasGroup>();
    auto& panel = object->template AddComponent<T>();
    // Named through ViewPanel because a page may declare an Inject of its own, as the level-up
    // page does with its services, and that would hide this one.
    panel.UI::ViewPanel::Inject(nullptr, runner_);
    panel.SetCanvasGroup(&group);
    return panel;
  }
  Button& AddButton(Velmora::Platform::SceneObject& parent, const std::string& name) {
    auto object = parent.CreateChild(name);
    object->AddComponent<RectTransform>();
    return object->AddComponent<Button>();
  }
  // The managers page, the overview and their row templates read the model and the manager
  // controller; texts show as "table/key".
  void InjectManagerPages(Velmora::Platform::SceneObject& templates) {
    // A child scope sees the model's bindings while the two added below stay out of the model's
    // own container.
    pageScope_ = container_->CreateChild();
    pageScope_->Bind<ManagerController>().FromInstance(managers_);
    pageScope_->Bind<Scenes::Common::Elements::ILocalizedTexts>().FromInstance(
        std::static_pointer_cast<Scenes::Common::Elements::ILocalizedTexts>(std::make_shared<KeyText>()));
    // The templates are injected along with the pages, as rows come from them. Both panels are
    // dereferenced here, so they have to be set on the view before this is called.
    for (auto* page : {&view_->inGameManagerPanel.Get()->GameObject(),
                       &view_->inGameOverviewPanel.Get()->GameObject(), &templates})
      UI::InjectHierarchy(*pageScope_, *page);
  }

  // What the level-up page reads, from the model.
  Views::InGameLevelUpPanel::Services LevelUpServices() {
    Views::InGameLevelUpPanel::Services s;
    s.nodeFactoryCollection = Get<NodeFactoryCollection>();
    s.inventoryManager = Get<InventoryManager>();
    s.boostController = container_->TryResolve<Mintwell::BoostController>();
    s.stageContainerController = container_->TryResolve<Mintwell::StageContainerController>();
    s.prestigeController = container_->TryResolve<Mintwell::PrestigeController>();
    s.levelUps = Ops().levelUps;
    return s;
  }

  // Virtual so that a derived fixture can build another view. It is called from SetUp, not from a
  // constructor, so the override is the one that runs.
  virtual void BuildView() {
    auto root = scene_->CreateObject("GameView");
    root->AddComponent<RectTransform>();
    root->AddComponent<Velmora::Platform::Gui::Canvas>();
    root->AddComponent<CanvasGroup>();
    // Set before anything else is added, because AddPanel puts its pages under view_.
    view_ = &root->AddComponent<Views::GameView>();
    // The view and its panels share runner_, so a single Step moves all their tweens.
    view_->Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner_);

    auto& levelUp = AddPanel<Views::InGameLevelUpPanel>("LevelUp");
    levelUp.Inject(LevelUpServices());
    Views::InGameLevelUpPanel::Parts levelUpParts;
    levelUpParts.levelUpButton = &AddButton(levelUp.GameObject(), "LevelUp");
    levelUpParts.prevButton = &AddButton(levelUp.GameObject(), "Previous");
    levelUpParts.nextButton = &AddButton(levelUp.GameObject(), "Next");
    // Only the three buttons are filled in; the other parts keep the defaults of Parts.
    levelUp.SetParts(levelUpParts);
    levelUp.SetCloseButton(&AddButton(levelUp.GameObject(), "Close"));
    view_->inGameLevelUpPanel.Set(&levelUp);

    // The managers page and the overview as the game draws them.
    auto& templates = UI::Kit::AddTemplates(*root);
    view_->inGameManagerPanel.Set(&Views::BuildManagersPage(*root, templates, runner_));
    view_->inGameOverviewPanel.Set(&Views::BuildOverviewPage(*root, templates, runner_));
    // Has to follow the two Set calls above, since it finds the pages through the view.
    InjectManagerPages(templates);

    // From here on most pages are bare: they can be shown and hidden, but they have no buttons or
    // services of their own.
    view_->idleIncomePanel.Set(&AddPanel<Views::IdleIncomePanel>("IdleIncome"));
    view_->inGameAdsBoostPanel.Set(&AddPanel<Views::InGameAdsBoostPanel>("AdsBoost"));
    view_->inGameUnblockNewZonePanel.Set(&AddPanel<Views::InGameUnblockNewZonePanel>("UnblockNewZone"));
    view_->inGamePurchaseUnblockPanel.Set(&AddPanel<Views::InGamePurchaseUnblockPanel>("PurchaseUnblock"));
    // Kept under its own type as well, so a test can read refreshes without a cast.
    inventory_ = &AddPanel<CountingInventoryPanel>("Inventory");
    view_->inGameInventoryPanel.Set(inventory_);
    view_->inGameReincarnatedPanel.Set(&AddPanel<Views::InGameReincarnatedPanel>("Reincarnated"));
    view_->inGameSettingPanel.Set(&AddPanel<UI::ViewPanel>("Setting"));
    view_->idleIncomeAdCollectedPanel.Set(
        &AddPanel<Views::IdleIncomeAdCollectedPanel>("IdleIncomeAdCollected"));
    view_->inGameCongratulationRewardPanel.Set(
        &AddPanel<Views::InGameCongratulationRewardPanel>("Congratulation"));
    // A second page of the same type as the one above, so a test can tell which of the two the
    // screen opened.
    view_->inGameCongratulationRewardRatingPanel.Set(
        &AddPanel<Views::InGameCongratulationRewardPanel>("CongratulationRating"));
    view_->objectiveRewardPopupPanel.Set(&AddPanel<UI::ViewPanel>("ObjectiveReward"));
    view_->inGameItemUseConfirmationPanel.Set(&AddPanel<Views::InGameItemUseConfirmationPanel>("ItemUse"));

    // All nine objects are named "Button", so a test has to reach them through the view's fields
    // and not by name.
    for (auto* ref : {&view_->topLeftArrowButton, &view_->bottomRightArrowButton, &view_->zoomInButton,
                      &view_->zoomOutButton, &view_->shopButton, &view_->bagButton, &view_->adsButton,
                      &view_->statusButton, &view_->mapButton})
      ref->Set(&AddButton(*root, "Button"));
    // Three different names, so that sounds asked for by name can be told apart in
    // RecordingAudio::played.
    view_->panelOpenAudioClip.name = "panel_open";
    view_->newMachineAudioClip.name = "new_machine";
    view_->levelupMachineAudioClip.name = "levelup_machine";
  }

  // Creates the controller and runs it up to its first frame. Whatever a test wants to change in
  // camera_, screenContainer_, device_ or tutorial_ has to be changed before this call, because
  // the services are gathered here. The returned reference is good until TearDown, which releases
  // the controller.
  GameViewController& StartScreen() {
    GameViewController::Services services;
    services.inventoryManager = Get<InventoryManager>();
    services.dataManager = Get<DataManager>();
    services.managerCollection = Get<ManagerCollection>();
    services.simulationController = Get<SimulationController>();
    services.idleCashCalculator = Get<IdleCashCalculator>();
    services.audioManager = audio_;
    services.tutorialController = tutorial_;
    services.localizationManager = std::make_shared<KeyText>();
    services.nodeFactoryCollection = Get<NodeFactoryCollection>();
    services.inGameController = driver_;
    services.operations = Get<Operations::PlayerOperations>();
    services.managerController = managers_;
    services.nodeBarrierController = Get<NodeBarrierController>();
    services.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    services.analyticsEventController = Get<AnalyticsEventController>();
    services.deviceDescription = device_;
    services.installId = installId_;
    // Without a camera the reference stays unset, as in a test that does not look at camera moves.
    if (camera_ != nullptr) services.inGameCameraController.Set(camera_);
    controller_ =
        std::make_shared<GameViewController>(screenContainer_, frames_.AsObservable(), view_, services);
    controller_->Initialize();
    controller_->Start();
    // A frame of zero length: the world gets its first pass while no tween moves forward, so a
    // test sees the screen as it starts.
    Step(0.0f);
    return *controller_;
  }

  // One frame of `seconds` for the tweens and the world.
  void Step(float seconds) {
    // Tweens move before the world, so the frame already sees their new values.
    runner_.Update(seconds, seconds);
    world_.Frame(seconds);
  }
  // Lets every panel tween end.
  void Settle() {
    // Five frames of 0.1 s give 0.5 s, so a panel tween longer than that would not be over.
    // Separate frames also give time to a tween that starts when another ends.
    for (int i = 0; i < 5; ++i) Step(0.1f);
  }
  // Judges by alpha alone, with half as the limit, so in the middle of a fade the answer depends
  // on how far it has come; call Settle first. The panel must have its canvas group.
  static bool Shown(const UI::ViewPanel* panel) { return panel->GetCanvasGroup()->Alpha() > 0.5f; }

  std::shared_ptr<ManagerController> managers_;
  // What the managers page and the overview read beside the model.
  std::unique_ptr<Velmora::Platform::DiContainer> pageScope_;
  std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
  std::shared_ptr<ScriptedTutorial> tutorial_ = std::make_shared<ScriptedTutorial>();
  std::shared_ptr<FixedDevice> device_ = std::make_shared<FixedDevice>();
  std::shared_ptr<Velmora::Platform::InstallId> installId_ =
      std::make_shared<Velmora::Platform::InstallId>(std::make_shared<Velmora::Platform::StoredSettings>());
  // Stays above scene_, whose initializer already calls it.
  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  // The screen's frame stream. Step does not send on it, so a test that needs it to tick has to
  // send the frame itself.
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  // This pointer and the next are not owners: the scene's objects hold both components, so neither
  // may be used after TearDown.
  Views::GameView* view_ = nullptr;
  CountingInventoryPanel* inventory_ = nullptr;
  // Null unless a test sets it before StartScreen.
  InGameCameraController* camera_ = nullptr;
  // What the screen resolves the scene's parts from (the on-screen layer's data, the line
  // models); none unless a test binds them.
  Velmora::Platform::DiContainer* screenContainer_ = nullptr;
  std::shared_ptr<GameViewController> controller_;
};

}  // namespace Velmora::Grillhaus::Testing
