/*
 * Answers the on-screen layer's questions about line models without any real models. Lookups turn
 * an id and a part name into a scene object that stays the same from call to call, while commands
 * only add a line to the journal, which tests search afterwards.
 */
#pragma once
// Line models whose anchors are plain scene objects, made on first use, recording what the
// on-screen layer asks of them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainScene/OnScreen/IOnScreenLineModels.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Testing {

class RecordingLineModels : public IOnScreenLineModels {
 public:
  // Keeps a reference, so the scene must exist whenever a new anchor is requested.
  explicit RecordingLineModels(Platform::Scene& scene) : scene_(scene) {}
  ProductionLineAnchors GetProductionLineAnchors(const std::string& id) override {
    return {Anchor(id + "/upgrade"), Anchor(id + "/volume"), Anchor(id + "/skill"), Anchor(id + "/storage"),
            Anchor(id + "/unlock")};
  }
  TransportLineAnchors GetTransportLineAnchors() override {
    return {Anchor("elevator/upgrade"), Anchor("elevator/storage"), Anchor("elevator/skill"),
            Anchor("elevator/volume"), Anchor("elevator/hud")};
  }
  WarehouseLineAnchors GetWarehouseLineAnchors() override {
    return {Anchor("warehouse/upgrade"), Anchor("warehouse/skill")};
  }
  Platform::Transform* GetWarehouseWorkerHUDAnchor(const std::string& id) override {
    return Anchor(id + "/hud");
  }
  // Commands are written as a verb, a colon and a target, so showing line X leaves "show:X".
  void UpdateProductionLineModelState(const std::string& id) override { journal.push_back("update:" + id); }
  void UpdateTransportLineModelState() override { journal.push_back("update:transport"); }
  void UpdateWarehouseLineModelState() override { journal.push_back("update:warehouse"); }
  void ShowNewLineContent(const std::string& id) override { journal.push_back("show:" + id); }
  void HideContent(const std::string& id) override { journal.push_back("hide:" + id); }

  // The map lookup inserts an empty pointer for a new name, and the next line fills that slot. The
  // returned transform belongs to the stored object and lasts as long as this recorder holds it.
  Platform::Transform* Anchor(const std::string& name) {
    auto& object = anchors_[name];
    if (!object) object = scene_.CreateObject(name);
    return &object->GetTransform();
  }
  // Kept in call order and not cleared between rebuilds.
  std::vector<std::string> journal;

 private:
  Platform::Scene& scene_;
  std::map<std::string, std::shared_ptr<Platform::SceneObject>> anchors_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Testing
