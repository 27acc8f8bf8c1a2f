/*
 * Builds simple screen elements by creating child objects and adding components to them. AddImage
 * and AddText position their child through Place, AddLabel fills the parent through Stretch, and
 * AddButton combines an image with a label. The references returned point to components on the new
 * children, so they depend on the parent keeping those children.
 */
#include "UI/Views/ViewParts.h"

#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasScaler.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::UI::ViewParts {

using Platform::SceneObject;
using Platform::Gui::RectTransform;

namespace {
// Reuses a rectangle the object already has, so Place and Stretch can be called again on the same
// object to lay it out anew.
RectTransform& RectOf(SceneObject& object) {
  auto* rect = RectTransform::Of(object);
  return rect != nullptr ? *rect : object.AddComponent<RectTransform>();
}
}  // namespace

RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 size, Vector2 offset) {
  auto& rect = RectOf(object);
  // With both anchors on one point the size delta is the actual size, whatever the parent
  // measures. Anchor {0.5, 1} with offset {0, -60} puts the element 60 units below the middle of
  // the top edge.
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return rect;
}

RectTransform& Stretch(SceneObject& object) {
  auto& rect = RectOf(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  // Zero offsets put the edges exactly on the anchors, so the rectangle follows the parent's size.
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({0.0f, 0.0f});
  return rect;
}

void MakeScreenCanvas(SceneObject& root, int sortingOrder) {
  root.AddComponent<Platform::Gui::Canvas>().SetSortingOrder(sortingOrder);
  auto& scaler = root.AddComponent<Platform::Gui::CanvasScaler>();
  scaler.SetUiScaleMode(Platform::Gui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(ReferenceResolution);
  // Width and height weigh equally; a 1440 by 2560 screen is twice the reference in both and
  // scales by 2.
  scaler.SetMatchWidthOrHeight(0.5f);
}

Platform::Gui::Image& AddImage(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                               Vector2 offset, Color color) {
  auto object = parent.CreateChild(name);
  Place(*object, anchor, size, offset);
  auto& image = object->AddComponent<Platform::Gui::Image>();
  image.SetColor(color);
  return image;
}

Platform::Gui::Text& AddLabel(SceneObject& parent, const std::string& name, const std::string& text,
                              int fontSize) {
  auto object = parent.CreateChild(name);
  Stretch(*object);
  auto& label = object->AddComponent<Platform::Gui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(Platform::Gui::TextAnchor::MiddleCenter);
  return label;
}

Platform::Gui::Text& AddText(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                             Vector2 offset, int fontSize) {
  auto object = parent.CreateChild(name);
  Place(*object, anchor, size, offset);
  auto& text = object->AddComponent<Platform::Gui::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(Platform::Gui::TextAnchor::MiddleCenter);
  return text;
}

Platform::Gui::Button& AddButton(SceneObject& parent, const std::string& name, const std::string& label,
                                 Vector2 anchor, Vector2 size, Vector2 offset, Color color) {
  // The image and the button share one object, and the label is its child, so it moves and resizes
  // with the box.
  auto& image = AddImage(parent, name, anchor, size, offset, color);
  auto& button = image.GameObject().AddComponent<Platform::Gui::Button>();
  button.SetTargetGraphic(&image);
  AddLabel(image.GameObject(), "Label", label, 26);
  return button;
}

}  // namespace Velmora::UI::ViewParts
