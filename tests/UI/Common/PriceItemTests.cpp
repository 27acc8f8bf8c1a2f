/*
 * Checks how a cost record becomes an icon and a coloured text, and how a button's look follows
 * whether the wallet covers that cost. The first fixture puts an icon and a text under one price
 * object; the second adds the auto-updating button to that same object, with a separate look to
 * switch. Tests feed a cost through SetData or change the wallet, then read the outcome from the
 * text, the sprite, the value colour or the look's index. In the button tests a white value colour
 * means affordable, so wiring and colour are checked together.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonFixture.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/PriceItem.h"

using namespace Velmora;
using namespace Velmora::Grillhaus::Scenes::Common::Elements;
using Platform::BigInteger;
using Type = CostPair::CostPairType;

namespace {

class PriceItemTest : public Testing::CommonFixture {
 protected:
  // The item gets its services, icon and text before any test body runs, since SetData results are
  // read back from those two components.
  PriceItemTest() : object_(MakeObject("Price")) {
    icon_ = &MakeObject("Icon", object_.get())->AddComponent<Platform::Gui::Image>();
    text_ = &MakeObject("Text", object_.get())->AddComponent<Platform::Gui::Text>();
    item_ = &object_->AddComponent<PriceItem>();
    item_->Inject(icons_, texts_);
    item_->SetIcon(icon_);
    item_->SetText(text_);
  }
  std::shared_ptr<Platform::SceneObject> object_;
  Platform::Gui::Image* icon_ = nullptr;
  Platform::Gui::Text* text_ = nullptr;
  PriceItem* item_ = nullptr;
};

// One row of the display test: the cost handed to SetData, whether the icon object should be
// active, and the full text including its colour tag.
struct ShowCase {
  const char* name;
  CostPair cost;
  bool iconShown;
  std::string text;
};

class PriceItemShows : public PriceItemTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PriceItemShows, TheAmountInItsColourTagWithOrWithoutIcon) {
  const ShowCase& c = GetParam();
  item_->SetData(c.cost);
  EXPECT_EQ(icon_->GameObject().ActiveSelf(), c.iconShown);
  EXPECT_EQ(text_->GetText(), c.text);
}

// Taken from the formatter itself, so the row using it checks what is put around the number and
// not how 1500 is shortened.
const std::string k1500 = Mintwell::NumberUtil::ToFriendlyString(BigInteger(1500));

// The per-second suffix is expected as the literal key, right after the number and inside the
// colour tag. An amount given as text, such as "0", goes into the tag as it stands. White with
// full alpha is written as FFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Types, PriceItemShows,
    ::testing::Values(ShowCase{"SpendPerSecond", CostPair(Type::spendWithIcon, "cash", BigInteger(1500)),
                               true, "<color=#FFFFFFFF>" + k1500 + "Common:PER_SECOND_SHORTFORM</color>"},
                      ShowCase{"PlainTextWithoutIcon", CostPair(Type::volume, "", std::string("0")), false,
                               "<color=#FFFFFFFF>0</color>"},
                      ShowCase{"IncreaseWithIcon",
                               CostPair(Type::volumeIncreaseWithIcon, "cash", BigInteger(7)), true,
                               "<color=#FFFFFFFF>7</color>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Colour and format set before any record must leave the text untouched, yet be remembered. Once
// the 3 arrives both apply: red {1, 0, 0, 1} becomes FF0000FF, and the format wraps the finished
// tag, so the brackets stay outside the colour.
TEST_F(PriceItemTest, ColourAndFormatWaitForTheFirstRecord) {
  item_->ChangeValueColor({1, 0, 0, 1});
  item_->ChangeTextFormat("[{0}]");
  EXPECT_EQ(text_->GetText(), "");
  item_->SetData(CostPair(Type::volume, "", BigInteger(3)));
  EXPECT_EQ(text_->GetText(), "[<color=#FF0000FF>3</color>]");
}

// UpdateValue changes what is displayed but not the stored record, so Refresh brings back "ten". A
// caller that wants a number to last has to set a new record.
TEST_F(PriceItemTest, UpdateValueShowsTheNumberUntilTheNextRefresh) {
  item_->SetData(CostPair(Type::volume, "", std::string("ten")));
  item_->UpdateValue(BigInteger(2500));
  EXPECT_EQ(text_->GetText(),
            "<color=#FFFFFFFF>" + Mintwell::NumberUtil::ToFriendlyString(BigInteger(2500)) + "</color>");
  item_->Refresh();
  EXPECT_EQ(text_->GetText(), "<color=#FFFFFFFF>ten</color>");
}

TEST_F(PriceItemTest, AnUnknownIconKeepsTheSpriteShown) {
  item_->SetData(CostPair(Type::volumeWithIcon, "cash", BigInteger(1)));
  // Remembered after the first record, so that a second record which cleared or swapped the sprite
  // would show up as a difference.
  auto shown = icon_->GetSprite();
  item_->SetData(CostPair(Type::volumeWithIcon, "none", BigInteger(1)));
  EXPECT_EQ(icon_->GetSprite(), shown);
}

class PriceButtonTest : public PriceItemTest {
 protected:
  // The button is fully wired before any record is set, so the first SetData of a test already
  // reaches it.
  PriceButtonTest() {
    switchObject_ = MakeObject("Look");
    look_ = &switchObject_->AddComponent<UI::ObjectOnOffSwitcher>();
    auto shown = MakeObject("Shown", switchObject_.get());
    look_->SetContents({shown.get()});
    button_ = &object_->AddComponent<PriceButtonAutoUpdate>();
    button_->Inject(inventory_);
    button_->SetPriceItem(item_);
    button_->SetActiveSwitcher(look_);
  }
  // Reads the verdict from the price colour: exactly opaque white is affordable, and every other
  // colour counts as not affordable.
  bool Affordable() const { return item_->ValueColor() == Platform::Gui::Color{1, 1, 1, 1}; }
  std::shared_ptr<Platform::SceneObject> switchObject_;
  UI::ObjectOnOffSwitcher* look_ = nullptr;
  PriceButtonAutoUpdate* button_ = nullptr;
};

// The record is set once and only the wallet changes afterwards, so each flip has to come from the
// button watching the entry. Against a cost of 100, no entry fails, 150 passes, 50 fails, 500
// passes and removal fails again. Look index 0 goes with not affordable and 1 with affordable.
TEST_F(PriceButtonTest, FollowsTheWatchedEntryThroughAddReplaceAndRemoval) {
  item_->SetData(CostPair(Type::volumeWithIcon, "cash", BigInteger(100)));
  EXPECT_FALSE(Affordable());
  EXPECT_EQ(look_->CurrentIndex(), 0);
  Wallet().Add("cash", BigInteger(150));
  EXPECT_TRUE(Affordable());
  EXPECT_EQ(look_->CurrentIndex(), 1);
  Wallet().SetItem("cash", BigInteger(50));
  EXPECT_FALSE(Affordable());
  Wallet().SetItem("cash", BigInteger(500));
  EXPECT_TRUE(Affordable());
  Wallet().Remove("cash");  // a removed entry pays nothing
  EXPECT_FALSE(Affordable());
  EXPECT_EQ(look_->CurrentIndex(), 0);
}

TEST_F(PriceButtonTest, ANewCurrencyMovesTheWatch) {
  item_->SetData(CostPair(Type::volumeWithIcon, "cash", BigInteger(10)));
  item_->SetData(CostPair(Type::volumeWithIcon, "super", BigInteger(10)));
  // 100 cash would cover the old price of 10, but the current record asks for "super", so a button
  // still watching the old currency would wrongly turn white here.
  Wallet().Add("cash", BigInteger(100));
  EXPECT_FALSE(Affordable());
  Wallet().Add("super", BigInteger(100));
  EXPECT_TRUE(Affordable());
}

struct TextCostCase {
  const char* name;
  std::string text;
  bool turnOffWhenZero;
  bool affordable;
};

class PriceButtonTextCosts : public PriceButtonTest, public ::testing::WithParamInterface<TextCostCase> {};

// A cost given as text is checked by its number; a text that is no whole number is never
// taken as free.
TEST_P(PriceButtonTextCosts, AreCheckedByTheirNumber) {
  const TextCostCase& c = GetParam();
  Wallet().Add("cash", BigInteger(100));
  // Set ahead of the record, so the flag is already in force when the button first weighs this
  // cost.
  button_->TurnOffWhenZero = c.turnOffWhenZero;
  item_->SetData(CostPair(Type::volumeWithIcon, "cash", c.text));
  EXPECT_EQ(Affordable(), c.affordable);
}

// With 100 cash in the wallet, 80 fits and 5000 does not. The two zero rows differ only in the
// flag: when it is on, a cost of 0 is shown as not affordable.
INSTANTIATE_TEST_SUITE_P(Texts, PriceButtonTextCosts,
                         ::testing::Values(TextCostCase{"WithinTheWallet", "80", false, true},
                                           TextCostCase{"BeyondTheWallet", "5000", false, false},
                                           TextCostCase{"FriendlyTextRefused", "1.5K", false, false},
                                           TextCostCase{"ZeroTurnedOff", "0", true, false},
                                           TextCostCase{"ZeroIsFree", "0", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
