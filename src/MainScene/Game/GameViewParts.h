#pragma once
// What the sources of GameViewBuilder share: the kit's names, the icons of the factory screen's
// buttons, and the flows' pages. Not for use outside them.
#include <string>

#include "Platform/Gui/TextLayout.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Platform {
class TweenRunner;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class GameView;

namespace Parts {

namespace Kit = UI::Kit;
namespace Theme = UI::Kit::Theme;
using Kit::Ink;
using Kit::TextStyle;
using Platform::SceneObject;
using Platform::Gui::Button;
using Platform::Gui::Text;
using Platform::Gui::TextAnchor;

// A button's icon of the icon folder "GameButton".
inline Kit::Icon ButtonIcon(const char* name) { return {"GameButton", name, std::nullopt}; }

// The pages of the flows (idle income, ad boost, barriers and new lines, inventory and item use,
// prestige, congratulations, settings, objectives) with their parts; item templates go under
// `templates`.
void AddFlowPanels(GameView& view, SceneObject& root, SceneObject& templates, Platform::TweenRunner& runner);

}  // namespace Parts
}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
