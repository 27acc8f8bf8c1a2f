/*
 * Keeps a string with its settings and computes the layout and preferred sizes only when they are
 * asked for. Setters mark the cached results stale and the graphic dirty; Layout and the
 * preferred-size getters then run the text engine with a freshly merged copy of the settings. The
 * mesh is filled from the glyph quads of that layout.
 */
#include "Platform/Gui/Text.h"

#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/RectTransform.h"

namespace Velmora::Platform::Gui {

void Text::Changed() {
  layoutDirty_ = true;
  // A negative size means not measured yet; the getters test for it.
  preferredWidth_ = preferredHeight_ = -1;
  SetAllDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Text::SetFont(std::string font) {
  settings_.font = std::move(font);
  Changed();
}

void Text::SetFontSize(int size) {
  fontSize_ = size;
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  fontStyle_ = style;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  settings_.alignment = alignment;
  // Alignment leaves the preferred sizes cached and dirties only the vertices, so it does not go
  // through Changed.
  layoutDirty_ = true;
  SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  settings_.horizontalOverflow = mode;
  Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  settings_.verticalOverflow = mode;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  settings_.lineSpacing = spacing;
  Changed();
}

void Text::SetSupportRichText(bool value) {
  settings_.richText = value;
  Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
  settings_.resizeTextForBestFit = value;
  Changed();
}

void Text::SetResizeTextMinSize(int size) {
  settings_.resizeTextMinSize = size;
  Changed();
}

void Text::SetResizeTextMaxSize(int size) {
  settings_.resizeTextMaxSize = size;
  Changed();
}

TextSettings Text::Settings() const {
  // Size, style and colour are held outside settings_, so they are merged into a copy on each
  // call.
  TextSettings settings = settings_;
  settings.fontSize = static_cast<float>(fontSize_);
  settings.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  settings.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  settings.color = GetColor();
  return settings;
}

TextLayout& Text::Engine() const {
  // Stands in while the text has no UI system; one instance can be shared by every text because it
  // is stateless.
  static HeadlessGlyphLayout headless;  // keeps no state
  GuiSystem* system = System();
  IGlyphLayout* glyphs = system != nullptr ? &system->Glyphs() : &headless;
  // An engine is tied to the glyph source it was built with, so it is replaced when the text
  // gains, loses or changes its UI system.
  if (!engine_ || engineGlyphs_ != glyphs) {
    engine_ = std::make_unique<TextLayout>(*glyphs);
    engineGlyphs_ = glyphs;
  }
  return *engine_;
}

const TextLayoutResult& Text::Layout() {
  if (layoutDirty_) {
    const RectTransform* rect = GetRectTransform();
    Engine().Layout(text_, Settings(), rect != nullptr ? rect->GetRect() : Rect{}, layout_);
    layoutDirty_ = false;
  }
  return layout_;
}

float Text::PreferredWidth() const {
  if (preferredWidth_ < 0) preferredWidth_ = Engine().PreferredWidth(text_, Settings());
  return preferredWidth_;
}

float Text::PreferredHeight() const {
  const RectTransform* rect = GetRectTransform();
  const float width = rect != nullptr ? rect->GetRect().width : 0;
  // The height depends on the wrapping width, so the cached one counts only for the width it was
  // measured at: going from 200 to 100 wide measures again.
  if (preferredHeight_ < 0 || preferredHeightFor_ != width) {
    preferredHeight_ = Engine().PreferredHeight(text_, Settings(), width);
    preferredHeightFor_ = width;
  }
  return preferredHeight_;
}

void Text::OnPopulateMesh(UIMesh& mesh) {
  layoutDirty_ = true;  // the colour is part of the layout's runs
  for (const GlyphQuad& glyph : Layout().glyphs) mesh.AddRect(glyph.rect, {0, 0, 1, 1}, glyph.color);
}

void Text::OnRectTransformDimensionsChange() {
  // The preferred sizes need no reset here, since PreferredHeight compares the width itself.
  layoutDirty_ = true;
  Graphic::OnRectTransformDimensionsChange();
}

}  // namespace Velmora::Platform::Gui
