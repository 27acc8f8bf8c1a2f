#pragma once
// The text element: a string (with rich-text tags unless switched off) in a font and size,
// laid out in its rectangle through the UI system's glyph layout. It lays out again only when
// the string, a setting or its rectangle changed; the glyph quads are what a renderer draws.
#include <memory>
#include <string>

#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/TextLayout.h"

namespace Velmora::Platform::Gui {

class Text : public Graphic, public ILayoutElement {
 public:
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  const std::string& Font() const { return settings_.font; }
  void SetFont(std::string font);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor Alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode HorizontalOverflow() const { return settings_.horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return settings_.verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  float LineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);
  bool SupportRichText() const { return settings_.richText; }
  void SetSupportRichText(bool value);
  bool ResizeTextForBestFit() const { return settings_.resizeTextForBestFit; }
  void SetResizeTextForBestFit(bool value);
  int ResizeTextMinSize() const { return settings_.resizeTextMinSize; }
  void SetResizeTextMinSize(int size);
  int ResizeTextMaxSize() const { return settings_.resizeTextMaxSize; }
  void SetResizeTextMaxSize(int size);

  // The layout in the rectangle, laid out first when it is out of date.
  const TextLayoutResult& Layout();

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return 0; }
  // The height of the text wrapped at the rectangle's width.
  float PreferredHeight() const override;
  float FlexibleHeight() const override { return -1; }
  int LayoutPriority() const override { return 0; }

 protected:
  void OnPopulateMesh(UIMesh& mesh) override;
  void OnRectTransformDimensionsChange() override;

 private:
  TextSettings Settings() const;
  TextLayout& Engine() const;
  void Changed();

  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextSettings settings_;
  mutable NotCopied<std::unique_ptr<TextLayout>> engine_;
  mutable NotCopied<IGlyphLayout*> engineGlyphs_;
  NotCopied<TextLayoutResult> layout_;
  NotCopied<bool, true> layoutDirty_;
  mutable NotCopied<float, -1> preferredWidth_;
  mutable NotCopied<float, -1> preferredHeight_;
  mutable NotCopied<float, -1> preferredHeightFor_;
};

}  // namespace Velmora::Platform::Gui
