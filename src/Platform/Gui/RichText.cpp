/*
 * Splits a tagged string into runs of one style each. ParseRichText scans for '<', ReadTag decides
 * whether the enclosed body is a valid tag, and RunBuilder keeps the open tags and collects the
 * text. Text that fails at either step goes back through Append in the current style, so no
 * character is dropped except those of applied tags.
 */
#include "Platform/Gui/RichText.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Velmora::Platform::Gui {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

// `color` and `size` carry a value only in an opening tag of the matching kind.
struct Tag {
  TagKind kind;
  bool closing = false;
  Color color;
  float size = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool TryParseSize(std::string_view text, float& size) {
  if (text.empty()) return false;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12px" stops at 'p' and is refused.
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  // from_chars also accepts "inf" and "nan", which are no usable size.
  if (!std::isfinite(value) || value <= 0) return false;
  size = value;
  return true;
}

// The tag spelled by `body` (the text between '<' and '>'), or nothing when it is not one.
std::optional<Tag> ReadTag(std::string_view body) {
  Tag tag{};
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const size_t eq = body.find('=');
  // Without '=' the length is npos and the name is the whole body. Names match exactly, so "B" or
  // "b " is no tag.
  const std::string_view name = body.substr(0, eq);
  const std::optional<std::string_view> value =
      eq == std::string_view::npos ? std::nullopt : std::optional(body.substr(eq + 1));
  // A closing tag takes no value: "</size=3>" stays as text.
  if (tag.closing && value) return std::nullopt;
  if (name == "b" || name == "i") {
    if (value) return std::nullopt;
    tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    return tag;
  }
  if (name == "color") {
    tag.kind = TagKind::Color;
    if (!tag.closing && (!value || !TryParseHtmlColor(*value, tag.color))) return std::nullopt;
    return tag;
  }
  if (name == "size") {
    tag.kind = TagKind::Size;
    if (!tag.closing && (!value || !TryParseSize(*value, tag.size))) return std::nullopt;
    return tag;
  }
  return std::nullopt;
}

// Holds the open tags in opening order and the finished runs. The style is worked out anew from
// the base for each piece of text, so closing a tag needs no undo.
class RunBuilder {
 public:
  explicit RunBuilder(const RichTextStyle& base) : base_(base) {}

  void Append(std::string_view text) {
    // Skipping empty text means that "<b></b>" leaves no empty run behind.
    if (text.empty()) return;
    const RichTextStyle style = Current();
    // Joining equal styles keeps neighbours different, for instance when a refused tag is added
    // back as text.
    if (!runs_.empty() && runs_.back().style == style) {
      runs_.back().text += text;
    } else {
      runs_.push_back({std::string(text), style});
    }
  }

  // Applies a tag; false when it is a closing tag with nothing open to close.
  bool Apply(const Tag& tag) {
    if (!tag.closing) {
      open_.push_back(tag);
      return true;
    }
    // Closes the innermost open tag of the kind, even if others were opened after it. In
    // "<b>x<i>y</b>z</i>" x is bold, y bold italic and z italic.
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i].kind == tag.kind) {
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }

  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  RichTextStyle Current() const {
    RichTextStyle style = base_;
    // Later tags override earlier ones, so an inner colour or size wins, and the outer one returns
    // when it closes.
    for (const Tag& tag : open_) {
      switch (tag.kind) {
        case TagKind::Bold:
          style.bold = true;
          break;
        case TagKind::Italic:
          style.italic = true;
          break;
        case TagKind::Color:
          style.color = tag.color;
          break;
        case TagKind::Size:
          style.size = tag.size;
          break;
      }
    }
    return style;
  }

  RichTextStyle base_;
  std::vector<Tag> open_;
  std::vector<TextRun> runs_;
};

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& color) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  float channels[4] = {0, 0, 0, 1};
  // Seven characters give three pairs and leave alpha at 1; nine give a fourth pair for alpha.
  // "#FF8000" becomes 1, 128/255 and 0.
  for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const int hi = HexDigit(text[1 + c * 2]);
    const int lo = HexDigit(text[2 + c * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only after every digit has passed, so a failed parse leaves the caller's colour
  // unchanged.
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, const RichTextStyle& base) {
  RunBuilder builder(base);
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('<', pos);
    if (open == std::string_view::npos) {
      builder.Append(text.substr(pos));
      break;
    }
    builder.Append(text.substr(pos, open - pos));
    // A '<' inside the tag's body means this one never closed: the first is plain text.
    const size_t close = text.find_first_of("<>", open + 1);
    // In "a < b <b>c" the first '<' meets another before any '>'. Only that one character is
    // emitted and the scan resumes after it, so the real tag is still found.
    if (close == std::string_view::npos || text[close] == '<') {
      builder.Append(text.substr(open, 1));
      pos = open + 1;
      continue;
    }
    const std::optional<Tag> tag = ReadTag(text.substr(open + 1, close - open - 1));
    if (!tag || !builder.Apply(*tag)) builder.Append(text.substr(open, close - open + 1));
    pos = close + 1;
  }
  return builder.Take();
}

}  // namespace Velmora::Platform::Gui
