// The meta screens in a hidden window, played with the mouse through the window's input system on
// a stepped clock: the shop opened from the factory's bottom bar, a purchase with its success
// popup, the daily reward calendar, a super-manager draw and the kept manager on the roster, each
// step's picture compared with a stored one, on a 360 x 640 phone.
// Rewrite the stored pictures after an intended change of looks with VELMORA_UPDATE_SCREENSHOTS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../App/Installers/ProjectFixture.h"
#include "../../MainScene/Scene/WindowSession.h"
#include "../../Platform/Window/Screenshot.h"
#include "App/DeepLink/DeepLinkManager.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Controllers/ShopViewController.h"
#include "MetaScreens/Controllers/SuperManagerViewController.h"
#include "MetaScreens/Installers/MetaScreensInstallHooks.h"
#include "MetaScreens/Panels/PurchaseConfirmPopupPanel.h"
#include "MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.h"
#include "MetaScreens/Views/Elements/ShopGroupCells.h"
#include "MetaScreens/Views/SuperManagerView.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Window/Window.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::ShopViewController;

// The fixture owns the hidden window, and the test body lends it to a local WindowSession, so the
// session is gone before the window is destroyed.
class MetaScreensWindowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment, so a run can choose
    // another one from outside. It has to be set before the window is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(kWidth, kHeight), error);
    // A fatal failure in SetUp makes gtest skip the test body, so the body can dereference window_
    // without checking it.
    ASSERT_NE(window_, nullptr) << error;
    storedSettings_->SetString("LOCALE", "en");
  }

  // The window size, the click points and the picture comparison all use these two values, so
  // changing one also calls for new stored pictures.
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;
  std::unique_ptr<Platform::Window> window_;
};

TEST_F(MetaScreensWindowTest, TheShopOpensFromTheFactoryAndSellsWithItsPopup) {
  // The fixed seed makes whatever is drawn from this generator repeat from run to run, which the
  // stored pictures depend on. It is set before the session boots.
  Platform::RandomUtil::instance().publicRandGen = std::make_unique<Platform::RandomGenerator>(11);
  auto environment = Environment();
  // The hooks must be filled in before the environment is moved into the session below.
  environment.hooks = std::make_shared<Platform::InstallHooks>();
  MetaScreens::AddInstallHooks(*environment.hooks);
  WindowSession session(std::move(environment), *window_, *loop_, "en");
  // Pictures are collected here and compared only after the last step, so a changed look does not
  // keep later steps from running.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> shots;
  bool going = true;
  // Runs one step and keeps its picture under the given name. The first step that fails is
  // reported with its message and clears going, so the rest return at once: each relies on the
  // screen its predecessor left. Steps return an AssertionResult because gtest's ASSERT macros
  // only work in functions returning void.
  const auto step = [&](const std::string& name, const std::function<::testing::AssertionResult()>& act) {
    if (!going) return;
    const ::testing::AssertionResult done = act();
    going = static_cast<bool>(done);
    if (going)
      shots.emplace_back(name, session.Picture());
    else
      ADD_FAILURE() << name << ": " << done.message();
  };
  using ::testing::AssertionFailure;
  using ::testing::AssertionSuccess;

  // Declared outside the steps because the first one fills it and the others use it. They need no
  // null check, since they do not run unless the first succeeded.
  std::shared_ptr<ShopViewController> shop;
  step("shop_1_page", [&] {
    if (!session.BootToTheFactory()) return AssertionFailure() << "the boot did not reach the factory";
    session.Play(1);
    if (!session.Press("GameView/BottomBar/Buttons/ShopButton"))
      return AssertionFailure() << "no shop button";
    session.Play(1);
    shop = session.MainScene()->Container()->TryResolve<ShopViewController>();
    if (!shop || !shop->IsShowing()) return AssertionFailure() << "the shop button did not open the shop";
    return AssertionSuccess();
  });
  step("shop_2_purchase_popup", [&] {
    // A super-cash pack priced in the stage's cash, the player having saved up for it.
    session.Earn(Platform::BigInteger(1'000'000));
    // The shelf is scrolled into view and given time to settle before its price button is pressed
    // on screen.
    shop->SnapScrollRectToGroup("SuperCash");
    session.Play(1);
    auto* shelf = dynamic_cast<MetaScreens::Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(
        shop->Shelf("SuperCashCommon"));
    if (shelf == nullptr || shelf->Packages() == nullptr) return AssertionFailure() << "no super-cash shelf";
    Mintwell::DefaultShopPackageDataListItem* pack = nullptr;
    // Cells without data are passed over, and pack stays null when no cell has the id.
    for (auto* cell : shelf->Packages()->GetItems())
      if (cell->Data() && cell->Data()->Id() == "SuperCashCommon2") pack = cell;
    if (pack == nullptr) return AssertionFailure() << "no SuperCashCommon2 cell";
    auto inventory = session.Game().Container().Resolve<Mintwell::InventoryManager>();
    Platform::BigInteger before;
    inventory->Wallet()->TryGetValue("super", before);
    if (!session.Press(&pack->GetButton(0)->GameObject()))
      return AssertionFailure() << "its price is not on screen";
    session.Play(1);
    Platform::BigInteger after;
    inventory->Wallet()->TryGetValue("super", after);
    // Comparing the difference makes the check independent of the starting balance: 40 before
    // would have to be 140 after.
    if (after - before != Platform::BigInteger(100))
      return AssertionFailure() << "the press did not buy the pack";
    if (!session.Shown("SuccessfulPopupView")) return AssertionFailure() << "no success popup";
    return AssertionSuccess();
  });
  // A tap beside the success popup's card closes it.
  const auto closeSuccessPopup = [&] {
    // On the 360 x 640 window this is the point (18, 320), close to the left edge at half height.
    session.Click({kWidth * 0.05f, kHeight * 0.5f});
    session.Play(1);
    return !session.Shown("SuccessfulPopupView");
  };
  // A panel counts as shown when it is more than half opaque and also takes input. Null gives
  // false, so the result of a failed dynamic_cast can be passed straight in.
  const auto panelShown = [&](UI::ViewPanel* panel) {
    auto* group = panel != nullptr ? panel->GetCanvasGroup() : nullptr;
    return group != nullptr && group->Alpha() > 0.5f && group->BlocksRaycasts();
  };
  step("shop_3_daily_reward", [&] {
    // The popup was left open for the previous step's picture, so it is closed here, before the
    // shop beneath is used.
    if (!closeSuccessPopup()) return AssertionFailure() << "the success popup stayed";
    auto* view = shop->GetView();
    shop->SnapToDailyReward();
    session.Play(1);
    if (!session.Press(&view->dailyRewardButton.Get()->GameObject()))
      return AssertionFailure() << "the daily reward row is not on screen";
    session.Play(1);
    if (!panelShown(view->dailyRewardPopupPanel.Get()))
      return AssertionFailure() << "no daily reward calendar";
    return AssertionSuccess();
  });
  step("shop_4_gacha_draw", [&] {
    auto* view = shop->GetView();
    if (!session.Press(view->dailyRewardPopupPanel.Get()->GameObject().Find("Card/Header/Close")))
      return AssertionFailure() << "the calendar has no close button on screen";
    session.Play(1);
    auto inventory = session.Game().Container().Resolve<Mintwell::InventoryManager>();
    // The balance is overwritten only now, after the purchase step has measured its own change.
    inventory->Wallet()->SetItem("super", Platform::BigInteger(1000));
    shop->SnapScrollRectToGroup("SuperManager");
    session.Play(1);
    auto* shelf = dynamic_cast<MetaScreens::Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(
        shop->Shelf("SuperManagerGacha"));
    if (shelf == nullptr || shelf->Packages() == nullptr || shelf->Packages()->GetItems().empty())
      return AssertionFailure() << "no draw on the super-manager shelf";
    if (!session.Press(&shelf->Packages()->GetItems().front()->GetButton(0)->GameObject()))
      return AssertionFailure() << "the draw's price is not on screen";
    session.Play(1);
    auto* confirm =
        dynamic_cast<MetaScreens::Panels::PurchaseConfirmPopupPanel*>(view->purchaseConfirmPopupPanel.Get());
    // This check must come before confirm is dereferenced, as it also catches a null cast.
    if (!panelShown(confirm)) return AssertionFailure() << "a super-cash price asks first";
    if (!session.Press(&confirm->confirmButton.Get()->GameObject()))
      return AssertionFailure() << "no confirm button on screen";
    session.Play(3);
    auto* gacha = dynamic_cast<MetaScreens::Panels::ShopSuperManagerGachaPopupPanel*>(
        view->shopSuperManagerGachaPopupPanel.Get());
    // ManagerId is read only when panelShown is true, which rules out a null gacha.
    if (!panelShown(gacha) || gacha->ManagerId().empty())
      return AssertionFailure() << "no drawn manager shown";
    return AssertionSuccess();
  });
  step("shop_5_kept_manager_hired", [&] {
    // No null check is needed, because the previous step passed only with this panel shown.
    auto* gacha = dynamic_cast<MetaScreens::Panels::ShopSuperManagerGachaPopupPanel*>(
        shop->GetView()->shopSuperManagerGachaPopupPanel.Get());
    // The id is copied before the accept press, so the later comparison does not depend on what
    // the panel holds afterwards.
    const std::string kept = gacha->ManagerId();
    if (!session.Press(&gacha->acceptButton.Get()->GameObject()))
      return AssertionFailure() << "no keep button";
    session.Play(1);
    session.MainScene()->Container()->Resolve<DeepLink::DeepLinkManager>()->Open("super_manager");
    session.Play(1);
    // The page is looked up by id under its base type, then cast. A missing page and one of
    // another type both end as null.
    auto roster = std::dynamic_pointer_cast<MetaScreens::Controllers::SuperManagerViewController>(
        session.MainScene()->Container()->TryResolveId<UI::ViewController<>>(
            Scenes::MainScene::Controllers::MetaPageIds::SuperManager));
    if (!roster || !roster->IsShowing()) return AssertionFailure() << "the super-manager page did not open";
    // The list must hold exactly the kept manager, so an extra hired one fails the step too.
    const auto hired = roster->GetView()->hiredSuperManagerList.Get()->Ids();
    if (hired != std::vector<std::string>{kept}) return AssertionFailure() << "the kept manager is not hired";
    return AssertionSuccess();
  });
  // Only steps that passed have a picture here: if the third fails, the first two are still
  // compared.
  for (const auto& [name, rgba] : shots)
    EXPECT_TRUE(Platform::MatchesScreenshot(name, kWidth, kHeight, rgba)) << name;
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
