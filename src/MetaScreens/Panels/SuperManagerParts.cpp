/*
 * Builds the pieces the manager panels share as scene objects under a parent the caller gives, and
 * turns a manager's data into text keys and a statue sprite. The builders hand back references to
 * the components they made, so the caller can set pictures and texts later without searching the
 * scene. StatueOf finds a sprite but does not touch the figure AddStatue creates; joining the two
 * is left to the caller. AddPassiveSkillList works under two parents: the list goes under one, its
 * row template under the other.
 */
#include "MetaScreens/Panels/SuperManagerParts.h"

#include "App/Icons/IconManager.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "MetaScreens/Panels/PassiveSkillDataList.h"
#include "Platform/Gui/LayoutElement.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;

std::string RarityKey(int32_t rarity) { return "rarity_" + std::to_string(rarity); }

std::string NodeTypeKey(int nodeType) { return "NODE_TYPE_" + std::to_string(nodeType); }

std::shared_ptr<const Platform::Sprite> StatueOf(const Mintwell::DataManager& data, const IconManager& icons,
                                                 const Mintwell::ManagerAsset& manager) {
  const std::string& id = manager.visualId;
  const auto slash = id.rfind('/');
  std::shared_ptr<Mintwell::ManagerVisualAsset> visual;
  // An id such as "a/b/c" has its last slash at 3, so the key is the text from 4 on, "c"; an id
  // without a slash is the key as it stands. The null test covers an entry that is found but holds
  // no visual.
  if (!data.ManagerVisualData()->TryGetValue(slash == std::string::npos ? id : id.substr(slash + 1),
                                             visual) ||
      !visual)
    return nullptr;
  return icons.GetResources(visual->statue, {"Managers", "Statues"});
}

StatueParts AddStatue(Platform::SceneObject& parent) {
  auto& root = Kit::AddGroup(parent, "Statue", {Theme::CellWidth, Theme::CellHeight});
  auto& stand = Kit::AddIcon(root, "Stand", {"ManagerRarity", "stand_1"}, Theme::CellWidth);
  Kit::Pin(stand.GameObject(), Kit::Anchor::Bottom);
  auto& statue = Kit::AddIcon(root, "Figure", {"Managers/Statues", "sm_mine_statue"}, Theme::CellWidth);
  Kit::Pin(statue.GameObject(), Kit::Anchor::Top);
  auto& lockDeco =
      Kit::AddShape(root, "LockDeco", Kit::Shape::Pill, Theme::Dim, {Theme::IconLarge, Theme::IconLarge});
  Kit::Pin(lockDeco.GameObject(), Kit::Anchor::Center);
  auto& lock = Kit::AddIcon(root, "Lock", {"GameButton", "lock"}, Theme::IconMedium);
  Kit::Pin(lock.GameObject(), Kit::Anchor::Center);
  // The fields are filled by position. Lock and lockDeco have the same type, so swapping them
  // would still compile and hand the caller the wrong picture.
  return {stand, statue, lock, lockDeco, root};
}

SkillRowParts AddSkillRow(Platform::SceneObject& parent, const std::string& name) {
  const Kit::RowParts row = Kit::AddListRow(parent, name);
  // The title carries the description and the detail carries the value, hence two lines of normal
  // weight for one and bold for the other.
  Kit::SetLines(row.title, 2);
  row.title.SetFontStyle(Platform::Gui::Text::FontStyle::Normal);
  row.detail.SetFontSize(Theme::AmountSize);
  row.detail.SetFontStyle(Platform::Gui::Text::FontStyle::Bold);
  return {row.icon, row.title, row.detail};
}

Panels::PassiveSkillDataList& AddPassiveSkillList(Platform::SceneObject& parent,
                                                  Platform::SceneObject& templates) {
  auto& column = Kit::AddColumn(parent, "PassiveSkills", Theme::Gap);
  Kit::SetSize(column, {Theme::PageContentWidth, Theme::RowHeight});
  auto& list = column.AddComponent<Panels::PassiveSkillDataList>();
  list.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(column));

  const Kit::RowParts row = Kit::AddListRow(templates, "PassiveSkillRow");
  Kit::SetLines(row.title, 2);
  row.title.SetFontStyle(Platform::Gui::Text::FontStyle::Normal);
  auto& lock = Kit::AddIcon(row.icon.GameObject(), "Lock", {"GameButton", "lock"}, Theme::IconSmall);
  Kit::Pin(lock.GameObject(), Kit::Anchor::BottomRight);
  auto& info =
      Kit::AddRoundButton(row.actions, "Info", {"GameButton", "info"}, Kit::Tone::Neutral, Theme::RowButton);
  // The long description over the row, until its close button is pressed.
  auto& overlay = Kit::AddSurface(row.row, "Dim", Kit::Surface::Dim, {});
  Kit::Fill(overlay.GameObject());
  // The overlay is a child of the row but must cover it, so it is kept out of the row's layout
  // instead of taking a place beside the icon and texts.
  overlay.GameObject().AddComponent<Platform::Gui::LayoutElement>().SetIgnoreLayout(true);
  auto& inside = Kit::AddRow(overlay.GameObject(), "Content", Theme::GapMedium);
  Kit::Fill(inside, Theme::Gap);
  auto& iconInDim = Kit::AddIcon(inside, "Icon", {}, Theme::IconMedium);
  auto& textInDim = Kit::AddValueText(inside, "Description", Kit::TextStyle::Small, Kit::Ink::Light);
  Kit::SetLines(textInDim, 2);
  Kit::Stretches(textInDim.GameObject());
  auto& close = Kit::AddCloseButton(inside);
  overlay.GameObject().SetActive(false);

  // The item is added once its parts exist, since it is given pointers to them.
  auto& item = row.row.AddComponent<Panels::PassiveSkillDataListItem>();
  item.SetParts(&row.icon, &lock, &row.title, &row.detail, &info,
                Platform::Gui::RectTransform::Of(overlay.GameObject()), &iconInDim, &textInDim, &close);
  list.SetTemplate(&item);
  return list;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
