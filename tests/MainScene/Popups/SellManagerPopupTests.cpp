/*
 * Checks selling a hired manager through the popup: at half the hire cost with the plain button,
 * or at full cost after a rewarded video. The fixture hires one manager, empties the wallet and
 * builds the popup with its parts, so any later balance comes from the sale alone. Tests choose a
 * manager by inventory id, press the button or start a video, and then look at the manager's
 * record and the wallet. Video answers are scripted first and arrive only when delivered, which
 * leaves room for changes while a video is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../FactoryScene/FactoryModel.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Panels {
namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

// Stands where the popup expects its manager row and keeps the last values it was given. The
// initial values differ from what the tests expect, so a check cannot pass unless the popup really
// made the call.
class RecordingRow : public Platform::Component, public ISellManagerRow {
 public:
  void SetSkillTriggerAllowance(bool allowed) override { skillAllowed = allowed; }
  void ShowManager(const std::string& inventoryId) override { shown = inventoryId; }
  bool skillAllowed = true;
  std::string shown = "unset";
};

// A hired manager on the first line, the popup with its parts, and videos over the scripted
// mediation.
class SellManagerPopupTest : public Grillhaus::Testing::FactoryModelTest {
 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    Get<NodeFactoryCollection>()->SetActiveFactoryId("stage1");
    client_->Start();
    client_->auth->Succeed();
    managers_ = std::make_shared<ManagerController>(Ops().managers, Ops().events);
    managers_->Initialize();
    // Hiring costs money from the stage's wallet, so it is filled first and set to zero
    // afterwards.
    SetWallet(Factory().Stage()->Currency(), BigInteger::Parse("1000000000000"));
    hired_ = managers_->HireNewManagerForNode(kLine);
    ASSERT_FALSE(hired_.empty());
    // Read while the record still exists; a sale removes it, and the price could no longer be
    // looked up.
    hireCost_ = Record(hired_)->HireCost;
    SetWallet(Factory().Stage()->Currency(), BigInteger(0));

    auto object = Make("SellManagerPopup");
    popup_ = &object->AddComponent<SellManagerPopupPanel>();
    popup_->Inject(nullptr, runner_);
    popup_->Inject(Get<InventoryManager>(), managers_, Get<RewardedVideoController>());
    row_ = &Make("Row", object.get())->AddComponent<RecordingRow>();
    // The row is handed over as the double, so the popup talks to it through ISellManagerRow
    // alone.
    popup_->managerDataListItem.Set(row_);
    popup_->amountText.Set(&Make("Amount", object.get())->AddComponent<Platform::Gui::Text>());
    popup_->adButton.Set(&Make("Ad", object.get())->AddComponent<Platform::Gui::Button>());
    popup_->adlessButton.Set(&Make("Sell", object.get())->AddComponent<Platform::Gui::Button>());
    world_->Frame(0.02);
  }
  // The scene and the world go first and take the popup with them while the controller it was
  // injected with still exists. The base model, which that controller was built on, is taken down
  // last.
  void TearDown() override {
    scene_.reset();
    world_.reset();
    managers_.reset();
    FactoryModelTest::TearDown();
  }
  std::shared_ptr<Platform::SceneObject> Make(const std::string& name,
                                              Platform::SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object;
  }
  // Yields null when the id is not in the inventory, which the tests use as proof that a manager
  // was sold.
  ManagerInventoryItemPtr Record(const std::string& id) {
    ManagerInventoryItemPtr record;
    Get<InventoryManager>()->ManagerInventory()->TryGetValue(id, record);
    return record;
  }
  std::string Amount() const { return popup_->amountText.Get()->GetText(); }
  bool CanSell() const { return popup_->adlessButton.Get()->Interactable(); }

  static constexpr const char* kLine = "WorkerComposite_01";
  Platform::TweenRunner runner_;
  // Held by pointer so that TearDown can end it early, and declared before the scene because the
  // scene is created from it.
  std::unique_ptr<Platform::SceneWorld> world_ = std::make_unique<Platform::SceneWorld>();
  std::shared_ptr<Platform::Scene> scene_ = world_->CreateScene("Main");
  std::shared_ptr<ManagerController> managers_;
  SellManagerPopupPanel* popup_ = nullptr;
  RecordingRow* row_ = nullptr;
  std::string hired_;
  BigInteger hireCost_;
};

// An unknown id is treated like an empty one: the row is told to show "" and not the id that was
// passed in.
TEST_F(SellManagerPopupTest, AnEmptyOrUnknownManagerOffersNothingToSell) {
  for (const std::string id : {"", "no-such-manager"}) {
    popup_->SetInventoryId(id);
    EXPECT_EQ(Amount(), "0") << id;
    EXPECT_EQ(row_->shown, "") << id;
    EXPECT_FALSE(CanSell()) << id;
  }
}

TEST_F(SellManagerPopupTest, ThePlainSellPaysHalfTheHireCost) {
  popup_->SetInventoryId(hired_);
  // The amount on display is the full hire cost, the price after a video, although the plain
  // button pays only half of it.
  EXPECT_EQ(Amount(), NumberUtil::ToFriendlyString(hireCost_));
  EXPECT_EQ(row_->shown, hired_);
  EXPECT_FALSE(row_->skillAllowed);
  ASSERT_TRUE(CanSell());
  popup_->adlessButton.Get()->Press();
  EXPECT_EQ(Record(hired_), nullptr);
  // The wallet was empty before, so the balance is exactly the payment.
  EXPECT_EQ(Wallet(Factory().Stage()->Currency()), NumberUtil::Scale(hireCost_, 0.5));
}

TEST_F(SellManagerPopupTest, OnlyARewardedVideoSellsAtFullPrice) {
  popup_->SetInventoryId(hired_);
  // Sets the answer for this placement ahead of time; ShowAdAsync stays pending until Deliver
  // hands the answer over.
  client_->mediation->scripts[SellManagerPopupPanel::AdPlacement].reward = Platform::ScriptedAnswer::Failure;
  auto failed = popup_->ShowAdAsync();
  client_->mediation->Deliver();
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_NE(Record(hired_), nullptr) << "a failed video sells nothing";

  client_->mediation->scripts[SellManagerPopupPanel::AdPlacement].reward = Platform::ScriptedAnswer::Success;
  auto rewarded = popup_->ShowAdAsync();
  // The selection is emptied between the start of the video and its answer. The sale must still go
  // to the manager who was selected when the video began.
  popup_->SetInventoryId("");  // the manager panel refreshed while the video ran
  client_->mediation->Deliver();
  ASSERT_TRUE(rewarded.IsCompleted());
  EXPECT_EQ(Record(hired_), nullptr);
  // Exactly one hire cost: the failed video before has added nothing, and the sale was not halved.
  EXPECT_EQ(Wallet(Factory().Stage()->Currency()), hireCost_);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Scenes::MainScene::Panels
