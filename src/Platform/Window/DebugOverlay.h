#pragma once
// The developers' overlay: Dear ImGui over the game, shown and hidden by a key (F1), where debug
// menus add themselves. Each menu is a window drawn by its callback every frame the overlay is
// shown; so are the world's immediate-mode GUI passes (over the whole screen) and the debug
// console's options tab. While it is shown, the pointer and keys it wants do not reach the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/Disposable.h"

union SDL_Event;

namespace Velmora::Platform {

class SceneWorld;
class Window;

class DebugOverlay {
 public:
  // Needs the window's context current. One overlay at a time (ImGui's backends are global).
  // The world's GUI passes and console are drawn when a world is given.
  explicit DebugOverlay(const Window& window, SceneWorld* world = nullptr);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // A window titled `title` whose contents `draw` makes with ImGui calls; until disposed.
  Disposable AddMenu(std::string title, std::function<void()> draw);
  std::size_t MenuCount() const { return menus_.size(); }

  // The toggle key, then ImGui's own handling. True when the event is the overlay's alone.
  bool Handle(const SDL_Event& event);
  bool WantsPointer() const;
  bool WantsKeys() const;

  // Draws the shown overlay over what is on the screen.
  void Draw();

 private:
  struct Menu {
    int id;
    std::string title;
    std::function<void()> draw;
  };
  void DrawConsole();

  SceneWorld* world_;
  bool visible_ = false;
  int nextId_ = 0;
  std::shared_ptr<std::vector<Menu>> menusHandle_ = std::make_shared<std::vector<Menu>>();
  std::vector<Menu>& menus_ = *menusHandle_;
};

}  // namespace Velmora::Platform
