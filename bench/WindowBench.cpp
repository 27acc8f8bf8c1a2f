// One frame of a 30-floor stage of boxes with a screen full of UI, drawn on the machine's GL
// (software GL on a machine without a GPU) in a hidden 720 x 1280 window, and the build of that
// UI's draw list alone: after a change of everything and when nothing changed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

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
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Render/UiDrawListBuilder.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Window/Window.h"

using namespace Velmora::Platform;

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;

struct Stage {
  SceneWorld world;
  std::shared_ptr<Scene> scene = world.CreateScene("Stage");
  Gui::GuiSystem gui{world};
  std::vector<Gui::Graphic*> graphics;

  Stage() {
    world.SetScreen({Width, Height});
    const auto cube = std::make_shared<const Mesh>(Mesh::Cube("box"));
    const auto material = std::make_shared<Material>("m");
    const auto box = [&](glm::vec3 at, glm::vec3 size, glm::vec4 color) {
      auto o = scene->CreateObject("box");
      o->GetTransform().SetPosition(at);
      o->GetTransform().SetLocalScale(size);
      auto& r = o->AddComponent<MeshRenderer>();
      r.SetMesh(cube);
      r.SetSharedMaterial(material);
      r.SetColor(color);
    };
    for (int floor = 0; floor < 30; ++floor) {
      const float y = floor * 1.6f;
      box({0, y - 0.55f, 0}, {8, 0.1f, 2}, {0.8f, 0.8f, 0.75f, 1});
      for (int w = 0; w < 6; ++w)
        box({-3.0f + w * 1.2f, y - 0.2f, 0}, {0.5f, 0.6f, 0.5f}, {0.9f, 0.5f, 0.2f, 1});
      box({4.8f, y, 0}, {1, 1.6f, 1.5f}, {0.3f, 0.5f, 0.9f, 1});
    }
    auto eye = scene->CreateObject("Camera");
    eye->GetTransform().SetPosition({0, 24, -45});
    eye->AddComponent<Camera>();

    // The UI: a top bar and a list of 14 rows of three cards, each with a sliced background,
    // an icon and two texts, all sprites from one atlas.
    auto atlas = std::make_shared<Texture2D>("atlas", 256, 256);
    const auto background = std::make_shared<Sprite>("card", atlas, SpriteRect{0, 0, 64, 64}, glm::vec2(0.5f),
                                                     100.0f, glm::vec4(8, 8, 8, 8));
    const auto icon = std::make_shared<Sprite>("icon", atlas, SpriteRect{64, 0, 64, 64});
    auto canvasObject = scene->CreateObject("Canvas");
    canvasObject->AddComponent<Gui::RectTransform>();
    canvasObject->AddComponent<Gui::Canvas>();
    const auto element = [&](SceneObject& parent, glm::vec2 center, glm::vec2 size) -> SceneObject& {
      auto o = parent.CreateChild("e");
      auto& rect = o->AddComponent<Gui::RectTransform>();
      rect.SetAnchorMin({0, 0});
      rect.SetAnchorMax({0, 0});
      rect.SetSizeDelta(size);
      rect.SetAnchoredPosition(center);
      return *o;
    };
    auto& bar = element(*canvasObject, {360, 1240}, {720, 80}).AddComponent<Gui::Image>();
    bar.SetSprite(background);
    bar.SetType(Gui::Image::Type::Sliced);
    graphics.push_back(&bar);
    for (int row = 0; row < 14; ++row)
      for (int column = 0; column < 3; ++column) {
        SceneObject& card = element(*canvasObject, {120 + column * 240, 1150 - row * 82}, {230, 78});
        auto& image = card.AddComponent<Gui::Image>();
        image.SetSprite(background);
        image.SetType(Gui::Image::Type::Sliced);
        auto& iconImage = element(card, {35, 39}, {56, 56}).AddComponent<Gui::Image>();
        iconImage.SetSprite(icon);
        auto& title = element(card, {140, 55}, {150, 24}).AddComponent<Gui::Text>();
        title.SetText("Burger line " + std::to_string(row * 3 + column + 1));
        auto& amount = element(card, {140, 25}, {150, 24}).AddComponent<Gui::Text>();
        amount.SetText("1.25M / s");
        graphics.insert(graphics.end(), {&image, &iconImage, &title, &amount});
      }
    world.Frame(1.0 / 60);
    gui.Update();
  }
};

std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = Window::TryOpen(WindowOptions::Hidden(Width, Height), error);
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window;
}

void BM_DrawnFrame(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  Stage stage;
  GlRenderer renderer;
  SceneRenderer scenes(renderer);
  scenes.Render(stage.world);  // uploads once
  renderer.Finish();
  for (auto _ : state) {
    stage.gui.Update();
    scenes.Render(stage.world);
    renderer.Finish();
  }
  state.counters["ui_draw_calls"] = renderer.UiDrawCalls();
  state.counters["mesh_draw_calls"] = renderer.MeshDrawCalls();
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every graphic changed since the last build (its geometry is made again), or none did.
void BM_UiDrawListBuild(benchmark::State& state) {
  const bool allChanged = state.range(0) != 0;
  Stage stage;
  UiDrawListBuilder builder;
  UiDrawList list;
  builder.Build(stage.gui, list);
  float alpha = 1;
  for (auto _ : state) {
    if (allChanged) {
      state.PauseTiming();
      alpha = alpha == 1 ? 0.99f : 1;
      for (Gui::Graphic* graphic : stage.graphics) graphic->SetColor({1, 1, 1, alpha});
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

}  // namespace
