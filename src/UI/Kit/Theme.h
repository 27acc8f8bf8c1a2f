#pragma once
// The game's one look, in one place: palette, spacing, corner radii, type sizes, the sizes of the
// kit's parts, button states and motion. Sizes are reference units of a 720-wide portrait
// screen; a screen canvas scales them to the window (MakeScreenCanvas in UI/Kit/Kit.h). Change a
// value here and every screen follows; nothing outside the theme and the kit writes a layout
// number.
#include <cstdint>

#include "Platform/Gui/Geometry.h"

namespace Velmora::UI::Kit {

using Platform::Gui::Color;
using Platform::Gui::Vector2;

// 0xRRGGBB as a colour.
constexpr Color Rgb(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// What a text is: its size and weight follow.
enum class TextStyle { Title, Heading, Body, Small, Amount, Price };
// The colour family of a button or a pill: its face, its lip and the ink on it.
enum class Tone { Primary, Positive, Accent, SuperCash, Neutral, Muted };
// The colour of a text on its background.
enum class Ink { Dark, Light, Secondary, Muted, Positive, Negative };

struct ToneColors {
  Color face;
  Color lip;
  Color ink;
};

namespace Theme {

// One reference resolution; a canvas is at least this big in reference units whatever the
// window's shape, so portrait layouts fit and a landscape window gets more width.
inline constexpr Vector2 ReferenceResolution{720.0f, 1280.0f};

// --- Palette ---
inline constexpr Color SkyTop = Rgb(0x8FD3F4);
inline constexpr Color SkyBottom = Rgb(0xE0F7FA);
inline constexpr Color Panel = Rgb(0xFFF8E7);
inline constexpr Color PanelBorder = Rgb(0xE0C9A6);
inline constexpr Color NeutralLip = Rgb(0xD7BE96);
inline constexpr Color PanelHeader = Rgb(0x8D5524);
inline constexpr Color Row = Rgb(0xFFFFFF);
inline constexpr Color HeaderBand = Rgb(0x5D3A1A);
inline constexpr Color Accent = Rgb(0xFFC107);
inline constexpr Color AccentDeep = Rgb(0xFF8F00);
// The glow behind a super manager the player does not own yet.
inline constexpr Color AccentGlow{Accent.r, Accent.g, Accent.b, 0.35f};
// What a step would add to a bar, behind what it holds.
inline constexpr Color AccentPale = Rgb(0xFFE082);
// Faces a shade deeper than the pure hues, so that white on them reads at 4.5:1 (as the art's).
inline constexpr Color Primary = Rgb(0xE22521);
inline constexpr Color PrimaryLip = Rgb(0xB71C1C);
inline constexpr Color Positive = Rgb(0x37833A);
inline constexpr Color PositiveLip = Rgb(0x1F5C22);
inline constexpr Color SuperCash = Rgb(0x8E24AA);
inline constexpr Color SuperCashLip = Rgb(0x5E1380);
inline constexpr Color Negative = Rgb(0xC62828);
// Green text on cream and white reads at 4.5:1 a shade deeper than the green face.
inline constexpr Color PositiveText = Rgb(0x2E7D32);
inline constexpr Color Text = Rgb(0x263238);
inline constexpr Color TextOnColor = Rgb(0xFFFFFF);
// Disabled faces' ink, and secondary lines on cream and white.
inline constexpr Color MutedText = Rgb(0x455A64);
inline constexpr Color SecondaryText = Rgb(0x546E7A);
inline constexpr Color MutedFill = Rgb(0xCFD8DC);
inline constexpr Color MutedLip = Rgb(0xB0BEC5);
inline constexpr Color Outline = Rgb(0x3E2723);
inline constexpr Color Badge = Rgb(0x3E2723, 0.85f);
inline constexpr Color IconBox = Rgb(0xFFF3D6);
inline constexpr Color TabNormal = Rgb(0xF1E2C4);
inline constexpr Color Dim = Rgb(0x000000, 0.55f);
inline constexpr Color Shadow = Rgb(0x000000, 0.25f);
inline constexpr Color Track = Rgb(0x000000, 0.13f);
// A light that is off, on a dark pill.
inline constexpr Color LightOff = Rgb(0xFFFFFF, 0.2f);
inline constexpr Color Clear = Rgb(0x000000, 0.0f);
// An icon drawn as its own picture, untinted; greyed while its toggle is off.
inline constexpr Color IconTint = Rgb(0xFFFFFF);
inline constexpr Color IconOff = Rgb(0x9E9E9E);
// A manager portrait's background and border by rarity: ordinary, then the four super rarities.
inline constexpr Color RarityBackgrounds[] = {Rgb(0xFFF3D6), Rgb(0xBBDEFB), Rgb(0xE1BEE7), Rgb(0xFFE082),
                                              Rgb(0xFFCDD2)};
inline constexpr Color RarityBorders[] = {Rgb(0xD7BE96), Rgb(0x1E88E5), Rgb(0x8E24AA), Rgb(0xFF8F00),
                                          Rgb(0xE53935)};
// A running manager skill's bar, and the bar of a skill cooling down.
inline constexpr Color SkillRunning = Rgb(0xF542FA);
inline constexpr Color SkillCooling = Rgb(0xA6A6A6);

// --- Spacing: an 8-unit grid ---
// Parts that touch.
inline constexpr float Flush = 0.0f;
inline constexpr float Gap = 8.0f;
inline constexpr float GapMedium = 16.0f;
inline constexpr float GapLarge = 24.0f;
inline constexpr float GapHuge = 32.0f;
inline constexpr float PageMargin = 24.0f;
// Nothing is placed closer than this to the screen's edge.
inline constexpr float SafeMargin = 16.0f;

// --- Shapes and depth ---
inline constexpr float PanelRadius = 20.0f;
inline constexpr float ButtonRadius = 14.0f;
// Pills and round buttons: a radius at least half of any height they take.
inline constexpr float PillRadius = 64.0f;
inline constexpr float Lip = 6.0f;
inline constexpr float PressedDrop = 4.0f;
inline constexpr float PressedScale = 0.95f;
inline constexpr float BorderWidth = 3.0f;
inline constexpr float OutlineWidth = 4.0f;
inline constexpr float ShadowDrop = 8.0f;
inline constexpr float ShadowBlur = 16.0f;

// --- Type ---
inline constexpr int TitleSize = 40;
inline constexpr int HeadingSize = 32;
inline constexpr int BodySize = 28;
inline constexpr int SmallSize = 22;
inline constexpr int AmountSize = 36;
inline constexpr int PriceSize = 30;
// Long translations shrink to fit, never below this.
inline constexpr int MinimumSize = SmallSize;
// A line of text is this many sizes high in its slot.
inline constexpr float LineHeight = 1.4f;

// --- Parts ---
inline constexpr float HeaderHeight = 104.0f;
inline constexpr Vector2 HeaderPill{208.0f, 60.0f};
inline constexpr float HeaderPlus = 44.0f;
inline constexpr Vector2 BarButton{112.0f, 112.0f};
inline constexpr float BarHeight = BarButton.y + 2.0f * GapMedium;
inline constexpr float SideButton = 80.0f;
// A round button is its circle on a lip.
inline constexpr Vector2 RoundButton{SideButton, SideButton + Lip};
inline constexpr float IconSmall = 40.0f;
inline constexpr float IconMedium = 56.0f;
inline constexpr float IconLarge = 96.0f;
inline constexpr Vector2 LargeButton{360.0f, 104.0f};
inline constexpr Vector2 MediumButton{232.0f, 88.0f};
inline constexpr Vector2 SmallButton{152.0f, 72.0f};
inline constexpr float CloseButton = 64.0f;
inline constexpr float PageWidth = ReferenceResolution.x - 2.0f * PageMargin;
inline constexpr float PageHeaderHeight = 96.0f;
inline constexpr float TallPage = 880.0f;
inline constexpr float MediumPage = 720.0f;
inline constexpr float ShortPage = 560.0f;
inline constexpr float PopupWidth = 600.0f;
// The width a page's or a popup's content column has inside its margins.
inline constexpr float PageContentWidth = PageWidth - 2.0f * PageMargin;
inline constexpr float PopupContentWidth = PopupWidth - 2.0f * PageMargin;
inline constexpr float RowHeight = 112.0f;
// A row of one statistic: its icon, its name, its value and what a step adds.
inline constexpr float StatRowHeight = 56.0f;
inline constexpr float RowIcon = 80.0f;
// A round button on a list row.
inline constexpr float RowButton = 64.0f;
inline constexpr float TabHeight = 64.0f;
inline constexpr float PagerButton = 80.0f;
inline constexpr float ProgressHeight = 36.0f;
inline constexpr float PriceHeight = 56.0f;
inline constexpr float BadgeHeight = 44.0f;
inline constexpr float BadgeWidth = 112.0f;
inline constexpr float CellWidth = 144.0f;
inline constexpr float CellHeight = 216.0f;
inline constexpr Vector2 CellButton{CellWidth - 2.0f * Gap, SmallButton.y};
// The shop's package cells: three small ones, two wide ones or one banner across a page.
inline constexpr Vector2 ShopCellSmall{208.0f, 312.0f};
inline constexpr Vector2 ShopCellWide{328.0f, 392.0f};
inline constexpr Vector2 ShopBanner{PageWidth, 264.0f};
inline constexpr Vector2 ShopCellButton{ShopCellSmall.x - 2.0f * Gap, SmallButton.y};
inline constexpr Vector2 ShopWideButton{(ShopCellWide.x - 2.0f * GapMedium - Gap) / 2.0f, SmallButton.y};
// A manager's portrait and the row that carries it with its skill line and buttons.
inline constexpr float ManagerPortrait = 120.0f;
inline constexpr float ManagerRowHeight = 208.0f;
// What a manager row holds inside its padding, and a portrait's face inside its frame.
inline constexpr float ManagerRowInner = ManagerRowHeight - 2.0f * GapMedium;
inline constexpr float PortraitInset = 2.0f * GapMedium;
inline constexpr float ManagerActionsWidth = SmallButton.x;
inline constexpr float ManagerTimerWidth = 160.0f;
// What the row leaves between its portrait and its buttons.
inline constexpr float ManagerTextsWidth =
    PageContentWidth - ManagerPortrait - ManagerActionsWidth - 4.0f * GapMedium;
inline constexpr float ManagerSkillWidth = ManagerTextsWidth - RowButton - Gap;
inline constexpr Vector2 CategoryToggle{RowButton + GapMedium, RowButton + GapMedium};
// A tag of a running boost: its icon and the time left, on two lines where a language needs them.
inline constexpr Vector2 BoostTag{176.0f, 64.0f};
inline constexpr Vector2 StagePill{320.0f, 56.0f};
// The research page: five tree columns across a page, a node's box and its stars, the line that
// joins two nodes, the pill of each tree's points and the footer that slides up with a node.
inline constexpr int ResearchTrees = 5;
inline constexpr float ResearchColumn = (PageWidth - (ResearchTrees - 1) * Gap) / ResearchTrees;
inline constexpr float ResearchNode = 104.0f;
inline constexpr float ResearchStar = 18.0f;
inline constexpr float ResearchLink = GapHuge;
inline constexpr Vector2 ResearchPill{ResearchColumn, 52.0f};
inline constexpr float ResearchFooter = 336.0f;
// The widgets over the factory.
inline constexpr float UpMark = 14.0f;
inline constexpr float Light = 20.0f;
inline constexpr Vector2 PriceWidget{SmallButton.x, MediumButton.y};
inline constexpr Vector2 NewLineWidget{2.0f * PriceWidget.x + Gap, PriceWidget.y};
inline constexpr Vector2 BarrierWidget{LargeButton.x, 2.0f * LargeButton.y};
inline constexpr float BarrierContentWidth = BarrierWidget.x - 2.0f * GapMedium;
inline constexpr float GaugeBarWidth = BadgeWidth - IconSmall - GapMedium;
// The warehouse badge's boost tag beside it: the boost's icon and the time left.
inline constexpr Vector2 BoostColumn{IconSmall + Gap + GaugeBarWidth, BadgeHeight};
inline constexpr Vector2 Toast{PageWidth, 96.0f};
// Where a part that slides in waits, beside the screen.
inline constexpr float SlideAway = 960.0f;
// The map's drifting clouds: the share of the width their starts spread over, and the bounds of
// their speed on each axis (units a second).
inline constexpr float CloudSpread = 0.6f;
inline constexpr Vector2 CloudSpeed{3.0f, 20.0f};
// How far below the tapped stage button the map's entry bubble hangs.
inline constexpr float BubbleDrop = 20.0f;
// The room the main view's header and top bar take at the top, and its bottom bar below.
inline constexpr float TopChrome = HeaderHeight + RoundButton.y + GapMedium;
inline constexpr float BottomChrome = BarHeight;

// --- Motion ---
inline constexpr float OpenScaleFrom = 0.92f;
inline constexpr float OpenDuration = 0.25f;
inline constexpr float DimFadeDuration = 0.2f;
// A part that slides in from an edge.
inline constexpr float SlideDuration = 0.4f;
// A list scrolled to bring a row into view.
inline constexpr float ScrollDuration = 0.5f;
// A balloon or figure that pops in.
inline constexpr float PopDuration = 0.3f;
inline constexpr float PulseScale = 1.06f;
inline constexpr float PulseDuration = 0.8f;

// The reveal of a pulled super manager (seconds): the figure pops in dark and lights up, its ring
// grows in and turns, the shine and the rarity effect fade in and keep turning, the texts fade in.
namespace Reveal {
inline constexpr float Delay = 0.5f;
inline constexpr float Light = 0.1f;
inline constexpr float PopDelay = 0.25f;
inline constexpr float Pop = 0.25f;
inline constexpr float PopScale = 1.1f;
inline constexpr float Settle = 0.1f;
inline constexpr float RingGrow = 0.5f;
inline constexpr float RingFade = 0.25f;
inline constexpr float RingTurn = 60.0f;
inline constexpr float ShineTurn = 10.0f;
inline constexpr float EffectTurn = 5.0f;
inline constexpr float EffectPulse = 0.25f;
inline constexpr float EffectPulseScale = 1.2f;
inline constexpr float TextFade = 1.0f;
inline constexpr float FullTurn = 360.0f;
}  // namespace Reveal

}  // namespace Theme

int FontSize(TextStyle style);
bool IsBold(TextStyle style);
// The height of a one-line slot of that style.
float LineSlot(TextStyle style);
ToneColors ColorsOf(Tone tone);
Color ColorOf(Ink ink);
// The contrast ratio of two opaque colours (1 to 21), as the accessibility guidelines define it.
float Contrast(Color a, Color b);

}  // namespace Velmora::UI::Kit
