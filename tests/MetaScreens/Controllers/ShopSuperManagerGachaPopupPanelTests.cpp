// The reveal of a pulled super manager over the shipped gacha package ("SuperManagerGacha",
// priced 100, 100, 150, 200, 300 by the day's pulls), headless: the look of each rarity, the price
// of pulling again and what its buttons tell the shop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Panels::ShopSuperManagerGachaPopupPanel;

// A test fixture puts one popup on a bare canvas in a scene without a window, and the tests drive
// it by hand. SetData hands it a manager id, the gacha package and a cost, and the checks then
// read its images, texts and groups directly. The last test subscribes to the popup's events and
// presses its buttons, so the order of entries in one list proves what was raised. SetData comes
// before every check, because the popup holds no pull until then.
class GachaPopupTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    auto root = scene_->CreateObject("Shop");
    UI::Kit::MakeScreenCanvas(*root, 0);
    popup_ = &MetaScreens::Panels::BuildShopSuperManagerGachaPopupPanel(*root, runner_);
    popup_->Inject(Get<DataManager>(), nullptr, std::make_shared<KeyText>(),
                   Get<Operations::SuperManagerOperations>());
    world_.Frame(0.1f);
  }
  // The cast result is dereferenced without a check, so these tests need the registered manager to
  // be a ShopPackageManager.
  ShopPackageManager& Shop() {
    return *std::dynamic_pointer_cast<ShopPackageManager>(Get<IShopPackageManager>());
  }
  ShopPackageDataPtr Gacha() { return Shop().GetPackageData("SuperManagerGacha"); }
  // Returns the shop's own cost pointer, and the event test compares against it by address. The
  // at(0) call throws if the package has no visible price, which ends the test instead of reading
  // past the list.
  const DefaultShopPackageCost* GachaCost() { return Shop().GetPriorityVisibleCostList(*Gacha()).at(0); }
  bool Shown(const Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image>& image) {
    return image.Get()->GameObject().ActiveSelf();
  }

  // Declaration order matters here: scene_ is created from world_ in its initialiser, so world_
  // has to come first.
  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  ShopSuperManagerGachaPopupPanel* popup_ = nullptr;
};

TEST_F(GachaPopupTest, EachRarityShowsItsShineAndEffect) {
  struct Case {
    const char* managerId;
    int rarity;
    bool shine;
    bool effect;
  };
  // One popup serves all the cases in turn, so each SetData has to replace the look left by the
  // rarity before it.
  for (const Case& c :
       {Case{"super_manager_mine_r1", 1, false, false}, Case{"super_manager_mine_r2", 2, true, false},
        Case{"super_manager_mine", 3, true, true}, Case{"super_manager_mine_r4", 4, true, true}}) {
    SCOPED_TRACE(c.managerId);
    popup_->SetData(c.managerId, Gacha(), GachaCost());
    EXPECT_EQ(popup_->ManagerRarity(), c.rarity);
    EXPECT_EQ(Shown(popup_->shiningEffectImage), c.shine);
    EXPECT_EQ(Shown(popup_->rarityEffectImage), c.effect);
    // Rarities 1 and 2 share the normal ring, while 3 and 4 have their own. Alpha is left out of
    // the comparison, so a fade on the ring cannot fail it.
    const auto ring = popup_->rarityDecoRingImage.Get()->GetColor();
    const auto expected = c.rarity == 4   ? popup_->legendaryRing
                          : c.rarity == 3 ? popup_->epicRing
                                          : popup_->normalRing;
    EXPECT_EQ(std::vector<float>({ring.r, ring.g, ring.b}),
              std::vector<float>({expected.r, expected.g, expected.b}));
  }
  // The popup still holds the last case of the loop, so these texts belong to the rarity 4
  // manager.
  EXPECT_EQ(popup_->Title()->GetText(), "Manager/super_manager_mine_r4_name");
  EXPECT_EQ(popup_->departmentText.Get()->GetText(), "Common/NODE_TYPE_4");
  EXPECT_EQ(popup_->skillValueText.Get()->GetText(), "3\u00D7") << "the skill at level 1";
}

TEST_F(GachaPopupTest, ThePriceShownIsTheNextPullsAndADiscountShowsTheStruckPrice) {
  popup_->SetData("super_manager_elevator", Gacha(), GachaCost());
  EXPECT_FALSE(popup_->IsUseDiscountCost());
  EXPECT_EQ(popup_->costInNormalGroup.Get()->GetText(), "150") << "a day's first pull counts once shown";
  EXPECT_TRUE(popup_->normalGroupRerollCostTransform.Get()->GameObject().ActiveSelf());
  EXPECT_FALSE(popup_->discountGroupRerollCostTransform.Get()->GameObject().ActiveSelf());

  // A copy keeps the altered level table out of the catalogue's cost. It is passed by address, so
  // it must stay alive while the popup is checked.
  DefaultShopPackageCost cheaper = *GachaCost();
  // The popup shows the third entry here, 200, which is below the 300 before it, so 300 is struck
  // out. The shipped prices rise from 100 to 150 at the same place and so show no discount.
  cheaper.levelTable = std::make_shared<LevelTable>(
      LevelTable::FromValues({BigInteger(100), BigInteger(300), BigInteger(200)}));
  popup_->SetData("super_manager_elevator", Gacha(), &cheaper);
  EXPECT_TRUE(popup_->IsUseDiscountCost());
  EXPECT_EQ(popup_->unDiscountedCostText.Get()->GetText(), "300");
  EXPECT_EQ(popup_->discountedCostText.Get()->GetText(), "200");
  EXPECT_TRUE(popup_->discountGroupRerollCostTransform.Get()->GameObject().ActiveSelf());
  EXPECT_FALSE(popup_->normalGroupRerollCostTransform.Get()->GameObject().ActiveSelf());
}

TEST_F(GachaPopupTest, ItsButtonsTellTheShopWhichManagerAndPriceAndCloseKeepsToo) {
  std::vector<std::string> told;
  std::vector<Velmora::Platform::Disposable> subscriptions;
  subscriptions.push_back(popup_->rerollButtonClicked.Subscribe(
      [&](auto&, const ShopSuperManagerGachaPopupPanel::RerollButtonClickedEventArgs&) {
        told.push_back("reroll");
      }));
  subscriptions.push_back(popup_->acceptButtonClicked.Subscribe(
      [&](auto&, const ShopSuperManagerGachaPopupPanel::AcceptButtonClickedEventArgs& e) {
        EXPECT_EQ(e.gachaCost, GachaCost());
        told.push_back("accept " + e.managerId);
      }));
  subscriptions.push_back(
      popup_->switchOff2.Subscribe([&](auto&, const ShopSuperManagerGachaPopupPanel::SwitchOffEventArgs2& e) {
        EXPECT_EQ(e.gachaCost, GachaCost());
        EXPECT_EQ(e.pageId, 5);
        told.push_back("close " + e.managerId);
      }));
  bool baseSwitchOff = false;
  subscriptions.push_back(popup_->switchOff.Subscribe([&](auto&, const auto&) { baseSwitchOff = true; }));
  // The page id is set before the popup closes because the close event carries it, and the handler
  // above expects 5.
  popup_->SetPageId(5);
  popup_->SetData("super_manager_warehouse_r2", Gacha(), GachaCost());
  popup_->Show(true, false);
  EXPECT_EQ(popup_->GetCanvasGroup()->Alpha(), 1.0f) << "shown at once, without the panel's tween";

  popup_->rerollButton.Get()->Press();
  popup_->acceptButton.Get()->Press();
  popup_->Show(false, true);
  EXPECT_EQ(popup_->GetCanvasGroup()->Alpha(), 0.0f);
  // This second hide finds the popup already hidden and passes false as its second argument. It
  // must add nothing, so the expected list holds a single close.
  popup_->Show(false, false);
  EXPECT_EQ(told, (std::vector<std::string>{"reroll", "accept super_manager_warehouse_r2",
                                            "close super_manager_warehouse_r2"}));
  // Closing is reported through switchOff2 only. A listener on the base switchOff would hear
  // nothing, so it would miss the manager and the price.
  EXPECT_FALSE(baseSwitchOff);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
