// The factory's lines on the shipped first stage, set up by the in-game driver: drawn on the
// machine's GL in a hidden window (one picture per kind of line, and a machine at two moments of
// its work, compared with stored ones), and the truck the driver sends off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../Platform/Window/Screenshot.h"
#include "../FactoryModel.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/LinesView/FactoryStack.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Window/Window.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::SceneObject;

// The driver's view with only the lines half: everything else is left undone.
class LinesOnlyView final : public IFactorySceneView {
 public:
  // Takes the lines half of the view by reference, so the FactoryLines behind it has to outlive
  // this object.
  explicit LinesOnlyView(FactoryLinesView& lines) : lines_(lines) {}
  void InitLines() override { lines_.InitLines(); }
  void UpdateLines(const SimFrameStats& stats) override { lines_.UpdateLines(stats); }
  void ReloadProductionLine(const BaseNode& node, int32_t index, bool unlock) override {
    lines_.ReloadProductionLine(node, index, unlock);
  }
  void ReloadWarehouseAndTransport() override { lines_.ReloadWarehouseAndTransport(); }
  void UpdateSkillState(const BaseNode& node) override { lines_.UpdateSkillState(node); }
  void PlayOnAnimation(const BaseNode& node) override { lines_.PlayOnAnimation(node); }
  void ApplyManager(const BaseNode& node, const std::string& figure) override {
    lines_.ApplyManager(node, figure);
  }
  void SetupFloors(int32_t slots, int32_t shown) override { lines_.SetupFloors(slots, shown); }
  void ExpandFloors(int32_t shown) override { lines_.ExpandFloors(shown); }
  void TriggerTruckLeaveAnimation() override { lines_.TriggerTruckLeaveAnimation(); }
  void ResetDragBounds() override { lines_.ResetDragBounds(); }
  void ShowCashReceived(const std::string&, const std::string&) override {}
  void ShowCurtain(bool) override {}
  void SetLoadingProgress(float, float, float) override {}
  // There is nothing to load here. The co_return alone makes this a coroutine, so the driver gets
  // a Task that completes without any scene work.
  Velmora::Platform::Task<void> LoadMainSceneAsync() override { co_return; }

 private:
  FactoryLinesView& lines_;
};

// The lines on the stack the game lays out, with the driver over them.
class LinesTest : public Testing::FactoryModelTest {
 protected:
  // The base goes first because Get resolves the services from the model it sets up. After that
  // each step needs the one before: the lines need the services and the root, the view needs the
  // lines, and the driver needs the view.
  void SetUp() override {
    FactoryModelTest::SetUp();
    // The products' turns and the carts' lanes are drawn at random: the same draws every run.
    Velmora::Platform::RandomUtil::instance().publicRandGen =
        std::make_unique<Velmora::Platform::RandomGenerator>(11);

    FactoryLines::Services services;
    services.dataManager = Get<DataManager>();
    services.nodeFactories = Get<NodeFactoryCollection>();
    services.inventoryManager = Get<InventoryManager>();
    services.currentLook = [] { return std::string("visual_map1"); };
    // The outfit test looks for exactly this colour on the wall material, so both places must
    // change together.
    services.wallColor = [] { return glm::vec4(0.5f, 0.8f, 0.78f, 1.0f); };
    auto data = Get<DataManager>();
    auto inventory = Get<InventoryManager>();
    // This callback is stored in the services and runs after SetUp's locals are gone, so it copies
    // the two pointers instead of referring to them. Machines get an empty figure maker and no
    // tutorial.
    services.injectMachine = [data, inventory](FactoryMachine& machine) {
      machine.Inject({}, nullptr, data, inventory);
    };
    // Only a raw pointer is kept: the scene owns the object, and root_ is good for as long as the
    // scene holds it.
    root_ = scene_->CreateObject("Factory").get();
    lines_ = std::make_unique<FactoryLines>(world_, store_, *root_, services);
    view_ = std::make_shared<LinesOnlyView>(lines_->View());
    driver_ = MakeInGameController(view_);
    driver_->Initialize();
    // One short frame lets the freshly built components start before a test looks at them.
    world_.Frame(0.02);
  }
  // GoogleTest runs this even when SetUp stopped early, and then driver_ is still null. The driver
  // is disposed while the lines and the model it works on still exist; only then does the base
  // take the model down.
  void TearDown() override {
    if (driver_) driver_->Dispose();
    driver_.reset();
    FactoryModelTest::TearDown();
  }

  // Members are destroyed from the last to the first. The lines hold on to the store, the world
  // and the root, so those stand above them, and the view and driver that use the lines stand
  // below.
  Velmora::Platform::AssetStore store_{VELMORA_DATA_DIR};
  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  SceneObject* root_ = nullptr;
  std::unique_ptr<FactoryLines> lines_;
  std::shared_ptr<LinesOnlyView> view_;
  std::shared_ptr<InGameController> driver_;
};

// Adds a real GL window and renderers to the lines set-up, for the tests that compare pictures.
class LinesScreenshotTest : public LinesTest {
 public:
  // The window, the world's screen and the stored pictures share this size, 320 by 240 or 76,800
  // pixels, so a new size needs new stored pictures.
  static constexpr int Width = 320;
  static constexpr int Height = 240;

 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
    // when the window opens, so it has to be set before that.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ =
        Velmora::Platform::Window::TryOpen(Velmora::Platform::WindowOptions::Hidden(Width, Height), error);
    // A failed assertion leaves SetUp at once, so without a window the lines, the driver and the
    // renderers all stay null.
    ASSERT_NE(window_, nullptr) << error;
    // Set before the lines are built, so that the building and the first frame already see the
    // final screen size.
    world_.SetScreen({Width, Height});
    LinesTest::SetUp();
    // GL calls need the context that came with the window, so the renderer is made after it. The
    // scene renderer in turn draws through this one.
    renderer_ = std::make_unique<Velmora::Platform::GlRenderer>();
    scenes_ = std::make_unique<Velmora::Platform::SceneRenderer>(*renderer_);
    scenes_->SetBackgroundColor({0.55f, 0.75f, 0.9f, 1.0f});
  }
  // Taken down in the reverse order: the scene renderer refers to the GL renderer, and the GL
  // renderer needs its context while it frees its resources. window_ still holds that context, as
  // it goes only with the fixture itself.
  void TearDown() override {
    scenes_.reset();
    renderer_.reset();
    LinesTest::TearDown();
  }

  // Takes a picture through a camera that exists only for this call. World time does not move
  // here, so the picture shows the state left by the last Frame, and two calls without a Frame
  // between them see the same moment.
  std::vector<std::uint8_t> DrawFrom(glm::vec3 position, glm::vec3 lookAt, float fieldOfView = 40) {
    auto object = scene_->CreateObject("Camera");
    object->SetTag(Velmora::Platform::Camera::MainCameraTag);
    object->GetTransform().SetPosition(position);
    object->GetTransform().LookAt(lookAt);
    object->AddComponent<Velmora::Platform::Camera>().SetFieldOfView(fieldOfView);
    scenes_->Render(world_);
    // Removed at once rather than at the next frame, so that a second call does not find two
    // objects tagged as the main camera. The drawn pixels can still be read afterwards.
    world_.DestroyImmediate(*object);
    return renderer_->ReadPixels();
  }

  std::unique_ptr<Velmora::Platform::Window> window_;
  std::unique_ptr<Velmora::Platform::GlRenderer> renderer_;
  std::unique_ptr<Velmora::Platform::SceneRenderer> scenes_;
};

// Pixels that differ between two pictures of one size.
int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int count = 0;
  // Each pixel is four bytes, and the fourth, alpha, is ignored. Testing i + 3 keeps the last read
  // inside both pictures: for 320 by 240 there are 307,200 bytes and the last i is 307,196. A
  // pixel counts once, however many of its channels differ.
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++count;
  return count;
}

// The first floor stands one step below the ground.
constexpr float FirstFloor = -FactoryStack::FloorStep;

TEST_F(LinesScreenshotTest, AProductionFloor) {
  if (HasFatalFailure()) return;
  // Heights are given from FirstFloor, so the shot follows the floor if the step between floors
  // changes. Eye and target share x = 4.8, which makes the view square to the floor, tilted
  // slightly down.
  const auto pixels = DrawFrom({4.8f, FirstFloor + 2.6f, -9.5f}, {4.8f, FirstFloor + 0.9f, 0});
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("production_floor", Width, Height, pixels));
}

TEST_F(LinesScreenshotTest, TheLiftAndItsShaft) {
  if (HasFatalFailure()) return;
  // The eye is 0.6 above ground height and the target 0.4 below it, so the view tilts down into
  // the shaft.
  const auto pixels = DrawFrom({1.2f, 0.6f, -9.0f}, {0.6f, -0.4f, 0});
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("lift", Width, Height, pixels));
}

TEST_F(LinesScreenshotTest, TheWarehouseAndItsTruck) {
  if (HasFatalFailure()) return;
  const auto pixels = DrawFrom({6.6f, 3.0f, -11.0f}, {6.6f, 1.3f, 0});
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("warehouse", Width, Height, pixels));
}

// A tap starts the first floor: its machine plays its work clip, and two moments of it differ.
TEST_F(LinesScreenshotTest, AMachineInTwoFramesOfItsWorkClip) {
  if (HasFatalFailure()) return;
  driver_->HandleOnClickMachine(Factory()["WorkerComposite_01"]);
  auto* machine = lines_->View().Production().GetModel("WorkerComposite_01");
  ASSERT_NE(machine, nullptr);
  auto* animator = machine->animators.front();
  // The tap only asks for the work clip; the animator needs a frame to enter the state checked
  // next.
  world_.Frame(0.02);
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("work"));
  world_.Frame(0.3);  // past the blend from idle
  const glm::vec3 eye{5.4f, FirstFloor + 1.4f, -4.2f};
  const glm::vec3 at{5.3f, FirstFloor + 0.8f, 0.2f};
  const auto first = DrawFrom(eye, at, 36);
  // The pictures are taken 0.32 and 0.77 seconds after the tap.
  world_.Frame(0.45);
  const auto second = DrawFrom(eye, at, 36);
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("machine_work_1", Width, Height, first));
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("machine_work_2", Width, Height, second));
  // The limit is 76,800 / 200 = 384 pixels, half a percent of the picture. It catches a machine
  // that stands still, which two matching stored pictures alone would not.
  EXPECT_GT(Differing(first, second), Width * Height / 200) << "the machine moved between the two";
}

// A line's outfit dresses the figures that work it, and the walls take the stage look's colour.
TEST_F(LinesTest, OutfitsDressTheLinesFiguresAndTheWallsTakeTheLooksColour) {
  const auto renderers = [](const SceneObject& object) {
    std::vector<Velmora::Platform::MeshRenderer*> found;
    object.GetComponentsInChildren(found, true);
    return found;
  };
  // Compares the material object itself, not its name or colour. A null material would match any
  // renderer without one, so callers first assert that the outfit exists.
  const auto wears = [&](const SceneObject& figure, const Velmora::Platform::Material* material) {
    for (const auto* renderer : renderers(figure))
      if (renderer->SharedMaterial().get() == material) return true;
    return false;
  };
  auto* floor = lines_->View().Production().GetModel("WorkerComposite_01");
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(floor->outfitMaterial, nullptr);
  EXPECT_TRUE(wears(floor->workerContiner->GameObject(), floor->outfitMaterial.get()));
  auto* lift = lines_->View().Transport().MainModel();
  ASSERT_NE(lift->outfitMaterial, nullptr);
  EXPECT_TRUE(wears(lines_->View().Transport().transportWorker()->GameObject(), lift->outfitMaterial.get()));
  // For the warehouse only the presence of an outfit is checked, not who wears it.
  EXPECT_NE(lines_->View().Warehouse().MainModel()->outfitMaterial, nullptr);

  // Starts false, so a floor without any material named "wall" fails too. The colour can be
  // compared exactly because it should arrive just as the services gave it.
  bool painted = false;
  for (const auto* renderer : renderers(*lines_->Floors().Floors().front()))
    if (renderer->SharedMaterial() && renderer->SharedMaterial()->Name() == "wall")
      painted = renderer->SharedMaterial()->Color() == glm::vec4(0.5f, 0.8f, 0.78f, 1.0f);
  EXPECT_TRUE(painted);
}

// The driver's truck rule, counted in deliveries: the truck at the bay drives off when the root
// sink has taken enough, stays away a while and is back at its bay before it may leave again.
TEST_F(LinesTest, TheTruckDrivesOffByTheDriversRuleAndComesBack) {
  auto* truck = lines_->Floors().truckAnimator;
  ASSERT_NE(truck, nullptr);
  // The position is read from the body, relative to its parent, so the bay is zero wherever the
  // truck itself stands in the scene.
  const auto& body = truck->GameObject().Find("body")->GetTransform();
  bool left = false;
  // Gives the deliveries up to 240 rounds and stops at the first one in which the truck is no
  // longer parked.
  for (int second = 0; second < 240 && !left; ++second) {
    for (const char* id : {"WorkerComposite_01", "Elevator", "WarehouseComposite"})
      driver_->HandleOnClickMachine(Factory()[id]);
    // Play moves the model on and Frame moves the scene on. The animator's state is read after
    // both, since a leave asked for by the model shows only once the scene has had its frame.
    Play(1);
    world_.Frame(1.0);
    left = !truck->GetCurrentAnimatorStateInfo().IsName("parked");
  }
  ASSERT_TRUE(left) << "the deliveries never sent the truck off";
  EXPECT_LT(driver_->WalletAddCount(), InGameController::TargetLeaveCount)
      << "the leave starts the count again";
  // Eight steps of 0.25 make 2 seconds, enough for the truck to be well away.
  for (int step = 0; step < 8; ++step) world_.Frame(0.25);
  EXPECT_GT(body.LocalPosition().x, 10.0f) << "off to the right";
  // Another 10 seconds in small steps, so the animator can pass through its states in turn. Play
  // is not called, so no new deliveries can send the truck off again meanwhile.
  for (int step = 0; step < 40; ++step) world_.Frame(0.25);
  EXPECT_TRUE(truck->GetCurrentAnimatorStateInfo().IsName("parked"));
  EXPECT_EQ(body.LocalPosition(), glm::vec3(0.0f)) << "back at its bay";
}

}  // namespace
}  // namespace Velmora::Grillhaus
