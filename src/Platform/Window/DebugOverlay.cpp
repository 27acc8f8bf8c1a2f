#include "Platform/Window/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Platform/Window/Window.h"

namespace Velmora::Platform {

namespace {
bool overlayExists = false;
}

DebugOverlay::DebugOverlay(const Window& window) {
  if (overlayExists) throw InvalidOperationException("Only one debug overlay can exist at a time");
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  overlayExists = true;
}

DebugOverlay::~DebugOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  overlayExists = false;
}

Disposable DebugOverlay::AddMenu(std::string title, std::function<void()> draw) {
  const int id = nextId_++;
  menus_.push_back({id, std::move(title), std::move(draw)});
  std::weak_ptr<std::vector<Menu>> menus = menusHandle_;
  return Disposable([menus, id] {
    if (auto list = menus.lock()) std::erase_if(*list, [id](const Menu& m) { return m.id == id; });
  });
}

bool DebugOverlay::Handle(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
    visible_ = !visible_;
    return true;
  }
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  return false;
}

bool DebugOverlay::WantsPointer() const { return visible_ && ImGui::GetIO().WantCaptureMouse; }
bool DebugOverlay::WantsKeys() const { return visible_ && ImGui::GetIO().WantCaptureKeyboard; }

void DebugOverlay::Draw() {
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (menus_.empty()) {
    ImGui::Begin("Debug");
    ImGui::TextUnformatted("No debug menus yet.");
    ImGui::End();
  }
  // A menu may remove itself while drawing: walk a copy of the ids.
  std::vector<int> ids;
  for (const Menu& menu : menus_) ids.push_back(menu.id);
  for (int id : ids) {
    const auto found = std::find_if(menus_.begin(), menus_.end(), [id](const Menu& m) { return m.id == id; });
    if (found == menus_.end()) continue;
    const std::function<void()> draw = found->draw;
    ImGui::Begin(found->title.c_str());
    draw();
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Velmora::Platform
