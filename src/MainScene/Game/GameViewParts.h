#pragma once
// The pieces the factory screen's view is made of when a scene builds it from code: the screens'
// common parts, plus amounts, stacks and hidden pages, all plain colours and text. Shared by the
// sources of GameViewBuilder; not for use outside it.
#include <string>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/TextLayout.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Panels/ViewPanel.h"
#include "UI/Views/ViewParts.h"

namespace Velmora::Platform {
class TweenRunner;
namespace Gui {
class Button;
class HorizontalOrVerticalLayoutGroup;
class Text;
}  // namespace Gui
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class PriceItem;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class GameView;

namespace Parts {

using UI::ViewParts::AddButton;
using UI::ViewParts::AddImage;
using UI::ViewParts::AddLabel;
using UI::ViewParts::AddText;
using UI::ViewParts::ButtonColor;
using UI::ViewParts::PanelColor;
using UI::ViewParts::Place;
using UI::ViewParts::RowColor;
using UI::ViewParts::Stretch;

inline constexpr Platform::Gui::Vector2 BoxSize{640.0f, 760.0f};

// Children stacked along the group's axis at their own sizes, `spacing` apart.
void Stack(Platform::Gui::HorizontalOrVerticalLayoutGroup& layout, float spacing,
           Platform::Gui::TextAnchor alignment);
// An amount of a currency: its icon as the child "Icon", the amount as the child "Value".
Common::Elements::PriceItem& AddPriceItem(Platform::SceneObject& parent, const std::string& name,
                                          Platform::Gui::Vector2 anchor, Platform::Gui::Vector2 offset,
                                          int fontSize);

// A hidden page: a full-screen panel with a box (the child "Box") of `boxSize` in the middle,
// its title and its close button ("Box/Title", "Box/Close").
template <class TPanel>
TPanel& AddPanel(Platform::SceneObject& root, Platform::TweenRunner& runner, const std::string& name,
                 const std::string& title, Platform::Gui::Vector2 boxSize = BoxSize) {
  auto object = root.CreateChild(name);
  Stretch(*object);
  auto& group = object->AddComponent<Platform::Gui::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  auto box = object->CreateChild("Box");
  auto& boxRect = Place(*box, {0.5f, 0.5f}, boxSize, {0.0f, 0.0f});
  box->AddComponent<Platform::Gui::Image>().SetColor(PanelColor);
  auto& panel = object->template AddComponent<TPanel>();
  panel.UI::ViewPanel::Inject(nullptr, runner);
  panel.SetCanvasGroup(&group);
  panel.SetThePanel(&boxRect);
  auto& titleText = AddText(*box, "Title", {0.5f, 1.0f}, {boxSize.x - 40.0f, 60.0f}, {0.0f, -50.0f}, 34);
  titleText.SetText(title);
  panel.SetTitle(&titleText);
  panel.SetCloseButton(&AddButton(*box, "Close", "X", {1.0f, 1.0f}, {64.0f, 64.0f}, {-40.0f, -40.0f}));
  return panel;
}

// The box of a page made by AddPanel.
inline Platform::SceneObject& Box(UI::ViewPanel& panel) { return panel.ThePanel()->GameObject(); }

// The pages of the flows (idle income, ad boost, barriers and new lines, inventory and item use,
// prestige, congratulations, settings, objectives) with their parts; item templates go under
// `templates`.
void AddFlowPanels(GameView& view, Platform::SceneObject& root, Platform::SceneObject& templates,
                   Platform::TweenRunner& runner);

}  // namespace Parts
}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
