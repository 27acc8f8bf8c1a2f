/*
 * Draws a grid of debug buttons in the immediate-mode GUI pass and runs the action of the one
 * pressed. Adding a button also registers its submenu, and currentSubmenu selects which entries a
 * pass shows. The pass is registered on enable and disposed on disable. Cell positions are rebuilt
 * from the row start in each pass, so the order of the draw calls decides where a button lands.
 */
#include "Services/Debug/OnGuiDebugManager.h"

#include <algorithm>

#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus::Debug {

void OnGuiDebugManager::AddOnGUIButton(std::function<void()> a, StringWrapper label, std::string submenu) {
  // Must come before the push below, which moves the submenu name away.
  AddSubmenuIfNeeded(submenu);
  onGUIButtonActions.push_back({std::move(a), std::move(label), std::move(submenu), 0});
  std::stable_sort(
      onGUIButtonActions.begin(), onGUIButtonActions.end(),
      [](const OnGUIButtonData& x, const OnGUIButtonData& y) { return x.priority > y.priority; });
}

void OnGuiDebugManager::AddSubmenuIfNeeded(const std::string& submenu) {
  if (submenu.empty() || std::find(submenus.begin(), submenus.end(), submenu) != submenus.end()) return;
  submenus.push_back(submenu);
  // The entry that opens the submenu sits in the main menu, its own submenu being empty, while
  // "Back" sits inside it. Priority 1 sorts both ahead of ordinary buttons.
  onGUIButtonActions.push_back({[this, submenu] { currentSubmenu = submenu; }, submenu, {}, 1});
  onGUIButtonActions.push_back({[this] { currentSubmenu.clear(); }, "Back", submenu, 1});
}

void OnGuiDebugManager::RemoveAll() {
  collapsed = true;
  submenus.clear();
  onGUIButtonActions.clear();
  currentSubmenu.clear();
}

void OnGuiDebugManager::OnEnable() {
  FitToScreen();
  static_cast<Platform::Disposable&>(pass_) = World().Service<Platform::ImmediateGuiPasses>().Add(
      [this](Platform::IImmediateGui& gui) { OnGUI(gui); });
}

void OnGuiDebugManager::FitToScreen() {
  const int screenWidth = static_cast<int>(World().GetScreen().width);
  // Integer division: 1920 pixels and 20 buttons give cells of 96 and a font size of 13.
  const int size = numberOfButtons > 0 ? screenWidth / numberOfButtons : screenWidth;
  width = height = static_cast<float>(size);
  fontSize = size / 7;
}

void OnGuiDebugManager::OnDisable() { pass_.Dispose(); }

Platform::GuiStyle OnGuiDebugManager::ButtonStyle() const {
  Platform::GuiStyle style;
  style.fontSize = fontSize;
  style.textColor = {1, 1, 1, 1};
  style.wordWrap = true;
  return style;
}

Platform::GuiRect OnGuiDebugManager::NextCell(float screenWidth) {
  const Platform::GuiRect cell{cellX_, cellY_, width, height};
  cellX_ += width;
  // Wraps as soon as another whole cell would not fit: with cells of 96 on 1920, the twentieth
  // moves the cursor to the next row.
  if (cellX_ + width > screenWidth) {
    cellX_ = rowStart_;
    cellY_ += height;
  }
  return cell;
}

void OnGuiDebugManager::DrawCollapseButton(Platform::IImmediateGui& gui, float screenWidth) {
  if (gui.Button(NextCell(screenWidth), collapsed ? "Expand" : "Collapse", ButtonStyle()))
    collapsed = !collapsed;
}

void OnGuiDebugManager::OnGUI(Platform::IImmediateGui& gui) {
  if (!enableGUIButtons || width <= 0 || height <= 0) return;
  const float screenWidth = gui.ScreenWidth();
  const float screenHeight = gui.ScreenHeight();
  columnCount = static_cast<int>(screenWidth / width);
  // The extra one is the collapse button itself.
  buttonCount = collapsed ? 1 : static_cast<int>(onGUIButtonActions.size()) + 1;
  rowStart_ = alignment == Alignment::Left
                  ? 0.0f
                  : screenWidth - width * static_cast<float>(std::min(columnCount, buttonCount));
  cellX_ = rowStart_;
  cellY_ = 0;
  if (alignment == Alignment::Left) DrawCollapseButton(gui, screenWidth);
  if (!collapsed) {
    scrollPos = gui.BeginScrollView({0, 0, screenWidth, screenHeight}, scrollPos,
                                    {0, 0, screenWidth - 20, 2 * screenHeight}, true);
    // An action may change the list (a reload): draw this pass from a copy.
    const std::vector<OnGUIButtonData> buttons = onGUIButtonActions;
    // Copied so that an action which switches submenu takes effect in the next pass and not
    // halfway through this one.
    const std::string shown = currentSubmenu;
    for (const OnGUIButtonData& button : buttons) {
      if (button.submenu != shown) continue;
      if (gui.Button(NextCell(screenWidth), button.label.value, ButtonStyle()) && button.buttonAction)
        button.buttonAction();
    }
    gui.EndScrollView();
  }
  if (alignment == Alignment::Right) DrawCollapseButton(gui, screenWidth);
}

}  // namespace Velmora::Grillhaus::Debug
