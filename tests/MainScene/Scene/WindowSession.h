#pragma once
// The game in a hidden window for the window tests: stepped frame by frame on the test's clock,
// drawn as the window draws it, with the player's presses fed where the window's input bridge
// feeds them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/LinesView/FactoryLinesView.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/OnScreen/StatusWidgets.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/RectTransformUtility.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"
#include "Platform/Window/GameWindow.h"
#include "Platform/Window/Window.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Testing {

class WindowSession {
 public:
  static constexpr double FrameTime = 0.02;

  // `locale` picks the fonts the UI's text is shaped with (the Han face by language).
  WindowSession(Installers::ProjectInstaller::Environment environment, Platform::Window& window,
                Platform::GameLoop& loop, const std::string& locale = "en")
      : loop_(loop),
        size_(window.DrawableSize()),
        game_(std::move(environment)),
        frames_(window, game_.World(), loop) {
    // The UI's text shaped with the system's fonts, as the game does in a window.
    shaper_ = std::make_shared<Platform::TextShaper>(locale);
    atlas_ = std::make_unique<Platform::GlyphAtlas>(*shaper_);
    glyphs_ = std::make_unique<Platform::AtlasGlyphSource>(*atlas_);
    game_.Gui().SetGlyphs(shaper_);
    frames_.Scenes().UiBuilder().SetGlyphSource(glyphs_.get());
  }

  GameProcess& Game() { return game_; }
  Platform::InputSystem& Input() { return game_.World().Service<Platform::InputSystem>(); }

  void Frame() {
    loop_.Frame(FrameTime);
    Input().BeginFrame();
  }
  // A frame that first takes what waits in SDL's queue, as the window's own step does.
  void WindowFrame() {
    frames_.PumpEvents();
    Frame();
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += FrameTime) Frame();
  }
  // Frames until `done` holds, at most `seconds` of them.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += FrameTime) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The boot up to the factory: the story is skipped with the down arrow, as a player would.
  bool BootToTheFactory() {
    game_.Boot();
    const bool reached = PlayUntil(
        [&] {
          if (game_.Loader().GetSceneByName("Intro")) {
            Input().KeyUp(Platform::KeyCode::DownArrow);
            Input().KeyDown(Platform::KeyCode::DownArrow);
          }
          return Lines() != nullptr && !CurtainShown();
        },
        30);
    Input().KeyUp(Platform::KeyCode::DownArrow);
    return reached;
  }

  // A mouse press and release at a screen point (pixels from the bottom left), a frame apart.
  void Click(glm::vec2 at) {
    Input().PointerMove(Platform::InputSystem::MouseId, at);
    Input().PointerDown(Platform::InputSystem::MouseId, at);
    Frame();
    Input().PointerUp(Platform::InputSystem::MouseId, at);
    Frame();
  }

  bool CurtainShown() const {
    auto curtain = game_.Container().Resolve<SceneManagement::LoadingViewController>();
    return curtain->IsShowing() || curtain->GetView()->Visible();
  }
  std::shared_ptr<Platform::Scene> MainScene() const { return game_.Loader().GetSceneByName("Main"); }
  const FactoryLines* Lines() const {
    auto scene = MainScene();
    if (!scene) return nullptr;
    auto view =
        std::dynamic_pointer_cast<FactorySceneView>(scene->Container()->TryResolve<IFactorySceneView>());
    return view ? view->Lines() : nullptr;
  }
  std::shared_ptr<Mintwell::BaseNode> Node(const std::string& id) const {
    return (*game_.Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory())[id];
  }

  FactoryMachine* Machine(const std::string& nodeId) const {
    auto node = Node(nodeId);
    return Lines() != nullptr && node ? Lines()->View().GetModel(*node) : nullptr;
  }
  const std::string& Currency() const {
    return game_.Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory()->Stage()->Currency();
  }
  Platform::BigInteger Wallet() const {
    Platform::BigInteger amount;
    game_.Container().Resolve<Mintwell::InventoryManager>()->Wallet()->TryGetValue(Currency(), amount);
    return amount;
  }
  // The stage currency a step needs, as if the player had earned it.
  void Earn(const Platform::BigInteger& amount) {
    game_.Container().Resolve<Mintwell::InventoryManager>()->Wallet()->SetItem(Currency(), Wallet() + amount);
  }

  // Where the main camera shows the middle of a tap box of the factory; none when it is not on screen.
  std::optional<glm::vec2> TapPoint(const Platform::PointerClickTrigger* trigger) const {
    auto* camera = Platform::Camera::Main(game_.World());
    if (trigger == nullptr || camera == nullptr || !trigger->GameObject().ActiveInHierarchy()) return {};
    auto* box = trigger->GameObject().GetComponent<Platform::BoxCollider>();
    if (box == nullptr) return {};
    const glm::vec3 at = camera->WorldToScreenPoint(box->GetBounds().center);
    if (at.z <= 0 || at.x < 0 || at.x >= size_.x || at.y < 0 || at.y >= size_.y) return {};
    return glm::vec2(at.x, at.y);
  }
  // A tap on a tap box; false when it is not on screen.
  bool Tap(const Platform::PointerClickTrigger* trigger) {
    const auto at = TapPoint(trigger);
    if (at) Click(*at);
    return at.has_value();
  }

  // A UI object of the main scene by its path from a root object ("GameView/InGameManagerPanel").
  Platform::SceneObject* Object(const std::string& path) const {
    auto scene = MainScene();
    if (!scene) return nullptr;
    const auto slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& object : scene->RootObjects())
      if (object->Name() == root)
        return slash == std::string::npos ? object.get() : object->Find(path.substr(slash + 1));
    return nullptr;
  }
  // The badge over a line's floor, which opens its level-up page.
  std::string BadgePath(const std::string& nodeId) const {
    const std::string list = "GameView/GamePlayPanel/ProductionBadges";
    auto* badges = Object(list);
    if (badges == nullptr) return {};
    for (const auto& child : badges->Children()) {
      auto* badge = child->GetComponent<Scenes::MainScene::Views::Elements::MachineStatusPopup>();
      if (badge != nullptr && child->ActiveInHierarchy() && badge->Data().Node &&
          badge->Data().Node->NodeID() == nodeId)
        return list + "/" + child->Name();
    }
    return {};
  }
  // A page is up once its fade-in is past half way and it takes presses.
  bool Shown(const std::string& path) const {
    auto* object = Object(path);
    auto* group = object != nullptr ? object->GetComponent<Platform::Gui::CanvasGroup>() : nullptr;
    return group != nullptr && group->Alpha() > 0.5f && group->BlocksRaycasts();
  }
  // A click in the middle of a UI object, where the player sees it; false when there is none.
  bool Press(const std::string& path) { return Press(Object(path)); }
  bool Press(Platform::SceneObject* object) {
    auto* rect = object != nullptr ? Platform::Gui::RectTransform::Of(*object) : nullptr;
    if (rect == nullptr || !object->ActiveInHierarchy()) return false;
    Click(Platform::Gui::RectTransformUtility::ScreenPointOf(*rect, {0.5f, 0.5f}));
    return true;
  }

  std::vector<std::uint8_t> Picture() {
    frames_.Scenes().Render(game_.World());
    return frames_.Renderer().ReadPixels();
  }

 private:
  Platform::GameLoop& loop_;
  glm::ivec2 size_;
  GameProcess game_;
  Platform::GameWindow frames_;
  std::shared_ptr<Platform::TextShaper> shaper_;
  std::unique_ptr<Platform::GlyphAtlas> atlas_;
  std::unique_ptr<Platform::AtlasGlyphSource> glyphs_;
};

}  // namespace Velmora::Grillhaus::Testing
