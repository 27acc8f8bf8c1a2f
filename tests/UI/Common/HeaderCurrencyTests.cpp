/*
 * Checks a three-cell currency header: which cells show, what amounts they print, and when their
 * buttons appear and report clicks. Records go in through SetData, which assigns them to cells by
 * position; later updates find their cell by currency name. Some tests feed the header from a live
 * wallet through BindToWallet, others pass fixed records. Most results are read right after a
 * change, so updates are expected to take effect without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CommonFixture.h"
#include "Platform/Gui/Button.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/HeaderCurrency.h"

using namespace Velmora;
using namespace Velmora::Grillhaus::Scenes::Common::Elements;
using Platform::BigInteger;

namespace {

// A header of three cells, each with a title, an amount and two buttons, fed from the live
// wallet the way the main screen feeds it.
class HeaderTest : public Testing::CommonFixture {
 protected:
  // Cells are made in index order, each with its own texts, icon and two buttons, and get their
  // services before any data arrives. Only references and pointers are kept, since the scene owns
  // the objects.
  HeaderTest() : header_(MakeObject("Header")->AddComponent<HeaderCurrencyList>()) {
    for (int i = 0; i < 3; ++i) {
      auto cellObject = MakeObject("Cell" + std::to_string(i), &header_.GameObject());
      auto& cell = cellObject->AddComponent<HeaderCurrencyItem>();
      HeaderCurrencyItem::Parts parts;
      parts.resourceTitleText = &MakeObject("Title", cellObject.get())->AddComponent<Platform::Gui::Text>();
      parts.resourceVolumeText = &MakeObject("Amount", cellObject.get())->AddComponent<Platform::Gui::Text>();
      parts.resourceIcon = &MakeObject("Icon", cellObject.get())->AddComponent<Platform::Gui::Image>();
      cell.SetParts(parts);
      cell.SetButtons({&MakeObject("Shop", cellObject.get())->AddComponent<Platform::Gui::Button>(),
                       &MakeObject("Boost", cellObject.get())->AddComponent<Platform::Gui::Button>()});
      cell.Inject(texts_, tutorial_, inventory_, nullptr);
      cells_.push_back(&cell);
    }
    // One subscription on the list hears every cell, so a cell wired twice would show up as two
    // entries.
    clicks_ = header_.ItemClicked.Subscribe(
        [this](auto&, const auto& args) { clicked_.emplace_back(args.Data.currencyName, args.Idx); });
  }
  static HeaderCurrencyItemData Record(std::string name, long amount) {
    HeaderCurrencyItemData data;
    data.currencyName = std::move(name);
    data.resourceValue = BigInteger(amount);
    return data;
  }
  // The main screen: bind from the wallet, then forward its changes (a removal as zero).
  void BindToWallet() {
    // Binds first and subscribes second, so the cells already know their currency names when
    // updates arrive. Call it once per test: a second call would add a second set of
    // subscriptions.
    std::vector<HeaderCurrencyItemData> records;
    for (const char* name : {"idle", "cash", "super"}) {
      // Declared inside the loop so that a currency missing from the wallet does not take over the
      // amount of the one before it.
      BigInteger amount;
      Wallet().TryGetValue(name, amount);
      HeaderCurrencyItemData data;
      data.currencyName = name;
      data.resourceValue = amount;
      records.push_back(data);
    }
    header_.SetData(records);
    // The wallet reports a new key, a changed value and a removal through separate streams. All
    // three are needed: a first "super" arrives as an add, a later change of "cash" as a replace.
    walletSubs_.Add(
        Wallet().ObserveAdd().Subscribe([this](const auto& e) { header_.UpdateCashValue(e.Key, e.Value); }));
    walletSubs_.Add(Wallet().ObserveReplace().Subscribe(
        [this](const auto& e) { header_.UpdateCashValue(e.Key, e.NewValue); }));
    walletSubs_.Add(Wallet().ObserveRemove().Subscribe(
        [this](const auto& e) { header_.UpdateCashValue(e.Key, BigInteger(0)); }));
  }
  // Reads the text from the object tree, so a test sees what the cell displays and not the record
  // it was given.
  std::string Amount(int i) const {
    return cells_[static_cast<size_t>(i)]
        ->GameObject()
        .Find("Amount")
        ->GetComponent<Platform::Gui::Text>()
        ->GetText();
  }
  static std::string Friendly(long v) { return Mintwell::NumberUtil::ToFriendlyString(BigInteger(v)); }

  HeaderCurrencyList& header_;
  std::vector<HeaderCurrencyItem*> cells_;
  std::vector<std::pair<std::string, int>> clicked_;
  Platform::Disposable clicks_;
  Platform::CompositeDisposable walletSubs_;
};

// Starts with cash only, so just the middle cell shows. Adding "super" brings in the third cell
// and its button, and removing it arrives as zero, which hides the cell again and prints "0".
TEST_F(HeaderTest, FollowsALiveWalletAcrossAnUpdateAndARemoval) {
  Wallet().Add("cash", BigInteger(1200));
  BindToWallet();
  Step();
  EXPECT_FALSE(cells_[0]->CurrentIsShow());  // no idle income
  EXPECT_TRUE(cells_[1]->CurrentIsShow());
  EXPECT_FALSE(cells_[2]->CurrentIsShow());  // no premium currency
  EXPECT_FALSE(cells_[2]->GetButton(0)->GameObject().ActiveSelf());
  EXPECT_EQ(Amount(1), Friendly(1200));
  EXPECT_EQ(cells_[1]->GameObject().Find("Title")->GetComponent<Platform::Gui::Text>()->GetText(),
            "Currency:currency_cash");

  Wallet().Add("super", BigInteger(5));
  EXPECT_TRUE(cells_[2]->CurrentIsShow());
  EXPECT_TRUE(cells_[2]->GetButton(0)->GameObject().ActiveSelf());
  EXPECT_EQ(Amount(2), "5");
  Wallet().SetItem("cash", BigInteger(2500000));
  EXPECT_EQ(Amount(1), Friendly(2500000));
  Wallet().Remove("super");
  EXPECT_FALSE(cells_[2]->CurrentIsShow());
  EXPECT_EQ(Amount(2), "0");
}

// Freezing stops the printed amounts but not the showing of cells: cash stays at "10" while the
// new "super" cell already appears. Resuming prints the latest amounts, 99 and 3.
TEST_F(HeaderTest, FrozenAmountsStillFadeAndCatchUpWhenResumed) {
  Wallet().Add("cash", BigInteger(10));
  BindToWallet();
  header_.SetIsUpdate(false);
  Wallet().SetItem("cash", BigInteger(99));
  Wallet().Add("super", BigInteger(3));
  EXPECT_EQ(Amount(1), "10");
  EXPECT_TRUE(cells_[2]->CurrentIsShow());
  header_.SetIsUpdate(true);
  EXPECT_EQ(Amount(1), "99");
  EXPECT_EQ(Amount(2), "3");
}

// Showing depends on the value itself, not on its text: 0.005 prints as "0" yet keeps the cell
// visible, while a true 0 hides it.
TEST_F(HeaderTest, FractionalIdleIncomeShowsTwoDecimals) {
  BindToWallet();
  for (auto [value, text, shown] : std::vector<std::tuple<float, std::string, bool>>{
           {0.4f, "0.4", true}, {0.005f, "0", true}, {0.0f, "0", false}}) {
    header_.UpdateCashValueByFloat("idle", value);
    EXPECT_EQ(Amount(0), text) << value;
    EXPECT_EQ(cells_[0]->CurrentIsShow(), shown) << value;
  }
}

TEST_F(HeaderTest, FewerRecordsThanCellsFadeTheRest) {
  header_.SetData({Record("cash", 1), Record("gems", 2)});
  EXPECT_FALSE(cells_[2]->CurrentIsShow());
  EXPECT_EQ(header_.Item("cash"), cells_[0]);
  EXPECT_EQ(header_.Item("super"), nullptr);
  // The last record is gone from the header, so this update finds no cell and must pass without
  // effect.
  header_.UpdateCashValue("super", BigInteger(7));  // ignored
}

// Binding twice must not attach the buttons twice. The press on the middle cell gives one entry,
// with its name and its position 1.
TEST_F(HeaderTest, RebindingLeavesOneClickPerPress) {
  header_.SetData({Record("cash", 1), Record("gems", 2), Record("super", 3)});
  header_.SetData({Record("cash", 1), Record("gems", 2), Record("super", 3)});
  header_.ConfirmButtonFunctionable();
  Step();
  cells_[1]->GetButton(1)->Press();
  EXPECT_EQ(clicked_, (std::vector<std::pair<std::string, int>>{{"gems", 1}}));
}

TEST_F(HeaderTest, ButtonsWaitForTheirTutorial) {
  // Must come before SetData; with the tutorial complete, the callbacks would run at once and
  // nothing would wait.
  tutorial_->complete = false;
  header_.SetData({Record("cash", 1), Record("gems", 2), Record("super", 3)});
  Step();
  for (auto* cell : cells_) EXPECT_FALSE(cell->GetButton(0)->GameObject().ActiveSelf());
  // Needs at least one queued callback, which the binding above provides.
  EXPECT_EQ(tutorial_->waiting.front().first, Grillhaus::TutorialCheckpoint::EnableHeaderButtons);
  tutorial_->Complete();
  for (auto* cell : cells_) EXPECT_TRUE(cell->GetButton(0)->GameObject().ActiveSelf());
}

// The boost switch needs three things at once: a visible cell, showBoostInfo set, and a multiplier
// above one. The test changes the last two in turn.
TEST_F(HeaderTest, BoostContentShowsOnlyAboveOneOnAShownCellThatAllowsIt) {
  auto switcherObject = MakeObject("Boost", &cells_[1]->GameObject());
  auto& boost = switcherObject->AddComponent<UI::ObjectOnOffSwitcher>();
  HeaderCurrencyItem::Parts parts;
  parts.boostContentSwitcher = &boost;
  parts.boostTimeText = &MakeObject("Time", switcherObject.get())->AddComponent<Platform::Gui::Text>();
  cells_[1]->SetParts(parts);
  // Gives the middle cell an amount of 2, so that it is shown.
  header_.SetData({Record("cash", 1), Record("gems", 2)});
  cells_[1]->SetMultiplier(1.5f, "x{0}");
  EXPECT_EQ(boost.CurrentIndex(), 0);  // showBoostInfo is off
  cells_[1]->showBoostInfo = true;
  // The same multiplier is sent again so that the switch is worked out anew with the flag on.
  cells_[1]->SetMultiplier(1.5f, "x{0}");
  EXPECT_EQ(boost.CurrentIndex(), 1);
  // Exactly one means no boost, so the switch goes back to 0.
  cells_[1]->SetMultiplier(1.0f, "x{0}");
  EXPECT_EQ(boost.CurrentIndex(), 0);
  // No time left prints nothing instead of a zero.
  cells_[1]->SetBoostDuration(0);
  EXPECT_EQ(parts.boostTimeText->GetText(), "");
}

}  // namespace
