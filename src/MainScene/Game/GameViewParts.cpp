/*
 * Builds small pieces of interface in code: one helper fixes how a layout group arranges its
 * children, the other assembles a currency row and hands its icon and text to the row's component.
 */
#include "MainScene/Game/GameViewParts.h"

#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/PriceItem.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Parts {

using Platform::SceneObject;
using Platform::Gui::Vector2;

// With size control and forced expansion off on both axes, children keep the sizes they were
// given, and only spacing and alignment place them.
void Stack(Platform::Gui::HorizontalOrVerticalLayoutGroup& layout, float spacing,
           Platform::Gui::TextAnchor alignment) {
  layout.SetSpacing(spacing);
  layout.SetChildAlignment(alignment);
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
}

Common::Elements::PriceItem& AddPriceItem(SceneObject& parent, const std::string& name, Vector2 anchor,
                                          Vector2 offset, int fontSize) {
  constexpr float Height = 56.0f;
  auto object = parent.CreateChild(name);
  Place(*object, anchor, {360.0f, Height}, offset);
  auto& item = object->AddComponent<Common::Elements::PriceItem>();
  // A currency without its icon sprite still shows where the icon goes.
  item.SetIcon(&AddImage(*object, "Icon", {0.0f, 0.5f}, {Height - 8.0f, Height - 8.0f}, {Height / 2.0f, 0.0f},
                         {1.0f, 0.84f, 0.3f, 1.0f}));
  // The width leaves one row height free at each side: 360 - 2 * 56 = 248. The offset of 28 then
  // moves the text right, away from the icon.
  auto& value = AddText(*object, "Value", {0.5f, 0.5f}, {360.0f - 2.0f * Height, Height},
                        {Height / 2.0f, 0.0f}, fontSize);
  value.SetAlignment(Platform::Gui::TextAnchor::MiddleLeft);
  item.SetText(&value);
  return item;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Parts
