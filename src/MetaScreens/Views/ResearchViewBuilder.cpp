// The research page as the scene builds it from code. Object names are stable: tests press
// buttons by their paths ("ResearchView/HeaderBar/Reset", ".../Footer/Row/Texts/LevelUp").
#include "MetaScreens/Views/ResearchViewBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "MetaScreens/Panels/NotEnoughPanel.h"
#include "MetaScreens/Panels/ResearchResetPanel.h"
#include "MetaScreens/Views/ResearchView.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Elements::ResearchTreeNodeList;
using Elements::ResearchTreeNodeListItem;
using Kit::Anchor;
using Kit::Ink;
using Kit::TextStyle;
using Panels::NotEnoughPanel;
using Panels::ResearchResetGroupList;
using Panels::ResearchResetGroupListItem;
using Panels::ResearchResetPanel;
using Panels::ResearchResetReturnList;
using Panels::ResearchResetReturnListItem;
using Velmora::Platform::SceneObject;
using Velmora::Platform::Gui::Image;
using Velmora::Platform::Gui::TextAnchor;

namespace {

// Carries no glyph, so it suits icons known by their picture alone; the node's Hint writes its
// icon out in full because it also names one.
Kit::Icon ButtonIcon(const char* name) { return {"GameButton", name, std::nullopt}; }

// The box, one line of small text and the star row, stacked as AddNodeItem stacks them. AddTree
// sizes its anchors with the same sum, so a part added to the node's column has to be added here
// too, or nodes outgrow their anchors and run into the links.
float NodeHeight() { return Theme::ResearchNode + Kit::LineSlot(TextStyle::Small) + Theme::ResearchStar; }

// Puts the localizing component on the text's own object. It adds one on each call without looking
// for an existing one, so call it once per text.
Velmora::Localization::LocalizedTextWithParameters& LabelOf(Velmora::Platform::Gui::Text& text) {
  return text.GameObject().AddComponent<Velmora::Localization::LocalizedTextWithParameters>();
}

// A node: its box (border, background art, content art, the glow of the selected node, the hint
// that it can be bought, the lock), its level and its stars.
ResearchTreeNodeListItem& AddNodeItem(SceneObject& parent, const std::string& name) {
  // Built twice: as the template that the five trees share and as the footer's own node. A change
  // to the layout here shows in both places.
  auto& node = Kit::AddColumn(parent, name, Theme::Flush);
  Kit::SetSize(node, {Theme::ResearchColumn, NodeHeight()});
  auto& item = node.AddComponent<ResearchTreeNodeListItem>();
  item.affordableBorderColor = Theme::Positive;
  ResearchTreeNodeListItem::Parts parts;

  // The box is border and button graphic in one, so the background on top has to be smaller for
  // the border to be seen. The level and the stars sit beside the box in the column and are not
  // part of the button.
  auto& box = Kit::AddShape(node, "Box", Kit::Shape::Rounded, Theme::PanelBorder,
                            {Theme::ResearchNode, Theme::ResearchNode});
  auto& button = box.GameObject().AddComponent<Velmora::Platform::Gui::Button>();
  button.SetTargetGraphic(&box);
  item.SetButton(&button);
  parts.boarderImage = &box;
  // The size difference is split over two sides by the centring: with a gap of 8, a border 4 wide
  // stays visible all round. The content is cut by a larger gap in the same way and so keeps a
  // margin inside the background.
  auto& background = Kit::AddIcon(box.GameObject(), "Background", {}, Theme::ResearchNode - Theme::Gap);
  Kit::Pin(background.GameObject(), Anchor::Center);
  parts.itemBackground = &background;
  auto& content = Kit::AddIcon(box.GameObject(), "Content", {}, Theme::ResearchNode - Theme::GapHuge);
  Kit::Pin(content.GameObject(), Anchor::Center);
  parts.contentItemImage = &content;
  // Later siblings draw over earlier ones, so the glow, the hint and the lock come after the two
  // art images. Moved before them, they would be hidden behind the art.
  parts.glowedBoarderImage = &Kit::AddOutline(box.GameObject());
  auto& hint = Kit::AddIcon(box.GameObject(), "Hint", {"GameButton", "up_mark", Kit::Shapes::Glyph::Up},
                            Theme::IconSmall);
  Kit::Pin(hint.GameObject(), Anchor::TopRight);
  parts.hintsLevelUpArrowImage = &hint;
  auto& lock = Kit::AddIcon(box.GameObject(), "Lock", ButtonIcon("lock"), Theme::IconMedium);
  Kit::Pin(lock.GameObject(), Anchor::Center);
  parts.lockImage = &lock;

  parts.levelTex = &Kit::AddFormattedLabel(node, "Level", {"UNLOCK"}, TextStyle::Small);
  auto& stars = Kit::AddRow(node, "Stars", Theme::Flush);
  Kit::SetSize(stars, {Theme::ResearchColumn, Theme::ResearchStar});
  // The object names count from 1 and the parts from 0: "Star1" is parts.stars[0]. The array must
  // have room for ResearchStars entries.
  for (int i = 0; i < Elements::ResearchStars; ++i) {
    auto& slot =
        Kit::AddGroup(stars, "Star" + std::to_string(i + 1), {Theme::ResearchStar, Theme::ResearchStar});
    // The unlit star: a dim dot under the lit one.
    Kit::Pin(
        Kit::AddShape(slot, "Off", Kit::Shape::Pill, Theme::Track, {Theme::ResearchStar, Theme::ResearchStar})
            .GameObject(),
        Anchor::Center);
    auto& on = Kit::AddIcon(slot, "On", ButtonIcon("star"), Theme::ResearchStar);
    // A filled image can be lit in part: at a fill amount of 0.5 half of the star shows and the
    // dim dot stays visible in the other half.
    on.SetType(Image::Type::Filled);
    on.SetFillMethod(Image::FillMethod::Horizontal);
    parts.stars[static_cast<size_t>(i)] = &on;
  }
  item.SetParts(parts);
  return item;
}

// One tree's column: its trunk line under the anchors of its nodes and the links between them.
ResearchTreeNodeList& AddTree(SceneObject& trees, const std::string& name, Kit::Color color,
                              Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform>& coreLine,
                              ResearchTreeNodeListItem& templ) {
  // N anchors have N - 1 links between them. With three anchors, nodes 100 high and links 20 high,
  // this gives 3 * 100 + 2 * 20 = 340, the length of the trunk and of the stacked anchors and
  // links alike.
  const float height =
      ResearchView::NodeAnchors * NodeHeight() + (ResearchView::NodeAnchors - 1) * Theme::ResearchLink;
  auto& column = Kit::AddGroup(trees, name, {Theme::ResearchColumn, height});
  // Added before the Nodes column so that it draws beneath the nodes.
  auto& trunk = Kit::AddShape(column, "CoreLine", Kit::Shape::Pill, color, {Theme::Lip, height});
  Kit::Pin(trunk.GameObject(), Anchor::Top);
  // The trunk starts hidden; coreLine passes its transform out to the view's field for this tree,
  // through which it can be switched on later.
  trunk.GameObject().SetActive(false);
  coreLine.Set(&trunk.GetTransform());
  auto& nodes = Kit::AddColumn(column, "Nodes", Theme::Flush);
  auto& list = nodes.AddComponent<ResearchTreeNodeList>();
  // The five lists point at one and the same template node, so it has to live as long as they do,
  // and a change made to it reaches every tree.
  list.SetTemplate(&templ);
  std::vector<Velmora::Platform::Gui::RectTransform*> anchors;
  std::vector<SceneObject*> lines;
  for (int k = 0; k < ResearchView::NodeAnchors; ++k) {
    auto& anchor =
        Kit::AddGroup(nodes, "Anchor" + std::to_string(k + 1), {Theme::ResearchColumn, NodeHeight()});
    anchors.push_back(Velmora::Platform::Gui::RectTransform::Of(anchor));
    // The last anchor has nothing below it to link to. Three anchors give the order Anchor1,
    // Link1, Anchor2, Link2, Anchor3, and lines[k] lies between anchors[k] and anchors[k + 1].
    if (k + 1 == ResearchView::NodeAnchors) break;
    auto& link =
        Kit::AddGroup(nodes, "Link" + std::to_string(k + 1), {Theme::ResearchColumn, Theme::ResearchLink});
    auto& line =
        Kit::AddShape(link, "Line", Kit::Shape::Pill, color, {Theme::OutlineWidth, Theme::ResearchLink});
    Kit::Pin(line.GameObject(), Anchor::Center);
    // The line is hidden, not the link group around it. The group keeps its height in the column,
    // so the nodes below do not move when a line is shown or hidden.
    line.GameObject().SetActive(false);
    lines.push_back(&line.GameObject());
  }
  list.SetAnchors(anchors);
  list.SetLines(lines);
  return list;
}

// A tree's points: the currency's icon over the pill's left end and the amount.
void AddPointsCell(SceneObject& header, int index) {
  // The index serves only to name the cell, counting from 1; which currency the cell shows is not
  // decided here.
  auto& cellObject = Kit::AddGroup(header, "Cell" + std::to_string(index + 1), Theme::ResearchPill);
  auto& cell = cellObject.AddComponent<Scenes::Common::Elements::HeaderCurrencyItem>();
  Scenes::Common::Elements::HeaderCurrencyItem::Parts parts;
  auto& pill = Kit::AddSurface(cellObject, "Pill", Kit::Surface::PillDark, Theme::ResearchPill);
  parts.resourceBG = &pill;
  // The icon is as large as the pill is high, and the amount's left inset below uses the same
  // measure. Change both together, or long amounts run under the icon.
  auto& icon = Kit::AddIcon(pill.GameObject(), "Icon", {}, Theme::ResearchPill.y);
  Kit::Pin(icon.GameObject(), Anchor::Left);
  parts.resourceIcon = &icon;
  auto& amount = Kit::AddValueText(pill.GameObject(), "Amount", TextStyle::Body, Ink::Light);
  Kit::Fill(amount.GameObject(), {.left = Theme::ResearchPill.y, .right = Theme::GapMedium});
  amount.SetAlignment(TextAnchor::MiddleRight);
  parts.resourceVolumeText = &amount;
  cell.SetParts(parts);
}

// A reset row: the tree's header picture, its title and what the reset does, the points that
// come back and the price button that resets.
ResearchResetGroupListItem& AddResetRow(SceneObject& templates) {
  // The row is made under the templates as a pattern for the group list and is not itself a row of
  // the page.
  const Kit::RowParts row = Kit::AddListRow(templates, "ResetRow");
  auto& item = row.row.AddComponent<ResearchResetGroupListItem>();
  ResearchResetGroupListItem::Parts parts;
  parts.headerImage = &row.icon;
  parts.headerText = &LabelOf(row.title);
  parts.description = &LabelOf(row.detail);
  // The points that come back, in a line under the row's texts.
  auto& returns = Kit::AddRow(row.title.GetTransform().Parent()->GameObject(), "Returns", Theme::Gap,
                              TextAnchor::MiddleLeft);
  // A fixed size, one small line high, so the row's height does not depend on how many returns it
  // lists.
  Kit::SetSize(returns, {Theme::CellWidth, Kit::LineSlot(TextStyle::Small)});
  auto& returnList = returns.AddComponent<ResearchResetReturnList>();
  // Made under the templates and not under Returns, so the line of returns starts empty and the
  // pattern does not show up as an extra entry.
  auto& returned = Kit::AddPriceItem(templates, "Return", TextStyle::Small);
  auto& returnItem = returned.GameObject().AddComponent<ResearchResetReturnListItem>();
  returnItem.SetContentPair(&returned);
  returnList.SetTemplate(&returnItem);
  returnList.SetLayoutRectTransform(Velmora::Platform::Gui::RectTransform::Of(returns));
  parts.researchResetReturnList = &returnList;
  // With no caption, the button carries just its price; the pay and level-up buttons on this page
  // pass a label as well.
  const Kit::PriceButton reset =
      Kit::AddPriceButton(row.actions, "Reset", std::nullopt, Kit::Tone::SuperCash, Theme::SmallButton);
  parts.resetCostPriceItem = &reset.price;
  item.SetButton(&reset.button);
  item.SetParts(parts);
  return item;
}

// Makes the page around an empty column of rows, which the list fills from the one row template.
// That template is kept with the view's other templates, outside the panel, so it takes no room
// among the rows.
ResearchResetPanel& AddResetPanel(SceneObject& root, SceneObject& templates,
                                  Velmora::Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<ResearchResetPanel>(root, runner, "ResearchResetPanel",
                                                 Kit::Label{"RESEARCH_RESET_TITLE"});
  auto& rows = Kit::AddColumn(Kit::Content(panel), "Rows", Theme::Gap);
  auto& list = rows.AddComponent<ResearchResetGroupList>();
  list.SetTemplate(&AddResetRow(templates));
  list.SetLayoutRectTransform(Velmora::Platform::Gui::RectTransform::Of(rows));
  panel.SetList(&list);
  return panel;
}

// A short page with a fixed set of parts and no list: a text, the missing amount and a button to
// pay. The panel gets pointers to them and changes their contents in place, so nothing is built
// anew when it opens.
NotEnoughPanel& AddNotEnoughPanel(SceneObject& root, Velmora::Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<NotEnoughPanel>(root, runner, "NotEnoughPanel",
                                             Kit::Label{NotEnoughPanel::titleKey}, Theme::ShortPage);
  auto& content = Kit::Content(panel);
  auto& description =
      Kit::AddFormattedLabel(content, "Description", {NotEnoughPanel::descriptionKey}, TextStyle::Body);
  // AddFormattedLabel returns the localizing component, so the text is fetched from the same
  // object to set its line count. The dereference relies on the label having a text there.
  Kit::SetLines(*description.GameObject().GetComponent<Velmora::Platform::Gui::Text>(), 2);
  auto& missing = Kit::AddPriceItem(content, "Missing");
  Kit::AddSpace(content, Theme::GapLarge);
  const Kit::PriceButton pay = Kit::AddPriceButton(content, "Pay", Kit::Label{"BUY"}, Kit::Tone::SuperCash);
  panel.SetParts(&description, &missing, &pay.price, &pay.button);
  return panel;
}

}  // namespace

// Works from back to front, since the order of creation is the order of drawing: backdrop, tap
// area, trees, header, points, footer, panels, lock. Parts moved within this function change what
// covers what.
ResearchView& BuildResearchView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner) {
  auto root = scene.CreateObject("ResearchView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, ResearchView::SortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<ResearchView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  // Holds the patterns for the nodes, the reset rows and their returns, so they need to be in
  // place before the trees and the reset panel that use them.
  auto& templates = Kit::AddTemplates(*root);

  Kit::Fill(Kit::AddSurface(*root, "Backdrop", Kit::Surface::Card, {}).GameObject());

  // The trees, under the header and the points; a tap on their empty room clears the selection.
  const float top = Theme::HeaderHeight + Theme::ResearchPill.y + Theme::GapLarge;
  // The top inset leaves room for the points strip, which starts a small gap below the header.
  // With a header of 100, a pill of 40 and gaps of 8 and 24, the strip covers 108 to 148 and the
  // trees start at 164.
  const Kit::Insets room{Theme::PageMargin, Theme::SafeMargin, Theme::PageMargin, top};
  // The shape is fully clear but still needed, as the event trigger receives taps through a
  // graphic that is a raycast target. It has the same insets as the trees and is added before
  // them, so nodes lie above it and get their own taps first.
  auto& area = Kit::AddShape(*root, "ScrollArea", Kit::Shape::Rounded, Theme::Clear, {});
  Kit::Fill(area.GameObject(), room);
  area.SetRaycastTarget(true);
  view.scrollRectEventTrigger.Set(&area.GameObject().AddComponent<Velmora::Platform::EventTrigger>());
  auto& trees = Kit::AddRow(*root, "Trees", Theme::Gap, TextAnchor::UpperCenter);
  Kit::Fill(trees, room);
  auto& node = AddNodeItem(templates, "Node");
  // The calls run from left to right on the page, in the order of ListsInTreeOrder and not of the
  // refresh order. Each call sets a list and its trunk line together, so both must name the same
  // colour.
  view.yellowNodeList.Set(&AddTree(trees, "Yellow", Theme::Accent, view.coreLineYellow, node));
  view.orangeNodeList.Set(&AddTree(trees, "Orange", Theme::AccentDeep, view.coreLineOrange, node));
  view.blueNodeList.Set(&AddTree(trees, "Blue", Theme::SkyTop, view.coreLineBlue, node));
  view.purpleNodeList.Set(&AddTree(trees, "Purple", Theme::SuperCash, view.coreLinePurple, node));
  view.greenNodeList.Set(&AddTree(trees, "Green", Theme::Positive, view.coreLineGreen, node));

  auto& bar = Kit::AddShape(*root, "HeaderBar", Kit::Shape::Band, Theme::HeaderBand, {});
  Kit::Dock(bar.GameObject(), Anchor::Top, Theme::HeaderHeight);
  auto& title = Kit::AddLabel(bar.GameObject(), "Title", {"RESEARCH"}, TextStyle::Title, Ink::Light);
  // The insets keep the title clear of the reset button on the left and the close button on the
  // right, which are pinned into the same bar.
  Kit::Fill(title.GameObject(),
            {.left = Theme::SmallButton.x + Theme::GapLarge, .right = Theme::CloseButton + Theme::GapLarge});
  auto& reset = Kit::AddButton(bar.GameObject(), "Reset", {"RESET"}, Kit::Tone::Accent, Theme::SmallButton);
  Kit::Pin(reset.GameObject(), Anchor::Left, {.x = Theme::SafeMargin});
  view.resetButton.Set(&reset);
  auto& exit = Kit::AddCloseButton(bar.GameObject(), "Exit");
  Kit::Pin(exit.GameObject(), Anchor::Right, {.x = Theme::SafeMargin});
  view.exitButton.Set(&exit);

  auto& pills = Kit::AddRow(*root, "Points", Theme::Gap);
  Kit::Dock(pills, Anchor::Top, Theme::ResearchPill.y, Theme::HeaderHeight + Theme::Gap);
  auto& header = pills.AddComponent<Scenes::Common::Elements::HeaderCurrencyList>();
  // The cells are made up front, one per tree, as children of the object that carries the list.
  for (int i = 0; i < Theme::ResearchTrees; ++i) AddPointsCell(pills, i);
  view.headerCurrencyList.Set(&header);

  // The footer: the selected node, what its next level does, and its price.
  auto& footer = Kit::AddSurface(*root, "Footer", Kit::Surface::Card, {});
  auto& footerRect = Kit::Dock(footer.GameObject(), Anchor::Bottom, Theme::ResearchFooter);
  // Moves the docked footer down by its own height. If it is 300 high, y = -300 puts its top edge
  // on the bottom edge of the screen, and sliding y up to 0 brings it fully into view.
  footerRect.SetAnchoredPosition({Theme::Flush, -Theme::ResearchFooter});
  // Being off screen is not enough to show it later: it has to be made active again before it
  // slides in.
  footer.GameObject().SetActive(false);
  view.footerTransform.Set(&footerRect);
  auto& footerRow = Kit::AddRow(footer.GameObject(), "Row", Theme::GapMedium);
  Kit::Fill(footerRow, Theme::PageMargin);
  // A node of its own, placed directly in the row rather than copied from the template, so the
  // view can refer to it for good and refill it for each selection.
  view.targettedItem.Set(&AddNodeItem(footerRow, "Target"));
  auto& texts = Kit::AddColumn(footerRow, "Texts", Theme::Gap);
  // What the node column and the gap leave of the page's width. With 600, 100 and 16 the texts get
  // 484, so a wider node narrows them. The height is the footer's less the margin above and below.
  Kit::SetSize(texts, {Theme::PageContentWidth - Theme::ResearchColumn - Theme::GapMedium,
                       Theme::ResearchFooter - 2 * Theme::PageMargin});
  auto& description = Kit::AddFormattedLabel(texts, "Description", {"RESEARCH"}, TextStyle::Body);
  Kit::SetLines(*description.GameObject().GetComponent<Velmora::Platform::Gui::Text>(), 2);
  view.footerContentDescriptionText.Set(&description);
  view.footerContentAttributeText.Set(
      &Kit::AddFormattedLabel(texts, "Attribute", {"NEXT_LEVEL"}, TextStyle::Small, Ink::Positive));
  const Kit::PriceButton levelUp =
      Kit::AddPriceButton(texts, "LevelUp", Kit::Label{"LEVEL_UP"}, Kit::Tone::Positive, Theme::MediumButton);
  view.footerLevelUpButton.Set(&levelUp.button);
  view.levelUpCostItem.Set(&levelUp.price);

  // The panels come after the footer so that they cover it, and the not-enough panel comes second
  // so that it lies over the reset panel when both are open.
  view.researchResetPanel.Set(&AddResetPanel(*root, templates, runner));
  view.notEnoughPanel.Set(&AddNotEnoughPanel(*root, runner));

  // Over everything until research opens.
  const Kit::PopupParts lock = Kit::AddPopupFrame(*root, "Lock", Kit::Label{"RESEARCH"}, Theme::ShortPage);
  // Stretching the root over the whole page makes the overlay cover the header and its buttons
  // too, which is why it brings a close button of its own.
  Kit::Fill(lock.root);
  Kit::AddIcon(lock.content, "Icon", ButtonIcon("lock"), Theme::IconLarge);
  auto& lockText = Kit::AddFormattedLabel(lock.content, "Text", {"LOCKED"}, TextStyle::Body);
  Kit::SetLines(*lockText.GameObject().GetComponent<Velmora::Platform::Gui::Text>(), 3);
  view.LockText.Set(&lockText);
  auto& lockClose = Kit::AddButton(lock.content, "Close", {"CLOSE"}, Kit::Tone::Primary, Theme::MediumButton);
  view.LockCloseButton.Set(&lockClose);
  // The view keeps the root and not the inner content, so switching this one object shows or hides
  // the whole overlay.
  view.LockTransform.Set(&lock.root.GetTransform());
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
