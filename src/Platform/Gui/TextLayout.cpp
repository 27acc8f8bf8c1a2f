/*
 * Turns text into placed glyph quads in two stages that share the member buffers. Shape splits the
 * text into styled runs and fills one flat glyph list; BreakLines reads that list and writes the
 * line spans, so it needs a Shape call for the same text before it. Layout repeats the pair to
 * find a best-fit size, then places the spans from the top down, while the preferred sizes stop
 * after measuring.
 */
#include "Platform/Gui/TextLayout.h"

#include <algorithm>

namespace Velmora::Platform::Gui {
namespace {

// Summed advances carry float rounding; without this slack, text laid out at exactly its measured
// width could wrap.
constexpr float kFitSlack = 0.001f;

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

RichTextStyle BaseStyle(const TextSettings& settings) {
  return {settings.color, settings.fontSize, settings.bold, settings.italic};
}

// Both helpers rely on the declared order of TextAnchor: MiddleRight is 5, so its row is 5 / 3 = 1
// and its column 5 % 3 = 2.
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right

}  // namespace

void TextLayout::Shape(std::string_view text, const TextSettings& settings, float scale) {
  runs_.clear();
  if (settings.richText) {
    runs_ = ParseRichText(text, BaseStyle(settings));
  } else if (!text.empty()) {
    runs_.push_back({std::string(text), BaseStyle(settings)});
  }
  shaped_.clear();
  runMetrics_.clear();
  plain_.clear();
  for (uint32_t r = 0; r < runs_.size(); ++r) {
    const RichTextStyle& style = runs_[r].style;
    const FontFace face{settings.font, style.size * scale, style.bold, style.italic};
    runMetrics_.push_back(glyphs_.Metrics(face));
    scratch_.clear();
    glyphs_.Shape(runs_[r].text, face, scratch_);
    const auto offset = static_cast<uint32_t>(plain_.size());
    for (ShapedGlyph g : scratch_) {
      // Clusters are relative to their run until the length of the text before it is added: after
      // a 3-byte run, cluster 1 becomes 4.
      g.cluster += offset;
      shaped_.push_back({g, r});
    }
    plain_ += runs_[r].text;
  }
  breaks_.clear();
  // Breaks are sought in the joined text, so a change of style inside a word is not in itself a
  // break.
  glyphs_.LineBreaks(plain_, breaks_);
  for (size_t i = 0; i < shaped_.size(); ++i) {
    const uint32_t cluster = shaped_[i].shaped.cluster;
    // Only the first glyph of a cluster may start a line.
    shaped_[i].breakBefore = (i == 0 || shaped_[i - 1].shaped.cluster != cluster) &&
                             std::binary_search(breaks_.begin(), breaks_.end(), cluster);
  }
}

TextLayout::Measured TextLayout::BreakLines(const TextSettings& settings, float maxWidth) {
  spans_.clear();
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && maxWidth >= 0;
  const FontMetrics base = glyphs_.Metrics(
      {settings.font, runMetrics_.empty() ? settings.fontSize : runs_[0].style.size, false, false});
  Measured measured;
  // Ends a line. Trailing spaces are trimmed before measuring, or they would shift centred and
  // right-aligned text; the tallest metrics among the remaining glyphs set the line's height.
  const auto close = [&](uint32_t begin, uint32_t end, uint32_t next) {
    LineSpan span{begin, end, next};
    while (span.end > span.begin && IsSpace(shaped_[span.end - 1].shaped.codepoint)) --span.end;
    FontMetrics m{};
    for (uint32_t i = span.begin; i < span.end; ++i) {
      span.width += shaped_[i].shaped.advance;
      const FontMetrics& g = runMetrics_[shaped_[i].run];
      m = {std::max(m.ascent, g.ascent), std::max(m.descent, g.descent),
           std::max(m.lineHeight, g.lineHeight)};
    }
    if (span.end == span.begin) m = begin < shaped_.size() ? runMetrics_[shaped_[begin].run] : base;
    span.ascent = m.ascent;
    span.descent = m.descent;
    span.height = m.lineHeight * settings.lineSpacing;
    measured.width = std::max(measured.width, span.width);
    measured.height += span.height;
    spans_.push_back(span);
  };

  const auto count = static_cast<uint32_t>(shaped_.size());
  uint32_t lineStart = 0;
  uint32_t breakAt = 0;  // a line may end before this glyph; 0 when there is no chance yet
  float width = 0;       // advances of [lineStart, i)
  float widthAtBreak = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const ShapedGlyph& g = shaped_[i].shaped;
    if (g.codepoint == '\n') {
      close(lineStart, i, i + 1);
      lineStart = i + 1, breakAt = 0, width = 0;
      continue;
    }
    const bool space = IsSpace(g.codepoint);
    if (shaped_[i].breakBefore && i > lineStart) breakAt = i, widthAtBreak = width;
    // Spaces may hang past the edge. With advances of 10 and a limit of 50, "aaa bbb" overflows at
    // the second b: the line closes at the break before the first b with width 30, and 50 - 40 =
    // 10 is carried over. The loop runs again if the carried part is still too wide, then cutting
    // before this glyph. A line keeps at least one glyph, however narrow the limit.
    while (wrap && !space && i > lineStart && width + g.advance > maxWidth + kFitSlack) {
      uint32_t end = i;
      float carried = 0;
      if (breakAt > lineStart) {
        end = breakAt;
        carried = width - widthAtBreak;
      }
      close(lineStart, end, end);
      lineStart = end;
      // A wrapped line does not start with the spaces it broke at.
      while (lineStart < i && IsSpace(shaped_[lineStart].shaped.codepoint)) {
        carried -= shaped_[lineStart].shaped.advance;
        ++lineStart;
      }
      width = std::max(0.0f, carried);
      breakAt = 0;
    }
    width += g.advance;
  }
  close(lineStart, count, count);
  return measured;
}

void TextLayout::Layout(std::string_view text, const TextSettings& settings, const Rect& rect,
                        TextLayoutResult& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.truncated = false;
  out.width = out.height = 0;
  out.fontSize = settings.fontSize;
  // Written as a negation so that NaN is refused too; the divisions by fontSize below need a
  // positive size.
  if (!(settings.fontSize > 0)) {
    out.plainText.clear();
    return;
  }
  float scale = 1;
  if (settings.resizeTextForBestFit) {
    int lo = std::max(1, settings.resizeTextMinSize);
    int hi = std::max(lo, settings.resizeTextMaxSize);
    int best = lo;
    // Binary search, taking it that a size that fails rules out the larger ones. From 10 to 40 it
    // tries 25; if that fits it tries 33, and if that fails, 29. The scale applies to every run,
    // so sizes set by tags grow in proportion.
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      Shape(text, settings, static_cast<float>(mid) / settings.fontSize);
      const Measured m = BreakLines(settings, rect.width);
      if (m.height <= rect.height + kFitSlack && m.width <= rect.width + kFitSlack) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    scale = static_cast<float>(best) / settings.fontSize;
    out.fontSize = static_cast<float>(best);
  }
  // The buffers still hold the last size tried, which need not be the best one.
  Shape(text, settings, scale);
  const Measured measured = BreakLines(settings, rect.width);
  out.plainText = plain_;
  out.width = measured.width;
  out.height = measured.height;

  size_t kept = spans_.size();
  float blockHeight = measured.height;
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    float used = 0;
    kept = 0;
    // Only whole lines are kept: with lines of 20 in a height of 50, two stay. A first line that
    // is too tall leaves none.
    while (kept < spans_.size() && used + spans_[kept].height <= rect.height + kFitSlack)
      used += spans_[kept++].height;
    out.truncated = kept < spans_.size();
    blockHeight = used;
  }
  float top = rect.YMax();
  if (Row(settings.alignment) == 1) top = rect.Center().y + blockHeight / 2;
  if (Row(settings.alignment) == 2) top = rect.y + blockHeight;

  for (size_t l = 0; l < kept; ++l) {
    const LineSpan& span = spans_[l];
    TextLine line{top, span.height, span.width};
    // Spare line height is split evenly above and below: height 24, ascent 15 and descent 5 leave
    // 2 on each side, so the baseline is 17 below the top.
    line.baseline = top - (span.height - span.ascent - span.descent) / 2 - span.ascent;
    line.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
    float x = rect.x;
    if (Column(settings.alignment) == 1) x = rect.x + (rect.width - span.width) / 2;
    if (Column(settings.alignment) == 2) x = rect.XMax() - span.width;
    for (uint32_t i = span.begin; i < span.end; ++i) {
      const ShapedGlyph& g = shaped_[i].shaped;
      const RichTextStyle& style = runs_[shaped_[i].run].style;
      const FontMetrics& m = runMetrics_[shaped_[i].run];
      // Spaces get no quad but still advance x, so quad indices differ from indices into shaped_.
      if (!IsSpace(g.codepoint)) {
        out.glyphs.push_back({{x, line.baseline - m.descent, g.advance, m.ascent + m.descent},
                              style.color,
                              g.glyph,
                              g.cluster,
                              style.size * scale,
                              style.bold,
                              style.italic,
                              {x + g.offsetX, line.baseline + g.offsetY}});
      }
      x += g.advance;
    }
    line.glyphCount = static_cast<uint32_t>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
    top -= span.height;
  }
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
  if (!(settings.fontSize > 0)) return 0;
  Shape(text, settings, 1);
  TextSettings unwrapped = settings;
  // Explicit newlines still end lines here.
  unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
  return BreakLines(unwrapped, -1).width;
}

float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
  if (!(settings.fontSize > 0)) return 0;
  Shape(text, settings, 1);
  return BreakLines(settings, width).height;
}

}  // namespace Velmora::Platform::Gui
