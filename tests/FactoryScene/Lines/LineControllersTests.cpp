// The three line controllers over the shipped first stage, with small templates of their views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FactoryModel.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerAssetUse.h"
#include "Economy/Managers/ManagerCollection.h"
#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/ObjectStepAnimator.h"
#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/LineModels/WarehouseLineModel.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Machines/FactoryMachineSkillButton.h"
#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScene/Workers/StorageNodeAnimator.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::Material;
using Velmora::Platform::SceneObject;
using Velmora::Platform::SceneWorld;
using Velmora::Platform::Texture;
using Velmora::Platform::Texture2D;
using Velmora::Platform::Transform;

// Textures made on demand and remembered by path, so a test can tell which one a machine wears.
struct TextureShelf {
  // `operator[]` adds an empty entry for a new path, and the reference lets the texture be stored
  // in that entry. A path asked for twice gives the same pointer, so tests can compare textures by
  // pointer.
  std::shared_ptr<Texture> Get(const std::string& path) {
    auto& texture = made[path];
    if (!texture) texture = std::make_shared<Texture2D>(path, 1, 1);
    return texture;
  }
  std::map<std::string, std::shared_ptr<Texture>> made;
};

// Adds a scene to the economy and simulation set up by the base fixture. A test calls one of the
// `Make` methods, which builds view templates under `templates_` and returns a controller with
// factories that copy them under `lines_`. Calling the controller's `Init` with the anchor
// transforms then creates the views. Tests change simulation nodes or the inventory and look at
// the resulting models, workers and materials, not at the templates.
class LineControllersTest : public Testing::FactoryModelTest {
 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    // The stage must be active before `Floor` or a controller looks it up, so this comes ahead of
    // everything that reads the active stage.
    Get<NodeFactoryCollection>()->SetActiveFactoryId(std::string("stage1"));
    templates_ = scene_->CreateObject("Templates");
    // An inactive parent keeps every template below it inactive in the hierarchy, while copies go
    // under `lines_`, which stays active.
    templates_->SetActive(false);
    lines_ = scene_->CreateObject("Lines");
    start_ = &scene_->CreateObject("FloorStart")->GetTransform();
    offset_ = &scene_->CreateObject("FloorOffset")->GetTransform();
    top_ = &scene_->CreateObject("TransportPoint")->GetTransform();
    warehousePoint_ = &scene_->CreateObject("WarehousePoint")->GetTransform();
    // The offset point is the place of the second floor, so the step is -5 - (-2) = -3 and floor i
    // stands at -2 - 3i: floor 2 is at -8.
    start_->SetPosition({0, -2, 0});
    offset_->SetPosition({0, -5, 0});
    top_->SetPosition({3, 1, 0});
    warehousePoint_->SetPosition({0, 4, 0});
    // The prefixes keep outfits and icons apart on one shelf, so a texture put to the wrong use
    // fails the pointer comparison even if both have the same path.
    looks_.outfitTexture = [this](const std::string& path) { return textures_.Get("outfit/" + path); };
    looks_.skillIcon = [this](const std::string& path) { return textures_.Get("icon/" + path); };
  }

  std::shared_ptr<ProductModelContent::Factory> Products() {
    // The template is built on the first call and shared by later ones, while each call returns a
    // new factory. All three slots of `contents` are filled.
    if (!productTemplate_) {
      productTemplate_ = templates_->CreateChild("Product");
      auto& content = productTemplate_->AddComponent<ProductModelContent>();
      for (int i = 0; i < 3; ++i) content.contents[i] = productTemplate_->CreateChild("form").get();
    }
    return std::make_shared<ProductModelContent::Factory>(world_, [this] { return productTemplate_.get(); });
  }
  SceneObject& Template(const std::string& name) { return *templates_->CreateChild(name); }
  // The machine's animator, answering the booleans the line controllers set.
  static void MachineAnimator(SceneObject& on, FactoryMachine& machine) {
    // The controller has one state and no transitions. What the line controllers set stays
    // readable as plain booleans, so tests check flags and not the state that is playing.
    auto controller = std::make_shared<Velmora::Platform::AnimatorController>("Machine");
    for (const char* name : {"on", "create", "idle"})
      controller->AddParameter({name, Velmora::Platform::AnimatorParameterType::Bool});
    Velmora::Platform::AnimatorState idle;
    idle.name = "idle";
    controller->AddState(idle);
    auto& animator = on.AddComponent<Velmora::Platform::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    machine.animators.push_back(&animator);
  }
  // Reads the first animator, so the machine must come from a template that went through
  // `MachineAnimator`; `front()` on an empty list is undefined.
  static bool Flag(const FactoryMachine& machine, const char* name) {
    return machine.animators.front()->GetBool(name);
  }

  std::shared_ptr<Production::ProductionStateController> MakeProduction() {
    auto& line = Template("ProductionLine");
    // This model belongs to the template. Whatever is wired here has to be in place before the
    // controller's `Init`, because the floors are copies of it.
    auto& model = line.AddComponent<Production::ProductionLineModel>();
    MachineAnimator(line, model);
    auto pile = line.CreateChild("Pile");
    model.StorageNodeAnimator = &pile->AddComponent<StorageNodeAnimator>();
    model.StorageNodeAnimator->subAnimator = &pile->AddComponent<ObjectStepAnimator>();
    model.StorageNodeAnimator->UseWorkerCapacity = true;
    model.StorageNodeAnimator->Inject(Products(), {});
    model.workerContiner = &line.CreateChild("Workers")->GetTransform();
    auto skill = line.CreateChild("Skill");
    auto& button = skill->AddComponent<FactoryMachineSkillButton>();
    button.button = skill->CreateChild("Button").get();
    button.iconMeshRenderer =
        &button.button->CreateChild("Icon")->AddComponent<Velmora::Platform::MeshRenderer>();
    // The renderer needs a material, since the icon is shown as its main texture and the skill
    // test reads it back from there.
    button.iconMeshRenderer->SetSharedMaterial(std::make_shared<Material>("icon"));
    model.ManagerSkillButton = &button;
    for (int i = 0; i < 3; ++i) model.stepPoints.push_back(&line.CreateChild("step")->GetTransform());
    auto& worker = Template("Worker");
    worker.AddComponent<ProductAnimator>().productModelFactory = Products();
    worker.AddComponent<Production::ProductionWorker>();
    // Both factories are given `lines_` as the parent, yet a worker is expected to end up under
    // the `workerContiner` of its own floor.
    return std::make_shared<Production::ProductionStateController>(
        Get<DataManager>(), Get<NodeFactoryCollection>(), Get<InventoryManager>(), looks_,
        std::make_shared<Production::ProductionLineModel::Factory>(world_, line, *lines_),
        std::make_shared<Production::ProductionWorker::Factory>(world_, worker, *lines_));
  }
  std::shared_ptr<Transport::TransportStateController> MakeTransport() {
    auto& line = Template("TransportLine");
    auto& model = line.AddComponent<Transport::TransportLineModel>();
    model.PackerAnimator = &line.AddComponent<AnimatorCloner>();
    model.outfitMaterial = std::make_shared<Material>("lift");
    // Only the main texture slot is filled, under the path "own". Taking an outfit off must bring
    // back exactly this: the texture in the main slot and nothing in the base map slot.
    model.outfitMaterial->SetMainTexture(textures_.Get("own"));
    auto pile = line.CreateChild("Pile");
    model.StorageNodeAnimator = &pile->AddComponent<StorageNodeAnimator>();
    model.StorageNodeAnimator->subAnimator = &pile->AddComponent<ObjectStepAnimator>();
    model.StorageNodeAnimator->Inject(Products(), {});
    auto& car = Template("Car");
    auto& view = car.AddComponent<Transport::TransportWorker>();
    view.CapacityAnimator = &car.CreateChild("Stack")->AddComponent<ObjectStepAnimator>();
    view.Inject(Products(), {});
    return std::make_shared<Transport::TransportStateController>(
        Get<DataManager>(), Get<NodeFactoryCollection>(), Get<InventoryManager>(), looks_,
        std::make_shared<Transport::TransportLineModel::Factory>(world_, line, *lines_),
        std::make_shared<Transport::TransportWorker::Factory>(world_, car, *lines_));
  }
  std::shared_ptr<Warehouse::WarehouseStateController> MakeWarehouse() {
    auto& line = Template("WarehouseLine");
    auto& model = line.AddComponent<Warehouse::WarehouseLineModel>();
    // Each row pairs the address of a model field with a position, so the loop can create the
    // child and store its transform through the pointer. The positions are local, so the lanes
    // move with the copy. The offset point lies 1 from the start in z, which puts the second
    // cart's lane one unit beside the first.
    const std::pair<Transform**, glm::vec3> lanes[] = {
        {&model.startPoint, {4, 0, 0}}, {&model.offsetPoint, {4, 0, 1}}, {&model.endPoint, {0, 0, 0}}};
    for (const auto& [point, at] : lanes) {
      *point = &line.CreateChild("lane")->GetTransform();
      (*point)->SetLocalPosition(at);
    }
    auto& cart = Template("Cart");
    cart.AddComponent<Warehouse::WarehouseWorker>();
    return std::make_shared<Warehouse::WarehouseStateController>(
        Get<DataManager>(), Get<NodeFactoryCollection>(), Get<InventoryManager>(), looks_,
        std::make_shared<Warehouse::WarehouseLineModel::Factory>(world_, line, *lines_),
        std::make_shared<Warehouse::WarehouseWorker::Factory>(world_, cart, *lines_));
  }
  std::shared_ptr<ProductionCompositeNode> Floor(int32_t index) {
    const auto stage = NodeFactoryUtility::GetActiveStage(*Get<NodeFactoryCollection>());
    // The floor index is turned into a graph node of the active stage, and that node's name finds
    // the simulation node. The index must belong to an existing floor, since the result is used
    // without a check; a node of another type gives null.
    const auto* line = StageUtility::FindMineShaftGraphNode(*stage->RootNode(), index);
    return std::dynamic_pointer_cast<ProductionCompositeNode>(Factory()[line->Name()]);
  }
  // An outfit of the design data for the kind of node, other than `skip`.
  std::string OutfitFor(NodeType type, const std::string& skip = "") {
    // Returns the first match in the order of the data, so passing the first result as `skip`
    // yields a second, different outfit. With no match the name is empty, which the outfit test
    // rules out before going on.
    for (const auto& outfit : Get<DataManager>()->OutfitData()->Values())
      if (outfit->Type() == type && outfit->Name() != skip) return outfit->Name();
    return "";
  }

  // The world is declared before the scene because the scene's initialiser uses it. The transforms
  // below are owned by their scene objects, not by the fixture.
  SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  std::shared_ptr<SceneObject> templates_, lines_, productTemplate_;
  Transform* start_ = nullptr;
  Transform* offset_ = nullptr;
  Transform* top_ = nullptr;
  Transform* warehousePoint_ = nullptr;
  TextureShelf textures_;
  StateController::Looks looks_;
};

TEST_F(LineControllersTest, EveryFloorGetsItsModelWorkersAndPileInFloorOrder) {
  auto production = MakeProduction();
  // The name is cleared before `Init` because that is where the controller fills it in. Just the
  // first worker is unlocked, so one floor shows both an active and a hidden worker.
  Floor(0)->Children()[0]->SetNodeID("");  // an unnamed worker is named after its floor
  std::dynamic_pointer_cast<WorkerNode>(Floor(0)->Children()[0])->SetLocked(false);
  production->Init(*start_, *offset_);
  const int32_t floors =
      StageUtility::FloorCount(*NodeFactoryUtility::GetActiveStage(*Get<NodeFactoryCollection>()));
  ASSERT_EQ(production->FloorCount(), floors);
  for (int32_t i = 0; i < floors; ++i) {
    auto* model = production->GetProductionLineModel(i);
    ASSERT_NE(model, nullptr) << i;
    // Looking a floor up by index and by node id must lead to the same model, not to two copies.
    EXPECT_EQ(model, production->GetProductionLineModel(Floor(i)->NodeID()));
    EXPECT_FLOAT_EQ(model->GetTransform().Position().y, -2 - 3.0f * i) << "floor " << i;
    // A floor not built yet is not linked to its storage.
    if (auto storage = NodeUtility::FindOutputNode(*Floor(i))) {
      EXPECT_EQ(production->GeStorageNodeAnimator(storage->NodeID()), model->StorageNodeAnimator) << i;
    }
    EXPECT_EQ(Flag(*model, "idle"), Floor(i)->Level() != 0) << "a built floor idles, floor " << i;
  }
  // Valid indices run from 0 to `floors` - 1, so `floors` itself is the first one past the end.
  // Unknown keys of either kind give null.
  EXPECT_EQ(production->GetProductionLineModel(floors), nullptr);
  EXPECT_EQ(production->GetProductionLineModel(-1), nullptr);
  EXPECT_EQ(production->GetProductionLineModel("no such floor"), nullptr);
  EXPECT_EQ(production->MainModel(), production->GetProductionLineModel(0));

  // The generated name is the floor's id, an underscore and the worker's place among the children.
  // The same name serves as the lookup key and as the scene object's name.
  const std::string named = Floor(0)->NodeID() + "_0";
  auto* first = production->GetProductionWorker(named);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->GameObject().ActiveSelf()) << "unlocked";
  EXPECT_EQ(first->GameObject().Name(), named);
  EXPECT_TRUE(
      first->GameObject().IsChildOf(production->GetProductionLineModel(0)->workerContiner->GameObject()));
  auto* second = production->GetProductionWorker(Floor(0)->Children()[1]->NodeID());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->GameObject().ActiveSelf()) << "locked";
}

TEST_F(LineControllersTest, AFloorBuiltLaterPlaysItsCreateAnimationAndShowsItsNewWorker) {
  auto production = MakeProduction();
  // The index is negative when no floor is left unbuilt, and the test could not go on then.
  const int32_t unbuilt = NodeFactoryUtility::FingLevelZeroMineShaftIndex(Factory(), 0);
  ASSERT_GE(unbuilt, 0);
  production->Init(*start_, *offset_);
  auto* model = production->GetProductionLineModel(unbuilt);
  EXPECT_FALSE(Flag(*model, "idle")) << "an unbuilt floor does not idle";
  // The template sets no `content`, so a null pointer is accepted here as well as an inactive
  // object.
  EXPECT_FALSE(model->content != nullptr && model->content->ActiveSelf());
  auto floor = Floor(unbuilt);
  // The level and the lock are changed first because `ReloadLine` reads them from the node. The
  // model fetched before the upgrade is the one checked afterwards, so the floor must be updated
  // in place and not made anew.
  Factory().Upgrade(floor->NodeID(), 1);
  std::dynamic_pointer_cast<WorkerNode>(floor->Children()[0])->SetLocked(false);
  production->ReloadLine(floor, unbuilt, true);
  EXPECT_TRUE(Flag(*model, "create"));
  EXPECT_TRUE(production->GetProductionWorker(floor->Children()[0]->NodeID())->GameObject().ActiveSelf());
}

TEST_F(LineControllersTest, TapsOnAnyFloorReachTheController) {
  auto production = MakeProduction();
  production->Init(*start_, *offset_);
  std::vector<std::string> taps;
  // Builds one handler per kind of tap. `kind` is copied into the handler and points to a string
  // literal, so it outlives this call, while `taps` is shared by reference.
  auto tapped = [&taps](const char* kind) {
    return [&taps, kind](const FactoryMachine&, const FactoryMachineEventArgs& args) {
      taps.push_back(std::string(kind) + " " + args.node->NodeID());
    };
  };
  auto a = production->OnClickMachine.Subscribe(tapped("machine"));
  auto b = production->OnClickManager.Subscribe(tapped("manager"));
  auto c = production->OnClickManagerSkill.Subscribe(tapped("skill"));
  // Floor 1 is used because floor 0 is also the main model; a controller that listened to the main
  // model alone would pass with floor 0.
  auto* floor1 = production->GetProductionLineModel(1);
  floor1->OnClickMachine.Invoke(*floor1, FactoryMachineEventArgs{Floor(1)});
  floor1->OnClickManager.Invoke(*floor1, FactoryMachineEventArgs{Floor(1)});
  floor1->OnClickManagerSkill.Invoke(*floor1, FactoryMachineEventArgs{Floor(1)});
  const std::string id = Floor(1)->NodeID();
  // The comparison covers order and number too, so a tap passed on twice or as the wrong kind
  // fails.
  EXPECT_EQ(taps, (std::vector<std::string>{"machine " + id, "manager " + id, "skill " + id}));
}

TEST_F(LineControllersTest, AFloorWithoutAManagerHasNoSkillButtonAndAnAssignedOneShowsItsSkill) {
  auto production = MakeProduction();
  production->Init(*start_, *offset_);
  auto* model = production->GetProductionLineModel(0);
  production->UpdateSkillState(Floor(0).get());
  EXPECT_FALSE(model->ManagerSkillButton->button->ActiveSelf());

  auto managers = Get<ManagerCollection>();
  // Hiring only adds the manager to the collection. The floor has one after `Assign`, and the
  // button follows at the next `UpdateSkillState`.
  auto manager =
      managers->Hire("stage1", NodeType::Mine, Get<DataManager>()->Default("MINE_MANAGER_POOL_ID"));
  ASSERT_NE(manager, nullptr);
  managers->Assign(manager->ID(), "stage1", Floor(0));
  production->UpdateSkillState(Floor(0).get());
  const auto& asset = *Get<DataManager>()->ManagerData()->Item(manager->ManagerID);
  EXPECT_TRUE(model->ManagerSkillButton->button->ActiveSelf());
  EXPECT_EQ(model->ManagerSkillButton->iconMeshRenderer->SharedMaterial()->MainTexture(),
            textures_.Get("icon/" + ManagerAssetUse::SkillIcon(asset)));
  // A null node is accepted and must not throw.
  EXPECT_NO_THROW(production->UpdateSkillState(nullptr));
}

TEST_F(LineControllersTest, TheTransportLineWearsTheActiveOutfitAndItsOwnLookWhenItIsTakenOff) {
  const std::string first = OutfitFor(NodeType::Elevator);
  const std::string second = OutfitFor(NodeType::Elevator, first);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  auto& outfits = *Get<InventoryManager>()->OutfitInventory();
  outfits.SetItem(first, OutfitInventoryTuple(first, 1, true));
  outfits.SetItem(second, OutfitInventoryTuple(second, 1, true));  // only the first met is worn
  auto transport = MakeTransport();
  transport->Init(*top_, *start_, *offset_);
  // The reference is kept through all the changes below, so the controller has to change the
  // textures of this material and not put another in its place.
  const auto& material = *transport->MainTransportLineModel()->outfitMaterial;
  // The outfit's name leads to its design data, the data to a texture path, and the path to the
  // shelf, which hands back the pointer the controller got.
  const auto texture = [&](const std::string& outfit) {
    return textures_.Get("outfit/" + Get<DataManager>()->OutfitData()->Item(outfit)->texture);
  };
  // An outfit is written to both texture slots, so both are checked.
  EXPECT_EQ(material.GetTexture(Material::BaseMapSlot), texture(first));
  EXPECT_EQ(material.GetTexture(Material::MainTextureSlot), texture(first));

  // The test changes the inventory and nothing else; the controller notices by listening to it,
  // without another `Init`.
  outfits.SetItem(first, OutfitInventoryTuple(first, 1, false));
  outfits.SetItem(second, OutfitInventoryTuple(second, 2, true));
  EXPECT_EQ(material.BaseTexture(), texture(second)) << "the newly worn outfit shows";
  // With no outfit active, the look saved from the line's own material returns, including the
  // empty base map slot.
  outfits.SetItem(second, OutfitInventoryTuple(second, 2, false));
  EXPECT_EQ(material.GetTexture(Material::MainTextureSlot), textures_.Get("own"));
  EXPECT_EQ(material.GetTexture(Material::BaseMapSlot), nullptr);

  transport->Dispose();
  outfits.SetItem(first, OutfitInventoryTuple(first, 1, true));
  EXPECT_EQ(material.GetTexture(Material::MainTextureSlot), textures_.Get("own")) << "no longer listening";
}

TEST_F(LineControllersTest, TheTransportLineDrivesItsCarAndPileEachFrame) {
  auto transport = MakeTransport();
  transport->Init(*top_, *start_, *offset_);
  auto* car = transport->transportWorker();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetPackerAnimator(), transport->MainTransportLineModel()->PackerAnimator);
  // The shaft starts at the top point, y = 1, and then goes through the floors: entry 1 is floor 0
  // at -2, and entry 5 is floor 4 at -2 - 12 = -14.
  EXPECT_FLOAT_EQ(car->Shaft()[0].y, 1);
  EXPECT_FLOAT_EQ(car->Shaft()[1].y, -2);
  EXPECT_FLOAT_EQ(car->Shaft()[5].y, -2 - 3 * 4);
  // The cast gives both sides the same pointer type, so the comparison is about which node the
  // pile shows.
  EXPECT_EQ(transport->GetStorageNodeAnimator()->Node(),
            std::static_pointer_cast<INode>(NodeFactoryUtility::FindElevatorStoargeNode(Factory())));
  EXPECT_TRUE(car->GameObject().ActiveInHierarchy());
  // A default frame is enough: the trigger shows that the controller's `Update` reached the car.
  transport->Update(SimFrameStats{});
  EXPECT_EQ(car->LastTrigger(), "idle") << "the car at rest was updated";
}

TEST_F(LineControllersTest, CartsWalkTheirOwnLanesAndShowByTheCartCount) {
  auto warehouse = MakeWarehouse();
  auto carts = NodeFactoryUtility::FindWarehouseCompositeNode(Factory());
  // One cart is unlocked and another left locked, so the stage must have at least two.
  ASSERT_GE(carts->Children().size(), 2u);
  std::dynamic_pointer_cast<WorkerNode>(carts->Children()[0])->SetLocked(false);
  warehouse->Init(*warehousePoint_);
  auto* first = warehouse->GetWarehouseWorker(carts->Children()[0]->NodeID());
  auto* second = warehouse->GetWarehouseWorker(carts->Children()[1]->NodeID());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->GameObject().ActiveSelf());
  EXPECT_FALSE(second->GameObject().ActiveSelf());
  EXPECT_NE(first->Path()[0], second->Path()[0]) << "one lane per cart";
  EXPECT_EQ(warehouse->GetWarehouseWorker("no such cart"), nullptr);
  // The locked cart already has a view, so unlocking needs just a `Reload` to show it. `second`
  // was fetched before the reload and is used after it, so existing carts must be kept.
  std::dynamic_pointer_cast<WorkerNode>(carts->Children()[1])->SetLocked(false);
  warehouse->Reload();
  EXPECT_TRUE(second->GameObject().ActiveSelf());
}

}  // namespace
}  // namespace Velmora::Grillhaus
