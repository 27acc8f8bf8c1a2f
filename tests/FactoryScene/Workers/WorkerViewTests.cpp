/*
 * Drives the worker and storage views from simulation nodes in a small scene and checks what they
 * show: position, facing, animation triggers, product time and the number of visible models.
 * SceneFixture supplies the scene, product models and a recording animator, and a struct derived
 * from it wires one node graph to one view. A test changes the node, either by stepping it or by
 * restoring a progress directly, then calls NodeUpdate and reads the view. That order matters,
 * because a view read before NodeUpdate would still show the previous position or pile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Animators/ObjectStepAnimator.h"
#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "FactoryScene/Workers/ProductionWorker.h"
#include "FactoryScene/Workers/StorageNodeAnimator.h"
#include "FactoryScene/Workers/TransportWorker.h"
#include "FactoryScene/Workers/WarehouseWorker.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/IAttributeSet.h"
#include "Simulation/Nodes/IManager.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::Animator;
using Velmora::Platform::AnimatorController;
using Velmora::Platform::AnimatorParameter;
using Velmora::Platform::AnimatorParameterType;
using Velmora::Platform::SceneObject;
using Velmora::Platform::SceneWorld;

// Speeds are fixed-point numbers in units of SCALE: S is 1 per ms, S / 4 is a quarter per ms and S
// / 10 is 0.1 per ms.
constexpr int64_t S = NumberUtil::SCALE;

// A minimal manager for nodes that must run managed. It refers to its node weakly, so it does not
// keep the node alive, and Node() gives null once the node is gone.
class Manager final : public IManager {
 public:
  const std::string& ID() const override { return id_; }
  std::shared_ptr<INode> Node() const override { return node_.lock(); }
  void SetNode(const std::shared_ptr<INode>& node) override { node_ = node; }

 private:
  std::string id_ = "manager";
  std::weak_ptr<INode> node_;
};

void SetAttribute(INode& node, const std::string& key, int64_t value) {
  node.Attributes()->UpdateBaseValue(key, value);
}

// A scene with product models made on demand and an animator that records its triggers.
struct SceneFixture {
  // Product models copied from a template with its three forms.
  std::shared_ptr<ProductModelContent::Factory> Products() {
    // The template is made on first use and reused after that. The returned factory captures this,
    // so the fixture must outlive it and stay at the same address.
    if (!productTemplate) {
      productTemplate = scene->CreateObject("ProductTemplate");
      auto& content = productTemplate->AddComponent<ProductModelContent>();
      for (int i = 0; i < 3; ++i)
        content.contents[i] = productTemplate->CreateChild("form" + std::to_string(i)).get();
    }
    return std::make_shared<ProductModelContent::Factory>(world, [this] { return productTemplate.get(); });
  }
  // The fixtures call this before the view's Init, so a trigger fired during set-up is recorded
  // too and appears first in the expected lists.
  Animator& RecordingAnimator(SceneObject& on, const std::vector<std::string>& triggers) {
    auto controller = std::make_shared<AnimatorController>("Worker");
    controller->AddParameter(AnimatorParameter{"offset", AnimatorParameterType::Float});
    for (const auto& trigger : triggers)
      controller->AddParameter(AnimatorParameter{trigger, AnimatorParameterType::Trigger});
    Velmora::Platform::AnimatorState idle;
    idle.name = "Idle";
    controller->AddState(idle);
    auto& animator = on.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    animator.SetRecording(true);
    return animator;
  }
  // Keeps the order of the calls but drops other kinds, such as the SetFloat calls for "offset".
  static std::vector<std::string> Triggers(const Animator& animator) {
    std::vector<std::string> fired;
    for (const auto& call : animator.Calls())
      if (call.kind == "SetTrigger") fired.push_back(call.name);
    return fired;
  }
  // Counts by each object's own active flag, which is what the step animator's result is judged
  // by.
  static int Shown(const ObjectStepAnimator& step) {
    return static_cast<int>(std::count_if(step.objects.begin(), step.objects.end(),
                                          [](const SceneObject* o) { return o->ActiveSelf(); }));
  }

  // The next members depend on this order: the scene comes from the world and the root from the
  // scene, and they are destroyed in reverse.
  SceneWorld world;
  std::shared_ptr<Velmora::Platform::Scene> scene = world.CreateScene("Main");
  std::shared_ptr<SceneObject> root = scene->CreateObject("Factory");
  std::shared_ptr<SceneObject> productTemplate;
};

// ---- The elevator ----

// Three floors at stops 1, 2 and 3 below the unloading point, the car walking a quarter stop per
// ms and loading and unloading one per ms.
struct Elevator : SceneFixture {
  Elevator() {
    SetAttribute(*node, AttributeKeys::CAPACITY, 12);
    SetAttribute(*node, AttributeKeys::LOADING_SPEED, S);
    SetAttribute(*node, AttributeKeys::MOVEMENT_SPEED, S / 4);
    SetAttribute(*node, AttributeKeys::UNLOADING_SPEED, S);
    // Floor i is linked at distance i + 1, giving 1, 2 and 3, while the top is linked at 0. These
    // distances are the stop numbers on the view's path.
    for (int i = 0; i < 3; ++i) {
      floors.push_back(std::make_shared<ProductionStorageNode>());
      floors.back()->ConnectOutput(node, static_cast<float>(i + 1));
    }
    node->ConnectOutput(top, 0.0f);
    auto car = root->CreateChild("Car");
    auto stack = car->CreateChild("Stack");
    view = &car->AddComponent<Transport::TransportWorker>();
    view->animators.push_back(&RecordingAnimator(*car, {"idle", "work"}));
    view->CapacityAnimator = &stack->AddComponent<ObjectStepAnimator>();
    view->Inject(Products(), [] { return Transport::TransportWorker::Settings{}; });
    // Stops 0, 1 and 2 lie at y 0, -2 and -4, so stop n is at -2n and the third floor at -6. The
    // animators and the injected product factory are in place before this call.
    view->Init(node, {{0, 0, 0}, {0, -2, 0}, {0, -4, 0}});
  }
  float CarY() const { return view->GetTransform().Position().y; }
  // The node steps first so that the view shows the millisecond just simulated; the other way
  // round it would lag one step behind.
  void Step() {
    node->Step(1);
    view->NodeUpdate(SimFrameStats{});
  }

  std::shared_ptr<TransportWorkerNode> node = std::make_shared<TransportWorkerNode>();
  std::shared_ptr<TransportStorageNode> top = std::make_shared<TransportStorageNode>();
  std::vector<std::shared_ptr<ProductionStorageNode>> floors;
  // Not owned here: the component belongs to the Car object in the scene. The same holds for the
  // view pointers of the other fixtures.
  Transport::TransportWorker* view = nullptr;
};

TEST(TransportWorkerTest, TheShaftHasThirtyStopsOneFloorApart) {
  // The first three stops are the given points, and later ones repeat the gap between the last
  // two. That gap is -1, not the -2 between the first two, so stop 3 is at 2 - 1 = 1 and stop 29
  // at 2 - 27 = -25.
  const auto shaft = Transport::TransportWorker::ShaftPath({1, 5, 0}, {1, 3, 0}, {1, 2, 0});
  const std::pair<int, float> stops[] = {{0, 5}, {1, 3}, {2, 2}, {3, 1}, {29, -25}};
  for (const auto& [stop, y] : stops) {
    EXPECT_FLOAT_EQ(shaft[stop].y, y) << "stop " << stop;
    EXPECT_FLOAT_EQ(shaft[stop].x, 1) << "stop " << stop;
  }
}

TEST(TransportWorkerTest, TheCarStandsWhereItsDistanceSaysAndNotBeyondTheLastStop) {
  Elevator elevator;
  struct Case {
    float distance;
    float y;  // stop n is at -2n
  };
  // Between stops the position is interpolated: 2.5 lies halfway from -4 to -6, at -5. From 28.5
  // onwards y stays at -57, so 29 and 40 give the same place.
  const Case cases[] = {{0, 0}, {1, -2}, {2.5f, -5}, {28.5f, -57}, {29, -57}, {40, -57}};
  for (const Case& c : cases) {
    WorkerProgress progress;
    progress.state = WorkerState::MovingToInput;
    progress.distanceTraveled = c.distance;
    // Puts the node at an exact distance without simulating the way there, so each case is
    // independent of the one before.
    elevator.node->RestoreProgress(progress);
    elevator.view->NodeUpdate(SimFrameStats{});
    EXPECT_FLOAT_EQ(elevator.CarY(), c.y) << "distance " << c.distance;
  }
}

TEST(TransportWorkerTest, RefusesAnotherNodeOrAShortPath) {
  SceneFixture scene;
  auto& view = scene.root->CreateChild("Car")->AddComponent<Transport::TransportWorker>();
  // Each call breaks one rule alone. The first has the three points required but a node of the
  // wrong class; the second has the right class but two points.
  EXPECT_THROW(view.Init(std::make_shared<WarehouseWorkerNode>(), {{}, {}, {}}),
               Velmora::Platform::ArgumentException);
  EXPECT_THROW(view.Init(std::make_shared<TransportWorkerNode>(), {{}, {}}),
               Velmora::Platform::ArgumentException);
}

// One managed trip: down to each loaded floor, loading there, up to the top and unloading.
TEST(TransportWorkerTest, FollowsItsNodeThroughAWholeTrip) {
  Elevator elevator;
  // Floors 1 and 3 hold 6 in all, which fits the capacity of 12, and floor 2 stays empty, so the
  // car has to pass a stop with nothing to load.
  elevator.floors[0]->Add(VLResource(4));
  elevator.floors[2]->Add(VLResource(2));
  elevator.node->SetActiveManager(std::make_shared<Manager>());
  const auto& animator = *elevator.view->animators.front();
  std::vector<float> receivingAt;
  std::vector<int> unloading;
  bool sawSending = false;
  // Ends once the car has unloaded and set off again. Three stops down and up take 12 ms each and
  // loading and unloading 6 ms each, about 36 ms, so the limit of 200 is reached only when the
  // trip gets stuck.
  for (int ms = 0; ms < 200 && !(sawSending && elevator.node->State() == WorkerState::MovingToInput); ++ms) {
    elevator.Step();
    const WorkerState state = elevator.node->State();
    const int shown = SceneFixture::Shown(*elevator.view->CapacityAnimator);
    // A stop is noted once, however many milliseconds the car loads there, because a repeat of the
    // last position is skipped.
    if (state == WorkerState::Receiving && (receivingAt.empty() || receivingAt.back() != elevator.CarY()))
      receivingAt.push_back(elevator.CarY());
    // 6 of 12 is half the stack of 24.
    if (state == WorkerState::MovingToOutput) {
      EXPECT_TRUE(elevator.view->OutputResourceNoneZero());
      EXPECT_EQ(shown, 12) << ms;
    }
    if (state == WorkerState::Sending) {
      sawSending = true;
      EXPECT_FLOAT_EQ(elevator.CarY(), 0) << "unloads at the top";
      unloading.push_back(shown);
    }
  }
  // Must hold before unloading.front() is read below, since the list is empty if the car never
  // unloaded.
  ASSERT_TRUE(sawSending);
  EXPECT_EQ(elevator.top->OutputResource().Amount(), 6);
  EXPECT_EQ(receivingAt, (std::vector<float>{-2, -6})) << "stands on each loaded floor's stop";
  // Sorted when read backwards means the counts never rise over time; equal neighbours are
  // allowed, as a step need not remove a model.
  EXPECT_TRUE(std::is_sorted(unloading.rbegin(), unloading.rend())) << "the stack empties as it unloads";
  EXPECT_EQ(unloading.front(), 12);
  EXPECT_EQ(SceneFixture::Shown(*elevator.view->CapacityAnimator), 0);
  // Each state's trigger once per change of state, never again while the state holds; the empty
  // second floor is passed through Receiving within one step.
  const std::vector<std::string> expected = {"idle", "work", "idle", "work", "idle",
                                             "work", "idle", "work", "idle"};
  // One idle, a work and idle pair for each of three floors, then work for unloading and idle for
  // leaving again make nine. Floor 2 has its pair although receivingAt has no entry for it, so
  // changes within a step must reach the view, not just the state left at its end.
  EXPECT_EQ(SceneFixture::Triggers(animator), expected);
  for (const auto& call : animator.Calls())
    if (call.kind == "SetFloat") {
      EXPECT_EQ(call.name, "offset");
      EXPECT_GE(call.value, 0.0f);
      EXPECT_LT(call.value, 0.5f);
    }
}

// ---- Warehouse carts ----

struct Cart : SceneFixture {
  Cart() {
    // The link weighs 4 and the lane is 8 long, so one unit of distance moves the cart by 2 in x.
    node->ConnectInput(from, 4.0f);
    node->ConnectOutput(to, 0.0f);
    auto object = root->CreateChild("Cart");
    view = &object->AddComponent<Warehouse::WarehouseWorker>();
    view->animators.push_back(&RecordingAnimator(*object, {"idle", "walk", "work", "move"}));
    view->Init(node, {{0, 0, 0}, {8, 0, 0}});
  }
  // Forces a state and distance on the node without stepping it, then updates the view once, so a
  // test can list the exact sequence the view sees.
  void Show(WorkerState state, float distance, bool active) {
    WorkerProgress progress;
    progress.state = state;
    progress.distanceTraveled = distance;
    node->RestoreProgress(progress);
    node->SetActive(active);
    view->NodeUpdate(SimFrameStats{});
  }

  std::shared_ptr<WarehouseWorkerNode> node = std::make_shared<WarehouseWorkerNode>();
  std::shared_ptr<TransportStorageNode> from = std::make_shared<TransportStorageNode>();
  std::shared_ptr<ProductionStorageNode> to = std::make_shared<ProductionStorageNode>();
  Warehouse::WarehouseWorker* view = nullptr;
};

TEST(WarehouseWorkerTest, WalksItsLaneByTheShareOfTheLinksWeight) {
  Cart cart;
  // The share of the link is distance / 4, held between 0 and 1: distance 1 gives 8 / 4 = 2, while
  // -1.5 stays at 0 and 6 stays at 8.
  const std::pair<float, float> cases[] = {{1, 2}, {4, 8}, {-1.5f, 0}, {6, 8}};
  for (const auto& [distance, x] : cases) {
    cart.Show(WorkerState::MovingToInput, distance, true);
    EXPECT_FLOAT_EQ(cart.view->GetTransform().Position().x, x) << "distance " << distance;
  }
}

TEST(WarehouseWorkerTest, FiresEachStatesTriggerOnceAndRestsIdleWhenStopped) {
  Cart cart;
  const auto& animator = *cart.view->animators.front();
  cart.Show(WorkerState::MovingToInput, 1, true);
  // The distance changes but the state does not, so no second "walk" may follow. The repeated
  // Receiving below checks the same for "work".
  cart.Show(WorkerState::MovingToInput, 2, true);
  cart.Show(WorkerState::Receiving, 4, true);
  cart.Show(WorkerState::Receiving, 4, true);
  cart.Show(WorkerState::MovingToOutput, 3, true);
  cart.Show(WorkerState::Sending, 0, true);
  // An inactive cart goes to "idle" whatever its state is. The next call changes the state while
  // the cart is still inactive, and that must add no trigger.
  cart.Show(WorkerState::MovingToInput, 0, false);
  cart.Show(WorkerState::Receiving, 4, false);
  // The first "idle" is the cart at rest when it is set up.
  EXPECT_EQ(SceneFixture::Triggers(animator),
            (std::vector<std::string>{"idle", "walk", "work", "move", "work", "idle"}));
}

TEST(WarehouseWorkerTest, TurnsAroundAndShowsItsLoadOnTheWayOut) {
  Cart cart;
  auto stack = cart.root->CreateChild("Load");
  auto box = stack->CreateChild("Box");
  auto& load = stack->AddComponent<ObjectStepAnimator>();
  load.objects = {box.get()};
  // Assigned after the view's Init, so the view has to pick it up at the next update.
  cart.view->CapacityAnimator = &load;
  cart.node->SetOutputResource(VLResource(3));
  cart.Show(WorkerState::MovingToOutput, 2, true);
  // The absolute value is taken because 180 and -180 degrees are the same turn.
  EXPECT_NEAR(std::abs(cart.view->GetTransform().LocalEulerAngles().y), 180, 1e-3);
  EXPECT_TRUE(box->ActiveSelf());
  // Emptied before the way back, so that the box is hidden because there is no load and the cart
  // faces 0 again.
  cart.node->SetOutputResource(VLResource());
  cart.Show(WorkerState::MovingToInput, 1, true);
  EXPECT_NEAR(cart.view->GetTransform().LocalEulerAngles().y, 0, 1e-3);
  EXPECT_FALSE(box->ActiveSelf());
}

// ---- Floor workers ----

// source -(10)-> a floor of one worker -(10)-> storage; walking 0.1 per ms, loading and
// unloading 1 per ms, 10 a load.
struct FloorWorker : SceneFixture {
  FloorWorker() {
    // Capacity, speeds and worker count are set on the line, not on the worker, so the worker must
    // belong to the line to run with them.
    line->AddChild(node);
    line->ApplyEffects({Override(AttributeKeys::CAPACITY, 10), Override(AttributeKeys::LOADING_SPEED, S),
                        Override(AttributeKeys::MOVEMENT_SPEED, S / 10),
                        Override(AttributeKeys::UNLOADING_SPEED, S),
                        Override(AttributeKeys::WORKER_COUNT, 1)});
    source->ConnectOutput(line, 10.0f);
    line->ConnectOutput(storage, 10.0f);
    // A locked worker shows the start of its cycle whatever its progress, so it is unlocked for
    // the tests that follow its movement.
    node->SetLocked(false);
    auto object = root->CreateChild("Worker");
    auto& products = object->AddComponent<ProductAnimator>();
    // The product factory is set before the view's Init, after which the animator's products are
    // expected to exist.
    products.productModelFactory = Products();
    view = &object->AddComponent<Production::ProductionWorker>();
    view->Init(node, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
  }
  // Override replaces the attribute's value instead of adding to it, so the fixture's numbers hold
  // whatever the defaults are.
  static AttributeEffectPtr Override(const std::string& key, int64_t value) {
    return std::make_shared<AttributeEffect>("Level", key, AttributeEffectOperation::Override, value);
  }
  float Shown() const { return view->GetProductAnimator()->CurrentTime; }

  std::shared_ptr<SourceNode> source = std::make_shared<SourceNode>();
  std::shared_ptr<ProductionCompositeNode> line = std::make_shared<ProductionCompositeNode>();
  std::shared_ptr<ProductionWorkerNode> node = std::make_shared<ProductionWorkerNode>();
  std::shared_ptr<StorageNode> storage = std::make_shared<StorageNode>();
  Production::ProductionWorker* view = nullptr;
};

TEST(ProductionWorkerTest, SetsItsProductsUpOnTheWorkersTimes) {
  FloorWorker floor;
  // Times are in seconds. The two links weigh 20 together, and at 0.1 per ms that is 200 ms; a
  // load of 10 at 1 per ms takes 10 ms.
  EXPECT_FLOAT_EQ(floor.view->MoveTime(), 0.2f);
  EXPECT_FLOAT_EQ(floor.view->LoadingTime(), 0.01f);
  EXPECT_FLOAT_EQ(floor.view->UnloadingTime(), 0.01f);
  const auto& data = floor.view->GetProductAnimator()->Data();
  EXPECT_FLOAT_EQ(data.moveWeight, 0.2f);
  // Loading and unloading together: 0.01 + 0.01.
  EXPECT_FLOAT_EQ(data.processWeight, 0.02f);
  EXPECT_EQ(data.numOfRow, 3);
  EXPECT_EQ(floor.view->GetProductAnimator()->Products().size(), 3u);
}

// A managed worker's whole cycle on a clock stepped 5 ms at a time: the products follow its
// total progress, and start over with the next cycle.
TEST(ProductionWorkerTest, FollowsItsNodeThroughAWholeCycle) {
  FloorWorker floor;
  floor.line->SetActiveManager(std::make_shared<Manager>());
  std::vector<WorkerState> states;
  float last = 0;
  bool wrapped = false;
  // Loading and unloading last 10 ms each, so steps of 5 ms cannot jump over those states. The 600
  // ms must cover one whole cycle and the start of the next.
  for (int ms = 0; ms < 600; ms += 5) {
    // The line is stepped, not the worker, and passes the time on to its child.
    floor.line->Step(5);
    floor.view->NodeUpdate(SimFrameStats{});
    if (states.empty() || states.back() != floor.node->State()) states.push_back(floor.node->State());
    EXPECT_FLOAT_EQ(floor.Shown(), floor.node->TotalProgress()) << ms;
    // Progress grows within a cycle, so a drop below the last value means that a new cycle has
    // begun.
    if (floor.Shown() < last) wrapped = true;
    last = floor.Shown();
  }
  EXPECT_TRUE(wrapped) << "a second cycle began";
  const std::vector<WorkerState> cycle = {WorkerState::MovingToInput, WorkerState::Receiving,
                                          WorkerState::MovingToOutput, WorkerState::Sending,
                                          WorkerState::MovingToInput};
  // Needed before the comparison, which reads the first five states and would run past the end of
  // a shorter list.
  ASSERT_GE(states.size(), cycle.size());
  EXPECT_EQ(std::vector<WorkerState>(states.begin(), states.begin() + 5), cycle);
}

TEST(ProductionWorkerTest, AStoppedOrLockedWorkerShowsTheStartOfTheCycle) {
  FloorWorker floor;
  WorkerProgress progress;
  progress.state = WorkerState::MovingToOutput;
  progress.distanceTraveled = 4;
  floor.node->RestoreProgress(progress);
  floor.view->NodeUpdate(SimFrameStats{});
  EXPECT_GT(floor.Shown(), 0) << "a worker on its way shows where it is, manager or not";
  floor.node->SetLocked(true);
  floor.view->NodeUpdate(SimFrameStats{});
  EXPECT_FLOAT_EQ(floor.Shown(), 0);
  // Unlocked again before the progress is reset, so that the zero below comes from the fresh
  // progress and not from the lock.
  floor.node->SetLocked(false);
  floor.node->RestoreProgress(WorkerProgress{});
  floor.view->NodeUpdate(SimFrameStats{});
  EXPECT_FLOAT_EQ(floor.Shown(), 0) << "resting at its start";
}

// ---- Storage piles ----

// A floor whose storage is fed by one worker carrying 10 a load.
struct Pile : SceneFixture {
  // Stops short of the view's Init, which each test calls itself. UseWorkerCapacity and the
  // injected factory have to be set by then.
  explicit Pile(bool useWorkerCapacity = true) {
    worker->SetNodeID("floor_child0");
    line->AddChild(worker);
    line->ApplyEffects({std::make_shared<AttributeEffect>("Level", AttributeKeys::CAPACITY,
                                                          AttributeEffectOperation::Override, 10)});
    line->ConnectOutput(storage, 1.0f);
    auto object = root->CreateChild("Storage");
    view = &object->AddComponent<StorageNodeAnimator>();
    view->subAnimator = &object->AddComponent<ObjectStepAnimator>();
    view->UseWorkerCapacity = useWorkerCapacity;
    view->Inject(Products(), [] { return StorageNodeAnimator::Settings{}; });
  }
  // Writes the amount straight into the storage, updates the view once and returns the number of
  // visible models. Calls on one pile build on each other, since the view remembers what it has
  // shown.
  int ShowFor(int64_t amount) {
    storage->SetOutputResource(VLResource(amount));
    view->NodeUpdate(SimFrameStats{});
    return Shown(*view->subAnimator);
  }

  std::shared_ptr<ProductionCompositeNode> line = std::make_shared<ProductionCompositeNode>();
  std::shared_ptr<ProductionWorkerNode> worker = std::make_shared<ProductionWorkerNode>();
  std::shared_ptr<StorageNode> storage = std::make_shared<StorageNode>();
  StorageNodeAnimator* view = nullptr;
};

TEST(StorageNodeAnimatorTest, BuildsAPileOfPackedModelsStackedUpward) {
  Pile pile;
  pile.view->Init(pile.storage);
  const auto& models = pile.view->subAnimator->objects;
  ASSERT_EQ(models.size(), 24u);
  EXPECT_FLOAT_EQ(pile.view->DisplayCapacity, 10) << "one step per worker load";
  EXPECT_EQ(pile.view->GetCompositeNode(), pile.line);
  EXPECT_FLOAT_EQ(models[0]->GetTransform().LocalPosition().x, 0.14f);
  // Models stack by a layer height of 0.076, so the fourth model sits three layers up.
  EXPECT_FLOAT_EQ(models[3]->GetTransform().LocalPosition().y, 3 * 0.076f);
  EXPECT_TRUE(models[5]->GetComponent<ProductModelContent>()->contents[2]->ActiveSelf()) << "packed";
  // Init again (a reload after a level-up) replaces the pile instead of adding to it.
  pile.view->Init(pile.storage);
  EXPECT_EQ(pile.view->subAnimator->objects.size(), 24u);
  // Checks the scene as well as the list: models left over from the first Init would make this 48.
  EXPECT_EQ(pile.view->GameObject().ChildCount(), 24);
}

// With 10 per step, an amount of 50 shows 50 / 10 + 1 = 6 models and 230 shows 24. An amount of
// 400 would give 41 but is held at the 24 models there are. After zero the pile starts afresh, so
// 10 shows 2 again.
TEST(StorageNodeAnimatorTest, FillsFromEmptyToFullAndEmptiesOnlyAtZero) {
  struct Step {
    int64_t amount;
    int shown;
  };
  // One model per load plus one; a smaller amount keeps the largest pile shown; zero empties it.
  const std::vector<std::pair<const char*, std::vector<Step>>> runs = {
      {"up and back", {{0, 0}, {10, 2}, {50, 6}, {230, 24}, {400, 24}, {100, 24}, {1, 24}, {0, 0}, {10, 2}}},
      {"past full from low", {{50, 6}, {400, 24}, {100, 11}, {20, 11}, {0, 0}}},
  };
  // The second run shows that an amount past full is not kept as the largest. After 400 the pile
  // still remembers the 6 from 50, so 100 gives 11 and 20 then stays at 11. In the first run 230
  // reaches 24 within range and is kept.
  for (const auto& [name, steps] : runs) {
    // A new pile for each run, because the remembered largest pile would carry over into the next.
    Pile pile;
    pile.view->Init(pile.storage);
    for (const Step& step : steps)
      EXPECT_EQ(pile.ShowFor(step.amount), step.shown) << name << " at " << step.amount;
  }
}

TEST(StorageNodeAnimatorTest, AWorkerUnloadingAddsItsShareAndWeighsThePile) {
  Pile pile;
  pile.view->Init(pile.storage);
  WorkerProgress progress;
  progress.state = WorkerState::Sending;
  // 50 of 100 is a progress of 0.5, and targetAmount is the load of which that share is added to
  // the storage.
  progress.loadingElapsed = 50;
  progress.loadingDuration = 100;
  progress.targetAmount = 10;
  pile.worker->RestoreProgress(progress);
  // 40 + half a load of 10 = 4.5 steps, plus one, weighed by the progress 0.5: 2.75.
  EXPECT_EQ(pile.ShowFor(40), 2);
  EXPECT_DOUBLE_EQ(pile.view->StorageValue(), 45);
  progress.loadingElapsed = 20;  // below 0.3 the worker is not counted
  pile.worker->RestoreProgress(progress);
  pile.view->Init(pile.storage);
  // Neither share nor weight applies now, leaving 40 / 10 + 1 = 5.
  EXPECT_EQ(pile.ShowFor(40), 5);
}

TEST(StorageNodeAnimatorTest, AStorageWithNoCompositeBesideItShowsAnEmptyPile) {
  SceneFixture scene;
  auto storage = std::make_shared<StorageNode>();
  auto upstream = std::make_shared<StorageNode>();
  auto downstream = std::make_shared<StorageNode>();
  // Both neighbours are plain storages, so no composite is found whichever side is searched.
  storage->ConnectInput(upstream, 1.0f);
  storage->ConnectOutput(downstream, 1.0f);
  // Five times the capacity of 10000 expected below, so an empty pile cannot be put down to an
  // empty storage.
  storage->SetOutputResource(VLResource(50000));
  auto object = scene.root->CreateChild("Storage");
  auto& view = object->AddComponent<StorageNodeAnimator>();
  view.subAnimator = &object->AddComponent<ObjectStepAnimator>();
  view.UseWorkerCapacity = true;
  view.Inject(scene.Products(), [] { return StorageNodeAnimator::Settings{}; });
  ASSERT_NO_THROW(view.Init(storage));
  EXPECT_EQ(view.GetCompositeNode(), nullptr);
  EXPECT_EQ(SceneFixture::Shown(*view.subAnimator), 0);
  // UseWorkerCapacity is on, but with no composite there is no worker capacity to take, and the
  // value from the settings is used.
  EXPECT_FLOAT_EQ(view.DisplayCapacity, 10000) << "the look's capacity";
}

TEST(StorageNodeAnimatorTest, AnInactivePileIsLeftAsItIs) {
  Pile pile;
  pile.view->Init(pile.storage);
  // Switched off after Init, so the pile exists and just the update is in question. An active pile
  // would show 100 / 10 + 1 = 11 models.
  pile.view->GameObject().SetActive(false);
  EXPECT_EQ(pile.ShowFor(100), 0);
}

}  // namespace
}  // namespace Velmora::Grillhaus
