/*
 * Builds a box view of a stage and runs it in a window until the window's Step returns false or
 * the time limit passes. The node factory is read once for floors and workers; after that the
 * update callback advances the model through play and recolours the worker boxes by their locked
 * state. Fonts and sound are optional: an exception while setting up either is logged and the
 * window goes on. World and GUI are attached to the loop before the window runs and detached in
 * reverse order after it.
 */
#include "StageWindow.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Application/SystemLanguage.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasScaler.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Sound/SdlAudioBackend.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"
#include "Platform/Window/GameWindow.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Grillhaus {

using namespace Velmora::Platform;

namespace {

struct WorkerBox {
  std::shared_ptr<Mintwell::WorkerNode> worker;
  // Not owned: it belongs to a scene object, so it must not be used once the world is gone.
  MeshRenderer* renderer = nullptr;
};

constexpr float FloorHeight = 1.6f;
constexpr glm::vec4 Unlocked{0.95f, 0.55f, 0.2f, 1.0f};
constexpr glm::vec4 Locked{0.35f, 0.35f, 0.38f, 1.0f};

// Boxes share one mesh and one material; size and colour are set per object, so the update
// callback can recolour a single worker.
MeshRenderer& AddBox(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size,
                     glm::vec4 color, const std::shared_ptr<const Mesh>& cube,
                     const std::shared_ptr<Material>& material) {
  auto object = scene.CreateObject(name);
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetLocalScale(size);
  auto& renderer = object->AddComponent<MeshRenderer>();
  renderer.SetMesh(cube);
  renderer.SetSharedMaterial(material);
  renderer.SetColor(color);
  return renderer;
}

// The shaper's locale for the desktop's language: it picks the Han face and the line breaking.
const char* TextLocale(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Japanese:
      return "ja";
    case SystemLanguage::Korean:
      return "ko";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return "zh-cn";
    case SystemLanguage::ChineseTraditional:
      return "zh-tw";
    case SystemLanguage::Thai:
      return "th";
    case SystemLanguage::Vietnamese:
      return "vi";
    default:
      return "en";
  }
}

}  // namespace

double RunStageWindow(Window& window, GameLoop& loop, Mintwell::NodeFactory& stage,
                      const std::function<void(int)>& play, std::optional<int> seconds) {
  SceneWorld world;
  auto scene = world.CreateScene("Stage");
  const auto cube = std::make_shared<const Mesh>(Mesh::Cube("box"));
  const auto material = std::make_shared<Material>("stage");

  std::vector<WorkerBox> workers;
  int floors = 0;
  for (int floor = 1;; ++floor) {
    char key[32];
    std::snprintf(key, sizeof key, "WorkerComposite_%02d", floor);
    std::shared_ptr<Mintwell::BaseNode> node;
    // Floors must be numbered from 1 without gaps: if WorkerComposite_03 is missing,
    // WorkerComposite_04 is not looked for.
    if (!stage.TryGetValue(key, node)) break;
    floors = floor;
    const float y = static_cast<float>(floor) * FloorHeight;
    // For a centred unit cube on floor 1, y is 1.6: the slab's top is at 1.05 + 0.05 = 1.1, which
    // is also the foot of a worker box centred at 1.4 and 0.6 high.
    AddBox(*scene, key, {0, y - 0.55f, 0}, {8, 0.1f, 2}, {0.8f, 0.8f, 0.75f, 1}, cube, material);
    const auto* line = dynamic_cast<const Mintwell::CompositeNode*>(node.get());
    if (line == nullptr) continue;
    const auto& children = line->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      auto worker = std::dynamic_pointer_cast<Mintwell::WorkerNode>(children[i]);
      if (!worker) continue;
      // Three children stand at -3, 0 and 3. A single child divides by 1 instead of 0 and stands
      // at -3; children that are not workers leave their place empty.
      const float x = -3.0f + 6.0f * static_cast<float>(i) /
                                  static_cast<float>(std::max<std::size_t>(1, children.size() - 1));
      workers.push_back({worker, &AddBox(*scene, std::string(key) + "/" + std::to_string(i), {x, y - 0.2f, 0},
                                         {0.5f, 0.6f, 0.5f}, Locked, cube, material)});
    }
  }
  const float top = static_cast<float>(floors) * FloorHeight;
  AddBox(*scene, "Elevator", {4.8f, top / 2, 0}, {1, top + FloorHeight, 1.5f}, {0.3f, 0.5f, 0.9f, 1}, cube,
         material);
  AddBox(*scene, "Warehouse", {0, -0.5f, 0}, {10, 1, 3}, {0.55f, 0.4f, 0.3f, 1}, cube, material);

  auto eye = scene->CreateObject("Main Camera");
  eye->SetTag(Camera::MainCameraTag);
  // Far enough back to see every floor in a portrait window.
  const float distance = std::max(14.0f, top * 1.1f + 6.0f);
  // Five floors give top 8 and a distance of 14.8; four give 13.04, so the minimum of 14 applies.
  eye->GetTransform().SetPosition({0, top / 2, -distance});
  eye->GetTransform().SetEulerAngles({5, 0, 0});
  eye->AddComponent<Camera>().SetClipPlanes(0.3f, distance * 4);

  Gui::GuiSystem gui(world);
  gui.SetEventSystem(&world.Service<EventSystem>());
  // Text shaped with the system's fonts; without them the UI keeps its stand-in measures.
  std::shared_ptr<TextShaper> shaper;
  std::unique_ptr<GlyphAtlas> atlas;
  std::unique_ptr<AtlasGlyphSource> glyphs;
  try {
    // Each object is built from the one before it, and the declaration order above makes
    // destruction run in reverse. SetGlyphs comes last, so an earlier failure leaves the GUI as it
    // was.
    shaper = std::make_shared<TextShaper>(TextLocale(CurrentSystemLanguage()));
    atlas = std::make_unique<GlyphAtlas>(*shaper);
    glyphs = std::make_unique<AtlasGlyphSource>(*atlas);
    gui.SetGlyphs(shaper);
  } catch (const std::exception& error) {
    Log::Exception(error, "No text shaping");
  }
  // Sound through the mixer, to the dummy driver when there is no device.
  std::shared_ptr<SdlAudioBackend> sound;
  try {
    sound = std::make_shared<SdlAudioBackend>();
    world.Service<AudioSystem>().SetBackend(sound);
  } catch (const std::exception& error) {
    Log::Exception(error, "No sound");
  }
  auto canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<Gui::RectTransform>();
  canvas->AddComponent<Gui::Canvas>();
  canvas->AddComponent<Gui::CanvasScaler>();

  world.Attach(loop);
  gui.Attach(loop);
  double carried = 0;  // the model steps in whole milliseconds; keep the fractions
  auto playing = loop.SubscribeUpdate([&] {
    carried += loop.DeltaTime() * 1000.0;
    // At 16.7 ms a frame, the first call plays 16 and carries 0.7; the second has 17.4, plays 17
    // and carries 0.4.
    const int ms = static_cast<int>(carried);
    carried -= ms;
    if (ms > 0) play(ms);
    // Read after play, so a worker unlocked by this step changes colour in the same update.
    for (const WorkerBox& box : workers) box.renderer->SetColor(box.worker->Locked() ? Locked : Unlocked);
  });
  const double start = loop.RealtimeSinceStartup();
  {
    // The inner block destroys the window before the GUI and world are detached from the loop.
    GameWindow game(window, world, loop);
    if (glyphs) game.Scenes().UiBuilder().SetGlyphSource(glyphs.get());
    // The limit is tested after a step, so even a limit of 0 runs one step; without a limit, only
    // Step ends the loop.
    while (game.Step())
      if (seconds && loop.RealtimeSinceStartup() - start >= *seconds) break;
  }
  // The callback captures this function's locals by reference, so it must be gone before they are.
  playing.Dispose();
  gui.Detach();
  world.Detach();
  return loop.RealtimeSinceStartup() - start;
}

}  // namespace Velmora::Grillhaus
