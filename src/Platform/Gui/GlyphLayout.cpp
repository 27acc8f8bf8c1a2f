/*
 * Decodes UTF-8 and builds on it a predictable glyph layout and the default line break rule. Shape
 * and LineBreaks both step through the text with DecodeUtf8, which moves the position by at least
 * one byte per call, so their loops end on malformed input too. Offsets handed out are byte
 * offsets, not character counts.
 */
#include "Platform/Gui/GlyphLayout.h"

namespace Velmora::Platform::Gui {

// The caller must pass a position inside the text, as the lead byte is read without a bounds
// check. The lead byte sets the length and the top bits of the value; each following byte adds six
// bits, so C3 A9 gives 3 << 6 | 0x29, which is U+00E9.
uint32_t DecodeUtf8(std::string_view text, size_t& pos) {
  constexpr uint32_t kReplacement = 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  uint32_t value = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  // A sequence cut off by the end of the text gives up one byte only, so the bytes after it are
  // decoded afresh.
  if (pos + static_cast<size_t>(length) > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Smallest value that needs each length, indexed by length. It rejects overlong forms: C0 80
  // decodes to 0, below 0x80. Such well-shaped but invalid sequences, surrogates included, are
  // skipped whole.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  pos += static_cast<size_t>(length);
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return kReplacement;
  return value;
}

bool IsWideCharacter(uint32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFD);
}

float HeadlessGlyphLayout::Advance(uint32_t codepoint, const FontFace& face) {
  const float width = IsWideCharacter(codepoint) ? face.size : face.size * 0.5f;
  return face.bold ? width * 1.1f : width;
}

void HeadlessGlyphLayout::Shape(std::string_view utf8, const FontFace& face, std::vector<ShapedGlyph>& out) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    const auto start = static_cast<uint32_t>(pos);
    const uint32_t c = DecodeUtf8(utf8, pos);
    out.push_back({c, start, c, Advance(c, face)});
  }
}

void IGlyphLayout::LineBreaks(std::string_view utf8, std::vector<uint32_t>& out) {
  size_t pos = 0;
  bool afterBreakable = false;  // the previous character was a space or wide
  while (pos < utf8.size()) {
    const auto start = static_cast<uint32_t>(pos);
    const uint32_t c = DecodeUtf8(utf8, pos);
    const bool wide = IsWideCharacter(c);
    // Offset 0 is left out, since nothing precedes it to break from. In "a b" the only break is at
    // 2, before the b.
    if (start > 0 && (wide || afterBreakable)) out.push_back(start);
    afterBreakable = wide || c == ' ' || c == '\t' || c == 0x3000;
  }
}

FontMetrics HeadlessGlyphLayout::Metrics(const FontFace& face) {
  return {face.size * 0.8f, face.size * 0.2f, face.size * 1.2f};
}

}  // namespace Velmora::Platform::Gui
