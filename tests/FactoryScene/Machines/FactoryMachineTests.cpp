/*
 * Checks a single factory machine in a small scene: its taps, manager figure, skill button, alert
 * sign, animations and copying. The fixture builds the machine's parts by hand, injects its
 * services and runs one frame to start it; Init is left to the tests, which first prepare the
 * level, the tutorial or a hired manager. State reaches the machine from the node, the active
 * manager and the inventory. Tests push it along with clicks, manager steps and UpdateModelState,
 * then read object flags, button heights and recorded animator calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Economy/Managers/ManagerAssetUse.h"
#include "FactoryScene/Camera/PointerTriggerButtonSound.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Machines/FactoryMachineSkillButton.h"
#include "FactoryScene/Machines/MachineFever.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Input/PointerEventData.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus {
namespace {

namespace AttributeKeys = Mintwell::AttributeKeys;
using Platform::SceneObject;
// One in the model's scaled whole numbers: a rate of S means 1, and 2 * S means 2.
constexpr int64_t S = Mintwell::NumberUtil::SCALE;
// A fixed moment, used both for hiring and for stepping the manager, so no result depends on the
// real clock.
const Mintwell::UtcTime kHired = Platform::DateTime(2030, 4, 1, 9, 0, 0);

// Lets a test decide when the tutorial ends. Callbacks wait until Complete, or run at once if the
// tutorial is already over, so machines can be tried on either side of that moment.
class Tutorial : public Scenes::Common::Elements::ITutorialCompletion {
 public:
  // Setting this directly ends the tutorial for later requests only; callbacks already waiting are
  // run by Complete alone.
  bool complete = false;
  std::vector<std::function<void()>> waiting;
  void DoOnComplete(TutorialCheckpoint checkpoint, std::function<void()> callback) override {
    EXPECT_EQ(checkpoint, TutorialCheckpoint::EnableManager);
    if (complete)
      callback();
    else
      waiting.push_back(std::move(callback));
  }
  void Complete() {
    // Set before the callbacks run: one that asks again is then answered at once, instead of
    // growing the vector while the loop walks it.
    complete = true;
    for (auto& callback : waiting) callback();
    // Emptied so that a second Complete does not run the same callbacks again.
    waiting.clear();
  }
};

// A manager with a 30-second skill that then cools down for 60 seconds.
std::shared_ptr<Mintwell::Manager> SkilledManager(const std::string& id) {
  auto effect = std::make_shared<Mintwell::AttributeEffectAsset>();
  effect->tag = effect->attribute = AttributeKeys::RATE;
  auto ability = std::make_shared<Mintwell::AttributeEffectAbilityAsset>();
  // Durations and cooldowns are in milliseconds, so 30'000 is the 30 seconds and 60'000 below is
  // the minute.
  ability->durations = {30'000};
  // The level table has a single value, 2 * S, so the effect carries a 2 for the rate.
  ability->leveledEffects.push_back(
      {effect, std::make_shared<Mintwell::LevelTable>(
                   Mintwell::LevelTable::FromValues({Platform::BigInteger(2 * S)}))});
  Mintwell::ManagerAsset asset;
  asset.managerId = "manager_mine_1";
  asset.cooldowns = {60'000};
  asset.abilities = {ability};
  auto manager = Mintwell::ManagerAssetUse::Item(asset, 0, kHired);
  // The id ties the manager to an inventory item: the machine finds the figure to show through the
  // item stored under the same id.
  manager->SetID(id);
  return manager;
}

class FactoryMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inventory_->Initialize();
    node_->SetNodeID("WorkerComposite_01");
    node_->SetAttributes(Mintwell::MakeAttributeSet({{AttributeKeys::RATE, S}}));
    node_->SetLevel(1);
    // The parts are hung on the machine before the first frame, because its start already works
    // with them, for instance with the empty-slot indicator.
    root_ = scene_->CreateObject("machine").get();
    machine_ = &root_->AddComponent<FactoryMachine>();
    machine_->content = Child("content");
    machine_->alertSignGO = Child("alert");
    machine_->managerIndicatorGO = Child("indicator");
    machine_->ManagerModelAnchor = &Child("anchor")->GetTransform();
    machine_->MachineClickTrigger = &Child("body")->AddComponent<Platform::PointerClickTrigger>();
    machine_->ManagerClickTrigger = &Child("slot")->AddComponent<Platform::PointerClickTrigger>();
    machine_->ManagerSkillClickTrigger = &Child("skill")->AddComponent<Platform::PointerClickTrigger>();
    SceneObject* skill = machine_->ManagerSkillClickTrigger->GameObject().SharedFromThis().get();
    // Sits on the same object as the skill trigger, so one object carries the click, the button's
    // look and the sound.
    button_ = &skill->AddComponent<FactoryMachineSkillButton>();
    button_->button = skill->CreateChild("button").get();
    auto glow = button_->button->CreateChild("glow");
    button_->onEffectMeshRenderer = &glow->AddComponent<Platform::MeshRenderer>();
    button_->onEffectMeshRenderer->SetSharedMaterial(std::make_shared<Platform::Material>("glow"));
    // Added after the skill trigger on purpose: the copy test expects GetComponent on this object
    // to give the skill trigger, not this one.
    sound_ = &skill->AddComponent<Platform::PointerClickTrigger>();  // stands in for the click sound
    button_->triggerSFX = sound_;
    machine_->ManagerSkillButton = button_;
    // The figure maker notes each visual id it is asked for, so tests can tell which figure was
    // wanted, how often, or that none was. The animator sits on a child of the figure and records
    // its calls, which the skill test reads back.
    machine_->Inject(
        [this](const std::string& visualId) {
          figures_.push_back(visualId);
          auto figure = scene_->CreateObject("figure " + visualId);
          auto& animator = figure->CreateChild("body")->AddComponent<Platform::Animator>();
          animator.SetRecording(true);
          return figure.get();
        },
        tutorial_, nullptr, inventory_, &tweens_);
    world_.Frame(0.016);  // Start
  }

  // The root owns the new child, so the pointer lasts only as long as the machine's object does.
  SceneObject* Child(const std::string& name) { return root_->CreateChild(name).get(); }

  // Puts an item and an active manager under the same id, which is what the machine needs to find
  // a figure. Tests follow this with Init or ApplyManager, and that is when the figure is applied.
  void Hire(const std::string& id, const std::string& visualId) {
    auto item = std::make_shared<Mintwell::ManagerInventoryItem>();
    item->Id = id;
    item->VisualId = visualId;
    inventory_->ManagerInventory()->Add(id, item);
    manager_ = SkilledManager(id);
    node_->SetActiveManager(manager_);
  }

  // Calls the trigger's handler directly with blank event data, so no camera, ray or pointer
  // position is involved.
  void Click(Platform::PointerClickTrigger* trigger) {
    Platform::PointerEventData data;
    trigger->OnPointerClick(data);
  }

  // Declared before the world so that it is destroyed after it: the machine was handed a plain
  // pointer to this runner.
  Platform::TweenRunner tweens_;
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Machines");
  std::shared_ptr<Tutorial> tutorial_ = std::make_shared<Tutorial>();
  std::shared_ptr<Mintwell::InventoryManager> inventory_ = std::make_shared<Mintwell::InventoryManager>();
  std::shared_ptr<Mintwell::BaseNode> node_ = std::make_shared<Mintwell::BaseNode>();
  std::shared_ptr<Mintwell::Manager> manager_;
  SceneObject* root_ = nullptr;
  FactoryMachine* machine_ = nullptr;
  FactoryMachineSkillButton* button_ = nullptr;
  // Held as a plain component because the tests only ask whether it is enabled.
  Platform::Component* sound_ = nullptr;
  // The visual ids asked of the figure maker, in order.
  std::vector<std::string> figures_;
};

TEST_F(FactoryMachineTest, ATapOnTheBodyRaisesOnlyWhileTheLineIsStopped) {
  machine_->Init(node_);
  std::vector<std::shared_ptr<Mintwell::INode>> tapped;
  // The subscription stays in a variable so that it lives through both taps below.
  auto subscription = machine_->OnClickMachine.Subscribe(
      [&](const FactoryMachine& sender, const FactoryMachineEventArgs& args) {
        EXPECT_EQ(&sender, machine_);
        tapped.push_back(args.node);
      });
  node_->SetActive(true);
  Click(machine_->MachineClickTrigger);
  EXPECT_TRUE(tapped.empty()) << "a running line ignores taps on its body";
  node_->SetActive(false);
  Click(machine_->MachineClickTrigger);
  // Exactly one event, from the second tap: the tap on the running line was dropped, not kept for
  // later.
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], node_);
}

TEST_F(FactoryMachineTest, TheManagerSlotOpensWithTheTutorialAndShowsTheEmptyIndicator) {
  machine_->Init(node_);
  int slotTaps = 0;
  auto subscription = machine_->OnClickManager.Subscribe([&](const auto&, const auto&) { ++slotTaps; });
  // The tutorial is still open here, so the slot takes no taps and does not invite any either.
  EXPECT_FALSE(machine_->ManagerClickTrigger->Enabled());
  EXPECT_FALSE(machine_->managerIndicatorGO->ActiveSelf());
  tutorial_->Complete();
  EXPECT_TRUE(machine_->ManagerClickTrigger->Enabled());
  EXPECT_TRUE(machine_->ManagerSkillClickTrigger->Enabled());
  EXPECT_TRUE(machine_->managerIndicatorGO->ActiveSelf());
  EXPECT_FALSE(button_->button->ActiveSelf()) << "no figure: the skill button stays off";
  Click(machine_->ManagerClickTrigger);
  EXPECT_EQ(slotTaps, 1);
}

TEST_F(FactoryMachineTest, AMachineMadeAfterTheTutorialShowsTheIndicatorAtStart) {
  // Only the flag is set, without Complete, so callbacks already waiting are not run. The copy has
  // to learn that the tutorial is over by asking for itself when it starts in the next frame.
  tutorial_->complete = true;
  auto copy = world_.Instantiate(*root_);
  world_.Frame(0.016);
  auto* made = copy->GetComponent<FactoryMachine>();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->managerIndicatorGO->ActiveSelf());
  // The copy must switch its own indicator, not the template's.
  EXPECT_NE(made->managerIndicatorGO, machine_->managerIndicatorGO);
}

TEST_F(FactoryMachineTest, AppliesTheFigureOfTheHiredManagerAndClearsItWithoutOne) {
  tutorial_->Complete();
  Hire("m1", "manager_visuals/mine_0");
  machine_->Init(node_);
  // Comparing the whole list also proves that the figure was asked for only once.
  ASSERT_EQ(figures_, std::vector<std::string>{"manager_visuals/mine_0"});
  SceneObject* figure = machine_->ManagerFigure();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Parent(), &machine_->ManagerModelAnchor->GameObject());
  EXPECT_EQ(figure->GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(machine_->managerIndicatorGO->ActiveSelf());
  EXPECT_FALSE(machine_->alertSignGO->ActiveSelf());
  EXPECT_NE(machine_->ManagerAnimator(), nullptr);

  // An empty visual id means no figure: the old one goes and the slot returns to its empty look.
  machine_->ApplyManager("");
  EXPECT_EQ(machine_->ManagerFigure(), nullptr);
  // The old figure can still be asked because a destroyed object is freed only in a later frame. A
  // Frame between ApplyManager and this line would leave the pointer dangling.
  EXPECT_TRUE(figure->IsDestroyed());
  EXPECT_TRUE(machine_->managerIndicatorGO->ActiveSelf()) << "the slot is open once the tutorial is done";
  EXPECT_FALSE(button_->button->ActiveSelf());
}

TEST_F(FactoryMachineTest, AManagerInNeitherInventoryLeavesTheSlotEmpty) {
  // Goes around Hire, so the node has an active manager but the inventory holds no item under
  // "ghost", and so no visual id to build a figure from.
  manager_ = SkilledManager("ghost");
  node_->SetActiveManager(manager_);
  machine_->Init(node_);
  EXPECT_TRUE(figures_.empty());
  EXPECT_EQ(machine_->ManagerFigure(), nullptr);
}

TEST_F(FactoryMachineTest, TheSkillButtonFollowsTheSkillAndItsCooldown) {
  tutorial_->Complete();
  Hire("m1", "manager_visuals/mine_0");
  machine_->Init(node_);
  auto* manager = machine_->ManagerAnimator();
  // Init has already made calls on the figure's animator; clearing them lets the indexes below
  // count from the skill alone.
  manager->ClearCalls();
  Platform::Transform& button = button_->button->GetTransform();
  SceneObject& glow = button_->onEffectMeshRenderer->GameObject();

  // This starts the skill in the model, while SetManagerSkill on the next line shows it on the
  // machine. Both are needed for the two to agree when UpdateModelState compares them later.
  ASSERT_TRUE(manager_->TriggerActiveAbilities());
  machine_->SetManagerSkill(true, nullptr);
  EXPECT_NEAR(button.LocalPosition().y, FactoryMachineSkillButton::PressedHeight, 1e-6f);
  EXPECT_TRUE(glow.ActiveSelf());
  EXPECT_FALSE(sound_->Enabled());
  ASSERT_GE(manager->Calls().size(), 2u);
  // The offset comes before "skill" so that it is in place when the animator enters the skill
  // state. Its value may be anything from 0 up to but not including 0.5, so the range is checked
  // and not a number.
  EXPECT_EQ(manager->Calls()[0].name, "offset");
  EXPECT_GE(manager->Calls()[0].value, 0.0f);
  EXPECT_LT(manager->Calls()[0].value, 0.5f);
  EXPECT_EQ(manager->Calls()[1].name, "skill");

  machine_->UpdateModelState();  // first seen running
  EXPECT_TRUE(button_->GlowRunning());
  manager->ClearCalls();
  // The machine acts on changes, not on states: the skill is still running in all three frames, so
  // nothing may be sent to the animator again.
  for (int frame = 0; frame < 3; ++frame) machine_->UpdateModelState();
  EXPECT_TRUE(manager->Calls().empty()) << "unchanged flags call nothing";

  // The step uses up exactly the 30,000 ms of the skill. What is left in RemainingTime afterwards
  // is the cooldown.
  manager_->Step(30'000, kHired);  // the skill ends; the cooldown runs
  ASSERT_FALSE(manager_->ActiveEffectIsRunning());
  ASSERT_GT(manager_->RemainingTime, 0);
  machine_->UpdateModelState();
  ASSERT_FALSE(manager->Calls().empty());
  EXPECT_EQ(manager->Calls().back().name, "work") << "the fever stops";
  // The button stays down and silent through the cooldown, while the glow belongs to the running
  // skill alone and goes out. Three looks follow: pressed and glowing, pressed and dark, raised.
  EXPECT_NEAR(button.LocalPosition().y, FactoryMachineSkillButton::PressedHeight, 1e-6f);
  EXPECT_FALSE(glow.ActiveSelf());
  EXPECT_FALSE(button_->GlowRunning());
  EXPECT_FALSE(sound_->Enabled());

  // Another 60,000 ms, 90 seconds after the start, brings the cooldown to exactly 0, and only then
  // is the button ready again.
  manager_->Step(60'000, kHired);
  ASSERT_EQ(manager_->RemainingTime, 0);
  machine_->UpdateModelState();
  EXPECT_NEAR(button.LocalPosition().y, FactoryMachineSkillButton::RaisedHeight, 1e-6f);
  EXPECT_TRUE(sound_->Enabled());
}

TEST_F(FactoryMachineTest, AStoppedLineWithoutAManagerShowsItsAlert) {
  machine_->Init(node_);
  // No manager was hired, so nothing will restart the line and the player has to be told. The
  // second half checks that the sign also goes away again.
  node_->SetActive(false);
  machine_->UpdateModelState();
  EXPECT_TRUE(machine_->alertSignGO->ActiveSelf());
  node_->SetActive(true);
  machine_->UpdateModelState();
  EXPECT_FALSE(machine_->alertSignGO->ActiveSelf());
}

TEST_F(FactoryMachineTest, ContentFollowsTheLevelAndTheAnimatorsWithoutControllersAreSkipped) {
  auto& withController = Child("machine animator")->AddComponent<Platform::Animator>();
  auto controller = std::make_shared<Platform::AnimatorController>("machine");
  // The machine is switched on and off through this flag, so the controller has to declare it
  // before the animator can hold a value for it.
  controller->AddParameter({"on", Platform::AnimatorParameterType::Bool});
  withController.SetRuntimeAnimatorController(controller);
  withController.SetRecording(true);
  auto& without = Child("bare animator")->AddComponent<Platform::Animator>();
  // Recording is on here only to prove a negative: any call to an animator without a controller
  // would show up in Calls.
  without.SetRecording(true);
  machine_->animators = {&withController, &without};

  // Level 0 hides the content and level 3 shows it. Init is called again on the same node, so it
  // must set the content both ways rather than only switch it on.
  node_->SetLevel(0);
  machine_->Init(node_);
  EXPECT_FALSE(machine_->content->ActiveSelf());
  node_->SetLevel(3);
  machine_->Init(node_);
  EXPECT_TRUE(machine_->content->ActiveSelf());

  machine_->PlayOnAnimation();
  EXPECT_TRUE(withController.GetBool("on"));
  EXPECT_TRUE(without.Calls().empty());
  machine_->PlayOffAnimation();
  EXPECT_FALSE(withController.GetBool("on"));
}

TEST_F(FactoryMachineTest, AButtonWithoutAnAssignedSoundTakesItsOwnAndSilencesItUntilReady) {
  // A button on its own, outside the fixture's machine, with triggerSFX left unset. The sound is
  // added before the frame so that the button can find it on its own object when it starts.
  SceneObject& other = *scene_->CreateObject("button");
  auto& button = other.AddComponent<FactoryMachineSkillButton>();
  button.button = other.CreateChild("top").get();
  auto& sound = other.AddComponent<InGame::PointerTriggerButtonSound>();
  world_.Frame(0.016);
  EXPECT_EQ(button.triggerSFX, &sound);
  EXPECT_FALSE(sound.Enabled());
  // With neither a running skill nor a cooldown, the button is ready: raised, and its sound
  // allowed.
  button.SetButtonOnOff(false, false);
  EXPECT_TRUE(sound.Enabled()) << "ready: a click sounds";
  EXPECT_NEAR(button.button->GetTransform().LocalPosition().y, FactoryMachineSkillButton::RaisedHeight,
              1e-6f);
}

TEST_F(FactoryMachineTest, ACopyWorksOnItsOwnPartsWithTheTemplatesServicesAndNoneOfItsRun) {
  auto outside = scene_->CreateObject("outside");
  auto& outsideAnimator = outside->AddComponent<Platform::Animator>();
  // One animator lies inside the machine and one outside it. The copy must swap the first for its
  // own and keep pointing at the second.
  machine_->animators = {&Child("arm")->AddComponent<Platform::Animator>(), &outsideAnimator};
  machine_->outfitMaterial = std::make_shared<Platform::Material>("outfit");
  // Held through its interface, whose address is not the component's.
  auto& fever = Child("fever")->AddComponent<MachineFever>();
  fever.animators = machine_->animators;
  fever.speed = 3.0f;
  machine_->tweenAnimation = &fever;
  // The template is given a running fever, then a node, a figure and a tap listener, so that the
  // checks below can tell what is carried over from what must stay behind.
  fever.Restart();
  machine_->Init(node_);
  tutorial_->Complete();
  Hire("manager_1", "chef");
  machine_->ApplyManager();
  ASSERT_NE(machine_->ManagerFigure(), nullptr);
  int templateTaps = 0;
  auto subscription = machine_->OnClickMachine.Subscribe([&](const auto&, const auto&) { ++templateTaps; });

  auto copy = world_.Instantiate(*root_);
  // The copy starts in this frame, so the checks see it after its own start has run.
  world_.Frame(0.016);
  auto& made = *copy->GetComponent<FactoryMachine>();
  EXPECT_EQ(made.content, copy->Find("content"));
  EXPECT_EQ(made.alertSignGO, copy->Find("alert"));
  EXPECT_EQ(made.managerIndicatorGO, copy->Find("indicator"));
  EXPECT_EQ(made.ManagerModelAnchor, &copy->Find("anchor")->GetTransform());
  EXPECT_EQ(made.MachineClickTrigger, copy->Find("body")->GetComponent<Platform::PointerClickTrigger>());
  EXPECT_EQ(made.ManagerClickTrigger, copy->Find("slot")->GetComponent<Platform::PointerClickTrigger>());
  EXPECT_EQ(made.ManagerSkillClickTrigger,
            copy->Find("skill")->GetComponent<Platform::PointerClickTrigger>());
  ASSERT_EQ(made.ManagerSkillButton, copy->Find("skill")->GetComponent<FactoryMachineSkillButton>());
  EXPECT_EQ(made.ManagerSkillButton->button, copy->Find("skill/button"));
  EXPECT_EQ(made.ManagerSkillButton->onEffectMeshRenderer,
            copy->Find("skill/button/glow")->GetComponent<Platform::MeshRenderer>());
  // "arm" is the copy's own animator, while the outside one is the very same object the template
  // uses.
  EXPECT_EQ(made.animators, (std::vector<Platform::Animator*>{
                                copy->Find("arm")->GetComponent<Platform::Animator>(), &outsideAnimator}));
  // The material is shared, not copied, so both machines hold one object.
  EXPECT_EQ(made.outfitMaterial, machine_->outfitMaterial);
  auto* madeFever = copy->Find("fever")->GetComponent<MachineFever>();
  ASSERT_NE(madeFever, nullptr);
  // The cast gives the interface's address within the copied fever. Comparing with the component's
  // own address would not prove the pointer was moved over correctly.
  EXPECT_EQ(made.tweenAnimation, static_cast<ITweenAnimation*>(madeFever));
  EXPECT_EQ(madeFever->animators, made.animators);
  // Speed is a setting and comes along with the copy; running is a state of the template's and
  // does not.
  EXPECT_EQ(madeFever->speed, 3.0f);
  EXPECT_FALSE(madeFever->Running()) << "a copy starts calm";
  EXPECT_TRUE(fever.Running());
  EXPECT_EQ(made.Node(), nullptr);
  EXPECT_EQ(made.ManagerFigure(), nullptr);

  made.Init(node_);
  // A stopped line is the case in which a tap does raise the event, so a count of 0 means that the
  // template's listener was not reached, not that the tap was ignored.
  node_->SetActive(false);
  Click(made.MachineClickTrigger);
  EXPECT_EQ(templateTaps, 0) << "the template's listeners stay with the template";
}

TEST_F(FactoryMachineTest, AMachineGoneBeforeTheTutorialEndsIgnoresItsCallback) {
  machine_->Init(node_);
  // Destroy only marks the object, and the next frame frees it. From then on root_, machine_ and
  // button_ point at nothing, so the rest of the test uses the tutorial alone.
  root_->Destroy();
  world_.Frame(0.016);    // the machine and its parts are freed
  tutorial_->Complete();  // a callback that reached the freed machine would fail under ASan
  // The waiting callback was run and cleared like any other, and did nothing without its machine.
  EXPECT_TRUE(tutorial_->waiting.empty());
}

}  // namespace
}  // namespace Velmora::Grillhaus
