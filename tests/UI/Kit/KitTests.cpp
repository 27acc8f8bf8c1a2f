/*
 * Checks the kit by building parts on a canvas, stepping the world and reading back rectangles,
 * colours and texts, without opening a window or drawing. Outside the window cases the canvas is
 * 720 x 1280, where a unit is one pixel, so Theme sizes compare directly with screen rectangles.
 * Those rectangles are valid only after a Step, and y grows upwards, so a part's top is its YMax.
 * Tweens move only when a test updates its own runner. The declutter cases at the end work on
 * plain rectangles and need no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Input/PointerEventData.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Declutter.h"
#include "UI/Kit/PageTable.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::UI::Kit::Testing {
namespace {

using Grillhaus::Scenes::Common::Elements::CostPair;
using Grillhaus::Scenes::Common::Elements::PriceButtonAutoUpdate;
using Platform::Gui::Rect;

class KitTest : public KitFixture {};

struct PinCase {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  Anchor anchor;
  // Measured from the window's lower left corner. The offset goes inwards from an edge, but right
  // and up from a centre line: TopRight has x = 720 - 10 - 100 = 610, Top has 360 - 50 + 10 = 320,
  // and Left has y = 640 - 25 + 20 = 635.
  Rect expected;  // in window pixels of a 720 x 1280 window
};

// A 100 x 50 part, 10 in from the side and 20 from the top or bottom.
const PinCase kPins[] = {
    {"TopLeft", Anchor::TopLeft, {10, 1280 - 20 - 50, 100, 50}},
    {"Top", Anchor::Top, {360 - 50 + 10, 1280 - 20 - 50, 100, 50}},
    {"TopRight", Anchor::TopRight, {720 - 10 - 100, 1280 - 20 - 50, 100, 50}},
    {"Left", Anchor::Left, {10, 640 - 25 + 20, 100, 50}},
    {"Center", Anchor::Center, {360 - 50 + 10, 640 - 25 + 20, 100, 50}},
    {"BottomRight", Anchor::BottomRight, {720 - 10 - 100, 20, 100, 50}},
};

class PinTest : public KitFixture, public ::testing::WithParamInterface<PinCase> {};

TEST_P(PinTest, PlacesAPartAtItsAnchorInFromTheEdges) {
  auto& screen = Screen(720, 1280);
  auto& part = AddGroup(screen, "Part", {100, 50});
  Pin(part, GetParam().anchor, {10, 20});
  // The anchors turn into a rectangle only once a frame has laid the canvas out.
  Step();
  EXPECT_EQ(ScreenRect(part), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Anchors, PinTest, ::testing::ValuesIn(kPins),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
  const char* name;
  int width, height;
  // Expected pixels per unit, the smaller of width / 720 and height / 1280. The landscape window
  // offers 1.78 and 0.5625, so its height decides; the tall phone offers 1.5 and 1.875, so its
  // width does.
  float scale;
};

const WindowCase kWindows[] = {
    {"Portrait360", 360, 640, 0.5f},    {"Portrait720", 720, 1280, 1.0f},
    {"Portrait1080", 1080, 1920, 1.5f}, {"Landscape1280", 1280, 720, 0.5625f},
    {"TallPhone", 1080, 2400, 1.5f},
};

class WindowTest : public KitFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTest, TheReferenceScreenFitsInsideEveryWindow) {
  const WindowCase& window = GetParam();
  auto& screen = Screen(window.width, window.height);
  // A page-wide part along the top and one at the bottom right, as the main view places them.
  auto& top = AddGroup(screen, "Top", {Theme::PageWidth, Theme::HeaderHeight});
  Pin(top, Anchor::Top);
  auto& corner = AddGroup(screen, "Corner", Theme::BarButton);
  Pin(corner, Anchor::BottomRight, {.x = Theme::SafeMargin, .y = Theme::SafeMargin});
  Step();
  const Rect windowRect{0, 0, static_cast<float>(window.width), static_cast<float>(window.height)};
  for (const SceneObject* part : {&top, &corner}) {
    const Rect rect = ScreenRect(*part);
    // Cutting a rectangle to the window leaves it unchanged only when it lies wholly inside.
    EXPECT_EQ(Rect::Intersect(rect, windowRect), rect) << part->Name() << " stays on the screen";
  }
  EXPECT_FLOAT_EQ(ScreenRect(top).width, Theme::PageWidth * window.scale);
  // Body text reads at 14 pixels at the smallest width.
  EXPECT_GE(static_cast<float>(Theme::BodySize) * window.scale, 14.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes one button through its states in turn. Each state is undone before the next begins, so a
// look cannot be left over from the one before.
TEST_F(KitTest, AButtonSinksWhenPressedLosesItsLipWhenDisabledAndStillClicksWhenMuted) {
  auto& screen = Screen(720, 1280);
  auto& button = AddButton(screen, "Buy", {"BUY"}, Tone::Positive);
  int clicks = 0;
  // The listener holds clicks by reference, so it must not fire after the test body has returned.
  button.OnClick.AddPersistentListener([&] { ++clicks; });
  Step();
  // The button's own image is the lip; the face is a separate object over it that carries the
  // label.
  auto* face = RectTransform::Of(FaceOf(button));
  const ToneColors positive = ColorsOf(Tone::Positive);
  // The face's lower edge is raised by the lip's height, which leaves that strip of the image
  // behind it in view.
  EXPECT_EQ(face->OffsetMin().y, Theme::Lip);
  EXPECT_EQ(button.GetImage()->GetColor(), positive.lip);
  EXPECT_EQ(button.Face()->GetColor(), positive.face);
  EXPECT_EQ(FaceOf(button).Find("Label")->GetComponent<Text>()->GetColor(), positive.ink);

  Platform::PointerEventData press;
  button.OnPointerDown(press);
  Step();
  // Pressing lowers the face's top edge, hence the negative offset, and also shrinks the whole
  // button.
  EXPECT_EQ(face->OffsetMax().y, -Theme::PressedDrop);
  EXPECT_EQ(RectTransform::Of(button.GameObject())->LocalScale().x, Theme::PressedScale);
  button.OnPointerUp(press);
  Step();
  EXPECT_EQ(face->OffsetMax().y, 0.0f);

  button.SetMuted(true);
  EXPECT_EQ(button.Face()->GetColor(), Theme::MutedFill);
  EXPECT_EQ(button.GetImage()->GetColor(), Theme::Clear) << "a muted face lies flat, as a disabled one";
  button.Press();
  EXPECT_EQ(clicks, 1) << "a muted price can still be pressed, for the refusal to show";
  button.SetMuted(false);

  button.SetInteractable(false);
  Step();
  EXPECT_EQ(button.GetImage()->GetColor(), Theme::Clear);
  EXPECT_EQ(button.Face()->GetColor(), Theme::MutedFill);
  EXPECT_EQ(FaceOf(button).Find("Label")->GetComponent<Text>()->GetColor(), Theme::MutedText);
  // A disabled button ignores the press, so the count stays at the one click made while it was
  // muted.
  button.Press();
  EXPECT_EQ(clicks, 1);
}

// Both tones are priced in cash here, so the expected colours have to come from the button's tone
// and not from the currency.
TEST_F(KitTest, APriceButtonIsInItsToneWhileTheWalletCanPayAndMutedWhileItCannot) {
  auto& screen = Screen(720, 1280);
  for (const Tone tone : {Tone::Positive, Tone::SuperCash}) {
    auto [button, price] = AddPriceButton(screen, "Buy", Label{"BUY"}, tone);
    auto* update = button.GameObject().GetComponent<PriceButtonAutoUpdate>();
    ASSERT_NE(update, nullptr);
    // No container runs in this test, so the component that follows the wallet is given its
    // inventory by hand, before a price is set.
    update->Inject(inventory_);
    Step();
    inventory_->Wallet()->SetItem("cash", Platform::BigInteger(50));
    price.SetData(CostPair(CostPair::CostPairType::volumeWithIcon, "cash", Platform::BigInteger(100)));
    EXPECT_TRUE(button.Muted());
    EXPECT_EQ(button.Face()->GetColor(), Theme::MutedFill);
    EXPECT_EQ(price.ValueColor(), Theme::MutedText);
    // A balance of 110 covers the 100. No new SetData and no frame come before the checks, so the
    // button has to react to the wallet's change itself.
    inventory_->Wallet()->SetItem("cash", Platform::BigInteger(110));
    EXPECT_FALSE(button.Muted());
    EXPECT_EQ(button.Face()->GetColor(), ColorsOf(tone).face);
    EXPECT_EQ(price.ValueColor(), ColorsOf(tone).ink);
    // The next round adds another button of the same name; the frame lets this one go first.
    button.GameObject().Destroy();
    Step();
  }
}

TEST_F(KitTest, APageStartsHiddenShowsItsCardAndHidesAgainWithItsCloseButton) {
  auto& screen = Screen(720, 1280);
  Platform::TweenRunner runner;
  auto& page = AddPage<ViewPanel>(screen, runner, "Page", Label{"LEVEL_UP"});
  auto& content = Content(page);
  AddLabel(content, "Caption", {"NEXT"}, TextStyle::Body);
  AddPriceItem(content, "Cost");
  AddButton(content, "Confirm", {"BUY"});
  Step();
  auto* group = page.GetCanvasGroup();
  // Hidden means transparent and letting touches through. Without the second, an unseen page would
  // block what lies under it.
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(group->BlocksRaycasts());
  // Compares the key and not the text, since no texts are injected in this test.
  EXPECT_EQ(page.Title()->GameObject().GetComponent<Localization::LocalizedText>()->Key(), "LEVEL_UP");

  page.Show(true, false);
  // 40 updates of 0.02 s are 0.8 s of tween time, by which the fade must have ended at exactly 1.
  for (int i = 0; i < 40; ++i) {
    runner.Update(0.02f, 0.02f);
    Step();
  }
  EXPECT_EQ(group->Alpha(), 1.0f);
  // The card lies between the main view's header and its bottom bar; the content stacks from
  // the top of the card down, each part below the one before and inside the card.
  const Rect card = ScreenRect(Card(page));
  // The space above the card is the window's height less the card's top edge.
  EXPECT_GE(1280 - card.YMax(), Theme::TopChrome);
  EXPECT_GE(card.YMin(), Theme::BottomChrome);
  // Carries the lower edge of the part before; the first part is measured against the card's top.
  float above = card.YMax();
  for (const char* part : {"Caption", "Cost", "Confirm"}) {
    const Rect rect = ScreenRect(*content.Find(part));
    EXPECT_LE(rect.YMax(), above) << part;
    EXPECT_EQ(Rect::Intersect(rect, card), rect) << part;
    above = rect.YMin();
  }
  // Presses the button that came with the page, so its link to hiding the page is tested too.
  Card(page).Find("Header/Close")->GetComponent<KitButton>()->Press();
  for (int i = 0; i < 40; ++i) {
    runner.Update(0.02f, 0.02f);
    Step();
  }
  EXPECT_EQ(group->Alpha(), 0.0f);
}

// TableTexts answers with table and key, so the expected strings show which table was asked. A
// label that names no table falls back to Common.
TEST_F(KitTest, LabelsAndTabsAreLocalizedTextsOfTheirTable) {
  auto& screen = Screen(720, 1280);
  auto& label = AddLabel(screen, "Name", {"stage1", "StageName"}, TextStyle::Heading);
  auto& strip = AddTabStrip(screen, "Tabs");
  auto& tab = AddTab(strip, "X10", {"LEVELUP_X10"});
  for (auto* localized : {label.GameObject().GetComponent<Localization::LocalizedText>(),
                          FaceOf(tab).Find("Label")->GetComponent<Localization::LocalizedText>()})
    localized->Inject(texts_);
  // Returns how many labels it filled: the heading and the tab's label make 2, and the strip adds
  // none. Both need their texts injected first.
  EXPECT_EQ(Localization::Relabel(screen), 2);
  EXPECT_EQ(label.GetText(), "StageName:stage1");
  EXPECT_EQ(FaceOf(tab).Find("Label")->GetComponent<Text>()->GetText(), "Common:LEVELUP_X10");
  SetSelected(tab, true);
  EXPECT_EQ(tab.Face()->GetColor(), Theme::Accent);
  SetSelected(tab, false);
  EXPECT_EQ(tab.Face()->GetColor(), Theme::Row);
}

// 4.5 to 1 is the least contrast WCAG level AA asks of normal text. The lists are written out by
// hand, so a new tone or ink is checked only once it is added here.
TEST_F(KitTest, TheInkOfEveryToneAndTextReadsOnItsBackgroundAtFourAndAHalfToOne) {
  for (const Tone tone :
       {Tone::Primary, Tone::Positive, Tone::Accent, Tone::SuperCash, Tone::Neutral, Tone::Muted}) {
    const ToneColors colors = ColorsOf(tone);
    EXPECT_GE(Contrast(colors.ink, colors.face), 4.5f) << static_cast<int>(tone);
  }
  // Each of these inks can land on a panel or on a row, so it is measured on both, 5 x 2 = 10
  // pairs.
  for (const Ink ink : {Ink::Dark, Ink::Secondary, Ink::Muted, Ink::Positive, Ink::Negative})
    for (const Color background : {Theme::Panel, Theme::Row})
      EXPECT_GE(Contrast(ColorOf(ink), background), 4.5f) << static_cast<int>(ink);
  EXPECT_GE(Contrast(ColorOf(Ink::Light), Theme::PanelHeader), 4.5f);
  EXPECT_GE(Contrast(ColorOf(Ink::Light), Theme::Badge), 4.5f);
  EXPECT_GE(Contrast(ColorOf(Ink::Dark), Theme::Accent), 4.5f) << "a progress label on its fill";
  // The largest possible ratio, (1 + 0.05) / (0 + 0.05) = 21, checks the formula itself.
  EXPECT_FLOAT_EQ(Contrast(Color::White(), Color::Black()), 21.0f);
}

TEST_F(KitTest, AProgressBarFillsInMustardAndTurnsGreenOnceComplete) {
  auto& screen = Screen(720, 1280);
  auto& bar = AddProgressBar(screen, "Bar", Theme::PageWidth);
  bar.SetValue(0.4f);
  EXPECT_FLOAT_EQ(bar.Fill()->FillAmount(), 0.4f);
  EXPECT_EQ(bar.Fill()->GetColor(), Theme::Accent);
  // Past the end the fill is held at 1, and the colour changes in the same call, without a frame.
  bar.SetValue(1.5f);
  EXPECT_FLOAT_EQ(bar.Fill()->FillAmount(), 1.0f);
  EXPECT_EQ(bar.Fill()->GetColor(), Theme::Positive);
}

TEST_F(KitTest, AListRowKeepsItsIconTextsAndButtonsSideBySideInsideIt) {
  auto& screen = Screen(720, 1280);
  auto& column = AddColumn(screen, "List");
  const RowParts row = AddListRow(column, "Row");
  row.title.SetText("Burger grill");
  row.detail.SetText("Level 12");
  AddButton(row.actions, "Hire", {"HIRE"}, Tone::Primary, Theme::SmallButton);
  Step();
  const Rect rowRect = ScreenRect(row.row);
  EXPECT_FLOAT_EQ(rowRect.height, Theme::RowHeight);
  // Listed from left to right, which the loop relies on when it compares each part with the one
  // before.
  const Rect parts[] = {ScreenRect(row.icon.GameObject()), ScreenRect(*row.row.Find("Texts")),
                        ScreenRect(*row.actions.Find("Hire"))};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Rect::Intersect(parts[i], rowRect), parts[i]) << i;
    // Neighbours may touch but not overlap.
    if (i > 0) EXPECT_LE(parts[i - 1].XMax(), parts[i].XMin()) << i;
  }
}

// References to four pages; unset is left empty to act as a page that was not built.
struct TwoPages {
  Platform::Gui::ComponentRef<ViewPanel> front;
  Platform::Gui::ComponentRef<ViewPanel> back;
  Platform::Gui::ComponentRef<ViewPanel> unset;
  Platform::Gui::ComponentRef<ViewPanel> base;
};

// Each row gives an id, the way to the panel and the stacking order. The rows follow neither ids
// nor orders, so a lookup by position or a stack in table order would fail the test.
constexpr PageRow<TwoPages> kTwoPages[] = {
    {7, &PanelOf<TwoPages, &TwoPages::front>, 2},
    {-1, &PanelOf<TwoPages, &TwoPages::unset>, 3},
    {3, &PanelOf<TwoPages, &TwoPages::back>, 1},
    {0, &PanelOf<TwoPages, &TwoPages::base>, 0},
};

TEST_F(KitTest, APageTableFindsPanelsByIdAndStacksThemByTheirOrder) {
  auto& screen = Screen(720, 1280);
  Platform::TweenRunner runner;
  TwoPages view;
  view.base.Set(&AddPage<ViewPanel>(screen, runner, "Base", Label{"BASE"}));
  // Front is created before Back, against their orders 2 and 1, so the last check holds only if
  // StackPages moves them.
  view.front.Set(&AddPage<ViewPanel>(screen, runner, "Front", Label{"FRONT"}));
  view.back.Set(&AddPage<ViewPanel>(screen, runner, "Back", Label{"BACK"}));
  AddTemplates(screen);
  const std::span<const PageRow<TwoPages>> pages(kTwoPages);
  ASSERT_NE(FindPage(pages, 3), nullptr);
  EXPECT_EQ(FindPage(pages, 3)->panel(view), view.back.Get());
  // The row is found but its panel was never set, so the result is null, and StackPages has to
  // cope with such a row.
  EXPECT_EQ(FindPage(pages, -1)->panel(view), nullptr);
  EXPECT_EQ(FindPage(pages, 9), nullptr);
  StackPages(view, pages);
  EXPECT_EQ(view.base.Get()->GameObject().GetSiblingIndex(), 0) << "order 0 keeps its place";
  // The templates were added last and end up second: both pages with an order above 0 now come
  // after them, giving Base, Templates, Back, Front.
  EXPECT_EQ(screen.Find("Templates")->GetSiblingIndex(), 1);
  EXPECT_LT(view.back.Get()->GameObject().GetSiblingIndex(),
            view.front.Get()->GameObject().GetSiblingIndex());
}

}  // namespace
}  // namespace Velmora::UI::Kit::Testing

namespace Velmora::UI::Kit::Testing {
namespace {

// An earlier box keeps its place and a later one gives way. With boxes 40 high at y 100 and 110,
// the second goes up to 100 + 40 + 8 = 148, a move of 38; going down to 52 would take 58.
struct DeclutterCase {
  const char* name;
  std::vector<Platform::Gui::Rect> boxes;
  // Rectangles that stay put and get no entry in moves. A box at 300 under an obstacle that starts
  // at 310 goes down to 310 - 8 - 40 = 262, a move of -38.
  std::vector<Platform::Gui::Rect> obstacles;
  // One move for each box, in the same order. The crowded box at 130 could go up to 208 or down to
  // 52, 78 either way, and down is expected. With no room up or down, a box moves sideways by 100
  // + 8 = 108.
  std::vector<Platform::Gui::Vector2> moves;
};

// Boxes 100 x 40 in a 360 x 640 screen, 8 apart.
const DeclutterCase kDeclutter[] = {
    {"ApartBoxesStay", {{10, 10, 100, 40}, {10, 60, 100, 40}}, {}, {{0, 0}, {0, 0}}},
    {"TheSecondOfTwoMovesTheLeastWayOff", {{10, 100, 100, 40}, {10, 110, 100, 40}}, {}, {{0, 0}, {0, 38}}},
    {"ABoxUnderAButtonMovesOffIt", {{250, 300, 100, 40}}, {{270, 310, 80, 80}}, {{0, -38}}},
    {"ABoxHalfOffTheScreenComesBackOn", {{-30, 200, 100, 40}}, {}, {{30, 0}}},
    {"ABoxParkedBesideTheScreenStays", {{-1000, -1000, 100, 40}}, {}, {{0, 0}}},
    {"ABoxCrowdedFromAboveAndBelowGoesPastOne",
     {{10, 100, 100, 40}, {10, 160, 100, 40}, {10, 130, 100, 40}},
     {},
     {{0, 0}, {0, 0}, {0, -78}}},
    {"ABoxWithNoRoomUpOrDownGoesSideways", {{10, 0, 100, 640}, {10, 300, 100, 40}}, {}, {{0, 0}, {108, 0}}},
};

class DeclutterTest : public ::testing::TestWithParam<DeclutterCase> {};

TEST_P(DeclutterTest, MovesBoxesApartAndOnTheScreen) {
  const auto& c = GetParam();
  // The screen's edge takes no gap: the box at x = -30 stops at 0, a move of 30. A box wholly
  // outside is left where it is.
  const auto moves = Declutter(c.boxes, c.obstacles, Theme::Gap, {0, 0, 360, 640});
  // Stops here on a wrong count, before the loop could read past the shorter list.
  ASSERT_EQ(moves.size(), c.moves.size());
  for (size_t i = 0; i < moves.size(); ++i) {
    EXPECT_FLOAT_EQ(moves[i].x, c.moves[i].x) << i;
    EXPECT_FLOAT_EQ(moves[i].y, c.moves[i].y) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeclutterTest, ::testing::ValuesIn(kDeclutter),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::UI::Kit::Testing
