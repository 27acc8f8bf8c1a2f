/*
 * Opens an SDL window with its OpenGL context, reports on it and tears both down. TryOpen goes in
 * stages: start video, set the GL attributes, choose a rectangle, create the window, then the
 * context; a stage that fails fills `error` and undoes the ones before it. Once made, the Window
 * owns both handles and one count on SDL's video subsystem, and its destructor gives them back.
 */
#include "Platform/Window/Window.h"

#include <SDL.h>

#include <algorithm>

namespace Velmora::Platform {

namespace {

// Empty when SDL cannot describe the display. No stored place passes for such a display, since a
// side of at least 100 does not fit into a width of 0.
WindowRect Usable(int display) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0) return {};
  return {r.x, r.y, r.w, r.h};
}

// On the display where the window last was, when it still lies on one; else fitted to the first.
WindowRect Place(const WindowOptions& options) {
  const int displays = SDL_GetNumVideoDisplays();
  // Fit hands a stored place back unchanged when it lies inside this display, so comparing the
  // result with `placement` tells whether it was kept.
  for (int d = 0; options.placement && d < displays; ++d) {
    const WindowRect kept = WindowPlacement::Fit(options.width, options.height, Usable(d), options.placement);
    if (kept == *options.placement) return kept;
  }
  WindowRect fitted = WindowPlacement::Fit(options.width, options.height, Usable(0), std::nullopt);
  if (fitted.width <= 0 || fitted.height <= 0)
    fitted = {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
              options.width, options.height};
  return fitted;
}

}  // namespace

std::unique_ptr<Window> Window::TryOpen(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  WindowRect rect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                  options.width, options.height};
  if (options.fitDisplay) rect = Place(options);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.width, rect.height, flags);
  if (window == nullptr) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The constructor is private, which rules out make_unique. From here on the destructor does the
  // cleaning up.
  std::unique_ptr<Window> made(new Window(window, context));
  // The swap interval belongs to the current context; creating the context has just made it
  // current.
  made->SetVsync(options.vsync);
  return made;
}

// The context goes before the window it was created for, and the subsystem last.
Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Differs from the window's size on a high-DPI display: at a scale of 2, a 720 by 1280 window has
// 1440 by 2560 pixels.
glm::ivec2 Window::DrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {width, height};
}

std::string Window::VideoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

bool Window::SetVsync(bool on) {
  // Turning vsync off gives false as well, so false alone does not mean that the driver refused.
  vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
  return vsync_;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  // A rate of 0 means unspecified in SDL; the display's current mode is asked next.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return std::max(mode.refresh_rate, 0);
  return 0;
}

WindowRect Window::Placement() const {
  WindowRect rect;
  SDL_GetWindowPosition(window_, &rect.x, &rect.y);
  SDL_GetWindowSize(window_, &rect.width, &rect.height);
  return rect;
}

bool Window::Visible() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::Minimise() { SDL_MinimizeWindow(window_); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace Velmora::Platform
