/*
 * Runs one Dear ImGui frame on top of the game's picture and feeds ImGui the window's events.
 * Handle toggles the overlay and passes events on; Draw then opens a frame, lets the world's GUI
 * passes, the console and the menus add their windows in that order, and renders. The passes draw
 * through an adapter rebuilt each frame, so the scroll position that must outlast a frame sits in
 * a file-level variable, beside the flag that allows a single overlay. Console getters, setters
 * and actions run inside try blocks, because an exception leaving mid-frame would skip ImGui's
 * closing calls.
 */
#include "Platform/Window/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Immediate/DebugConsole.h"
#include "Platform/Immediate/ImmediateGui.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Window/Window.h"

namespace Velmora::Platform {

namespace {
bool overlayExists = false;

ImU32 ToColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// The GUI passes drawn with ImGui inside one full-screen window without decoration.
class ImGuiImmediateGui final : public IImmediateGui {
 public:
  ImGuiImmediateGui(float width, float height) : width_(width), height_(height) {}

  float ScreenWidth() const override { return width_; }
  float ScreenHeight() const override { return height_; }

  bool Button(const GuiRect& rect, const std::string& label, const GuiStyle& style) override {
    // The number keeps buttons with the same "##button" label apart. It restarts with each frame's
    // adapter, so a button keeps its identity between press and release as long as the pass makes
    // its controls in the same order.
    ImGui::PushID(nextId_++);
    ImGui::SetCursorPos(ImVec2(rect.x, rect.y));
    // SetCursorPos takes window coordinates, while the draw list used by DrawText needs screen
    // coordinates, so the corner is read back before Button moves the cursor on.
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    // ImGui draws only the frame and reports the click; the text after "##" is never shown, and
    // the real label is drawn over it in the caller's style.
    const bool clicked = ImGui::Button("##button", ImVec2(rect.width, rect.height));
    ImGui::PopID();
    DrawText(corner, rect, label, style, true);
    return clicked;
  }

  void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) override {
    ImGui::SetCursorPos(ImVec2(rect.x, rect.y));
    DrawText(ImGui::GetCursorScreenPos(), rect, text, style, false);
  }

  glm::vec2 BeginScrollView(const GuiRect& view, glm::vec2 scroll, const GuiRect& content,
                            bool alwaysShowVertical) override {
    ImGui::SetCursorPos(ImVec2(view.x, view.y));
    // Fixes the scroll range to the caller's content size. Inside the child, SetCursorPos counts
    // from the scrolled content's origin, so controls placed by content coordinates move with it.
    ImGui::SetNextWindowContentSize(ImVec2(content.width, content.height));
    const std::string id = "##scroll" + std::to_string(nextId_++);
    ImGui::BeginChild(id.c_str(), ImVec2(view.width, view.height), false,
                      alwaysShowVertical ? ImGuiWindowFlags_AlwaysVerticalScrollbar : 0);
    // The caller's position wins only when it changed it; else the wheel and the bar scroll.
    if (scroll != lastScroll_) {
      // ImGui applies a set scroll when the child next begins. This frame therefore still returns
      // the old offset, and the new one is returned a frame later.
      ImGui::SetScrollX(scroll.x);
      ImGui::SetScrollY(scroll.y);
    }
    lastScroll_ = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    return lastScroll_;
  }

  // Must follow each BeginScrollView: ImGui wants EndChild even when BeginChild reported nothing
  // visible.
  void EndScrollView() override { ImGui::EndChild(); }

  glm::vec2 lastScroll_{0, 0};

 private:
  // Measures the text first, then draws it clipped to the rectangle. A font size of 0 or less
  // means ImGui's current size, and a wrap width of 0 means no wrapping.
  void DrawText(ImVec2 corner, const GuiRect& rect, const std::string& text, const GuiStyle& style,
                bool centred) {
    ImFont* font = ImGui::GetFont();
    const float size = style.fontSize > 0 ? static_cast<float>(style.fontSize) : ImGui::GetFontSize();
    const float wrap = style.wordWrap ? rect.width : 0.0f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
    ImVec2 at = corner;
    if (centred) {
      // A text 80 wide in a rectangle of 200 starts 60 in. One wider than the rectangle would give
      // a negative offset, so it starts at the left edge and is cut at the right.
      at.x += std::max(0.0f, (rect.width - extent.x) / 2);
      at.y += std::max(0.0f, (rect.height - extent.y) / 2);
    }
    ImDrawList* list = ImGui::GetWindowDrawList();
    // The last argument intersects this with the clip already in force, so text in a scroll view
    // cannot spill outside the view.
    list->PushClipRect(corner, ImVec2(corner.x + rect.width, corner.y + rect.height), true);
    list->AddText(font, size, at, ToColor(style.textColor), text.c_str(), nullptr, wrap);
    list->PopClipRect();
  }

  float width_;
  float height_;
  int nextId_ = 0;
};

// The scroll position a pass last saw, kept from frame to frame.
glm::vec2 passScroll{0, 0};

// Picks the widget by the type held in the variant and calls the setter only when the widget
// reports an edit, not every frame. The id is pushed before the try and popped after the catch, so
// a throwing getter leaves ImGui's id stack balanced.
void DrawProperty(const ConsoleProperty& property) {
  ImGui::PushID(property.name.c_str());
  // A value whose owner is missing (no scene object) shows as unavailable.
  try {
    std::visit(
        [&property](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, ConsoleIntValue>) {
            int v = value.get();
            if (ImGui::InputInt(property.name.c_str(), &v)) value.set(v);
          } else if constexpr (std::is_same_v<T, ConsoleFloatValue>) {
            float v = value.get();
            // A slider needs both ends of its range; with either missing the value is typed in.
            const bool changed = value.min && value.max
                                     ? ImGui::SliderFloat(property.name.c_str(), &v, *value.min, *value.max)
                                     : ImGui::InputFloat(property.name.c_str(), &v);
            if (changed) value.set(v);
          } else if constexpr (std::is_same_v<T, ConsoleTextValue>) {
            char buffer[256] = {};
            const std::string text = value.get();
            // copy writes no terminator. The array starts zeroed and at most 255 bytes are copied,
            // so the last byte still ends the string.
            text.copy(buffer, sizeof(buffer) - 1);
            if (ImGui::InputText(property.name.c_str(), buffer, sizeof(buffer))) value.set(buffer);
          } else {
            int index = value.get();
            // An index outside the names, such as -1, gives an empty preview and no marked entry
            // instead of a read out of bounds.
            const std::string current = index >= 0 && index < static_cast<int>(value.names.size())
                                            ? value.names[index]
                                            : std::string();
            if (ImGui::BeginCombo(property.name.c_str(), current.c_str())) {
              for (int i = 0; i < static_cast<int>(value.names.size()); ++i)
                if (ImGui::Selectable(value.names[i].c_str(), i == index)) value.set(i);
              ImGui::EndCombo();
            }
          }
        },
        property.value);
  } catch (const std::exception&) {
    ImGui::TextDisabled("%s: unavailable", property.name.c_str());
  }
  ImGui::PopID();
}

// Called between the console's Begin and End, so a failing action is logged here and the frame can
// still be closed.
void RunAction(const ConsoleAction& action) {
  try {
    action.run();
  } catch (const std::exception& error) {
    Log::Exception(error, action.name);
  }
}

}  // namespace

// The context must exist before the style and the backends use it. The flag is set only after the
// set-up calls, and the scroll position is reset because it outlives an earlier overlay.
DebugOverlay::DebugOverlay(const Window& window, SceneWorld* world) : world_(world) {
  if (overlayExists) throw InvalidOperationException("Only one debug overlay can exist at a time");
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  overlayExists = true;
  passScroll = {0, 0};
}

// Undoes the set-up in reverse. The renderer backend deletes its OpenGL objects here, so the
// window's context must still be current.
DebugOverlay::~DebugOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  overlayExists = false;
}

Disposable DebugOverlay::AddMenu(std::string title, std::function<void()> draw) {
  const int id = nextId_++;
  menus_.push_back({id, std::move(title), std::move(draw)});
  // Held weakly, so a Disposable that outlives the overlay does nothing. It removes by id because
  // positions shift when other menus go.
  std::weak_ptr<std::vector<Menu>> menus = menusHandle_;
  return Disposable([menus, id] {
    if (auto list = menus.lock()) std::erase_if(*list, [id](const Menu& m) { return m.id == id; });
  });
}

bool DebugOverlay::Handle(const SDL_Event& event) {
  // Repeats are skipped so that holding the key does not make the overlay flicker. Other events
  // return false even after ImGui has seen them; whether the game gets them is decided through
  // WantsPointer and WantsKeys.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
    visible_ = !visible_;
    return true;
  }
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  return false;
}

// ImGui renews its capture flags in NewFrame, which a hidden overlay never reaches, so visible_
// keeps a stale flag from blocking the game.
bool DebugOverlay::WantsPointer() const { return visible_ && ImGui::GetIO().WantCaptureMouse; }
bool DebugOverlay::WantsKeys() const { return visible_ && ImGui::GetIO().WantCaptureKeyboard; }

// Uses world_ unchecked: Draw calls it only when a world with option containers exists.
void DebugOverlay::DrawConsole() {
  auto& console = world_->Service<DebugConsole>();
  const auto containers = console.OptionContainers();
  if (containers.empty()) return;
  // Below the GUI passes' buttons, which start at the top.
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // Applies only the first time, so a window the developer moved stays put. On a 1000 by 2000
  // display it starts at (50, 900) and is 900 by 1000.
  ImGui::SetNextWindowPos(ImVec2(screen.x * 0.05f, screen.y * 0.45f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(screen.x * 0.9f, screen.y * 0.5f), ImGuiCond_FirstUseEver);
  ImGui::Begin("Console");
  if (ImGui::BeginTabBar("##console")) {
    if (ImGui::BeginTabItem("Options")) {
      for (const std::string& category : console.Categories()) {
        if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        for (const auto& options : containers) {
          for (const auto& property : options->properties)
            if (property.category == category) DrawProperty(property);
          for (const auto& action : options->actions)
            if (action.category == category && ImGui::Button(action.name.c_str())) RunAction(action);
        }
      }
      ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
  }
  ImGui::End();
}

void DebugOverlay::Draw() {
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  auto* passes = world_ != nullptr ? &world_->Service<ImmediateGuiPasses>() : nullptr;
  const bool hasConsole = world_ != nullptr && !world_->Service<DebugConsole>().OptionContainers().empty();
  if (passes != nullptr && passes->Count() > 0) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // Without padding, a pass's coordinates are screen coordinates. The three pushed values stay
    // in force until the passes have run and are popped together after End.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
    ImGui::Begin("##gui-passes", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGuiImmediateGui gui(io.DisplaySize.x, io.DisplaySize.y);
    gui.lastScroll_ = passScroll;
    passes->Run(gui);
    passScroll = gui.lastScroll_;
    ImGui::End();
    ImGui::PopStyleVar(3);
  } else if (menus_.empty() && !hasConsole) {
    ImGui::Begin("Debug");
    ImGui::TextUnformatted("No debug menus yet.");
    ImGui::End();
  }
  if (hasConsole) DrawConsole();
  // A menu may remove itself while drawing: walk a copy of the ids.
  std::vector<int> ids;
  for (const Menu& menu : menus_) ids.push_back(menu.id);
  for (int id : ids) {
    const auto found = std::find_if(menus_.begin(), menus_.end(), [id](const Menu& m) { return m.id == id; });
    if (found == menus_.end()) continue;
    // A copy, because a menu that disposes itself destroys its list entry, and with it the
    // function that is still running.
    const std::function<void()> draw = found->draw;
    ImGui::Begin(found->title.c_str());
    draw();
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Velmora::Platform
