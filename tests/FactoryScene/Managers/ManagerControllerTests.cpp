/*
 * Drives a real ManagerController over the model's manager operations and event stream, first for
 * the hire, assign and unassign events it relays, then for the figures it makes from visual ids.
 * The fixture builds the controller once the base model is up. The first test logs events in the
 * order they arrive and then shows what Dispose cuts off. The second makes a controller of its
 * own, because the fixture's is built without visual settings.
 */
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
    managers_ = std::make_shared<ManagerController>(Ops().managers, Ops().events);
    managers_->Initialize();
  }
  void TearDown() override {
    // The controller was built from the base fixture's operations and events, so it is dropped
    // before the base tears down.
    managers_.reset();
    FactoryModelTest::TearDown();
  }

  std::shared_ptr<ManagerController> managers_;
};

TEST_F(ManagerControllerTest, ItsEventsFollowTheManagerOperationsUntilItEnds) {
  const std::string currency = Factory().Stage()->Currency();
  const std::string line = "WorkerComposite_01";
  std::vector<std::string> told;
  auto a = managers_->OnAssignManager().Subscribe(
      [&](const auto& e) { told.push_back("assign " + e.managerInvId); });
  auto u = managers_->OnUnassignManager().Subscribe(
      [&](const auto& e) { told.push_back("unassign " + e.managerInvId); });
  auto h =
      managers_->OnHireManager().Subscribe([&](const auto& e) { told.push_back("hire " + e.managerInvId); });

  // Ten times the first price leaves nine times that price for the second hire, should it cost
  // more than the first.
  SetWallet(currency, managers_->GetManagerHireCost(line) * BigInteger(10));
  const std::string first = managers_->HireNewManagerForNode(line);
  const std::string spare = managers_->HireNewManagerForNode(line);
  ASSERT_FALSE(spare.empty());
  EXPECT_TRUE(managers_->IsNodeManagerAssigned(line));
  managers_->AssignManager(line, spare);
  managers_->FireManager(spare, false);
  EXPECT_FALSE(managers_->IsNodeManagerAssigned(line));
  // Hiring for an empty node also assigns, and that event comes before the hire event. The second
  // hire only adds a spare. Assigning the spare first unassigns the holder, and firing the spare
  // while it is assigned gives an unassign.
  EXPECT_EQ(told, (std::vector<std::string>{"assign " + first, "hire " + first, "hire " + spare,
                                            "unassign " + first, "assign " + spare, "unassign " + spare}));

  // The scene ends with its controller: later moves reach nothing of it.
  managers_->Dispose();
  told.clear();
  managers_->AssignManager(line, first);
  EXPECT_TRUE(told.empty());
  // Dispose ends only the relaying. The assignment itself still goes through, with the manager who
  // was unassigned but never fired.
  EXPECT_TRUE(managers_->IsNodeManagerAssigned(line));
}

TEST_F(ManagerControllerTest, AFigureIsMadeOnlyForAVisualIdWithBothParts) {
  auto looks = std::make_shared<VisualSettingsManager>(Get<Velmora::Platform::AssetStore>());
  looks->Initialize();
  auto managers = std::make_shared<ManagerController>(Ops().managers, Ops().events, looks);
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto figureTemplate = scene->CreateObject("Manager");
  const auto& setting = looks->Characters()->Item("manager_visuals");
  setting->FigureTemplate = figureTemplate.get();

  const std::string texture = setting->Textures.front().name;
  auto figure = managers->GetManagerFigure("manager_visuals/" + texture);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Name(), texture);
  // Each id fails in its own way: no separator, an empty texture part, an empty setting part, an
  // unknown setting, an unknown texture, nothing at all. None may fall back to a default figure.
  for (const std::string& id :
       std::vector<std::string>{"manager_visuals", "manager_visuals/", "/" + texture, "no_setting/" + texture,
                                "manager_visuals/no_texture", ""})
    EXPECT_EQ(managers->GetManagerFigure(id), nullptr) << id;
  // New managers without a look of their own draw one of the setting's textures.
  EXPECT_FALSE(ManagerController::RandomTextureName(*looks, "manager_visuals").empty());
  EXPECT_EQ(ManagerController::RandomTextureName(*looks, "no_setting"), "");
  // The template is a raw pointer into the scene. The settings manager is declared before the
  // world and so outlives it, hence the pointer is cleared first.
  setting->FigureTemplate = nullptr;
  looks->Dispose();
}

}  // namespace
}  // namespace Velmora::Grillhaus
