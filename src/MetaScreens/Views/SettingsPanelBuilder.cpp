/*
 * Builds the settings page as three groups in the page's content and hands them to the panel. Only
 * the system group has a list; its rows come from a single template kept under the panel, so the
 * page itself starts without rows. The panel receives its parts last, once the list has its
 * template.
 */
#include "MetaScreens/Views/SettingsPanelBuilder.h"

#include "MetaScreens/Panels/InGameSettingPanel.h"
#include "Platform/Gui/RectTransform.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = UI::Kit;
using Kit::Ink;
using Kit::TextStyle;
namespace Theme = Kit::Theme;
using Panels::InGameSettingPanel;

InGameSettingPanel& BuildSettingsPanel(Platform::SceneObject& root, Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<InGameSettingPanel>(root, runner, "InGameSettingPanel", Kit::Label{"SETTINGS"},
                                                 Theme::MediumPage);
  auto& content = Kit::Content(panel);
  auto& system = Kit::AddColumn(content, "SystemSettingGroup", Theme::Gap);
  Kit::Stretches(system);
  auto& list = system.template AddComponent<InGameSettingPanel::SettingDataList>();
  // The group is its own layout root, as its height follows from the rows the list adds.
  list.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(system));

  // One row: the setting's icon and name, and its button, which reads the setting's state.
  auto& templates = Kit::AddTemplates(panel.GameObject());
  const Kit::RowParts row = Kit::AddListRow(templates, "SettingRow");
  // The shared row comes with a second line of text, which a setting does not use.
  row.detail.GameObject().SetActive(false);
  auto& button = Kit::AddBlankButton(row.actions, "Button", Kit::Tone::Positive, Theme::MediumButton);
  auto& label = Kit::AddValueText(Kit::FaceOf(button), "Label", TextStyle::Body, Ink::Light);
  Kit::Fill(label.GameObject(), {.left = Theme::Gap, .right = Theme::Gap});
  auto& item = row.row.AddComponent<InGameSettingPanel::SettingDataListItem>();
  InGameSettingPanel::SettingDataListItem::Parts parts;
  parts.settingItemIcon = &row.icon;
  parts.settingItemName = &row.title;
  parts.settingItemButtonLabel = &label;
  item.SetParts(parts);
  list.SetTemplate(&item);

  // These two stay empty here; the panel needs them just to control their visibility.
  auto& community = Kit::AddColumn(content, "CommunitySettingGroup", Theme::Gap);
  auto& more = Kit::AddColumn(content, "MoreSettingGroup", Theme::Gap);
  panel.SetParts(&list, &system, &community, &more);
  return panel;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
