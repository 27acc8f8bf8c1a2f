/*
 * Inspects a laid-out screen and reports parts that leave their parent or the window, texts that
 * do not fit or read poorly, and parts that cross. For a whole tree, a Checker lists the visible
 * objects in draw order, checks each text and button, then compares siblings. A second check takes
 * a list of parts and compares them with each other and with fixed ones. Findings are strings that
 * begin with the object's path; an empty list means none were made. Rectangles are read as they
 * stand, so a layout pass must come first.
 */
#include "ScreenCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Selectable.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/Theme.h"

namespace Velmora::UI::Kit::Testing {

namespace {

using Platform::SceneObject;
using Platform::Gui::Color;
using Platform::Gui::Rect;
using Platform::Gui::RectTransform;

// Half a pixel of rounding either way.
constexpr float Slack = 1.0f;
// Overlaps smaller than this (pixels squared) are anti-aliased edges, not parts on top of each other.
constexpr float TouchArea = 2.0f;

// Each edge may stick out by the slack: a part starting at x = -0.8 is still inside a window that
// starts at 0, one at -1.2 is not.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack && inner.XMax() <= outer.XMax() + Slack &&
         inner.YMax() <= outer.YMax() + Slack;
}

float Area(const Rect& r) { return r.width * r.height; }

std::string Describe(const Rect& r) {
  // Rounded to whole pixels for the message only; the checks use the exact values.
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
  return text;
}

// A drawn text: visible, with something to read.
const Platform::Gui::Text* ReadableText(const SceneObject& object) {
  auto* text = object.GetComponent<Platform::Gui::Text>();
  // A text below half opacity is treated as not shown, so its fit, size and contrast are not
  // checked.
  if (text == nullptr || !text->IsActiveAndEnabled() || text->GetText().empty() || text->GetColor().a < 0.5f)
    return nullptr;
  return text;
}

// A button the player can see.
const Platform::Gui::Selectable* VisibleButton(const SceneObject& object) {
  auto* button = object.GetComponent<Platform::Gui::Selectable>();
  if (button == nullptr || !button->IsActiveAndEnabled()) return nullptr;
  const auto* graphic = button->TargetGraphic();
  // A clear button with no children is a bare tap area. One with children still counts: the kit's
  // muted and disabled buttons have a clear image of their own but a visible face.
  if (graphic != nullptr && graphic->GetColor().a < 0.01f && object.ChildCount() == 0) return nullptr;
  return button;
}

bool IsElement(const SceneObject& object) { return ReadableText(object) != nullptr || VisibleButton(object); }

// What a part draws: the rectangles of its shown pictures, texts and buttons, which may reach past
// its own; none when it draws nothing.
std::optional<Rect> DrawnRect(const SceneObject& object) {
  // Goes by the active state and the colours' alpha; canvas groups are not looked at here.
  if (!object.ActiveInHierarchy()) return std::nullopt;
  std::optional<Rect> drawn;
  const auto* graphic = object.GetComponent<Platform::Gui::Graphic>();
  if (RectTransform::Of(object) != nullptr &&
      ((graphic != nullptr && graphic->IsActiveAndEnabled() && graphic->GetColor().a >= 0.01f) ||
       IsElement(object)))
    drawn = ScreenRect(object);
  for (const auto& child : object.Children())
    if (const auto inner = DrawnRect(*child)) {
      // A part that draws nothing itself starts from its first drawn child, so its own box does
      // not widen the result. Later ones are joined on: 0 to 10 and 8 to 18 give 0 to 18.
      if (!drawn) {
        drawn = *inner;
        continue;
      }
      drawn = Rect::MinMax({std::min(drawn->x, inner->x), std::min(drawn->y, inner->y)},
                           {std::max(drawn->XMax(), inner->XMax()), std::max(drawn->YMax(), inner->YMax())});
    }
  return drawn;
}

// Stops at the first text or button found at any depth; a hidden object ends the search below it.
bool HasElement(const SceneObject& object) {
  if (!IsVisible(object)) return false;
  if (IsElement(object)) return true;
  for (const auto& child : object.Children())
    if (HasElement(*child)) return true;
  return false;
}

// The nearest ancestor with a rectangle of some size: what a part must stay inside.
const SceneObject* Container(const SceneObject& object) {
  // Ancestors of almost no size are passed over, as nothing could stay inside them. One without a
  // RectTransform ends the search, and the part is then held to the window alone.
  for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (RectTransform::Of(*parent) == nullptr) return nullptr;
    if (Area(ScreenRect(*parent)) > TouchArea) return parent;
  }
  return nullptr;
}

// Treats the lower colour as opaque, so a stack has to be blended from the bottom up. White at
// alpha 0.25 over black gives a grey of 0.25.
Color Blend(Color top, Color below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

// The colour an image draws at its middle: its tint over its picture's middle pixel.
Color DrawnColor(const Platform::Gui::Image& image) {
  Color color = image.GetColor();
  const Platform::Sprite* sprite = image.ActiveSprite();
  // With no sprite, or a texture whose pixels cannot be read, the tint alone counts as the drawn
  // colour.
  if (sprite == nullptr) return color;
  const auto* texture = dynamic_cast<const Platform::Texture2D*>(sprite->GetTexture().get());
  if (texture == nullptr) return color;
  const auto& r = sprite->Rect();
  // One pixel represents the whole picture, so a patterned or hollow sprite is judged by its
  // middle.
  const std::uint32_t p =
      texture->GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
  // Red is in the highest byte and alpha in the lowest: 0xFF000080 is full red at alpha 128 / 255,
  // about 0.5.
  const Color pixel{static_cast<float>((p >> 24) & 0xFF) / 255.0f,
                    static_cast<float>((p >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((p >> 8) & 0xFF) / 255.0f, static_cast<float>(p & 0xFF) / 255.0f};
  return color * pixel;
}

// Keeps references to its root and options and gathers results as it goes, so it is made for a
// single Run and must not outlive its arguments.
class Checker {
 public:
  Checker(const SceneObject& root, const ScreenCheckOptions& options) : root_(root), options_(options) {}

  std::vector<std::string> Run() {
    // Has to come first: the contrast check searches this list for what lies behind a text.
    Collect(root_);
    for (const SceneObject* object : drawn_) CheckElement(*object);
    CheckSiblings(root_);
    return findings_;
  }

 private:
  // Visible objects in draw order.
  void Collect(const SceneObject& object) {
    if (!IsVisible(object)) return;
    // Parents come before their children and siblings in their order, so what stands earlier in
    // the list is drawn beneath.
    drawn_.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child);
  }

  void Add(const SceneObject& object, const std::string& what) {
    const std::string finding = PathOf(object) + ": " + what;
    // The set drops a finding already reported, while the vector keeps them in the order they were
    // made.
    if (seen_.insert(finding).second) findings_.push_back(finding);
  }

  void CheckElement(const SceneObject& object) {
    if (!IsElement(object) || RectTransform::Of(object) == nullptr) return;
    const Rect rect = ScreenRect(object);
    // A part parked beside the screen (a badge whose machine is out of view) is not seen.
    if (Area(Rect::Intersect(rect, options_.window)) <= 0.0f) return;
    if (const SceneObject* parent = Container(object);
        parent != nullptr && !Inside(rect, ScreenRect(*parent)))
      Add(object, "leaves its parent " + parent->Name() + " " + Describe(ScreenRect(*parent)) + ": " +
                      Describe(rect));
    if (!Inside(rect, options_.window)) Add(object, "falls off the window: " + Describe(rect));
    // The cast is needed because the layout is fetched through a method that is not const.
    if (const auto* text = ReadableText(object))
      CheckText(object, *const_cast<Platform::Gui::Text*>(text), rect);
  }

  void CheckText(const SceneObject& object, Platform::Gui::Text& text, const Rect& rect) {
    const auto& layout = text.Layout();
    // Turns layout units into window pixels. A box 200 units wide drawn 100 pixels wide gives 0.5,
    // so a layout of 210 counts as 105 and exceeds 100 + 1. The floor of 1 prevents a division by
    // zero for an empty box.
    const float scale = rect.width / std::max(1.0f, RectTransform::Of(object)->GetRect().width);
    if (layout.truncated || layout.width * scale > rect.width + Slack ||
        layout.height * scale > rect.height + Slack)
      Add(object, "\"" + text.GetText() + "\" does not fit " + Describe(rect));
    // Compares the size the text was laid out at, in units and not pixels, so the window's scale
    // plays no part. Half a unit is allowed for rounding.
    if (layout.fontSize + 0.5f < static_cast<float>(Theme::MinimumSize))
      Add(object, "\"" + text.GetText() + "\" is set below the smallest size");
    CheckContrast(object, text, rect);
  }

  void CheckContrast(const SceneObject& object, const Platform::Gui::Text& text, const Rect& rect) {
    const auto& glyphs = const_cast<Platform::Gui::Text&>(text).Layout().glyphs;
    // The first glyph's colour speaks for the whole text; without glyphs the text's own colour is
    // used.
    Color ink = glyphs.empty() ? text.GetColor() : glyphs.front().color;
    ink.a = 1.0f;
    // What is drawn behind the text's middle, from the nearest down to the first opaque one.
    const Platform::Gui::Vector2 middle = rect.Center();
    std::vector<Color> layers;
    const auto at = std::find(drawn_.begin(), drawn_.end(), &object);
    // A reverse iterator made from the text's place starts at the object just before it, so the
    // walk goes from the nearest layer back towards the root.
    for (auto it = std::make_reverse_iterator(at); it != drawn_.rend(); ++it) {
      const SceneObject& behind = **it;
      if (behind.IsChildOf(object)) continue;
      const auto* image = behind.GetComponent<Platform::Gui::Image>();
      if (image == nullptr || !image->IsActiveAndEnabled() || RectTransform::Of(behind) == nullptr) continue;
      // Only the middle counts: a text half off its panel is still measured against the panel if
      // its centre lies on it.
      if (!ScreenRect(behind).Contains(middle)) continue;
      const Color color = DrawnColor(*image);
      if (color.a < 0.05f) continue;
      layers.push_back(color);
      // An opaque layer hides the rest. If none is met, the last layer is translucent and the
      // scene shows through.
      if (color.a >= 0.95f) break;
    }
    if (layers.empty()) {
      Add(object, "\"" + text.GetText() + "\" has nothing drawn behind it to read against");
      return;
    }
    // Over the factory the scene shows through a translucent pill: the worst of a light and a
    // dark scene counts.
    float ratio = 21.0f;
    // A half-transparent black pill is mid grey over white and black over black. For white text
    // the grey is the harder case, and the minimum keeps it.
    for (const Color scene : {Color::White(), Color::Black()}) {
      Color background = layers.back().a >= 0.95f ? layers.back() : Blend(layers.back(), scene);
      // The layers are stored nearest first, so they are walked backwards, from the one above the
      // bottom up to the text.
      for (auto it = std::next(layers.rbegin()); it != layers.rend(); ++it)
        background = Blend(*it, background);
      ratio = std::min(ratio, Contrast(ink, background));
    }
    if (ratio < 4.5f) {
      char value[16];
      std::snprintf(value, sizeof value, "%.2f", static_cast<double>(ratio));
      Add(object, "\"" + text.GetText() + "\" reads at " + value + ":1 on its background");
    }
  }

  // Sibling parts that show texts or buttons do not cross, but for a part filling its parent (a
  // layer of its own, a dim, a tap catcher) and parts parked beside the screen.
  void CheckSiblings(const SceneObject& object) {
    if (!IsVisible(object)) return;
    std::vector<const SceneObject*> boxes;
    for (const auto& child : object.Children())
      if (RectTransform::Of(*child) != nullptr && HasElement(*child) && !FillsParent(*child) &&
          Area(Rect::Intersect(ScreenRect(*child), options_.window)) > 0.0f)
        boxes.push_back(child.get());
    // Each pair is compared once, and the later sibling, drawn on top, gets the finding. An
    // overlap of 10 x 0.1 pixels has an area of 1 and passes.
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Rect overlap = Rect::Intersect(ScreenRect(*boxes[i]), ScreenRect(*boxes[j]));
        if (Area(overlap) > TouchArea)
          Add(*boxes[j], "crosses its sibling " + boxes[i]->Name() + " over " + Describe(overlap));
      }
    // Enters each child, also those left out of the comparison, so a layer that fills its parent
    // is still checked inside.
    for (const auto& child : object.Children()) CheckSiblings(*child);
  }

  static bool FillsParent(const SceneObject& object) {
    if (object.Parent() == nullptr) return false;
    const Rect own = ScreenRect(object), parent = ScreenRect(*object.Parent());
    // The parent is the inner rectangle here, so a layer larger than its parent also counts as
    // filling it.
    return Inside(parent, own);
  }

  const SceneObject& root_;
  const ScreenCheckOptions& options_;
  std::vector<const SceneObject*> drawn_;
  std::vector<std::string> findings_;
  std::set<std::string> seen_;
};

}  // namespace

using Platform::Gui::RectTransform;

std::string PathOf(const SceneObject& object) { return object.Path(); }

// Takes the bounds of all four corners, so a turned or mirrored part still gets a box of positive
// size. Without a RectTransform the result is empty.
Rect ScreenRect(const SceneObject& object) {
  const auto* rect = RectTransform::Of(object);
  if (rect == nullptr) return {};
  const auto corners = rect->GetWorldCorners();
  float x0 = corners[0].x, y0 = corners[0].y;
  float x1 = x0, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  }
  return Rect::MinMax({x0, y0}, {x1, y1});
}

bool IsVisible(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  // Groups are looked at one by one and not multiplied: two nested groups at alpha 0.05 count as
  // visible, although together they leave 0.0025.
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
    if (const auto* group = o->GetComponent<Platform::Gui::CanvasGroup>();
        group != nullptr && group->Alpha() < 0.01f)
      return false;
  return true;
}

std::vector<std::string> CheckScreen(const SceneObject& root, const ScreenCheckOptions& options) {
  return Checker(root, options).Run();
}

// Measures the parts by what they draw, which may reach past their own box, but each fixed object
// by its plain rectangle.
std::vector<std::string> CheckApart(const std::vector<const SceneObject*>& parts,
                                    const std::vector<const SceneObject*>& fixed, const Rect& window) {
  std::vector<std::string> findings;
  std::vector<std::pair<const SceneObject*, Rect>> seen;
  for (const SceneObject* part : parts) {
    if (!IsVisible(*part)) continue;
    const std::optional<Rect> drawn = DrawnRect(*part);
    // A part parked beside the screen (its machine out of view) is not seen.
    if (!drawn || Area(Rect::Intersect(*drawn, window)) <= 0.0f) continue;
    const Rect rect = *drawn;
    if (!Inside(rect, window))
      findings.push_back(PathOf(*part) + ": falls partly off the window: " + Describe(rect));
    // Holds the earlier parts that were on the screen, so a crossing pair is reported once, under
    // the later one's path.
    for (const auto& [other, otherRect] : seen)
      if (Area(Rect::Intersect(rect, otherRect)) > TouchArea)
        findings.push_back(PathOf(*part) + ": crosses " + PathOf(*other) + " over " +
                           Describe(Rect::Intersect(rect, otherRect)));
    for (const SceneObject* button : fixed)
      if (IsVisible(*button) && Area(Rect::Intersect(rect, ScreenRect(*button))) > TouchArea)
        findings.push_back(PathOf(*part) + ": lies under " + PathOf(*button));
    // Added after its own checks, or the part would be found crossing itself.
    seen.emplace_back(part, rect);
  }
  return findings;
}

}  // namespace Velmora::UI::Kit::Testing
