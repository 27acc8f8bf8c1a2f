#pragma once
// A world with one scene, its UI system and a screen canvas of the kit at a chosen window size;
// stand-ins for the texts ("<table>:<key>") and a live wallet.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/ImageAssets.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"

namespace Velmora::UI::Kit::Testing {

class TableTexts : public Grillhaus::Scenes::Common::Elements::ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& table) const override {
    return table + ":" + key;
  }
};

// The game's icons and the kit's art, read from the data folder as the icon manager reads them.
class DataIcons : public Grillhaus::Scenes::Common::Elements::IIconProvider {
 public:
  std::shared_ptr<const Platform::Sprite> GetResources(const std::string& name,
                                                       const std::string& folder) const override {
    const std::string path = std::string(VELMORA_DATA_DIR) + "/UI/Icons/" + folder + "/" + name + ".png";
    auto& sprite = sprites_[path];
    if (sprite) return sprite;
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    sprite = Platform::DecodeSpritePng(name, bytes.data(), bytes.size());
    return sprite;
  }

 private:
  mutable std::map<std::string, std::shared_ptr<const Platform::Sprite>> sprites_;
};

class KitFixture : public ::testing::Test {
 protected:
  KitFixture() { inventory_->Initialize(); }

  // A screen canvas at a window of `width` x `height` pixels.
  SceneObject& Screen(int width, int height) {
    world_.SetScreen({width, height});
    auto root = scene_->CreateObject("Screen");
    MakeScreenCanvas(*root, 0);
    return *root;
  }
  // A frame of the world and the UI's pass.
  void Step() {
    world_.Frame(0.016);
    gui_.Update();
  }
  // The rectangle in window pixels.
  static Platform::Gui::Rect ScreenRect(const SceneObject& object) {
    const auto corners = RectTransform::Of(object)->GetWorldCorners();
    return Platform::Gui::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
  }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  Platform::Gui::GuiSystem gui_{world_};
  std::shared_ptr<Mintwell::InventoryManager> inventory_ = std::make_shared<Mintwell::InventoryManager>();
  std::shared_ptr<TableTexts> texts_ = std::make_shared<TableTexts>();
};

}  // namespace Velmora::UI::Kit::Testing
