#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FactoryModel.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "FactoryScene/Visuals/CharacterVisualSetting.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Mintwell;

class ManagerControllerTest : public Testing::FactoryModelTest {
 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    Get<NodeFactoryCollection>()->SetActiveFactoryId("stage1");
    managers_ = std::make_shared<ManagerController>(
        Get<DataManager>(), Get<ManagerCollection>(), Get<InventoryManager>(),
        Get<GameSave::PlayerSaveDataManager>(), Get<NodeFactoryCollection>(),
        std::make_shared<Testing::KeyText>(), GlobalAttributesContainer::instance(),
        Get<PrestigeController>(), [this](const std::string& text) { toasts_.push_back(text); },
        [](const std::string&) { return std::string("random_look"); });
    managers_->Initialize();
  }
  void TearDown() override {
    managers_.reset();
    FactoryModelTest::TearDown();
  }

  ManagerInventoryItemPtr Record(const std::string& id) {
    ManagerInventoryItemPtr record;
    Get<InventoryManager>()->ManagerInventory()->TryGetValue(id, record);
    return record;
  }

  std::shared_ptr<ManagerController> managers_;
  std::vector<std::string> toasts_;
};

TEST_F(ManagerControllerTest, HireAssignUnassignAndSellAManager) {
  const std::string currency = Factory().Stage()->Currency();
  const std::string line = "WorkerComposite_01";
  std::vector<std::string> assigned, unassigned, hired;
  auto a = managers_->OnAssignManager().Subscribe([&](const auto& e) { assigned.push_back(e.nodeId); });
  auto u = managers_->OnUnassignManager().Subscribe([&](const auto& e) { unassigned.push_back(e.nodeId); });
  auto h = managers_->OnHireManager().Subscribe([&](const auto& e) { hired.push_back(e.managerInvId); });

  // With the neutral global multiplier the price is the table's entry for the first hire.
  const BigInteger first = managers_->GetManagerHireCost(line);
  EXPECT_EQ(first, Factory().Stage()->Item(line)->GetManagerHireCost(0, 1.0f));
  SetWallet(currency, first * BigInteger(10));
  const std::string id = managers_->HireNewManagerForNode(line);
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Wallet(currency), first * BigInteger(9));
  EXPECT_EQ(hired, std::vector<std::string>{id});
  EXPECT_EQ(assigned, std::vector<std::string>{line}) << "a line without a manager gets the new one";
  EXPECT_TRUE(managers_->IsNodeManagerAssigned(line));
  const auto record = Record(id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->HireCost, first);
  EXPECT_EQ(record->Name.rfind("manager_name_", 0), 0u);
  EXPECT_NE(record->VisualId.find('/'), std::string::npos);

  // The next hire of that kind costs more; the line keeps its manager and the new one waits.
  const BigInteger second = managers_->GetManagerHireCost(line);
  EXPECT_GT(second, first);
  const std::string spare = managers_->HireNewManagerForNode(line);
  ASSERT_FALSE(spare.empty());
  EXPECT_EQ(assigned.size(), 1u);
  EXPECT_EQ(Factory()[line]->ActiveManager()->ID(), id);

  managers_->UnassignManager(line);
  EXPECT_EQ(unassigned, std::vector<std::string>{line});
  EXPECT_FALSE(managers_->IsNodeManagerAssigned(line));
  managers_->UnassignManager(line);
  EXPECT_EQ(unassigned.size(), 1u) << "nothing to unassign";

  // Selling: half the hire cost back, or all of it; an assigned one leaves its line first.
  managers_->AssignManager(line, spare);
  const BigInteger before = Wallet(currency);
  managers_->FireManager(spare, false);
  EXPECT_EQ(Wallet(currency), before + NumberUtil::Scale(second, 0.5));
  EXPECT_FALSE(managers_->IsNodeManagerAssigned(line));
  EXPECT_EQ(Record(spare), nullptr);
  managers_->FireManager(id, true);
  EXPECT_EQ(Wallet(currency), before + NumberUtil::Scale(second, 0.5) + first);
  EXPECT_NE(toasts_.back().find("Message/manager_sold"), std::string::npos);
}

TEST_F(ManagerControllerTest, AnUnaffordableHireChangesNothing) {
  const std::string currency = Factory().Stage()->Currency();
  SetWallet(currency, managers_->GetManagerHireCost("Elevator") - BigInteger(1));
  const size_t records = Get<InventoryManager>()->ManagerInventory()->Count();
  EXPECT_EQ(managers_->HireNewManagerForNode("Elevator"), "");
  EXPECT_EQ(Get<InventoryManager>()->ManagerInventory()->Count(), records);
  EXPECT_EQ(Wallet(currency), managers_->GetManagerHireCost("Elevator") - BigInteger(1));
  ASSERT_EQ(toasts_.size(), 1u);
  EXPECT_NE(toasts_[0].find("Message/not_enough_cash"), std::string::npos);
  EXPECT_EQ(managers_->HireNewManagerForNode("NoSuchNode"), "");
}

TEST_F(ManagerControllerTest, HireCountsEndWithAPrestigeAndTheSubscriptionEndsWithTheController) {
  const std::string currency = Factory().Stage()->Currency();
  const BigInteger first = managers_->GetManagerHireCost("WarehouseComposite");
  SetWallet(currency, first * BigInteger(10));
  ASSERT_FALSE(managers_->HireNewManagerForNode("WarehouseComposite").empty());
  auto save = Get<GameSave::PlayerSaveDataManager>();
  const std::string type = Factory().Stage()->Item("WarehouseComposite")->Type();
  EXPECT_EQ(save->GetManagerHireCount("stage1", type), 1);

  auto prestige = Get<PrestigeController>();
  SetWallet(currency, prestige->GetPrestigeCost("stage1"));
  ASSERT_TRUE(prestige->PrestigeStage("stage1"));
  EXPECT_EQ(save->GetManagerHireCount("stage1", type), 0);

  // The scene ends with its controller: a later prestige reaches nothing of it.
  managers_.reset();
  save->AddManagerHireCount("stage1", type);
  SetWallet(currency, prestige->GetPrestigeCost("stage1"));
  ASSERT_TRUE(prestige->PrestigeStage("stage1"));
  EXPECT_EQ(save->GetManagerHireCount("stage1", type), 1);
}

TEST_F(ManagerControllerTest, AFigureIsMadeOnlyForAVisualIdWithBothParts) {
  auto looks = std::make_shared<VisualSettingsManager>(Get<Velmora::Platform::AssetStore>());
  looks->Initialize();
  auto managers = std::make_shared<ManagerController>(
      Get<DataManager>(), Get<ManagerCollection>(), Get<InventoryManager>(),
      Get<GameSave::PlayerSaveDataManager>(), Get<NodeFactoryCollection>(),
      std::make_shared<Testing::KeyText>(), GlobalAttributesContainer::instance(), Get<PrestigeController>(),
      [](const std::string&) {}, ManagerController::RandomTextureName{}, looks);
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto figureTemplate = scene->CreateObject("Manager");
  const auto& setting = looks->Characters()->Item("manager_visuals");
  setting->FigureTemplate = figureTemplate.get();

  const std::string texture = setting->Textures.front().name;
  auto figure = managers->GetManagerFigure("manager_visuals/" + texture);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Name(), texture);
  for (const std::string& id :
       std::vector<std::string>{"manager_visuals", "manager_visuals/", "/" + texture, "no_setting/" + texture,
                                "manager_visuals/no_texture", ""})
    EXPECT_EQ(managers->GetManagerFigure(id), nullptr) << id;
  setting->FigureTemplate = nullptr;
  looks->Dispose();
}

}  // namespace
}  // namespace Velmora::Grillhaus
