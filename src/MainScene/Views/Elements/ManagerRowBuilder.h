#pragma once
// The manager parts in the kit's look, for every screen that lists managers: a portrait, a row
// (a template for a ManagerDataList) and a category toggle (a template for the category list).
#include <string>

#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

class ManagerCategoryToggleListItem;
class ManagerDataListItem;
class ManagerIconDataListItem;

// "<name>": the background and border in the rarity's colours, the face, the line kind's icon at
// the top left, the level in a badge at the top right, the rarity under the face and the level's
// progress along the bottom.
ManagerIconDataListItem& AddManagerPortrait(Platform::SceneObject& parent, const std::string& name,
                                            float size = UI::Kit::Theme::ManagerPortrait);
// "<name>": the portrait ("Portrait"), the name and status ("Texts/Name", "Texts/Status"), the
// skill's button, texts and bar ("Texts/Skill/..."), the gacha button ("Texts/Gacha", hidden),
// and on the right the on/off and sell buttons and the department's output ("Actions/OnOff",
// "Actions/Sell", "Actions/Productivity").
ManagerDataListItem& AddManagerRow(Platform::SceneObject& parent, const std::string& name);
// "<name>": a round toggle with the category's icon.
ManagerCategoryToggleListItem& AddCategoryToggle(Platform::SceneObject& parent, const std::string& name);

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
