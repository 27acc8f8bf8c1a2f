/*
 * Exercises the three line models on small hand-built scenes, with probe animators whose time a
 * test can read directly. The production fixture wires a complete floor in `SetUp`; its tests then
 * mostly call `Init` with a node, which places products and fills the conveyor's pool, and go on
 * to play calls and frames. A reload is a repeated `Init`, and it has to keep the products, clones
 * and pending callbacks of the earlier one. The transport and warehouse tests wire just the parts
 * they use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Products/ProductTestSupport.h"
#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/AnimatorEventTrigger.h"
#include "FactoryScene/Animators/AnimatorSynchronizer.h"
#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/LineModels/WarehouseLineModel.h"
#include "FactoryScene/Products/PackingAnimator.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Nodes/BaseNode.h"
#include "UI/Common/CommonServices.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Grillhaus {
namespace {

using Platform::SceneObject;
using Production::ProductionLineModel;
using Testing::Probe;
using Testing::ProductScene;

// Ten options give the indices 0 to 9, so the current index is itself the digit shown.
class Digit : public UI::Switcher {
 public:
  int NumOfOptions() const override { return 10; }
};

class ProductionLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = products_.Scene().CreateObject("floor").get();
    line_ = &root_->AddComponent<ProductionLineModel>();
    line_->productModelFactory = std::make_shared<ProductModelContent::Factory>(
        products_.World(), [this] { return &products_.Template(); });
    line_->lineNumbarFirstDigit = &Child("units").AddComponent<Digit>();
    line_->lineNumbarSecondDigit = &Child("tens").AddComponent<Digit>();
    line_->newLineContent = &Child("offer");
    line_->content = &Child("content");
    auto& placing = Child("placing").AddComponent<OffsetAnimatorSequence>();
    for (int i = 0; i < 3; ++i)
      placing.Animators.push_back(&Child("place" + std::to_string(i)).AddComponent<Probe>());
    line_->PlacingAnimator = &placing;
    auto& crushing = Child("crushing").AddComponent<AnimatorSynchronizer>();
    crusher_ = &Child("press").AddComponent<Probe>();
    trigger_ = &Child("crush sound").AddComponent<AnimatorEventTrigger>();
    trigger_->Events.push_back({0.5f, "Crush", true});
    // The press and the trigger share one synchronizer, so the time that moves the press also
    // carries the trigger past its event at 0.5.
    crushing.Animators = {crusher_, trigger_};
    line_->CrushingAnimator = &crushing;
    auto& belt = Child("belt");
    cloner_ = &belt.AddComponent<AnimatorCloner>();
    cloner_->animatorToClone = &belt.CreateChild("box")->AddComponent<Probe>();
    cloner_->poolSize = 2;
    line_->AnimatorCloner = cloner_;
    // The order matters: tests find the machine at `animators[0]`, receiving at `[1]` and sending
    // at `[2]`. Each gets its own controller, so setting "on" for one leaves the others as they
    // were.
    for (const char* name : {"machine", "receiving", "sending"}) {
      auto& animator = Child(name).AddComponent<Platform::Animator>();
      auto controller = std::make_shared<Platform::AnimatorController>("machine");
      controller->AddParameter({"on", Platform::AnimatorParameterType::Bool});
      animator.SetRuntimeAnimatorController(controller);
      line_->animators.push_back(&animator);
    }
    // The crusher's trigger is heard once the model is enabled again.
    root_->SetActive(false);
    root_->SetActive(true);
    node_->SetNodeID("WorkerComposite_03");
    // Level 1 makes the floor a built one by default; a test of an unbuilt floor sets the level
    // back to 0 before `Init`.
    node_->SetLevel(1);
  }

  SceneObject& Child(const std::string& name) { return *root_->CreateChild(name); }
  void Frame(double seconds = 1.0 / 60) { products_.World().Frame(seconds); }

  ProductScene products_;
  // These raw pointers lead to objects of the scene kept by `products_`, which lives as long as
  // the fixture, so nothing here is deleted by hand.
  SceneObject* root_ = nullptr;
  ProductionLineModel* line_ = nullptr;
  Probe* crusher_ = nullptr;
  AnimatorEventTrigger* trigger_ = nullptr;
  AnimatorCloner* cloner_ = nullptr;
  std::shared_ptr<Mintwell::BaseNode> node_ = std::make_shared<Mintwell::BaseNode>();
};

// `index` counts from zero while the floor shows `index` + 1: index 9 reads as 10, which is units
// 0 and tens 1. `tens` is compared only when `tensShown` is true.
struct NumberCase {
  const char* name;
  int index;
  int units;
  bool tensShown;
  int tens;
};

// The parameter comes through `WithParamInterface` because the floor fixture already derives from
// `::testing::Test`; `TestWithParam` would bring in a second copy of that base.
class FloorNumberTest : public ProductionLineTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(FloorNumberTest, ShowsTheFloorNumberInTwoDigits) {
  line_->SetLineNumber(GetParam().index);
  EXPECT_TRUE(line_->lineNumbarFirstDigit->GameObject().ActiveSelf());
  EXPECT_EQ(line_->lineNumbarFirstDigit->CurrentIndex(), GetParam().units);
  EXPECT_EQ(line_->lineNumbarSecondDigit->GameObject().ActiveSelf(), GetParam().tensShown);
  if (GetParam().tensShown) {
    EXPECT_EQ(line_->lineNumbarSecondDigit->CurrentIndex(), GetParam().tens);
  }
}

// The cases sit where the digits change: index 0 is a lone digit, 9 is the first number with tens,
// 10 has equal digits, and 29 carries over to 30.
INSTANTIATE_TEST_SUITE_P(Cases, FloorNumberTest,
                         ::testing::Values(NumberCase{"First", 0, 1, false, 0},
                                           NumberCase{"Tenth", 9, 0, true, 1},
                                           NumberCase{"Eleventh", 10, 1, true, 1},
                                           NumberCase{"Thirtieth", 29, 0, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductionLineTest, InitNamesTheFloorAndHidesAnUnbuiltOne) {
  node_->SetLevel(0);
  line_->Init(node_, 2);
  EXPECT_EQ(root_->Name(), "WorkerComposite_03");
  EXPECT_EQ(line_->Index(), 2);
  EXPECT_FALSE(line_->content->ActiveSelf());
  EXPECT_FALSE(line_->lineNumbarFirstDigit->GameObject().ActiveSelf()) << "no digits on an unbuilt floor";
  // The offer brings the digits back although the floor is still unbuilt: index 2 reads as floor
  // 3. Hiding the offer must take them away again.
  line_->ShowNewLineContent();
  EXPECT_TRUE(line_->newLineContent->ActiveSelf());
  EXPECT_EQ(line_->lineNumbarFirstDigit->CurrentIndex(), 3);
  line_->HideNewLineContent();
  EXPECT_FALSE(line_->newLineContent->ActiveSelf());
  EXPECT_FALSE(line_->lineNumbarFirstDigit->GameObject().ActiveSelf());
  // The same node and index are used again, so the level alone decides that the content now shows.
  node_->SetLevel(1);
  line_->Init(node_, 2);
  EXPECT_TRUE(line_->content->ActiveSelf());
}

TEST_F(ProductionLineTest, ARepeatedInitReusesTheProductModelsItPlaced) {
  line_->Init(node_, 0);
  // This is a copy of the list, so the pointers from the first `Init` are still there to compare
  // after the second one.
  const auto first = line_->PlacedProducts();
  ASSERT_EQ(first.size(), 4u) << "one per placing animator and one on the conveyor";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Testing::Shown(*first[i]), 0) << "raw on the placing animators";
    EXPECT_EQ(first[i]->GameObject().Parent(), &line_->PlacingAnimator->Animators[i]->GameObject());
  }
  EXPECT_EQ(Testing::Shown(*first[3]), 2) << "packed on the conveyor";
  const int clones = cloner_->IdleCount();
  EXPECT_EQ(clones, 2);

  line_->Init(node_, 0);  // the floor reloads after a level-up
  EXPECT_EQ(line_->PlacedProducts(), first);
  // The animators start without children, so a count of one means the product was kept and no
  // second one was placed beside it.
  for (auto* animator : line_->PlacingAnimator->Animators) EXPECT_EQ(animator->GameObject().ChildCount(), 1);
  EXPECT_EQ(cloner_->IdleCount(), 2) << "the conveyor's pool is only topped up";
}

// Holds what waits for the machine's checkpoint until the test completes it.
class HeldGate final : public Scenes::Common::Elements::ITutorialCompletion {
 public:
  // The checkpoint is ignored, so requests for any checkpoint land in the same list and would
  // raise the count the test checks.
  void DoOnComplete(TutorialCheckpoint /*checkpoint*/, std::function<void()> callback) override {
    waiting.push_back(std::move(callback));
  }
  std::vector<std::function<void()>> waiting;
};

TEST_F(ProductionLineTest, AFloorThatReloadsAsksForItsMachineGateOnce) {
  auto gate = std::make_shared<HeldGate>();
  // The gate has to be injected before the first `Init`, since that is when the model asks for it.
  line_->Inject({}, gate, nullptr, nullptr);
  for (int reload = 0; reload < 3; ++reload) line_->Init(node_, 0);
  ASSERT_EQ(gate->waiting.size(), 1u);
  // The content is hidden by hand so that its return can only come from the callback. The `Init`
  // that follows must neither hide it again nor queue another request.
  line_->content->SetActive(false);
  gate->waiting.front()();
  EXPECT_TRUE(line_->content->ActiveSelf());
  line_->Init(node_, 0);
  EXPECT_TRUE(line_->content->ActiveSelf());
  EXPECT_EQ(gate->waiting.size(), 1u);
}

TEST_F(ProductionLineTest, ReceivingStaysOnWhileAnyWorkerReceivesAndNeverGoesNegative) {
  line_->Init(node_, 0);
  auto* receiving = line_->animators[1];
  // The count runs 1, 2, 1, then 0, and the unmatched third stop leaves it at 0. Were it to reach
  // -1, the next worker's start would only bring it back to 0 and the animator would stay off.
  line_->PlayReceivingAnimation(true);
  line_->PlayReceivingAnimation(true);
  line_->PlayReceivingAnimation(false);
  EXPECT_EQ(line_->ReceivingRetainCount(), 1);
  EXPECT_TRUE(receiving->GetBool("on"));
  line_->PlayReceivingAnimation(false);
  line_->PlayReceivingAnimation(false);
  EXPECT_EQ(line_->ReceivingRetainCount(), 0);
  EXPECT_FALSE(receiving->GetBool("on"));
  // Sending keeps a count of its own. A stop without a start must not eat up the start that
  // follows, so a single start is enough to turn it on.
  line_->PlaySendingAnimation(false);
  EXPECT_EQ(line_->SendingRetainCount(), 0);
  line_->PlaySendingAnimation(true);
  EXPECT_TRUE(line_->animators[2]->GetBool("on"));
  EXPECT_FALSE(line_->animators[0]->GetBool("on")) << "sending leaves the machine alone";
}

TEST_F(ProductionLineTest, TheGateOpensForItsHoldTimeAfterEachFinishAndCloses) {
  line_->Init(node_, 0);
  std::vector<std::string> sounds;
  auto subscription = line_->OnTriggerAnimatorEvent.Subscribe(
      [&](const ProductionLineModel&, const ProductionLineModel::AnimatorEventArgs& args) {
        sounds.push_back(args.Value);
      });
  line_->PlayReceivingAnimation(true);
  line_->PlayReceivingAnimation(true);
  // Finishing is what opens the gate: after two starts and one finish the hold is one 0.8, even
  // though another worker is still receiving.
  line_->PlayReceivingAnimation(false);  // the first worker finishes
  EXPECT_TRUE(line_->GateOpened());
  EXPECT_NEAR(line_->GateOpenTime(), 0.8f, 1e-5f);
  // Two frames of 0.05 take the press from 0 to 1. On the way it passes the event at 0.5 once,
  // hence a single "Crush".
  Frame(0.05);
  Frame(0.05);
  EXPECT_NEAR(crusher_->CurrentTime, 1.0f, 1e-5f) << "open within about a tenth of a second";
  EXPECT_EQ(sounds, std::vector<std::string>{"Crush"});
  line_->PlayReceivingAnimation(false);  // the second finishes: 0.8 more
  // Holds add up instead of starting over; a fresh hold would leave about 0.8, far below this
  // bound.
  EXPECT_GT(line_->GateOpenTime(), 1.5f);
  // The count starts at 0.1 for the two frames already run, and the 5.0 limit ends the loop if the
  // gate never closes. The tolerance of 0.11 allows for about two frames of 0.05.
  double open = 0.1;
  while (line_->GateOpened() && open < 5.0) {
    Frame(0.05);
    open += 0.05;
  }
  EXPECT_NEAR(open, 1.6, 0.11) << "open for both holds";
  // Five frames, 0.25 seconds, give the press time to travel back once the hold is over. The
  // values are compared exactly, so closing must end at 0 and not merely near it.
  for (int frame = 0; frame < 5; ++frame) Frame(0.05);
  EXPECT_EQ(crusher_->CurrentTime, 0.0f) << "closed again";
  EXPECT_EQ(line_->GateInterpValue(), 0.0f);
}

TEST_F(ProductionLineTest, TheWorkerPathIsTheWorldPositionsOfTheStepPoints) {
  root_->GetTransform().SetPosition({0, 3.2f, 0});
  for (int i = 0; i < 3; ++i) {
    auto& point = Child("step" + std::to_string(i)).GetTransform();
    // Points are placed locally under a root raised to 3.2, so the last one is at (2, 3.2, 0) in
    // the world; a path of local positions would have y at 0. The path is read without `Init`.
    point.SetLocalPosition({static_cast<float>(i), 0, 0});
    line_->stepPoints.push_back(&point);
  }
  const auto path = line_->GetWorkerPath();
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[2], glm::vec3(2, 3.2f, 0));
}

TEST(TransportLineModelTest, PacksOneProductOnItsConveyorTemplateAndReusesIt) {
  ProductScene products;
  auto& root = *products.Scene().CreateObject("lift");
  auto& lift = root.AddComponent<Transport::TransportLineModel>();
  lift.productModelFactory =
      std::make_shared<ProductModelContent::Factory>(products.World(), [&] { return &products.Template(); });
  auto& belt = *root.CreateChild("belt");
  auto& cloner = belt.AddComponent<AnimatorCloner>();
  cloner.animatorToClone = &belt.CreateChild("packing")->AddComponent<PackingAnimator>();
  cloner.poolSize = 3;
  lift.PackerAnimator = &cloner;
  for (int i = 0; i < 2; ++i) {
    auto& point = root.CreateChild("p" + std::to_string(i))->GetTransform();
    point.SetPosition({static_cast<float>(i), 5, 0});
    lift.packingPath.push_back(&point);
  }
  auto node = std::make_shared<Mintwell::BaseNode>();
  node->SetLevel(1);
  lift.Init(node);
  ProductModelContent* packed = lift.PackedProduct();
  ASSERT_NE(packed, nullptr);
  // The product hangs on the template itself and not on a clone, and the template is not counted
  // among the three idle clones.
  EXPECT_EQ(packed->GameObject().Parent(), &cloner.animatorToClone->GameObject());
  EXPECT_EQ(Testing::Shown(*packed), -1);
  EXPECT_EQ(cloner.IdleCount(), 3);
  lift.Init(node);
  EXPECT_EQ(lift.PackedProduct(), packed);
  EXPECT_EQ(cloner.animatorToClone->GameObject().ChildCount(), 1);
  const auto path = lift.GetPackingPath();
  // Two points give three entries: (0, 5, 0), (1, 5, 0) and (1, 5, 0) again.
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[2], path[1]) << "the last point once more";
}

struct LaneCase {
  const char* name;
  int cart;
  float startX, endX;
};

class WarehouseLaneTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(WarehouseLaneTest, EachCartDrivesItsOwnLaneWithASmallSpread) {
  Platform::SceneWorld world;
  auto scene = world.CreateScene("Warehouse");
  auto& root = *scene->CreateObject("warehouse");
  auto& warehouse = root.AddComponent<Warehouse::WarehouseLineModel>();
  auto point = [&](const char* name, glm::vec3 at) {
    auto& t = root.CreateChild(name)->GetTransform();
    t.SetPosition(at);
    return &t;
  };
  warehouse.startPoint = point("start", {1, 0, 0});
  warehouse.offsetPoint = point("offset", {1, 0, -0.5f});  // lanes 0.5 apart in z
  warehouse.endPoint = point("end", {5, 0, 0});
  // The spread is random, so one draw could fall within the bounds by luck; twenty make a wrong
  // range likely to show.
  for (int draw = 0; draw < 20; ++draw) {
    const auto lane = warehouse.GetWorkerPath(GetParam().cart);
    ASSERT_EQ(lane.size(), 2u);
    // The lane step is the offset point minus the start point, here -0.5 in z, times the cart's
    // index, and it moves both ends. Cart 2 therefore drives at z = -1, and z has no spread.
    EXPECT_NEAR(lane[0].z, -0.5f * static_cast<float>(GetParam().cart), 1e-5f);
    EXPECT_NEAR(lane[1].z, -0.5f * static_cast<float>(GetParam().cart), 1e-5f);
    EXPECT_LE(lane[0].x, GetParam().startX + 1e-5f);
    EXPECT_GE(lane[0].x, GetParam().startX - 0.1f - 1e-5f) << "moved left by up to 0.1";
    EXPECT_GE(lane[1].x, GetParam().endX - 1e-5f);
    EXPECT_LE(lane[1].x, GetParam().endX + 0.1f + 1e-5f) << "moved right by up to 0.1";
  }
}

// Cart 0 has no offset at all, while cart 2 tells a step multiplied by the index from one that is
// added once.
INSTANTIATE_TEST_SUITE_P(Cases, WarehouseLaneTest,
                         ::testing::Values(LaneCase{"First", 0, 1, 5}, LaneCase{"Third", 2, 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Grillhaus
