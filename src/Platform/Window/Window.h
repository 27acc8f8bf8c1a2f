#pragma once
// One SDL window with an OpenGL 3.3 core context, current on the thread that opened it. SDL's
// video starts with the first window and stops with the last.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Window/WindowPlacement.h"

struct SDL_Window;

namespace Velmora::Platform {

struct WindowOptions {
  std::string title = "Grillhaus";
  int width = 720;
  int height = 1280;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // tests draw into a window nobody sees
  // Shrink the size to fit the display's usable area and centre it there, unless `placement`
  // (where the window last was) still lies on a display.
  bool fitDisplay = false;
  std::optional<WindowRect> placement;

  // A hidden window of that size without vsync, for tests and benchmarks.
  static WindowOptions Hidden(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    return options;
  }
};

class Window {
 public:
  // None, with the reason in `error`, when there is no display (or the driver cannot give a
  // 3.3 core context).
  static std::unique_ptr<Window> TryOpen(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  void* Context() const { return context_; }
  // Pixels of the drawing surface.
  glm::ivec2 DrawableSize() const;
  // The driver's name ("x11", "wayland", "offscreen", ...).
  std::string VideoDriver() const;
  // Whether presenting waits for the display; false when the driver refuses.
  bool SetVsync(bool on);
  bool Vsync() const { return vsync_; }
  // Frames per second of the display the window is on; 0 when the driver does not say.
  int RefreshRate() const;
  // Neither minimised nor hidden: someone may see what is drawn.
  bool Visible() const;
  void Minimise();
  // Where the window is now, in the desktop's units.
  WindowRect Placement() const;
  void Present();

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_;
  void* context_;
  bool vsync_ = false;
};

}  // namespace Velmora::Platform
