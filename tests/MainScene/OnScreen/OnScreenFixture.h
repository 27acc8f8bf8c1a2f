/*
 * Puts the on-screen layer between a real factory model and a panel whose lists start out empty,
 * so tests can see which widgets a given saved state produces. SetUp chooses the stage, saves one
 * unlocked line and gives the panel its lists. Tests then add to a list directly, or call Rebuild,
 * which creates the layer data on first use and refreshes the panel through it. Frame lets the
 * world run for one step, after which Shown counts the visible widgets. Time and saving stay in
 * the test's hands through the manual scheduler and the save counter.
 */
#pragma once
// The whole model on the shipped content set, a scene with the on-screen layer's lists (each with
// a bare item template), a tutorial that can be held back, and recording line models.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../FactoryScene/FactoryModel.h"
#include "CommonFixture.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/OnScreenLayerData.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "RecordingLineModels.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Testing {

class OnScreenTest : public Grillhaus::Testing::FactoryModelTest {
 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    // Comes before the save entry below, which takes its name from Factory()'s stage.
    Get<Mintwell::NodeFactoryCollection>()->SetActiveFactoryId("stage1");
    auto saves = Get<GameSave::PlayerSaveDataManager>();
    // The 1 is the number of unlocked lines, so line index 0 is open and index 1 is the next one
    // to offer.
    saves->SetCurrentStageData(GameSave::PlayerStageData{Factory().Stage()->Name(), 1});
    auto root = MakeObject("GamePlayPanel");
    panel_ = &root->AddComponent<Views::GamePlayPanel>();
    // The names given to the lists matter: the test that copies the panel finds each list in the
    // copy by its name.
    panel_->productionLineStatusPopupList.Set(
        &MakeList<Views::Elements::MachineStatusPopupList, Views::Elements::MachineStatusPopup>("Badges",
                                                                                                *root));
    panel_->productionLineMachineVolumeList.Set(
        &MakeList<Views::Elements::GameplayMachineVolumeList, Views::Elements::GameplayMachineVolumeListItem>(
            "Gauges", *root));
    panel_->storageStatusList.Set(
        &MakeList<Views::Elements::StorageStatusList, Views::Elements::StorageStatusListItem>("StorageTags",
                                                                                              *root));
    panel_->managerSkillButtonList.Set(
        &MakeList<Views::Elements::GameplayManagerSkillButtonList,
                  Views::Elements::GameplayManagerSkillButton>("Skills", *root));
    panel_->unlockNewLineButtonList.Set(
        &MakeList<Views::Elements::GameplayUnlockNewLineButtonList,
                  Views::Elements::GameplayUnlockNewLineButton>("NewLine", *root));
    panel_->elevatorStorageStatusPopupList.Set(
        &MakeList<Views::Elements::MachineStatusPopupList, Views::Elements::MachineStatusPopup>(
            "ElevatorBadge", *root));
    panel_->elevatorStorageVolumeList.Set(
        &MakeList<Views::Elements::GameplayElevatorStorageVolumeList,
                  Views::Elements::GameplayElevatorStorageVolumeListItem>("ElevatorLights", *root));
    panel_->elevatorStorageStatusList.Set(
        &MakeList<Views::Elements::GameplayElevatorStorageStatusList,
                  Views::Elements::GameplayElevatorStorageStatusListItem>("ElevatorAmount", *root));
    panel_->elevatorManagerSkillButtonList.Set(
        &MakeList<Views::Elements::GameplayManagerSkillButtonList,
                  Views::Elements::GameplayManagerSkillButton>("ElevatorSkill", *root));
    // The item template here is a plain MachineStatusPopup without boost parts; tests of the boost
    // tag build their own list with MakeBadges.
    panel_->warehouseStatusPopupList.Set(
        &MakeList<Views::Elements::WarehouseStatusPopupList, Views::Elements::MachineStatusPopup>(
            "WarehouseBadge", *root));
    panel_->warehouseManagerSkillButtonList.Set(
        &MakeList<Views::Elements::GameplayManagerSkillButtonList,
                  Views::Elements::GameplayManagerSkillButton>("WarehouseSkill", *root));
    panel_->workerStatusList.Set(
        &MakeList<Views::Elements::WorkerStatusList, Views::Elements::WorkerStatusListItem>("WorkerTags",
                                                                                            *root));
    panel_->unblockBarrierButtonList.Set(
        &MakeList<Views::Elements::GameplayUnblockBarrierButtonList,
                  Views::Elements::GameplayUnblockBarrierButton>("Barrier", *root));
  }
  // The layer goes first, while the panel, scheduler and services it was given still exist, and
  // the world goes before the base class ends the model. models_ still refers to the scene
  // afterwards, so no new anchor may be requested from it.
  void TearDown() override {
    layer_.reset();
    scene_.reset();
    world_.reset();
    FactoryModelTest::TearDown();
  }

  // Without a parent the object becomes a root of the scene. The RectTransform is there because
  // positions are read and set through RectTransform::Of.
  std::shared_ptr<Platform::SceneObject> MakeObject(const std::string& name,
                                                    Platform::SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object;
  }
  // The template is a separate, inactive root object rather than a child of the list. Copying the
  // panel therefore copies the list but not its template.
  template <class TList, class TItem>
  TList& MakeList(const std::string& name, Platform::SceneObject& parent) {
    auto object = MakeObject(name, &parent);
    auto& list = object->template AddComponent<TList>();
    auto templ = MakeObject(name + "Template");
    templ->SetActive(false);
    list.SetTemplate(&templ->template AddComponent<TItem>());
    list.Inject(container_.get());
    // The list was given only the component's address, so this entry holds on to the object that
    // owns it.
    templates_.push_back(templ);
    return list;
  }
  // Built on the first call, which leaves a test time to change the tutorial or the saved state
  // beforehand. Later calls return the same instance with the services it was first given.
  OnScreenLayerData& Layer() {
    if (!layer_) {
      OnScreenLayerData::Services s;
      s.nodeFactoryCollection = Get<Mintwell::NodeFactoryCollection>();
      s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
      s.nodeBarrierController = Get<Mintwell::NodeBarrierController>();
      s.tutorialController = tutorial_;
      s.lineModels = models_;
      // Passed by address. Delayed work moves only when a test calls AdvanceBy, never with real
      // time.
      s.scheduler = &scheduler_;
      // Counts the request and writes nothing.
      s.requestSave = [this] { ++saves_; };
      layer_ = std::make_unique<OnScreenLayerData>(std::move(s));
    }
    return *layer_;
  }
  void Rebuild() {
    Layer().Refresh(*panel_, [this] { ++panelRefreshes_; });
  }
  // ActiveSelf leaves out pooled items that are not in use, and the parent check leaves out items
  // detached from the list. With thirty pooled items and one in use and visible, the result is 1.
  template <class TList>
  size_t Shown(const Platform::Gui::ComponentRef<TList>& ref) const {
    size_t n = 0;
    for (auto* item : ref.Get()->GetItems())
      if (item->GameObject().ActiveSelf() && item->GameObject().Parent() != nullptr) ++n;
    return n;
  }
  void Frame(double seconds = 0.02) { world_->Frame(seconds); }

  // The order of these fields matters: scene_ is made from world_, and models_ further down takes
  // a reference to *scene_.
  std::unique_ptr<Platform::SceneWorld> world_ = std::make_unique<Platform::SceneWorld>();
  std::shared_ptr<Platform::Scene> scene_ = world_->CreateScene("Main");
  Views::GamePlayPanel* panel_ = nullptr;
  std::vector<std::shared_ptr<Platform::SceneObject>> templates_;
  std::shared_ptr<Common::Elements::Testing::HeldTutorial> tutorial_ =
      std::make_shared<Common::Elements::Testing::HeldTutorial>();
  std::shared_ptr<RecordingLineModels> models_ = std::make_shared<RecordingLineModels>(*scene_);
  Platform::ManualScheduler scheduler_;
  // Declared after the scheduler, so it is destroyed before it even if TearDown did not run.
  std::unique_ptr<OnScreenLayerData> layer_;
  int saves_ = 0;
  int panelRefreshes_ = 0;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Testing
