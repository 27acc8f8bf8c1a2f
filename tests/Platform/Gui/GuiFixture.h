#pragma once
// A world_ with a UI system and an event system on a 1080 x 1920 screen, and helpers that build
// canvases and elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform::Gui {

class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture() {
    gui_.SetEventSystem(&events_);
    SetScreen(1080, 1920);
  }

  void SetScreen(int width, int height) { world_.SetScreen(ScreenInfo(width, height)); }

  // A root canvas of the given sorting order.
  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto object = scene_->CreateObject(name);
    object->AddComponent<RectTransform>();
    auto& canvas = object->AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    gui_.Update();
    return canvas;
  }

  // A child element anchored from `anchorMin` to `anchorMax` with offsets from those anchors.
  RectTransform& MakeElement(SceneObject& parent, const std::string& name, Vector2 anchorMin,
                             Vector2 anchorMax, Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0}) {
    auto object = parent.CreateChild(name);
    auto& rect = object->AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
  }

  // A fixed-size element centred on `position` from the parent's lower-left corner.
  RectTransform& MakeBox(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    auto object = parent.CreateChild(name);
    auto& rect = object->AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
  }

  // One frame of the world_ and then the UI pass.
  void Frame(double seconds = 1.0 / 60) {
    world_.Frame(seconds);
    gui_.Update();
  }

  static Rect ScreenRect(const RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    return Rect::MinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
  }

  void Tap(Vector2 at) {
    events_.PointerDown(0, at);
    events_.PointerUp(0, at);
  }

  SceneWorld world_;
  EventSystem events_;
  GuiSystem gui_{world_};
  std::shared_ptr<Scene> scene_ = world_.CreateScene("UI");
};

}  // namespace Velmora::Platform::Gui
