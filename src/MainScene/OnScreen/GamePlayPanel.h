#pragma once
// The factory screen's on-screen layer: widget lists over the 3D factory, each widget following a
// world anchor (a point of a line model or a worker). The setters link a list's anchors and fill
// it with one widget per anchor; after every frame each anchor is projected through the in-game
// camera and the lists move their widgets there.
#include <memory>
#include <string>
#include <vector>

#include "MainScene/OnScreen/ActionWidgets.h"
#include "MainScene/OnScreen/StatusWidgets.h"
#include "Platform/Gui/ComponentRef.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Platform {
class Transform;
}
namespace Velmora::UI {
class IInGameCameraController;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class GamePlayPanel : public UI::ViewPanel {
 public:
  using Anchors = std::vector<Platform::Transform*>;
  using NodePtr = Elements::NodePtr;
  using StagePtr = std::shared_ptr<const Mintwell::Stage>;
  using BadgeData = Elements::MachineStatusPopupItemData;

  // The camera that draws the factory; the container's when it binds one.
  void SetInGameCameraController(std::shared_ptr<const UI::IInGameCameraController> camera) {
    inGameCameraController_ = std::move(camera);
  }
  void InjectFrom(Platform::DiContainer& container) override;

  Platform::Gui::ComponentRef<Elements::MachineStatusPopupList> productionLineStatusPopupList;
  Platform::Gui::ComponentRef<Elements::GameplayMachineVolumeList> productionLineMachineVolumeList;
  Platform::Gui::ComponentRef<Elements::StorageStatusList> storageStatusList;
  Platform::Gui::ComponentRef<Elements::GameplayManagerSkillButtonList> managerSkillButtonList;
  Platform::Gui::ComponentRef<Elements::GameplayUnlockNewLineButtonList> unlockNewLineButtonList;
  Platform::Gui::ComponentRef<Elements::MachineStatusPopupList> elevatorStorageStatusPopupList;
  Platform::Gui::ComponentRef<Elements::GameplayElevatorStorageVolumeList> elevatorStorageVolumeList;
  Platform::Gui::ComponentRef<Elements::GameplayElevatorStorageStatusList> elevatorStorageStatusList;
  Platform::Gui::ComponentRef<Elements::GameplayManagerSkillButtonList> elevatorManagerSkillButtonList;
  Platform::Gui::ComponentRef<Elements::WarehouseStatusPopupList> warehouseStatusPopupList;
  Platform::Gui::ComponentRef<Elements::GameplayManagerSkillButtonList> warehouseManagerSkillButtonList;
  Platform::Gui::ComponentRef<Elements::WorkerStatusList> workerStatusList;
  Platform::Gui::ComponentRef<Elements::GameplayUnblockBarrierButtonList> unblockBarrierButtonList;

  void SetProductionLineAnchors(const Anchors& anchors, const std::vector<BadgeData>& data);
  void SetProductionLineMachineVolumeAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes);
  void SetStorageAnchors(const StagePtr& stage, const Anchors& anchors, const std::vector<NodePtr>& nodes);
  void SetElevatorStorageAnchors(const Anchors& anchors, const std::vector<BadgeData>& data);
  void SetElevatorStorageVolumeAnchors(const Anchors& anchors, const std::vector<std::string>& ids);
  void SetElevatorStorageStatusAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes);
  void SetWarehouseStorageAnchors(const Anchors& anchors, const std::vector<BadgeData>& data);
  void SetManagerSkillAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes);
  void SetElevatorManagerSkillAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes);
  void SetWarehouseManagerSkillAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes);
  void SetWorkerAnchors(const StagePtr& stage, const Anchors& anchors, const std::vector<NodePtr>& nodes);
  void SetUnblockNewLineAnchors(const Anchors& anchors, const std::string& currency,
                                const std::vector<NodePtr>& nodes);
  // Every barrier widget starts on its request page.
  void SetUnblockBarrierAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes);

  void Refresh() override;

  // A part of the screen that stays over the factory (a button, the header): widgets keep off it.
  void KeepClearOf(Platform::Gui::RectTransform* part);
  const std::vector<Platform::Gui::ComponentRef<Platform::Gui::RectTransform>>& KeptClearOf() const {
    return keepClearOf_;
  }

  // Barrier widgets sit this far from their anchor, in world units.
  static constexpr glm::vec3 BarrierOffset{0.5f, -0.5f, 0.0f};

 protected:
  void LateUpdate() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  struct Linked {
    std::vector<Platform::Gui::ComponentRef<Platform::Transform>> anchors;
    glm::vec3 offset{0.0f};
  };
  enum Slot {
    ProductionBadges,
    ProductionGauges,
    StorageTags,
    ProductionSkills,
    NewLine,
    ElevatorBadge,
    ElevatorLights,
    ElevatorAmount,
    ElevatorSkill,
    WarehouseBadge,
    WarehouseSkill,
    WorkerTags,
    Barrier,
    SlotCount
  };
  void Link(Slot slot, const Anchors& anchors, glm::vec3 offset = glm::vec3(0.0f));
  // The anchors of a slot in the space of the list's parent; none when any anchor is gone.
  std::vector<glm::vec2> Project(Slot slot, const Platform::Component& list) const;
  // Moves the widgets apart, off the screen's fixed parts and onto the screen, the more important
  // kinds keeping their places.
  void KeepWidgetsApart();

  std::shared_ptr<const UI::IInGameCameraController> inGameCameraController_;
  Linked linked_[SlotCount];
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::RectTransform>> keepClearOf_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
