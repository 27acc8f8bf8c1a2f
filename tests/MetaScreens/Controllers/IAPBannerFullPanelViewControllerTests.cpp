// The full-page package banner over the shipped catalogue, headless: what it shows of a limited
// offer and of a plain one, and a purchase refused for lack of super cash that keeps it open
// until a purchase or a close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MetaScreens/Controllers/IAPBannerFullPanelViewController.h"
#include "MetaScreens/Views/IAPBannerFullPanelView.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::IAPBannerFullPanelViewController;
using Velmora::Platform::Task;

// Fills the full-page banner with packages from the catalogue, then checks what it shows and how
// its showing ends. Fill hands the controller a package and a start time and runs one frame, after
// which the tests read the view directly. ShowAsync returns a task that the purchase button
// completes with true and the close button with false, while a refused purchase leaves it pending.
// Purchases go through Buy to the real package manager, so the wallet decides between the two.
class PackageBannerTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    view_ = &MetaScreens::Views::BuildIAPBannerFullPanelView(*scene_, runner_);
    // The view's parts get their services from the container before the controller is initialised
    // and starts to use them.
    UI::InjectHierarchy(*container_, view_->GameObject());
    IAPBannerFullPanelViewController::Services s;
    s.gameTimeManager = Get<GameTimeManager>();
    s.purchase = [this](std::string id, int costIndex) { return Buy(std::move(id), costIndex); };
    banner_ = std::make_shared<IAPBannerFullPanelViewController>(nullptr, frames_.AsObservable(), view_,
                                                                 std::move(s));
    banner_->Initialize();
  }
  void TearDown() override {
    // Disposed ahead of the base fixture, since the controller's purchase callback captures this
    // fixture and its services come from there.
    banner_->Dispose();
    banner_.reset();
    PlayerModelTest::TearDown();
  }
  Task<bool> Buy(std::string id, int costIndex) {
    const auto items = co_await Get<DefaultShopPackageManager>()->PurchasePackage(std::move(id), costIndex);
    // A missing or empty item list means the purchase was refused, and the banner is told false.
    co_return items && !items->empty();
  }
  void Fill(const std::string& id, DateTime start) {
    // The package is looked up by id on each call, so one banner can be refilled with another
    // offer within a test.
    banner_->SetData(Get<DefaultShopPackageManager>()->GetPackageData(id), start, std::nullopt);
    world_.Frame(0.02f);
  }
  void Frames() {
    for (int i = 0; i < 5; ++i) {
      runner_.Update(0.1f, 0.1f);
      world_.Frame(0.1f);
    }
  }
  static bool Shown(const Velmora::Platform::Component* part) {
    // A part the view does not have counts as not shown.
    return part != nullptr && part->GameObject().ActiveSelf();
  }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  MetaScreens::Views::IAPBannerFullPanelView* view_ = nullptr;
  std::shared_ptr<IAPBannerFullPanelViewController> banner_;
};

TEST_F(PackageBannerTest, ALimitedOfferCountsDownFromWhatIsLeftOfIt) {
  // Two days on offer, started two hours ago.
  Fill("StarterPack", Get<GameTimeManager>()->Now().AddSeconds(-2 * 3600));
  EXPECT_TRUE(Shown(view_->timerTransform.Get()));
  // 48 hours less 2 are 46, which is one day and 22 hours; the whole day is left out of the text.
  EXPECT_EQ(view_->bannerTimerText.Get()->Text(), "22:00:00")
      << "the hours of the day left, as the format shows them";
  EXPECT_TRUE(Shown(view_->stickerTransform.Get()));
  // Searching backwards from position 0 can match at the very start alone, so this checks the
  // prefix and leaves the rest of the text free.
  EXPECT_EQ(view_->stickerValueText.Get()->GetText().rfind("<size=52>x3</size>\n", 0), 0u);
  EXPECT_EQ(view_->iapPackageItemList.Get()->GetItems().size(), 3u) << "one row per item";

  // The same view is filled again, so the timer left on by the first offer has to be switched off.
  Fill("2xIncomeForever", Get<GameTimeManager>()->Now());
  EXPECT_FALSE(Shown(view_->timerTransform.Get())) << "an offer without a duration has no countdown";
  EXPECT_FALSE(Shown(view_->instantCashTransform.Get()));
  world_.Frame(0.02f);
  // The previous offer left three rows in this list; the count is taken one further frame after
  // the refill.
  EXPECT_EQ(view_->iapPackageItemList.Get()->GetItems().size(), 1u);

  Fill("BoostBox", Get<GameTimeManager>()->Now());
  EXPECT_FALSE(Shown(view_->stickerTransform.Get())) << "an empty description has no sticker";
}

TEST_F(PackageBannerTest, ARefusedPurchaseKeepsTheBannerOpenUntilBoughtOrClosed) {
  SetWallet("super", 100);  // the doubler costs 1000
  Fill("2xIncomeForever", Get<GameTimeManager>()->Now());
  auto shown = banner_->ShowAsync();
  // Half a second of frames lets the banner come in before the button is pressed.
  Frames();
  view_->purchaseButton.Get()->Press();
  Frames();
  // 100 does not cover 1000, so the task is still pending even after more frames.
  EXPECT_FALSE(shown.IsCompleted());
  view_->closeButton.Get()->Press();
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());

  SetWallet("super", 1500);
  // Shown again without another Fill: the banner keeps its package after a close.
  auto again = banner_->ShowAsync();
  Frames();
  view_->purchaseButton.Get()->Press();
  Frames();
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_TRUE(again.Result());
  // 1500 - 1000 = 500, so the doubler was charged once, and the refused try cost nothing.
  EXPECT_EQ(Wallet("super"), BigInteger(500));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
