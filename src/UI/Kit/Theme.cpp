/*
 * Maps the theme's enums to its sizes and colours and measures how strongly two colours contrast.
 * The functions keep no state, and a value outside an enum falls back to body size, the primary
 * tone or dark ink.
 */
#include "UI/Kit/Theme.h"

#include <algorithm>
#include <cmath>

namespace Velmora::UI::Kit {

int FontSize(TextStyle style) {
  switch (style) {
    case TextStyle::Title:
      return Theme::TitleSize;
    case TextStyle::Heading:
      return Theme::HeadingSize;
    case TextStyle::Body:
      return Theme::BodySize;
    case TextStyle::Small:
      return Theme::SmallSize;
    case TextStyle::Amount:
      return Theme::AmountSize;
    case TextStyle::Price:
      return Theme::PriceSize;
  }
  return Theme::BodySize;
}

bool IsBold(TextStyle style) {
  return style == TextStyle::Title || style == TextStyle::Heading || style == TextStyle::Amount ||
         style == TextStyle::Price;
}

// Rounds up so that a slot is not lower than its line: body text of 28 gives 39.2, so 40.
float LineSlot(TextStyle style) { return std::ceil(static_cast<float>(FontSize(style)) * Theme::LineHeight); }

// The braces fill face, lip and ink by position, all of type Color, so a swapped pair would still
// compile.
ToneColors ColorsOf(Tone tone) {
  switch (tone) {
    case Tone::Primary:
      return {Theme::Primary, Theme::PrimaryLip, Theme::TextOnColor};
    case Tone::Positive:
      return {Theme::Positive, Theme::PositiveLip, Theme::TextOnColor};
    case Tone::Accent:
      return {Theme::Accent, Theme::AccentDeep, Theme::Text};
    case Tone::SuperCash:
      return {Theme::SuperCash, Theme::SuperCashLip, Theme::TextOnColor};
    case Tone::Neutral:
      return {Theme::Row, Theme::NeutralLip, Theme::Text};
    case Tone::Muted:
      return {Theme::MutedFill, Theme::MutedLip, Theme::MutedText};
  }
  return {Theme::Primary, Theme::PrimaryLip, Theme::TextOnColor};
}

Color ColorOf(Ink ink) {
  switch (ink) {
    case Ink::Dark:
      return Theme::Text;
    case Ink::Light:
      return Theme::TextOnColor;
    case Ink::Secondary:
      return Theme::SecondaryText;
    case Ink::Muted:
      return Theme::MutedText;
    case Ink::Positive:
      return Theme::PositiveText;
    case Ink::Negative:
      return Theme::Negative;
  }
  return Theme::Text;
}

namespace {
// Channels are made linear before they are weighted, so 0.5 counts as about 0.214. Alpha is
// ignored.
float Luminance(Color c) {
  auto channel = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
}  // namespace

// The order of the arguments doesn't matter. Black and white give 1.05 / 0.05 = 21, equal colours
// give 1, and the added 0.05 keeps black from causing a division by zero.
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Velmora::UI::Kit
