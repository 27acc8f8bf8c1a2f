/*
 * Builds the object trees of two pages under `root` and connects them to their panels. The
 * managers page stacks a pager heading, the current manager, the category toggles, a scrolling
 * list of idle managers and a hire button, then passes all the collected parts to the panel in one
 * SetParts call. The overview page puts a header and a manager list per department into one
 * scrolling column and writes them straight into the panel's own refs. Each list gets a row
 * template of its own, created under `templates` and not in the visible page.
 */
#include "MainScene/Panels/ManagerPagesBuilder.h"

#include <string>

#include "MainScene/Panels/InGameManagerPanel.h"
#include "MainScene/Panels/InGameOverviewPanel.h"
#include "MainScene/Views/Elements/ManagerCategoryToggleList.h"
#include "MainScene/Views/Elements/ManagerDataList.h"
#include "MainScene/Views/Elements/ManagerRowBuilder.h"
#include "Platform/Gui/Fitters.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Gui/Toggle.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace Kit = UI::Kit;
namespace Theme = UI::Kit::Theme;
using Elements::ManagerDataList;
using Kit::Ink;
using Kit::TextStyle;
using Platform::SceneObject;
using Platform::Gui::RectTransform;
using Platform::Gui::TextAnchor;

namespace {

// Both members are references to things that live in the scene, so the struct owns nothing and can
// be returned by value.
struct ScrollColumn {
  Platform::Gui::ScrollRect& view;
  SceneObject& content;
};

// A view that takes the rest of the column's height and scrolls a column of parts up and down.
ScrollColumn AddScrollColumn(SceneObject& parent, const std::string& name) {
  // No height of its own: it takes what the parts around it leave.
  auto& viewport = Kit::AddGroup(parent, name, {Theme::PageContentWidth, Theme::Flush});
  Kit::Stretches(viewport);
  // The mask clips the rows that reach past the viewport. Without it they would be drawn over the
  // parts above and below.
  viewport.AddComponent<Platform::Gui::RectMask>();
  auto& content = Kit::AddColumn(viewport, "Content", Theme::Gap);
  auto& rect = Kit::Dock(content, Kit::Anchor::Top, Theme::ManagerRowHeight);
  // The docked height of one row is just a starting value. The fitter replaces it with the height
  // the children ask for, and without it the content would not grow with its rows and a long list
  // could not be scrolled to its end.
  auto& fitter = content.AddComponent<Platform::Gui::ContentSizeFitter>();
  fitter.SetVerticalFit(Platform::Gui::ContentSizeFitter::FitMode::PreferredSize);
  auto& view = viewport.AddComponent<Platform::Gui::ScrollRect>();
  view.SetHorizontal(false);
  // The scroll range comes from how far the content overflows the viewport, so the view needs both
  // rects.
  view.SetViewport(RectTransform::Of(viewport));
  view.SetContent(&rect);
  return {view, content};
}

// A list of manager rows stacked in `column`; its row template goes under `templates`.
ManagerDataList& AddManagerList(SceneObject& column, SceneObject& templates, const std::string& name) {
  auto& object = Kit::AddColumn(column, name, Theme::Gap);
  auto& list = object.AddComponent<ManagerDataList>();
  list.SetLayoutRectTransform(RectTransform::Of(object));
  // The template's name derives from the list's: "Delivery" gives "DeliveryRow". As lists do not
  // share a template, changing one leaves the rows of the others alone.
  list.SetTemplate(&Elements::AddManagerRow(templates, name + "Row"));
  return list;
}

}  // namespace

InGameManagerPanel& BuildManagersPage(SceneObject& root, SceneObject& templates,
                                      Platform::TweenRunner& runner) {
  // The panel writes its title: the line it shows.
  auto& panel = Kit::AddPage<InGameManagerPanel>(root, runner, "InGameManagerPanel", std::nullopt);
  auto& content = Kit::Content(panel);
  InGameManagerPanel::Parts parts;

  auto& heading =
      Kit::AddGroup(content, "Heading", {Theme::PageContentWidth, Theme::PagerButton + Theme::Lip});
  const Kit::Pager pager = Kit::AddPager(heading);
  parts.prevButton = &pager.previous;
  parts.nextButton = &pager.next;
  auto& caption = Kit::AddLabel(heading, "Caption", {"ON_DUTY"}, TextStyle::Heading, Ink::Secondary);
  // Insets of one pager button plus a gap on both sides keep the caption clear of the previous and
  // next buttons.
  Kit::Fill(caption.GameObject(),
            {.left = Theme::PagerButton + Theme::Gap, .right = Theme::PagerButton + Theme::Gap});

  // The group reserves the height of one row for the current manager. The list is put together by
  // hand because AddManagerList would use Theme::Gap as spacing where this one is flush.
  auto& current = Kit::AddGroup(content, "Current", {Theme::PageContentWidth, Theme::ManagerRowHeight});
  auto& currentColumn = Kit::AddColumn(current, "List", Theme::Flush);
  auto& currentList = currentColumn.AddComponent<ManagerDataList>();
  currentList.SetLayoutRectTransform(RectTransform::Of(currentColumn));
  currentList.SetTemplate(&Elements::AddManagerRow(templates, "CurrentManagerRow"));
  parts.currentManagerList = &currentList;

  auto& categories = Kit::AddGroup(content, "Categories", {Theme::PageContentWidth, Theme::CategoryToggle.y});
  auto& toggleRow = Kit::AddRow(categories, "Toggles", Theme::Gap);
  // The toggles are created later from the template, so the list is given the group they are to
  // join, which makes them exclude one another.
  auto& group = toggleRow.AddComponent<Platform::Gui::ToggleGroup>();
  auto& toggles = toggleRow.AddComponent<Elements::ManagerCategoryToggleList>();
  toggles.SetToggleGroup(&group);
  toggles.SetLayoutRectTransform(RectTransform::Of(toggleRow));
  toggles.SetTemplate(&Elements::AddCategoryToggle(templates, "CategoryToggle"));
  parts.managerCategoryList = &toggles;
  // This heading fills the same band that holds the toggle row, so the two share one space. The
  // panel receives the rect that Fill returns, not the label itself.
  auto& unassigned =
      Kit::AddLabel(categories, "Unassigned", {"AVAILABLE"}, TextStyle::Heading, Ink::Secondary);
  parts.unassignedManagerTitle = &Kit::Fill(unassigned.GameObject());

  const ScrollColumn idle = AddScrollColumn(content, "Idle");
  // `view` is a reference, so this is the address of the component in the scene and it stays valid
  // after the local `idle` is gone.
  parts.managerListScrollRect = &idle.view;
  // The list sits on the scrolled content itself and not on a nested column, so its rows are what
  // the content's fitter measures.
  auto& idleList = idle.content.AddComponent<ManagerDataList>();
  idleList.SetLayoutRectTransform(RectTransform::Of(idle.content));
  idleList.SetTemplate(&Elements::AddManagerRow(templates, "IdleManagerRow"));
  parts.managerList = &idleList;

  const Kit::PriceButton hire = Kit::AddPriceButton(content, "Hire", Kit::Label{"HIRE"}, Kit::Tone::Primary);
  parts.hiringButton = &hire.button;
  parts.cost = &hire.price;
  panel.SetParts(parts);
  return panel;
}

InGameOverviewPanel& BuildOverviewPage(SceneObject& root, SceneObject& templates,
                                       Platform::TweenRunner& runner) {
  auto& panel =
      Kit::AddPage<InGameOverviewPanel>(root, runner, "InGameOverviewPanel", Kit::Label{"OVERVIEW"});
  auto& content = Kit::Content(panel);
  const ScrollColumn scroll = AddScrollColumn(content, "Departments");
  // The pointers lead to the panel's own ref members, which lets one loop fill all the
  // departments. Another department needs two more refs on the panel and one more entry in the
  // table, whose order is the order on the page.
  struct Department {
    const char* name;
    Platform::Gui::ComponentRef<OverviewPageHeader>* header;
    Platform::Gui::ComponentRef<ManagerDataList>* list;
  };
  const Department departments[] = {{"Delivery", &panel.deliveryHeader, &panel.deliveryManagerList},
                                    {"Collection", &panel.collectionHeader, &panel.collectionManagerList},
                                    {"Production", &panel.productionHeader, &panel.productionManagerList}};
  // The "Delivery" entry, for example, produces the objects "DeliveryHeader" and "Delivery" and
  // the template "DeliveryRow". Renaming an entry therefore changes object paths.
  for (const auto& department : departments) {
    auto& band = Kit::AddSurface(scroll.content, std::string(department.name) + "Header",
                                 Kit::Surface::PillLight, {Theme::PageContentWidth, Theme::PriceHeight});
    auto& header = band.GameObject().AddComponent<OverviewPageHeader>();
    auto& title = Kit::AddValueText(band.GameObject(), "Title", TextStyle::Body);
    title.SetFontStyle(Platform::Gui::Text::FontStyle::Bold);
    title.SetAlignment(TextAnchor::MiddleLeft);
    // The wider right inset leaves room for the total that is pinned to the right edge of the
    // band.
    Kit::Fill(title.GameObject(),
              {.left = Theme::GapMedium, .right = Theme::ManagerActionsWidth + Theme::GapMedium});
    auto& total = Kit::AddPriceItem(band.GameObject(), "Total", TextStyle::Body);
    Kit::Pin(total.GameObject(), Kit::Anchor::Right, {.x = Theme::GapMedium});
    header.SetParts(nullptr, &title, &total);
    department.header->Set(&header);
    // The list is added after its header to the same column, which places the rows beneath that
    // header.
    department.list->Set(&AddManagerList(scroll.content, templates, department.name));
  }
  // The button goes into the page content and not into the scrolled column, so it stays in place
  // while the departments move.
  panel.SetUseAllSkillButton(&Kit::AddButton(content, "UseAll", {"USE_ALL_SKILLS"}, Kit::Tone::Accent));
  return panel;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
