#pragma once
// The screen kit: the parts every page, panel and popup repeats, each drawn in the theme's look
// (UI/Kit/Theme.h) at the theme's sizes. A screen's builder says what is on it and where, never
// how a box is drawn or how big it is:
//
//   auto& page = Kit::AddPage<LevelUpPanel>(root, runner, "LevelUpPanel", Kit::Label{"LEVEL_UP"});
//   auto& content = Kit::Content(page);               // a column under the header band
//   Kit::AddLabel(content, "Caption", {"NEXT_BOOST_AT"}, Kit::TextStyle::Body);
//   page.SetCostItem(&Kit::AddPriceItem(content, "Cost"));
//   auto& buy = Kit::AddButton(content, "LevelUp", {"LEVEL_UP"}, Kit::Tone::Primary);
//   Kit::AddPager(Kit::Card(page));                    // round arrows at the card's sides
//
// Parts are made at their theme size and stack in a column or a row (AddColumn, AddRow) or are
// pinned to an anchor of their parent (Pin). Every text a player reads is either a Label (a key
// of a text table, shown in the player's language) or a value the screen fills from the text
// tables or the number texts (AddValueText). The kit's pictures are its own shapes until art of
// the same name is found (KitIcon). docs/ui-kit.md shows a whole screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/KitButton.h"
#include "UI/Kit/KitIcon.h"
#include "UI/Kit/Theme.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Platform {
class TweenRunner;
}
namespace Velmora::Platform::Gui {
class ScrollRect;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class PriceItem;
}

namespace Velmora::Localization {
class LocalizedTextWithParameters;
}

namespace Velmora::UI::Kit {

using Platform::SceneObject;
using Platform::Gui::Image;
using Platform::Gui::RectTransform;
using Platform::Gui::Text;

// A key of a text table.
struct Label {
  std::string key;
  std::string table = "Common";
};

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// Plain tinted shapes: a box with the panel's radius, one with the button's, a pill (round when
// square), a band along the top of the screen (its lower corners round).
enum class Shape { Card, Rounded, Pill, Band };
// The kit's surfaces, each in its colour and, once found, its art: the cream card, a list row and
// its icon box, the dark, light and grape pills, a badge over the factory, a bar's track, the dim
// behind popups.
enum class Surface { Card, Row, IconBox, PillDark, PillLight, PillGrape, Badge, Track, Dim };

// --- Canvas and placement ---
// How far in from a parent's edges (reference units): `Kit::Fill(part, {.left = Theme::Gap})`.
struct Insets {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};
// How far in from the edges at an anchor: x from the left or right one, y from the top or bottom
// one (on a centre axis it moves right and up).
struct Offset {
  float x = 0;
  float y = 0;
};
// A canvas over the whole screen drawn in `sortingOrder`, scaled from the reference resolution.
void MakeScreenCanvas(SceneObject& root, int sortingOrder);
// Keeps the object's size; places it at `anchor` of its parent, `inset` in from the parent's
// edges there.
RectTransform& Pin(SceneObject& object, Anchor anchor, Offset inset = {});
RectTransform& Pin(SceneObject& object, Anchor anchor, Vector2 size, Offset inset);
// Sets the pivot so that the object, placed at a point, hangs on that `side` of it (Top: above it,
// Center: around it): how a widget sits beside the factory part it follows.
void Hang(SceneObject& object, Anchor side);
// Fills the parent, `inset` in from every edge, or in by each edge's own inset.
RectTransform& Fill(SceneObject& object, float inset = 0);
RectTransform& Fill(SceneObject& object, const Insets& insets);
// The size the object takes in a column or row (its layout size) and as its rectangle.
void SetSize(SceneObject& object, Vector2 size);
// Stretches the object along its parent's `edge` (Top, Bottom, Left or Right), `thickness`
// deep, `inset` in from that edge.
// The point of the part it turns and scales about (a bar's fill grows from its left).
void PivotAt(SceneObject& object, Anchor anchor);
RectTransform& Dock(SceneObject& object, Anchor edge, float thickness, float inset = 0);
// A canvas group on the object, transparent and deaf to input until someone shows it.
Platform::Gui::CanvasGroup& AddHiddenGroup(SceneObject& object);
// Makes the object take the rest of a column's height or a row's width.
void Stretches(SceneObject& object);
// A child that holds others: empty, of `size`.
SceneObject& AddGroup(SceneObject& parent, const std::string& name, Vector2 size);
// A column stacking its children from the top, each at its own size, centred across; it fills
// its parent unless placed otherwise. A row stacks left to right, centred.
SceneObject& AddColumn(SceneObject& parent, const std::string& name, float gap = Theme::GapMedium,
                       Platform::Gui::TextAnchor align = Platform::Gui::TextAnchor::UpperCenter);
SceneObject& AddRow(SceneObject& parent, const std::string& name, float gap = Theme::GapMedium,
                    Platform::Gui::TextAnchor align = Platform::Gui::TextAnchor::MiddleCenter);
// Empty room in a column or row.
SceneObject& AddSpace(SceneObject& parent, float size);
// An inactive holder of item templates; the copies lists make start active wherever they go.
SceneObject& AddTemplates(SceneObject& root);

// A full page's sheet over the sky, between the main view's top and bottom chrome: returns the
// sheet, on which the page lays its column out.
SceneObject& AddPageSheet(SceneObject& root);

// --- Surfaces, texts and icons ---
Image& AddShape(SceneObject& parent, const std::string& name, Shape shape, Color color, Vector2 size);
Image& AddSurface(SceneObject& parent, const std::string& name, Surface surface, Vector2 size);
// The surface drawn on the object itself, under its children (a price item on a pill).
Image& AddBackdrop(SceneObject& object, Surface surface, float height);
// The colour a surface is drawn in without its art (and that its texts read against).
Color ColorOf(Surface surface);
// A label: the text of `label` in the player's language, redrawn when the language changes.
Text& AddLabel(SceneObject& parent, const std::string& name, const Label& label, TextStyle style,
               Ink ink = Ink::Dark);
// A label whose text is a format ("{0}") over parameters the screen gives.
Localization::LocalizedTextWithParameters& AddFormattedLabel(SceneObject& parent, const std::string& name,
                                                             const Label& label, TextStyle style,
                                                             Ink ink = Ink::Dark);
// A text the screen writes itself (a name from the text tables, an amount, a time).
Text& AddValueText(SceneObject& parent, const std::string& name, TextStyle style, Ink ink = Ink::Dark);
// How many lines a text may take before it shrinks its type; one by default.
void SetLines(Text& text, int lines);
Image& AddIcon(SceneObject& parent, const std::string& name, const Icon& icon, float size);
// Shows a picture the screen looked up itself (an item's, a package's) untinted; none keeps what
// the image shows.
void ShowPicture(Image& image, std::shared_ptr<const Platform::Sprite> sprite);
// A mustard ring over a pill: the mark of a badge that wants a tap. Hidden at first.
Image& AddOutline(SceneObject& pill);

// --- Buttons ---
// A button with a label; a button with an icon over its label (the bottom and top bars'); a
// round button with an icon (zoom, arrows, close).
KitButton& AddButton(SceneObject& parent, const std::string& name, const Label& label,
                     Tone tone = Tone::Primary, Vector2 size = Theme::LargeButton);
KitButton& AddIconLabelButton(SceneObject& parent, const std::string& name, const Icon& icon,
                              const Label& label, Tone tone, Vector2 size);
KitButton& AddRoundButton(SceneObject& parent, const std::string& name, const Icon& icon, Tone tone,
                          float size = Theme::SideButton);
// A page's close button: round, red, with its cross.
KitButton& AddCloseButton(SceneObject& parent, const std::string& name = "Close");
// A button without a label, for parts the screen puts on its face itself.
KitButton& AddBlankButton(SceneObject& parent, const std::string& name, Tone tone, Vector2 size);
// Where a button's label and icons go.
SceneObject& FaceOf(KitButton& button);

// --- Prices ---
// An amount of a currency: its icon ("Icon") and the amount ("Value"), centred as one.
Grillhaus::Scenes::Common::Elements::PriceItem& AddPriceItem(SceneObject& parent, const std::string& name,
                                                             TextStyle style = TextStyle::Amount,
                                                             Ink ink = Ink::Dark);
// A button showing a price ("Price"), above it an optional caption: in its tone while the
// wallet can pay, muted while it cannot (super-cash prices take Tone::SuperCash).
struct PriceButton {
  KitButton& button;
  Grillhaus::Scenes::Common::Elements::PriceItem& price;
};
PriceButton AddPriceButton(SceneObject& parent, const std::string& name, const std::optional<Label>& caption,
                           Tone tone = Tone::Positive, Vector2 size = Theme::LargeButton);

// --- Pages and popups ---
// A page: the dim over the screen and a card ("Card") with its crust header band, the title
// ("Card/Header/Title": a label, or a text the panel writes when `title` is none), the round
// close button ("Card/Header/Close") and a content column ("Card/Content"). Hidden at first.
struct PageParts {
  SceneObject& root;
  Platform::Gui::CanvasGroup& group;
  RectTransform& card;
  Text& title;
  KitButton& close;
  SceneObject& content;
};
PageParts AddPageFrame(SceneObject& parent, const std::string& name, const std::optional<Label>& title,
                       float height = Theme::TallPage);
// A popup: the dim ("Dim", a button when `dimCloses`), a card with the title on top and a content
// column. Shown at once: its owner fades it.
struct PopupParts {
  SceneObject& root;
  Platform::Gui::CanvasGroup& group;
  Image& dim;
  Platform::Gui::Button* dimButton;
  RectTransform& card;
  Text& title;
  SceneObject& content;
};
PopupParts AddPopupFrame(SceneObject& parent, const std::string& name, const std::optional<Label>& title,
                         float height = Theme::ShortPage, bool dimCloses = false);
// Wires a panel to a page frame: its group, its card as the box it pops, title and close button.
void WirePanel(ViewPanel& panel, const PageParts& page, Platform::TweenRunner& runner);

template <class TPanel>
TPanel& AddPage(SceneObject& parent, Platform::TweenRunner& runner, const std::string& name,
                const std::optional<Label>& title, float height = Theme::TallPage) {
  const PageParts page = AddPageFrame(parent, name, title, height);
  auto& panel = page.root.template AddComponent<TPanel>();
  WirePanel(panel, page, runner);
  return panel;
}
// The parts of a page made by AddPage.
SceneObject& Card(const ViewPanel& panel);
SceneObject& Content(const ViewPanel& panel);

// --- Lists, tabs, pager, progress ---
// A row card: an icon box on the left ("Icon"), a title and a detail line in the middle, and a
// row for its buttons on the right ("Actions").
struct RowParts {
  SceneObject& row;
  Image& icon;
  Text& title;
  Text& detail;
  SceneObject& actions;
};
RowParts AddListRow(SceneObject& parent, const std::string& name);
// A row of pill tabs; the selected one is mustard.
SceneObject& AddTabStrip(SceneObject& parent, const std::string& name);
KitButton& AddTab(SceneObject& strip, const std::string& name, const Label& label);
// A tab (or text) the screen fills itself.
KitButton& AddValueTab(SceneObject& strip, const std::string& name);
void SetSelected(KitButton& tab, bool selected);
// Round arrows at the left and right edges of `parent`, halfway up.
struct Pager {
  KitButton& previous;
  KitButton& next;
};
Pager AddPager(SceneObject& parent);

// A vertical scroll over the whole parent: a masked viewport that takes the drags and, as its
// content, a column as tall as its children.
struct ScrollParts {
  Platform::Gui::ScrollRect& scroll;
  SceneObject& content;
};
ScrollParts AddScrollColumn(SceneObject& parent, const std::string& name, float gap = Theme::GapMedium);
// A grid of equal cells of `cell`, `columns` across, as tall as its rows.
SceneObject& AddGrid(SceneObject& parent, const std::string& name, Vector2 cell, int columns,
                     float gap = Theme::GapMedium);

class ProgressBar : public Platform::Gui::UIBehaviour {
 public:
  void SetParts(Image* fill, Text* label);
  Image* Fill() const { return fill_.Get(); }
  Text* LabelText() const { return label_.Get(); }
  // 0 to 1; the fill turns green once complete.
  void SetValue(float value);
  float Value() const { return value_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Image> fill_;
  Platform::Gui::ComponentRef<Text> label_;
  float value_ = 0.0f;
};
// A bar on a track ("Track", its fill "Track/Fill") with a label inside ("Track/Label").
ProgressBar& AddProgressBar(SceneObject& parent, const std::string& name, float width);

}  // namespace Velmora::UI::Kit
