// The get-super-cash prompt over the shipped model with a shelf of super-cash packs, headless: what
// it offers, a purchase through its price button, a close, a refused purchase and a failed one, each
// told to the caller's callback and to the analytics.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "../../App/Operations/ExtraShopPackages.h"
#include "../../App/Operations/PlayerModel.h"
#include "App/Operations/ShopOperations.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MetaScreens/Controllers/GetSuperCashDialogViewController.h"
#include "MetaScreens/Views/GetSuperCashDialogView.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/PriceItem.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::GetSuperCashDialogViewController;
using Velmora::Platform::Task;

// Drives the super-cash prompt from its opening to its end, with a view built into a bare scene
// and purchases made in the real shop package manager. Pop starts the prompt and hands back a task
// that stays pending until a purchase, a failure or a close settles it. PressBuy and PressClose
// first run half a second of frames, then press the button. What came of it is read from the
// callback counters, the wallet and the last analytics event. The packs go on the shelf in SetUp,
// before the prompt picks its offer.
class GetSuperCashPromptTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    // The packs are added to the same data and package managers that the prompt is given below, so
    // the offer it finds can really be bought.
    extra_ = std::make_unique<ExtraShopPackages>(*Get<DataManager>(), *Get<DefaultShopPackageManager>());
    extra_->SetSuperCashPacks();
    view_ = &MetaScreens::Views::BuildGetSuperCashDialogView(*scene_, runner_);
    GetSuperCashDialogViewController::Services s;
    s.shopPackageManager = Get<DefaultShopPackageManager>();
    s.shop = Ops().shop;
    s.analytics = Get<AnalyticsEventController>();
    // The lambda captures the fixture, so the controller holding it has to be gone before the
    // fixture is; TearDown sees to that.
    s.purchase = [this](std::string id, int costIndex) { return Purchase(std::move(id), costIndex); };
    prompt_ = std::make_shared<GetSuperCashDialogViewController>(nullptr, frames_.AsObservable(), view_,
                                                                 std::move(s));
    prompt_->Initialize();
  }
  void TearDown() override {
    // The prompt goes before the base fixture, because it still holds services taken from there.
    prompt_->Dispose();
    prompt_.reset();
    PlayerModelTest::TearDown();
  }

  // Plays the store for the prompt in three ways: true for a pack that brought items, false for a
  // refusal, an exception when failPurchase_ is set. The id is recorded before anything else, so
  // even a failing attempt is counted.
  Task<bool> Purchase(std::string id, int costIndex) {
    purchases_.push_back(id);
    if (failPurchase_) throw std::runtime_error("the store is gone");
    const auto items = co_await Get<DefaultShopPackageManager>()->PurchasePackage(std::move(id), costIndex);
    // No item list and an empty one both count as a refusal.
    co_return items && !items->empty();
  }
  Task<void> Pop(const BigInteger& price) {
    return prompt_->PopGetSuperCashDialogAsync(
        price, [this] { ++successes_; }, [this] { ++failures_; }, "shop");
  }
  // The popup fades in before it takes presses.
  void Frames() {
    // Five steps of 0.1 make half a second, given to the tweens first and then to the scene.
    for (int i = 0; i < 5; ++i) {
      runner_.Update(0.1f, 0.1f);
      world_.Frame(0.1f);
    }
  }
  void PressBuy() {
    Frames();
    view_->priceButton.Get()->Press();
  }
  void PressClose() {
    Frames();
    view_->closeButton.Get()->Press();
  }
  std::string Prompted(const std::string& key) const {
    const auto* entry = LastEvent("purchase_prompt");
    // The marker tells a missing event apart from an event whose parameter is empty, which the
    // last test expects for package_id.
    return entry ? Parameter(*entry, key) : "(no event)";
  }

  Velmora::Platform::SceneWorld world_;
  // Made from world_, so it has to stay declared after it.
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  std::unique_ptr<ExtraShopPackages> extra_;
  MetaScreens::Views::GetSuperCashDialogView* view_ = nullptr;
  std::shared_ptr<GetSuperCashDialogViewController> prompt_;
  std::vector<std::string> purchases_;
  bool failPurchase_ = false;
  int successes_ = 0;
  int failures_ = 0;
};

TEST_F(GetSuperCashPromptTest, BuyingTheOfferedPackEndsThePromptWithAPurchase) {
  SetWallet("super", 120);
  SetWallet("cash_map1", 5000);
  auto prompt = Pop(500);
  // 500 wanted less 120 in the wallet leaves 380 to find.
  EXPECT_EQ(prompt_->Missing(), BigInteger(380));
  const auto* message =
      view_->messageText.Get()->GameObject().GetComponent<Localization::LocalizedTextWithParameters>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(*message->GetParameters(), std::vector<std::string>{"380"});
  ASSERT_NE(prompt_->OfferedPackage(), nullptr);
  EXPECT_EQ(prompt_->OfferedPackage()->Id(), "SuperCashCommon3");
  EXPECT_EQ(view_->priceItem.Get()->Data().id, "cash_map1");

  PressBuy();
  ASSERT_TRUE(prompt.IsCompleted());
  // The pack brings 500 super cash for 1000 coins: 120 + 500 = 620 here, and 5000 - 1000 = 4000 on
  // the next line.
  EXPECT_EQ(Wallet("super"), BigInteger(620));
  EXPECT_EQ(Wallet("cash_map1"), BigInteger(4000));
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(failures_, 0);
  EXPECT_EQ(Prompted("result"), "purchased");
  EXPECT_EQ(Prompted("package_id"), "SuperCashCommon3");
  EXPECT_EQ(Prompted("origin"), "shop");
}

TEST_F(GetSuperCashPromptTest, ARefusedPurchaseKeepsThePromptOpenUntilItIsClosed) {
  SetWallet("super", 0);
  SetWallet("cash_map1", 10);  // the pack costs 1000
  auto prompt = Pop(100000);
  EXPECT_EQ(prompt_->OfferedPackage()->Id(), "SuperCashCommon6");
  PressBuy();
  // The store answered false, which leaves the task pending; neither callback is due until the
  // close below.
  EXPECT_FALSE(prompt.IsCompleted());
  EXPECT_EQ(purchases_.size(), 1u);
  EXPECT_EQ(Wallet("super"), BigInteger(0));

  PressClose();
  ASSERT_TRUE(prompt.IsCompleted());
  EXPECT_EQ(successes_, 0);
  EXPECT_EQ(failures_, 1);
  EXPECT_EQ(Prompted("result"), "not_purchased");
  EXPECT_EQ(Prompted("package_id"), "SuperCashCommon6");
  EXPECT_EQ(Prompted("origin"), "shop");
}

TEST_F(GetSuperCashPromptTest, AFailureInsideIsToldToTheFailCallbackAndTheAnalytics) {
  failPurchase_ = true;
  // Enough coins for the pack, so the exception alone stops this purchase.
  SetWallet("cash_map1", 5000);
  auto prompt = Pop(500);
  PressBuy();
  // Unlike a refusal, an exception ends the prompt by itself, with no press on close.
  ASSERT_TRUE(prompt.IsCompleted());
  EXPECT_EQ(failures_, 1);
  EXPECT_EQ(successes_, 0);
  EXPECT_EQ(Prompted("result"), "not_purchased");
  EXPECT_EQ(Wallet("super"), BigInteger(0)) << "nothing was granted";
}

TEST_F(GetSuperCashPromptTest, WithNoPackOnOfferOnlyTheCloseButtonIsThere) {
  // The packs have to be withdrawn before Pop, since the offer is chosen as the prompt opens.
  for (const auto& package : Get<DefaultShopPackageManager>()->GetAllPackageData())
    if (package->Id().starts_with("SuperCashCommon")) package->SetAvailable(false);
  auto prompt = Pop(500);
  EXPECT_EQ(prompt_->OfferedPackage(), nullptr);
  EXPECT_FALSE(view_->priceButton.Get()->GameObject().ActiveSelf());
  PressClose();
  ASSERT_TRUE(prompt.IsCompleted());
  EXPECT_EQ(failures_, 1);
  EXPECT_EQ(Prompted("package_id"), "");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
