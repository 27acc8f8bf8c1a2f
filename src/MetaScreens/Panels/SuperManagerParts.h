#pragma once
// Parts the super-manager panels share: a manager's statue on its stand with its lock, a skill
// row, the passive skill list, and how a manager's statue and line kind are looked up.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Platform {
class Sprite;
}

namespace Velmora::Mintwell {
class DataManager;
class ManagerAsset;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {
class IconManager;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {

class PassiveSkillDataList;

// A manager the player does not own shows as a dark figure.
inline constexpr Platform::Gui::Color LockedTint = UI::Kit::Rgb(0x333333);
inline constexpr int PromotionStars = 4;

// "rarity_{n}": the text key (table "Manager") of a super manager's rarity.
std::string RarityKey(int32_t rarity);
// "NODE_TYPE_{n}": the text key (table "Common") of a line kind.
std::string NodeTypeKey(int nodeType);
// The statue of the manager's visual (keyed by the part of its visual id after the last "/");
// none when there is no such visual or picture.
std::shared_ptr<const Platform::Sprite> StatueOf(const Mintwell::DataManager& data, const IconManager& icons,
                                                 const Mintwell::ManagerAsset& manager);

struct StatueParts {
  Platform::Gui::Image& stand;
  Platform::Gui::Image& statue;
  Platform::Gui::Image& lock;
  Platform::Gui::Image& lockDeco;
  Platform::SceneObject& root;
};
StatueParts AddStatue(Platform::SceneObject& parent);

struct SkillRowParts {
  Platform::Gui::Image& icon;
  Platform::Gui::Text& description;
  Platform::Gui::Text& value;
};
SkillRowParts AddSkillRow(Platform::SceneObject& parent, const std::string& name);

// A column of passive skill rows whose row template goes under `templates`.
Panels::PassiveSkillDataList& AddPassiveSkillList(Platform::SceneObject& parent,
                                                  Platform::SceneObject& templates);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
