// One frame of a 30-floor stage of boxes with a screen full of UI, drawn on the machine's GL
// (software GL on a machine without a GPU) in a hidden 720 x 1280 window, and the build of that
// UI's draw list alone: after a change of everything and when nothing changed. Then the game's
// own main scene after its boot, on its first stage and on a stage with 30 floors built: one
// whole frame (the loop's update and the drawing) on the factory screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "App/Installers/ProjectInstaller.h"
#include "App/Scenes/LoadingViewController.h"
#include "Economy/Data/DataManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Particles/ParticleRenderer.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Render/UiDrawListBuilder.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Web/LocalWebServer.h"
#include "Platform/Window/Window.h"
#include "PlayedStage.h"
#include "SaveFloor.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

#ifndef VELMORA_BUNDLE_ROOT
// Lets the file compile when the build does not define the bundle root; bundles are then looked
// for in the working directory.
#define VELMORA_BUNDLE_ROOT "."
#endif

using namespace Velmora::Platform;

namespace {

// The hidden window, the hand-built stage and the booted game all take this size, so the layout
// matches the surface it is drawn on.
constexpr int Width = 720;
constexpr int Height = 1280;

// A scene built by hand, without any game code. The world is declared first because the scene and
// the GUI are made from it, and it is destroyed after them. The graphics are plain pointers to
// components that the scene's objects own, so they are valid only while those objects exist.
struct Stage {
  SceneWorld world;
  std::shared_ptr<Scene> scene = world.CreateScene("Stage");
  Gui::GuiSystem gui{world};
  std::vector<Gui::Graphic*> graphics;

  Stage() {
    world.SetScreen({Width, Height});
    const auto cube = std::make_shared<const Mesh>(Mesh::Cube("box"));
    const auto material = std::make_shared<Material>("m");
    // All boxes share one mesh and one material; the colour is set on the renderer, so it can
    // differ from box to box without a material for each.
    const auto box = [&](glm::vec3 at, glm::vec3 size, glm::vec4 color) {
      auto o = scene->CreateObject("box");
      o->GetTransform().SetPosition(at);
      o->GetTransform().SetLocalScale(size);
      auto& r = o->AddComponent<MeshRenderer>();
      r.SetMesh(cube);
      r.SetSharedMaterial(material);
      r.SetColor(color);
    };
    // Each floor is a slab, six small boxes and one tall box, so 30 floors make 240 boxes. The
    // floors are 1.6 apart, which puts the last one at y = 46.4.
    for (int floor = 0; floor < 30; ++floor) {
      const float y = floor * 1.6f;
      box({0, y - 0.55f, 0}, {8, 0.1f, 2}, {0.8f, 0.8f, 0.75f, 1});
      for (int w = 0; w < 6; ++w)
        box({-3.0f + w * 1.2f, y - 0.2f, 0}, {0.5f, 0.6f, 0.5f}, {0.9f, 0.5f, 0.2f, 1});
      // As tall as the distance between floors (1.6), so these boxes stack without a gap into one
      // column beside the floors.
      box({4.8f, y, 0}, {1, 1.6f, 1.5f}, {0.3f, 0.5f, 0.9f, 1});
    }
    auto eye = scene->CreateObject("Camera");
    // About halfway up the stack, whose floors run from y = 0 to 46.4, and 45 units away from it.
    eye->GetTransform().SetPosition({0, 24, -45});
    eye->AddComponent<Camera>();

    // The UI: a top bar and a list of 14 rows of three cards, each with a sliced background,
    // an icon and two texts, all sprites from one atlas.
    auto atlas = std::make_shared<Texture2D>("atlas", 256, 256);
    // The four 8s are the border that the sliced image type keeps unstretched when the 64 x 64
    // sprite is drawn at the size of a card or of the bar.
    const auto background = std::make_shared<Sprite>("card", atlas, SpriteRect{0, 0, 64, 64}, glm::vec2(0.5f),
                                                     100.0f, glm::vec4(8, 8, 8, 8));
    const auto icon = std::make_shared<Sprite>("icon", atlas, SpriteRect{64, 0, 64, 64});
    auto canvasObject = scene->CreateObject("Canvas");
    canvasObject->AddComponent<Gui::RectTransform>();
    canvasObject->AddComponent<Gui::Canvas>();
    // Both anchors sit in the parent's lower left corner, so the centre is measured from there and
    // the size delta is the full size. The new object is returned by reference, as it is its
    // parent that keeps it.
    const auto element = [&](SceneObject& parent, glm::vec2 center, glm::vec2 size) -> SceneObject& {
      auto o = parent.CreateChild("e");
      auto& rect = o->AddComponent<Gui::RectTransform>();
      rect.SetAnchorMin({0, 0});
      rect.SetAnchorMax({0, 0});
      rect.SetSizeDelta(size);
      rect.SetAnchoredPosition(center);
      return *o;
    };
    // Centred at y = 1240 and 80 high, the bar fills 1200 to 1280, the top edge of the screen.
    auto& bar = element(*canvasObject, {360, 1240}, {720, 80}).AddComponent<Gui::Image>();
    bar.SetSprite(background);
    bar.SetType(Gui::Image::Type::Sliced);
    graphics.push_back(&bar);
    for (int row = 0; row < 14; ++row)
      for (int column = 0; column < 3; ++column) {
        // Cells are 240 x 82 and cards 230 x 78, which leaves gaps of 10 and 4. Row 13, column 2
        // is centred at (600, 84), so the last row still lies fully on the screen.
        SceneObject& card = element(*canvasObject, {120 + column * 240, 1150 - row * 82}, {230, 78});
        auto& image = card.AddComponent<Gui::Image>();
        image.SetSprite(background);
        image.SetType(Gui::Image::Type::Sliced);
        // Positions inside a card count from the card's own corner: the icon covers x = 7 to 63
        // and the texts 65 to 215, so they do not overlap.
        auto& iconImage = element(card, {35, 39}, {56, 56}).AddComponent<Gui::Image>();
        iconImage.SetSprite(icon);
        auto& title = element(card, {140, 55}, {150, 24}).AddComponent<Gui::Text>();
        title.SetText("Burger line " + std::to_string(row * 3 + column + 1));
        auto& amount = element(card, {140, 25}, {150, 24}).AddComponent<Gui::Text>();
        amount.SetText("1.25M / s");
        // With the bar this comes to 1 + 42 * 4 = 169 graphics, the number the draw list benchmark
        // reports and recolours.
        graphics.insert(graphics.end(), {&image, &iconImage, &title, &amount});
      }
    // One frame and one GUI update settle the new objects, so a benchmark can build the draw list
    // straight after construction.
    world.Frame(1.0 / 60);
    gui.Update();
  }
};

std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
  // The last argument, 0, keeps a value that is already in the environment, so a run can choose
  // another video driver from outside. It has to be set before the window is opened, since SDL
  // reads it when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = Window::TryOpen(WindowOptions::Hidden(Width, Height), error);
  // SkipWithError only marks the benchmark as failed and does not leave the function, so callers
  // must check for null and return.
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window;
}

// A fountain that keeps `count` particles alive in front of the floors, moved every frame.
ParticleSystem* AddFountain(Stage& stage, int count) {
  // With no particles wanted nothing is added to the scene, and callers must expect null.
  if (count <= 0) return nullptr;
  auto o = stage.scene->CreateObject("fountain");
  o->GetTransform().SetPosition({0, 20, -10});
  o->GetTransform().SetEulerAngles({-90, 0, 0});
  // The object stays inactive until the system is set up and has its renderer, so nothing that
  // runs on activation meets half-made settings.
  o->SetActive(false);
  auto& system = o->AddComponent<ParticleSystem>();
  system.maxParticles = count;
  // Particles live one second, so this rate alone would keep twice the count alive: for 200 it
  // makes 400 a second, and maxParticles holds the number at 200.
  system.rateOverTime = static_cast<float>(count) * 2.0f;  // always at the cap
  system.startLifetime = 1.0f;
  system.startSpeed = 6.0f;
  system.startSize = 0.4f;
  system.shapeAngle = 30.0f;
  system.gravityModifier = 0.5f;
  system.sizeAtEnd = 0.3f;
  system.colorAtEnd = {1, 1, 1, 0};
  o->AddComponent<ParticleRenderer>();
  o->SetActive(true);
  // One second is twice what this rate needs to reach the cap, so the fountain is not still
  // filling up while frames are timed.
  system.Step(1.0f);
  return &system;
}

void BM_DrawnFrame(benchmark::State& state) {
  // The window comes first because the renderer needs its GL context, both when it is made and
  // when it is destroyed. Locals are destroyed in reverse, so the window goes last.
  auto window = OpenWindow(state);
  if (!window) return;
  Stage stage;
  ParticleSystem* fountain = AddFountain(stage, static_cast<int>(state.range(0)));
  GlRenderer renderer;
  SceneRenderer scenes(renderer);
  scenes.Render(stage.world);  // uploads once
  renderer.Finish();
  for (auto _ : state) {
    // The world's own frame is not run in this loop, so the fountain has to be stepped by hand.
    // The time therefore covers particles, GUI update and drawing, but no component updates.
    if (fountain != nullptr) fountain->Step(1.0f / 60.0f);
    stage.gui.Update();
    scenes.Render(stage.world);
    renderer.Finish();
  }
  state.counters["ui_draw_calls"] = renderer.UiDrawCalls();
  state.counters["mesh_draw_calls"] = renderer.MeshDrawCalls();
  state.counters["particles"] = fountain != nullptr ? fountain->ParticleCount() : 0;
}
BENCHMARK(BM_DrawnFrame)
    ->ArgName("particles")
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every graphic changed since the last build (its geometry is made again), or none did.
void BM_UiDrawListBuild(benchmark::State& state) {
  const bool allChanged = state.range(0) != 0;
  Stage stage;
  UiDrawListBuilder builder;
  UiDrawList list;
  // The first build makes all the geometry. Done here, it leaves the unchanged case to measure
  // only builds that find nothing new.
  builder.Build(stage.gui, list);
  float alpha = 1;
  for (auto _ : state) {
    if (allChanged) {
      state.PauseTiming();
      // The alpha switches between 1 and 0.99, so each colour differs from the one before; setting
      // the same colour again might not count as a change. The exact comparison works because the
      // variable only ever holds these two values.
      alpha = alpha == 1 ? 0.99f : 1;
      for (Gui::Graphic* graphic : stage.graphics) graphic->SetColor({1, 1, 1, alpha});
      // The GUI update belongs to the paused part, so that both cases time nothing but Build().
      stage.gui.Update();
      state.ResumeTiming();
    }
    builder.Build(stage.gui, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["ui_draw_calls"] = static_cast<double>(list.commands.size());
  state.counters["graphics"] = static_cast<double>(stage.graphics.size());
}
BENCHMARK(BM_UiDrawListBuild)
    ->ArgName("all_changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The game booted to its factory screen on a new player's save; a stage asked for replaces the
// saved one, played far into the game, before the main scene opens.
class BootedGame {
 public:
  explicit BootedGame(const std::string& stage) {
    Log::AddSink([](const LogEntry&) {});
    // The attributes container is one shared instance, so it is reset before the boot and again in
    // the destructor. Otherwise one booted game would start with what the last one left behind.
    Velmora::Mintwell::GlobalAttributesContainer::ResetInstance();
    game_ = std::make_unique<Velmora::Grillhaus::GameProcess>(Environment());
    auto& container = game_->Container();
    // Leaving the Init scene is the moment when the save can be changed before the main scene
    // reads it. The handler captures the stage name and a local by reference, so it must be
    // disposed before the constructor returns, as it is below.
    auto unloaded = game_->Loader().SceneUnloaded.Subscribe([&](Scene& scene) {
      if (scene.Name() != "Init" || stage.empty()) return;
      auto saves = container.Resolve<Velmora::GameSave::PlayerSaveDataManager>();
      // The save names a stage together with its map, so the maps are searched for the one that
      // contains the stage.
      for (const auto& map : container.Resolve<Velmora::Mintwell::DataManager>()->MapData()->Values())
        if (map->ContainsKey(stage)) {
          saves->SetCurrentStage(map->Name(), stage);
          saves->AddStageUnlockRecord(stage);
        }
      Velmora::Bench::PlayStageFully(container, stage);
    });
    game_->World().SetScreen({Width, Height});
    game_->Boot();
    auto& input = game_->World().Service<InputSystem>();
    // The story is skipped with the down arrow, as a player would.
    for (int frame = 0; frame < 1500 && !OnFactoryScreen(); ++frame) {
      if (game_->Loader().GetSceneByName("Intro")) {
        // Releasing the key before pressing it makes a new press on every frame; a key that stays
        // down would count as pressed only once. Both come before Frame(), whose update reads
        // them.
        input.KeyUp(KeyCode::DownArrow);
        input.KeyDown(KeyCode::DownArrow);
      }
      Frame();
    }
    // Releases the last press, so the key is not held down during the measured frames.
    input.KeyUp(KeyCode::DownArrow);
    unloaded.Dispose();
    // Each of the three is built on the one before: the atlas on the shaper, the glyph source on
    // the atlas. Their members are declared in the same order, so they are destroyed in the
    // reverse one.
    shaper_ = std::make_shared<TextShaper>("en");
    atlas_ = std::make_unique<GlyphAtlas>(*shaper_);
    glyphs_ = std::make_unique<AtlasGlyphSource>(*atlas_);
    game_->Gui().SetGlyphs(shaper_);
  }
  ~BootedGame() {
    // The game goes first, while the attributes container it worked with is still there; only then
    // is the container reset.
    game_.reset();
    Velmora::Mintwell::GlobalAttributesContainer::ResetInstance();
  }

  // The main scene being loaded is not enough: its container must offer the factory view, and the
  // loading curtain must be neither showing nor still visible. Until then a frame would include
  // loading work or a covered screen.
  bool OnFactoryScreen() const {
    auto scene = game_->Loader().GetSceneByName("Main");
    if (!scene) return false;
    auto curtain = game_->Container().Resolve<Velmora::SceneManagement::LoadingViewController>();
    return scene->Container()->TryResolve<Velmora::Grillhaus::IFactorySceneView>() != nullptr &&
           !curtain->IsShowing() && !curtain->GetView()->Visible();
  }
  void Frame() {
    // The loop reads this frame's input before BeginFrame() moves the input on to the next one. In
    // the other order, key presses made before the call would be lost to the update.
    loop_->Frame(FrameTime);
    game_->World().Service<InputSystem>().BeginFrame();
  }
  SceneWorld& World() { return game_->World(); }
  int Floors() const {
    return game_->Container()
        .Resolve<Velmora::GameSave::PlayerSaveDataManager>()
        ->CurrentStageFloorsUnlocked();
  }
  AtlasGlyphSource* Glyphs() const { return glyphs_.get(); }

 private:
  // Used both to build the loop and as the length of each frame, so the two stay equal and frames
  // do not vary in how much they simulate.
  static constexpr double FrameTime = 0.02;

  // Everything the game takes from outside is fixed or local here: a clock set by hand, a seeded
  // random generator, outlets that only record and a scripted backend. Runs therefore start from
  // the same state. It is called from the constructor, and so may only use members declared before
  // game_.
  Velmora::Grillhaus::Installers::ProjectInstaller::Environment Environment() {
    Velmora::Grillhaus::Installers::ProjectInstaller::Environment e;
    e.model = Velmora::Mintwell::ModelInstaller::Settings{
        VELMORA_DATA_DIR,
        {folder_.path, "window-bench"},
        loop_,
        std::make_shared<ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0)),
        std::make_shared<RandomGenerator>(7),
        std::make_shared<RecordingBackendAnalytics>(),
        std::make_shared<RecordingSocialAppEvents>(),
        std::make_shared<RecordingFirebaseAnalytics>(),
        std::make_shared<ScriptedBackendClient>()};
    e.storedSettings = std::make_shared<StoredSettings>();
    e.assets = std::make_shared<AssetStore>(VELMORA_DATA_DIR);
    e.graphics = std::make_shared<GraphicsSettings>();
    e.web = std::make_shared<LocalWebServer>();
    e.bundles = {VELMORA_BUNDLE_ROOT, "window-bench"};
    auto remote = std::make_shared<ScriptedRemoteConfig>();
    // Set before the boot, so the game starts as it would without a network.
    remote->SetReachability(NetworkReachability::NotReachable);
    e.remoteConfig = remote;
    e.urlOpener = std::make_shared<RecordingUrlOpener>();
    return e;
  }

  // Declared first and so destroyed last: the folder is removed only after the game that saves
  // into it is gone.
  Velmora::Bench::TempFolder folder_;
  std::shared_ptr<GameLoop> loop_ = std::make_shared<GameLoop>(FrameTime);
  std::unique_ptr<Velmora::Grillhaus::GameProcess> game_;
  std::shared_ptr<TextShaper> shaper_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<AtlasGlyphSource> glyphs_;
};

// One frame of the booted game as the window runs it: the loop's update, then the drawing.
void MainSceneFrames(benchmark::State& state, const std::string& stage) {
  // Opened before the game is booted, so a machine without a window does not pay for a long boot.
  // It also has to outlive the renderer below.
  auto window = OpenWindow(state);
  if (!window) return;
  // The library calls this function again for each repetition and while it looks for an iteration
  // count. Each call boots a new game, but outside the timed loop.
  BootedGame game(stage);
  if (!game.OnFactoryScreen()) {
    state.SkipWithError("the boot did not reach the factory screen");
    return;
  }
  GlRenderer renderer;
  SceneRenderer scenes(renderer);
  // Set before the first render, so the text is already drawn from the atlas in the untimed frame.
  // The game is declared before the scene renderer and so outlives its use of these glyphs.
  scenes.UiBuilder().SetGlyphSource(game.Glyphs());
  scenes.Render(game.World());  // uploads once
  renderer.Finish();
  for (auto _ : state) {
    game.Frame();
    scenes.Render(game.World());
    renderer.Finish();
  }
  state.counters["ui_draw_calls"] = renderer.UiDrawCalls();
  state.counters["mesh_draw_calls"] = renderer.MeshDrawCalls();
  // Shows how many floors were really unlocked, to tell whether the asked-for stage took effect.
  state.counters["floors"] = game.Floors();
}

// An empty name makes the unload handler leave the save alone, so the new player's first stage is
// drawn.
void BM_MainScene(benchmark::State& state) { MainSceneFrames(state, ""); }
BENCHMARK(BM_MainScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MainScene30(benchmark::State& state) { MainSceneFrames(state, "stage6"); }
BENCHMARK(BM_MainScene30)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
