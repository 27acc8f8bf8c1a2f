#pragma once
// A developer's grid of labelled buttons drawn in the immediate-mode GUI pass, with one level of
// submenus and a collapse button. Buttons of higher priority (submenu entries, "Back") come
// first; equal priorities keep the order they were added in.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "Platform/Core/NotCopied.h"
#include "Platform/Immediate/ImmediateGui.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Grillhaus::Debug {

// A button's label; made from a text.
struct StringWrapper {
  StringWrapper(std::string text) : value(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  StringWrapper(const char* text) : value(text) {}             // NOLINT(google-explicit-constructor)
  std::string value;
};

class OnGuiDebugManager : public Platform::Component {
 public:
  enum class Alignment { Left = 0, Right = 1 };

  struct OnGUIButtonData {
    std::function<void()> buttonAction;
    StringWrapper label;
    std::string submenu;  // empty: the main menu
    int priority = 0;
  };

  bool enableGUIButtons = true;
  Alignment alignment = Alignment::Left;
  int fontSize = 20;
  float width = 0;
  float height = 0;
  int numberOfButtons = 20;
  std::vector<OnGUIButtonData> onGUIButtonActions;
  bool collapsed = true;
  int columnCount = 0;
  int buttonCount = 0;
  std::string currentSubmenu;  // empty: the main menu
  std::vector<std::string> submenus;
  glm::vec2 scrollPos{0, 0};

  void AddOnGUIButton(std::function<void()> a, StringWrapper label, std::string submenu = {});
  void RemoveAll();

  // Square buttons, numberOfButtons to the screen's width; done when enabled.
  void FitToScreen();

  // One GUI pass; run by the world's GUI passes while enabled.
  void OnGUI(Platform::IImmediateGui& gui);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddSubmenuIfNeeded(const std::string& submenu);
  Platform::GuiRect NextCell(float screenWidth);
  void DrawCollapseButton(Platform::IImmediateGui& gui, float screenWidth);

  Platform::GuiStyle ButtonStyle() const;

  float rowStart_ = 0;
  float cellX_ = 0;
  float cellY_ = 0;
  Platform::NotCopied<Platform::Disposable> pass_;
};

}  // namespace Velmora::Grillhaus::Debug
