/*
 * Covers the success popups and the small list rows built from templates. Popup tests create a
 * popup with its parts and a recording host, show it, and check what it displays and how it
 * closes. Row tests fill a template object, hand it to a list, add data and then inspect the
 * copies under the list. Closing a popup is followed through its event, its awaited result and the
 * host's record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonFixture.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "UI/Common/SmallLists.h"
#include "UI/Common/SuccessPopups.h"

using namespace Velmora;
using namespace Velmora::Grillhaus::Scenes::Common::Elements;

namespace {

// Keeps the calls in order, so a test can tell a missing or repeated notice from a correct open
// and close.
class RecordingHost : public ISuccessfulPopupHost {
 public:
  void HandlePopupDisplay(bool show) override { shown.push_back(show); }
  std::vector<bool> shown;
};

// Records the one-shot names asked for; nothing is loaded, so nothing plays.
class CountingSounds : public Platform::IAudioManager {
 public:
  void Load(const std::vector<std::string>&) override {}
  void Unload(const std::vector<std::string>&) override {}
  Platform::AudioSource* PlaySFX(const std::shared_ptr<Platform::AudioClip>&, Platform::Transform*,
                                 bool) override {
    return nullptr;
  }
  Platform::AudioSource* PlaySFX(std::string_view name, Platform::Transform*, bool loop) override {
    // Looped requests get a prefix, so a sound wrongly asked to loop would not match the plain
    // name.
    played.emplace_back(loop ? "loop:" : "");
    played.back() += name;
    return nullptr;
  }
  void StopSFX(Platform::AudioSource&) override {}
  std::vector<std::string> played;
};

// The result stays empty until the popup closes. Both arguments are references, so they must
// outlive the returned task.
Platform::Task<void> AwaitPopup(BaseSuccesfulPopup& popup, std::optional<bool>& result) {
  result = co_await popup.ShowAsync();
}

// A popup object with a canvas group, a dim-area button, a title and a core image.
class PopupTest : public Testing::CommonFixture {
 protected:
  // Builds the children first and adds the popup component last, then connects parts and host. The
  // fixture's pointers refer to the latest popup made, so a test that needs two must save them in
  // between.
  template <class T>
  T& MakePopup() {
    auto object = MakeObject("Popup");
    auto& group = object->AddComponent<Platform::Gui::CanvasGroup>();
    dim_ = &MakeObject("Dim", object.get())->AddComponent<Platform::Gui::Button>();
    auto& title = MakeObject("Title", object.get())->AddComponent<Platform::Gui::Text>();
    core_ = &MakeObject("Core", object.get())->AddComponent<Platform::Gui::Image>();
    auto& popup = object->AddComponent<T>();
    popup.SetParts(&group, dim_, &title, core_);
    popup.Inject(host_);
    group_ = &group;
    return popup;
  }
  std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
  Platform::Gui::Button* dim_ = nullptr;
  Platform::Gui::Image* core_ = nullptr;
  Platform::Gui::CanvasGroup* group_ = nullptr;
};

// The popup is shown twice, by Show and by ShowAsync, so the sound is asked for twice, yet the
// host hears a single true. The tap then raises one close event, hides the popup and sends the
// host false.
TEST_F(PopupTest, ATapOnTheDimAreaClosesItAndTheHost) {
  auto& popup = MakePopup<ItemCollectSuccessfulPopup>();
  CountingSounds sounds;
  popup.InjectSounds(sounds);
  popup.rewardItemCollectPopupAudioClip = "collect";
  int closes = 0;
  auto sub = popup.closeButtonClicked.Subscribe([&](auto&, const auto& args) {
    EXPECT_EQ(args.popup, &popup);
    ++closes;
  });
  Step();
  popup.Show(true);  // the host had shown it already
  std::optional<bool> result;
  // The task is held in a variable so that the waiting coroutine lives until the tap finishes it.
  auto task = AwaitPopup(popup, result);
  EXPECT_TRUE(popup.GameObject().ActiveSelf());
  EXPECT_EQ(group_->Alpha(), 1.0f);
  dim_->Press();
  // Tells a close with false from a wait that never ended, which would leave the result empty. No
  // frame runs in between, so the press itself must resume the waiting code.
  EXPECT_EQ(result, std::optional<bool>(false));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(popup.GameObject().ActiveSelf());
  EXPECT_EQ(host_->shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"collect", "collect"}));  // once per showing
}

// The type has to match exactly: "Chests" and an empty type fall back to the normal picture. In
// each case one of the two images is on and the other off.
TEST_F(PopupTest, OnlyChestAndInstantCashShowTheBiggerPicture) {
  auto& popup = MakePopup<ItemPurchaseSuccessfulPopup>();
  auto& bigger = MakeObject("Bigger", &popup.GameObject())->AddComponent<Platform::Gui::Image>();
  popup.SetBiggerCoreImage(&bigger);
  for (auto [type, big] : std::vector<std::pair<std::string, bool>>{
           {"Chest", true}, {"InstantCash", true}, {"Chests", false}, {"", false}}) {
    popup.SetData(nullptr, "Prize", type);
    EXPECT_EQ(bigger.GameObject().ActiveSelf(), big) << type;
    EXPECT_EQ(core_->GameObject().ActiveSelf(), !big) << type;
  }
}

// Rates drop needless zeros, so 1.5 becomes "1.5x" and 2.0 becomes "2x". The bonus id and amount
// reach the price item unchanged.
TEST_F(PopupTest, APrestigeShowsBothRatesAndTheBonus) {
  auto& popup = MakePopup<PrestigeSuccessfulPopup>();
  auto& oldRate = MakeObject("Old", &popup.GameObject())->AddComponent<Platform::Gui::Text>();
  auto& newRate = MakeObject("New", &popup.GameObject())->AddComponent<Platform::Gui::Text>();
  auto bonusObject = MakeObject("Bonus", &popup.GameObject());
  auto& bonus = bonusObject->AddComponent<PriceItem>();
  popup.SetRateTexts(&oldRate, &newRate);
  popup.SetBonusRewardItem(&bonus);
  popup.InjectTexts(texts_);
  popup.SetData("stage2", 1.5f, 2.0f, "super", "50");
  EXPECT_EQ(oldRate.GetText(), "1.5x");
  EXPECT_EQ(newRate.GetText(), "2x");
  EXPECT_EQ(bonus.Data().id, "super");
  EXPECT_EQ(bonus.Data().volumeString, "50");
  EXPECT_EQ(popup.GameObject().Find("Title")->GetComponent<Platform::Gui::Text>()->GetText(),
            "Common:CITY_PRESTIGE_SUCCEED");
}

class RowTest : public Testing::CommonFixture {};

// Three rows cover the look of a boost list. The background is on for row 1 only, giving stripes;
// the row without an operator hides its operator image; multiplication turns the image by 45
// degrees; and the equality row uses the outline font.
TEST_F(RowTest, BoostRowsStripeOperatorsAndFonts) {
  auto listObject = MakeObject("Boosts");
  auto& list = listObject->AddComponent<BoostInfoDataList>();
  auto templ = MakeObject("Row");
  auto& row = templ->AddComponent<BoostInfoDataListItem>();
  BoostInfoDataListItem::Parts parts;
  parts.backgroundImage = &MakeObject("Background", templ.get())->AddComponent<Platform::Gui::Image>();
  parts.operatorImage = &MakeObject("Operator", templ.get())->AddComponent<Platform::Gui::Image>();
  parts.boostDescriptionText = &MakeObject("Description", templ.get())->AddComponent<Platform::Gui::Text>();
  row.SetParts(parts);
  row.normalFont = "Normal";
  row.outlineFont = "Outline";
  row.operatorSprites.resize(4);
  list.SetTemplate(&row);
  list.Add({BoostOperator::None, "", "a", ""});
  list.Add({BoostOperator::Multiplication, "", "b", ""});
  list.Add({BoostOperator::Equality, "", "c", ""});
  // Looks inside the list's own children, so the checks read the copied rows and not the template,
  // which stands outside the list.
  auto part = [&](int i, const char* name) { return listObject->GetChild(i).Find(name); };
  EXPECT_FALSE(part(0, "Background")->GetComponent<Platform::Gui::Image>()->Enabled());
  EXPECT_TRUE(part(1, "Background")->GetComponent<Platform::Gui::Image>()->Enabled());
  EXPECT_FALSE(part(2, "Background")->GetComponent<Platform::Gui::Image>()->Enabled());
  EXPECT_FALSE(part(0, "Operator")->GetComponent<Platform::Gui::Image>()->Enabled());
  EXPECT_NEAR(part(1, "Operator")->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_EQ(part(2, "Description")->GetComponent<Platform::Gui::Text>()->Font(), "Outline");
  EXPECT_EQ(part(1, "Description")->GetComponent<Platform::Gui::Text>()->Font(), "Normal");
}

// Rows go in as 3, 1, 2 and must come out as 1, 2, 3. The label reads "ON" although the data says
// "OK", because a toggle row shows its state instead of the given text.
TEST_F(RowTest, SettingRowsSortAndAToggleRowStartsOn) {
  auto listObject = MakeObject("Settings");
  auto& list = listObject->AddComponent<SettingDataList>();
  auto templ = MakeObject("Row");
  auto& row = templ->AddComponent<SettingDataListItem>();
  SettingDataListItem::Parts parts;
  parts.settingItemButtonLabel = &MakeObject("Label", templ.get())->AddComponent<Platform::Gui::Text>();
  row.SetParts(parts);
  row.InjectTexts(texts_);
  list.SetTemplate(&row);
  for (int order : {3, 1, 2})
    list.Add({order, "row" + std::to_string(order), nullptr, SettingButtonType::Toggle, "OK"});
  list.Sort();
  std::vector<int> orders;
  for (auto* item : list.GetItems()) orders.push_back(item->Data().SortingOrder);
  EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(listObject->GetChild(0).Find("Label")->GetComponent<Platform::Gui::Text>()->GetText(),
            "Common:ON");
}

// Only the name is turned to upper case and looked up, so "income" becomes "Common:INCOME", while
// the value "12/s" is shown as given.
TEST_F(RowTest, ATextPairUpperCasesItsKey) {
  auto object = MakeObject("Pair");
  auto& name = MakeObject("Name", object.get())->AddComponent<Platform::Gui::Text>();
  auto& value = MakeObject("Value", object.get())->AddComponent<Platform::Gui::Text>();
  auto& pair = object->AddComponent<TextPairDataListItem>();
  pair.SetParts(&name, &value);
  pair.InjectTexts(texts_);
  pair.SetData({"income", "12/s"});
  EXPECT_EQ(name.GetText(), "Common:INCOME");
  EXPECT_EQ(value.GetText(), "12/s");
}

}  // namespace
