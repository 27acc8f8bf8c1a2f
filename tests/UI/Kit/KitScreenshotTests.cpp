// Each part of the kit drawn in a hidden window in its states, compared with the stored pictures
// in data/ (rewritten after an intended change of looks with VELMORA_UPDATE_SCREENSHOTS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "../../Platform/Window/Screenshot.h"
#include "KitFixture.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/CanvasScaler.h"
#include "Platform/Input/PointerEventData.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Particles/UIParticleRenderer.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Window/Window.h"
#include "UI/Common/CurrencyCollectEffect.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::UI::Kit::Testing {
namespace {

using Grillhaus::Scenes::Common::Elements::CostPair;
using Grillhaus::Scenes::Common::Elements::PriceButtonAutoUpdate;
using Grillhaus::Scenes::Common::Elements::PriceItem;

// Looks texts up by key alone, so the same key in two tables gives the same text. A key without an
// entry comes back unchanged and is drawn in the picture as it stands, which makes a forgotten
// text easy to spot.
class EnglishTexts : public Grillhaus::Scenes::Common::Elements::ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& /*table*/) const override {
    // Built on the first call and shared by later ones. The stored pictures contain these words,
    // so changing one changes each picture that shows it.
    static const std::map<std::string, std::string> texts{{"LEVEL_UP", "Level up"},
                                                          {"HIRE", "Hire"},
                                                          {"BUILD", "Build"},
                                                          {"NOW", "Now"},
                                                          {"COLLECT", "Collect"},
                                                          {"USE", "Use"},
                                                          {"SHOP", "Shop"},
                                                          {"X1", "x1"},
                                                          {"X10", "x10"},
                                                          {"MAX", "Max"},
                                                          {"REWARD", "You get"},
                                                          {"MANAGERS", "Managers"},
                                                          {"TAP", "Tap to continue"},
                                                          {"NEXT_BOOST", "Next boost at level 25"}};
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : key;
  }
};

// Window pixels of the pictures: a 360-wide phone, where a reference unit is half a pixel.
constexpr int Width = 360;

// Adds a hidden window and real drawing to the fixture. The calls build on each other: Open, then
// Backdrop, then the parts under test, Inject once those parts exist, and Matches last.
class KitScreenshotTest : public KitFixture {
 protected:
  // The ASSERT in here leaves Open alone, not the test that called it. Each test therefore checks
  // HasFatalFailure right after, or it would go on to draw with null renderers.
  void Open(int height) {
    // Backdrop and Matches take the height from here, so canvas, window and compared picture share
    // one size.
    height_ = height;
    // The last argument, 0, keeps a driver already set in the environment. The variable has to be
    // in place before SDL starts its video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(Width, height), error);
    ASSERT_NE(window_, nullptr) << error;
    // One shaper serves both the atlas and the UI, so texts are measured by the same shaper that
    // their glyphs are drawn with.
    shaper_ = std::make_shared<Platform::TextShaper>("en");
    atlas_ = std::make_unique<Platform::GlyphAtlas>(*shaper_, 512, 2);
    glyphs_ = std::make_unique<Platform::AtlasGlyphSource>(*atlas_);
    // OpenGL needs a current context, so the renderer is made after the window.
    renderer_ = std::make_unique<Platform::GlRenderer>();
    scenes_ = std::make_unique<Platform::SceneRenderer>(*renderer_);
    // Handed over as a plain pointer: glyphs_ must stay alive for as long as scenes_ draws.
    scenes_->UiBuilder().SetGlyphSource(glyphs_.get());
    gui_.SetGlyphs(shaper_);
  }
  // A screen of the kit over a backdrop of `color`.
  SceneObject& Backdrop(Color color) {
    auto& screen = Screen(Width, height_);
    // Half a pixel per unit, as on a 360-wide phone, whatever the picture's height.
    auto* scaler = screen.GetComponent<Platform::Gui::CanvasScaler>();
    // A screen canvas otherwise scales by its tighter side: a 360 x 400 window would get 400 /
    // 1280 = 0.31 and shrink the parts. The constant 360 / 720 = 0.5 draws them at one size in
    // pictures 280, 400 and 640 pixels high.
    scaler->SetUiScaleMode(Platform::Gui::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(static_cast<float>(Width) / Theme::ReferenceResolution.x);
    auto& backdrop = AddShape(screen, "Backdrop", Shape::Rounded, color, {});
    Fill(backdrop.GameObject());
    // With no sprite the image is a plain rectangle of its colour, which covers the window right
    // into the corners that a rounded shape would leave open.
    backdrop.SetType(Image::Type::Simple);
    backdrop.SetSprite(nullptr);
    return screen;
  }
  // What the game's container gives the screen: English texts, the game's art and the wallet.
  void Inject(SceneObject& root) {
    // The container lives only for this call, so parts added to the tree afterwards get neither
    // services nor texts unless Inject runs again.
    Platform::DiContainer container;
    container.Bind<Grillhaus::Scenes::Common::Elements::ILocalizedTexts>().FromInstance(
        std::static_pointer_cast<Grillhaus::Scenes::Common::Elements::ILocalizedTexts>(texts_));
    container.Bind<IconProvider>().FromInstance(std::static_pointer_cast<IconProvider>(icons_));
    container.Bind<Mintwell::InventoryManager>().FromInstance(inventory_);
    UI::InjectHierarchy(container, root);
    // Fills the labels from the texts they were just given, so it has to follow the injection.
    Localization::Relabel(root);
  }
  ::testing::AssertionResult Matches(const std::string& name) {
    // Three frames let changes made just before the call, such as a SetData, reach the layout.
    // Timed tests have to count them in: 3 x 16 ms = 48 ms.
    for (int i = 0; i < 3; ++i) Step();
    scenes_->Render(world_);
    // Reads back what Render has just drawn, at the size the window was opened with.
    return Platform::MatchesScreenshot(name, Width, height_, renderer_->ReadPixels());
  }
  // Sends a pointer down with no matching up, so the button is still held when the picture is
  // taken.
  static void Press(KitButton& button) {
    Platform::PointerEventData press;
    button.OnPointerDown(press);
  }

  int height_ = 0;
  // Members are destroyed in reverse order of declaration: scenes_ goes before the renderer and
  // the glyph source it points to, and the window with its OpenGL context outlives them all. Keep
  // this order when adding members.
  std::unique_ptr<Platform::Window> window_;
  std::shared_ptr<Platform::TextShaper> shaper_;
  std::unique_ptr<Platform::GlyphAtlas> atlas_;
  std::unique_ptr<Platform::AtlasGlyphSource> glyphs_;
  std::unique_ptr<Platform::GlRenderer> renderer_;
  std::unique_ptr<Platform::SceneRenderer> scenes_;
  // Hides the fixture's member of the same name, so Inject binds the English words and not the
  // table and key joined by a colon.
  std::shared_ptr<EnglishTexts> texts_ = std::make_shared<EnglishTexts>();
  std::shared_ptr<DataIcons> icons_ = std::make_shared<DataIcons>();
  // Moves only when a test updates it by hand; Step does not advance it.
  Platform::TweenRunner runner_;
};

TEST_F(KitScreenshotTest, ButtonsInEachToneNormalPressedDisabledAndMuted) {
  Open(400);
  ASSERT_FALSE(HasFatalFailure());
  auto& screen = Backdrop(Theme::Panel);
  auto& column = AddColumn(screen, "Buttons", Theme::GapMedium);
  Fill(column, Theme::GapMedium);
  const Tone tones[] = {Tone::Primary, Tone::Positive, Tone::Accent, Tone::SuperCash, Tone::Neutral};
  // Three buttons of 200 units make 600, which is 300 of the picture's 360 pixels before the gaps.
  const Vector2 size{200, Theme::MediumButton.y};
  for (const Tone tone : tones) {
    auto& row = AddRow(column, "Tone" + std::to_string(static_cast<int>(tone)));
    SetSize(row, {Theme::PageWidth, Theme::MediumButton.y});
    AddButton(row, "Normal", {"LEVEL_UP"}, tone, size);
    Press(AddButton(row, "Pressed", {"LEVEL_UP"}, tone, size));
    AddButton(row, "Disabled", {"LEVEL_UP"}, tone, size).SetInteractable(false);
  }
  auto& last = AddRow(column, "Round");
  SetSize(last, {Theme::PageWidth, Theme::MediumButton.y});
  AddButton(last, "Muted", {"HIRE"}, Tone::Primary, size).SetMuted(true);
  AddCloseButton(last);
  AddRoundButton(last, "Plus", {"GameButton", "plus", Shapes::Glyph::Plus}, Tone::Positive);
  Press(AddRoundButton(last, "Next", {"GameButton", "arrow_right", Shapes::Glyph::Right}, Tone::Neutral));
  AddRoundButton(last, "Map", {"GameButton", "map"}, Tone::Neutral).SetInteractable(false);
  Inject(screen);
  EXPECT_TRUE(Matches("kit_buttons"));
}

// With 500 cash and 5 super in the wallet, the four buttons cost less than the balance (300), more
// than it (4000), exactly the balance (5) and more again (25).
TEST_F(KitScreenshotTest, PricesAffordableUnaffordableAndInSuperCash) {
  Open(280);
  ASSERT_FALSE(HasFatalFailure());
  inventory_->Wallet()->SetItem("cash", Platform::BigInteger(500));
  inventory_->Wallet()->SetItem("super", Platform::BigInteger(5));
  auto& screen = Backdrop(Theme::Panel);
  auto& column = AddColumn(screen, "Prices", Theme::GapMedium);
  Fill(column, Theme::GapMedium);
  auto& amounts = AddRow(column, "Amounts");
  SetSize(amounts, {Theme::PageWidth, Theme::PriceHeight});
  // The costs wait here beside their items until the injection is done, since the icons and the
  // wallet arrive with it.
  std::vector<std::pair<PriceItem*, CostPair>> prices;
  prices.emplace_back(&AddPriceItem(amounts, "Amount"), CostPair(CostPair::CostPairType::volumeWithIcon,
                                                                 "cash", Platform::BigInteger(1250000)));
  // A rate is passed as ready text, while the amount above is passed as a number.
  prices.emplace_back(&AddPriceItem(amounts, "Rate", TextStyle::Body),
                      CostPair(CostPair::CostPairType::volumeWithIcon, "cash", "12.5K/s"));
  const std::pair<Tone, long> buttons[] = {
      {Tone::Positive, 300}, {Tone::Positive, 4000}, {Tone::SuperCash, 5}, {Tone::SuperCash, 25}};
  auto& rows = AddRow(column, "Buttons", Theme::GapMedium);
  SetSize(rows, {Theme::PageWidth, Theme::LargeButton.y});
  auto& rows2 = AddRow(column, "Buttons2", Theme::GapMedium);
  SetSize(rows2, {Theme::PageWidth, Theme::LargeButton.y});
  int i = 0;
  for (const auto& [tone, amount] : buttons) {
    // The row is chosen before the increment and the name made after it: i = 0 and 1 give Buy1 and
    // Buy2 in the first row, 2 and 3 give Buy3 and Buy4 in the second.
    auto& parent = i++ < 2 ? rows : rows2;
    auto price = AddPriceButton(parent, "Buy" + std::to_string(i),
                                Label{tone == Tone::Positive ? "BUILD" : "NOW"}, tone, Theme::MediumButton);
    prices.emplace_back(&price.price,
                        CostPair(CostPair::CostPairType::volumeWithIcon,
                                 tone == Tone::SuperCash ? "super" : "cash", Platform::BigInteger(amount)));
  }
  Inject(screen);
  Step();
  for (auto& [item, cost] : prices) item->SetData(cost);
  EXPECT_TRUE(Matches("kit_prices"));
}

// The page is built in full before Inject, opened after it, and its price is set last, once the
// page is up.
TEST_F(KitScreenshotTest, APageWithItsTitleCloseButtonPagerAndContent) {
  Open(640);
  ASSERT_FALSE(HasFatalFailure());
  inventory_->Wallet()->SetItem("cash", Platform::BigInteger(500));
  auto& screen = Backdrop(Theme::SkyTop);
  auto& page = AddPage<ViewPanel>(screen, runner_, "Page", Label{"LEVEL_UP"});
  auto& content = Content(page);
  auto& heading =
      AddGroup(content, "Heading", {Theme::PageWidth - 2 * Theme::PageMargin, Theme::PagerButton});
  AddPager(heading);
  auto& name = AddValueText(heading, "Name", TextStyle::Heading);
  // Insets the name by a pager button and a gap on both sides, so its box ends short of the
  // pager's buttons.
  Fill(name.GameObject(),
       {.left = Theme::PagerButton + Theme::Gap, .right = Theme::PagerButton + Theme::Gap});
  name.SetText("Burger grill");
  auto& bar = AddProgressBar(content, "Progress", Theme::PageWidth - 2 * Theme::PageMargin);
  // 0.6 is the 15 / 25 of the label below. The two are set separately, so change them together.
  bar.SetValue(0.6f);
  bar.LabelText()->SetText("Level 15 / 25");
  AddLabel(content, "Hint", {"NEXT_BOOST"}, TextStyle::Small, Ink::Muted);
  auto& tabs = AddTabStrip(content, "Options");
  AddTab(tabs, "X1", {"X1"});
  SetSelected(AddTab(tabs, "X10", {"X10"}), true);
  AddTab(tabs, "Max", {"MAX"});
  const RowParts row = AddListRow(content, "Row");
  row.title.SetText("Production");
  row.detail.SetText("+12.5K/s");
  auto buy = AddPriceButton(content, "LevelUp", Label{"LEVEL_UP"}, Tone::Positive);
  Inject(screen);
  page.Show(true, false);
  // The tweens and the world run on separate clocks: 30 updates of 0.02 s give the opening 0.6 s,
  // while the world moves on by 30 x 0.016 = 0.48 s.
  for (int step = 0; step < 30; ++step) {
    runner_.Update(0.02f, 0.02f);
    Step();
  }
  // The wallet's 500 covers 320, so the button is drawn in its own tone and not muted.
  buy.price.SetData(CostPair(CostPair::CostPairType::volumeWithIcon, "cash", Platform::BigInteger(320)));
  EXPECT_TRUE(Matches("kit_page"));
}

TEST_F(KitScreenshotTest, APopupOverItsDim) {
  Open(640);
  ASSERT_FALSE(HasFatalFailure());
  inventory_->Wallet()->SetItem("cash", Platform::BigInteger(500));
  auto& screen = Backdrop(Theme::SkyTop);
  // Added before the popup and so drawn beneath it, which shows how the dim changes what lies
  // behind.
  AddButton(screen, "Behind", {"SHOP"}, Tone::Primary);
  const PopupParts popup = AddPopupFrame(screen, "Popup", Label{"COLLECT"}, Theme::ShortPage, true);
  AddLabel(popup.content, "Caption", {"REWARD"}, TextStyle::Body);
  auto& reward = AddPriceItem(popup.content, "Reward");
  AddSpace(popup.content, Theme::GapLarge);
  AddLabel(popup.content, "Hint", {"TAP"}, TextStyle::Small, Ink::Muted);
  Inject(screen);
  Step();
  reward.SetData(CostPair(CostPair::CostPairType::volumeWithIcon, "cash", Platform::BigInteger(12000)));
  EXPECT_TRUE(Matches("kit_popup"));
}

// A reward's coins fly from where it was paid to the header's coin: drawn mid-way, and as the last
// of them land.
TEST_F(KitScreenshotTest, CoinsFlyingToTheHeaderMidWayAndLanding) {
  using Grillhaus::Scenes::Common::Elements::CurrencyCollectEffect;
  Open(400);
  ASSERT_FALSE(HasFatalFailure());
  auto& screen = Backdrop(Theme::SkyTop);
  auto& header = AddIcon(screen, "HeaderCoin", {"Cashes", "cash1"}, Theme::IconMedium);
  Pin(header.GameObject(), Anchor::TopLeft, {Theme::PageMargin, Theme::PageMargin});
  auto& payout = AddGroup(screen, "Payout", {Theme::IconMedium, Theme::IconMedium});
  Pin(payout, Anchor::BottomRight, {Theme::PageMargin, Theme::PageMargin});
  auto& flight = AddGroup(screen, "Flight", {});
  auto& system = flight.AddComponent<Platform::ParticleSystem>();
  // Nothing may be emitted before the effect asks for it, and a start speed of 0 gives the coins
  // no movement of their own on top of the flight.
  system.playOnAwake = false;
  system.startSpeed = 0.0f;
  auto& coins = flight.AddComponent<Platform::UIParticleRenderer>();
  auto& effect = flight.AddComponent<CurrencyCollectEffect>();
  effect.baseStartSize = Theme::IconSmall;
  effect.SetParticleSystem(&system);
  effect.SetTargetAnchor(&flight.CreateChild("TargetAnchor")->GetTransform());
  Inject(screen);
  // The pinned header and payout need a laid-out frame before their rectangles can serve as the
  // ends of the flight.
  Step();
  ASSERT_TRUE(effect.PlayCurrenyCollectOnce(icons_->GetResources("cash1", "Cashes"), 5,
                                            *RectTransform::Of(payout),
                                            *RectTransform::Of(header.GameObject())));
  // Matches steps three frames of 16 ms before it draws.
  for (int frame = 0; frame < 46; ++frame) Step();
  // Drawn at frame 46 + 3 = 49 of the flight, 784 ms in.
  EXPECT_TRUE(Matches("currency_flight_midway"));
  for (int frame = 0; frame < 3; ++frame) Step();
  // Three frames here and three in Matches bring the flight to frame 55, at 880 ms.
  EXPECT_TRUE(Matches("currency_flight_landing"));
  // The bound of 30 frames, 480 ms, makes a flight that never ends fail the next check and not
  // hang the test.
  for (int frame = 0; frame < 30 && effect.isPlaying(); ++frame) Step();
  EXPECT_FALSE(effect.isPlaying()) << "every coin landed";
  // One more frame after the end lets the renderer rebuild its mesh without the coins.
  Step();
  EXPECT_TRUE(coins.Mesh().vertices.empty()) << "no coin is left drawn";
}

}  // namespace
}  // namespace Velmora::UI::Kit::Testing
