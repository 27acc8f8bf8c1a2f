/*
 * Shared base for UI tests: a derived fixture builds objects with MakeObject, hands the service
 * members to the components under test, and moves time with Step. The services answer in a fixed
 * way, so expected texts and icons can be written straight into a test. The tutorial can also hold
 * callbacks back until a test releases them.
 */
#pragma once
// A world with one scene, a live wallet, and stand-ins for localized texts ("<table>:<key>"),
// icons (a sprite for every id but "none") and the tutorial (complete unless held back).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements::Testing {

// The answer contains both the table and the key, so a test notices if either is wrong.
class TableTexts : public ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& table) const override {
    return table + ":" + key;
  }
};

class StubIcons : public IIconProvider {
 public:
  // Each folder and name pair gets one sprite, made on first request and shared afterwards, so
  // pointers can be compared. The id "none" plays the missing icon.
  std::shared_ptr<const Platform::Sprite> GetResources(const std::string& name,
                                                       const std::string& folder) const override {
    if (name == "none") return nullptr;
    auto& sprite = sprites_[folder + "/" + name];
    if (!sprite) sprite = Platform::Sprite::Create(name, std::make_shared<Platform::Texture>(name, 4, 4));
    return sprite;
  }
  // Mutable because the const lookup fills it.
  mutable std::map<std::string, std::shared_ptr<const Platform::Sprite>> sprites_;
};

class HeldTutorial : public ITutorialCompletion {
 public:
  // Runs the callback before returning when complete; otherwise queues it in order of arrival.
  void DoOnComplete(TutorialCheckpoint checkpoint, std::function<void()> callback) override {
    if (complete)
      callback();
    else
      waiting.emplace_back(checkpoint, std::move(callback));
  }
  void Complete() {
    // Set before the loop, so a callback that registers another one runs it at once instead of
    // growing the list being walked.
    complete = true;
    for (auto& [checkpoint, callback] : waiting) callback();
    waiting.clear();
  }
  bool complete = true;
  std::vector<std::pair<TutorialCheckpoint, std::function<void()>>> waiting;
};

class CommonFixture : public ::testing::Test {
 protected:
  // Done in the constructor so that the constructors of derived fixtures can already use the
  // wallet.
  CommonFixture() { inventory_->Initialize(); }
  // Without a parent the object goes to the top of the scene. Either way it gets a RectTransform,
  // which the tests look up later.
  std::shared_ptr<Platform::SceneObject> MakeObject(const std::string& name,
                                                    Platform::SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object;
  }
  Mintwell::BigIntegerInventory& Wallet() { return *inventory_->Wallet(); }
  void Step(double seconds = 0.016) { world_.Frame(seconds); }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  std::shared_ptr<Mintwell::InventoryManager> inventory_ = std::make_shared<Mintwell::InventoryManager>();
  std::shared_ptr<TableTexts> texts_ = std::make_shared<TableTexts>();
  std::shared_ptr<StubIcons> icons_ = std::make_shared<StubIcons>();
  std::shared_ptr<HeldTutorial> tutorial_ = std::make_shared<HeldTutorial>();
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements::Testing
