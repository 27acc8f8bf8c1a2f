// The factory's lines on a stage of 30 floors played far into the game (every floor built with
// a manager, every worker unlocked and moving): one frame of the scene's update (the lines fed
// the simulation's frame, then the scene's components) without drawing, and one drawn frame on
// the machine's GL in a hidden 720 x 1280 window. Targets: the update under 1 ms, a drawn frame
// under 16 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Economy/Data/DataManager.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Window/Window.h"
#include "PlayedStage.h"
#include "SaveFloor.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Runtime/Simulation.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace {

namespace M = Velmora::Mintwell;
namespace P = Velmora::Platform;
using Velmora::Grillhaus::FactoryLines;
using Velmora::Grillhaus::FactoryMachine;

// Both benchmarks run on one shared PlayedFactory, so simulated time carries on from one to the
// other. Its constructor wires the model, plays the stage far ahead, and only then builds the line
// views over it. A frame is Simulate, which moves the simulation and the frame stats forward,
// followed by UpdateScene, which gives those stats to the lines and runs the scene world. The
// update benchmark times the second step alone; the drawn one times neither and measures the
// render that follows.
constexpr const char* kStage = "stage6";

class PlayedFactory {
 public:
  PlayedFactory() {
    P::Log::AddSink([](const P::LogEntry&) {});
    // The global attributes are one process-wide instance, so they are cleared before the model is
    // built and again in the destructor; otherwise values could leak between this model and
    // another in the same process.
    M::GlobalAttributesContainer::ResetInstance();
    container_.Install<M::ModelInstaller>(
        M::ModelInstaller::Settings{VELMORA_DATA_DIR,
                                    {folder_.path, "lines-bench"},
                                    loop_,
                                    std::make_shared<P::ManualUtcClock>(P::DateTime(2026, 3, 14)),
                                    std::make_shared<P::RandomGenerator>(3),
                                    std::make_shared<P::RecordingBackendAnalytics>(),
                                    std::make_shared<P::RecordingSocialAppEvents>(),
                                    std::make_shared<P::RecordingFirebaseAnalytics>()});
    container_.Start();
    container_.Resolve<Velmora::GameSave::PlayerSaveDataManager>()->LoadPlayerSave();
    auto factories = container_.Resolve<M::NodeFactoryCollection>();
    factories->SetActiveFactoryId(std::string(kStage));
    // This also creates the stage's simulation and runs it for 60,000 ms, so it has to come before
    // GetSimulation below.
    Velmora::Bench::PlayStageFully(container_, kStage);
    // As the driver sets a stage up: every line runs and its workers up to its count are unlocked.
    auto& nodes = *factories->ActiveFactory();
    for (const std::string& id : nodes.Keys()) {
      auto* composite = dynamic_cast<M::CompositeNode*>(nodes[id].get());
      if (composite == nullptr) continue;
      const auto count = composite->WorkerCount();
      // The index counts children of any type. With a count of 3 and five workers as children, 0
      // to 2 are unlocked and 3 and 4 are locked.
      for (size_t i = 0; i < composite->Children().size(); ++i)
        if (auto* worker = dynamic_cast<M::WorkerNode*>(composite->Children()[i].get()))
          worker->SetLocked(P::BigInteger(static_cast<long long>(i)) >= count);
    }
    simulation_ = container_.Resolve<M::SimulationController>()->GetSimulation(kStage);

    FactoryLines::Services services;
    services.dataManager = container_.Resolve<M::DataManager>();
    services.nodeFactories = factories;
    services.inventoryManager = container_.Resolve<M::InventoryManager>();
    auto data = services.dataManager;
    auto inventory = services.inventoryManager;
    services.injectMachine = [data, inventory](FactoryMachine& machine) {
      machine.Inject({}, nullptr, data, inventory);
    };
    lines_ = std::make_unique<FactoryLines>(world_, store_, *scene_->CreateObject("Factory"), services);
    lines_->View().SetupFloors(30, 30);
    lines_->View().InitLines();
    world_.Frame(0.02);
  }
  ~PlayedFactory() { M::GlobalAttributesContainer::ResetInstance(); }

  // The simulation's own frame, which the lines then show.
  void Simulate() {
    // The step is 20 ms here and 0.02 s in UpdateScene; the two must change together or the scene
    // drifts from the simulation. The minute played in setup is not added to stats_.
    simulation_->TimeElapsed(20);
    stats_.FrameNum++;
    stats_.SimTime += 20;
    stats_.FrameDelta = 20;
  }
  void UpdateScene() {
    lines_->View().UpdateLines(stats_);
    world_.Frame(0.02);
  }
  P::SceneWorld& World() { return world_; }
  P::Scene& Scene() { return *scene_; }

 private:
  // Members are destroyed in reverse order, so the folder outlasts the container that was given
  // its path, and lines_ goes before the world, store and scene it was built on. scene_ also needs
  // world_ constructed first, since its initializer calls it.
  Velmora::Bench::TempFolder folder_;
  std::shared_ptr<P::GameLoop> loop_ = std::make_shared<P::GameLoop>();
  P::DiContainer container_;
  P::AssetStore store_{VELMORA_DATA_DIR};
  P::SceneWorld world_;
  std::shared_ptr<P::Scene> scene_ = world_.CreateScene("Main");
  std::unique_ptr<FactoryLines> lines_;
  M::SimulationPtr simulation_;
  M::SimFrameStats stats_;
};

// Built on the first call and kept until the process exits. Repetitions therefore do not start
// afresh: they go on from wherever the last one left the simulation.
PlayedFactory& Factory() {
  static PlayedFactory factory;
  return factory;
}

void BM_LinesSceneUpdate(benchmark::State& state) {
  PlayedFactory& factory = Factory();
  for (auto _ : state) {
    state.PauseTiming();
    factory.Simulate();
    state.ResumeTiming();
    factory.UpdateScene();
  }
}
BENCHMARK(BM_LinesSceneUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LinesDrawnFrame(benchmark::State& state) {
  // The last argument, 0, keeps a driver already set in the environment. This must run before the
  // window is opened, or the setting comes too late for it.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = P::Window::TryOpen(P::WindowOptions::Hidden(720, 1280), error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  PlayedFactory& factory = Factory();
  factory.World().SetScreen({720, 1280});
  auto camera = factory.Scene().CreateObject("Camera");
  camera->SetTag(P::Camera::MainCameraTag);
  // The whole stack, as the widest zoom shows it on a tall screen.
  camera->GetTransform().SetPosition({2, 31, -70});
  camera->GetTransform().LookAt(glm::vec3(2, 31, 0));
  camera->AddComponent<P::Camera>().SetFieldOfView(50);
  P::GlRenderer renderer;
  P::SceneRenderer scenes(renderer);
  scenes.Render(factory.World());  // uploads once
  renderer.Finish();
  for (auto _ : state) {
    state.PauseTiming();
    factory.Simulate();
    factory.UpdateScene();
    state.ResumeTiming();
    scenes.Render(factory.World());
    renderer.Finish();
  }
  state.counters["mesh_draw_calls"] = renderer.MeshDrawCalls();
  // The scene belongs to the shared factory and outlives this run. Left in place, this camera
  // would be joined by another one with the main camera tag on the next repetition.
  camera->Destroy();
}
BENCHMARK(BM_LinesDrawnFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
