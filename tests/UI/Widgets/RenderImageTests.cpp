/*
 * Checks how images that show a scene object share render textures, and how the objects on display
 * are placed. Setting a target on an image registers it with the manager, which keeps one counted
 * entry per target and drops it when the last image lets go. Entries with dynamic quality share a
 * grid whose size is settled by Resize, while the others have a texture of their own. The fixture
 * holds the world, settings, showcase manager and image manager that these steps need.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Camera.h"
#include "UI/Widgets/RenderImages.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

struct SideCase {
  int capacity, side;
};

class GridSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(GridSides, AreThreeForFiveToNineElseAPowerOfTwo) {
  EXPECT_EQ(RenderImageManager::GridSide(GetParam().capacity), GetParam().side);
}

// Five to nine entries use a side of 3 because 9 cells suffice where the next power of two would
// take 16. From 10 on the powers return: 17 no longer fits 4 x 4, so the side becomes 8.
INSTANTIATE_TEST_SUITE_P(Capacities, GridSides,
                         ::testing::Values(SideCase{0, 0}, SideCase{1, 1}, SideCase{2, 2}, SideCase{4, 2},
                                           SideCase{5, 3}, SideCase{9, 3}, SideCase{10, 4}, SideCase{16, 4},
                                           SideCase{17, 8}, SideCase{64, 8}),
                         [](const auto& info) { return "Capacity" + std::to_string(info.param.capacity); });

class RenderImageTest : public ::testing::Test {
 protected:
  RenderImageTest() {
    auto camera = scene_->CreateObject("CameraTemplate");
    camera->GetTransform().SetLocalPosition({0, 1, -5});
    settings_.DefaultCamera = &camera->AddComponent<Platform::Camera>();
    settings_.RenderTexture = std::make_shared<Platform::RenderTexture>("Shared", 512, 512);
    showcases_->Initialize();
    // Created in the body because the settings must have their camera and texture, and the
    // showcase manager must be initialised, before the image manager receives them.
    manager_ = std::make_shared<RenderImageManager>(settings_, showcases_);
  }
  Platform::Transform& Target(const std::string& name) { return scene_->CreateObject(name)->GetTransform(); }
  // Size, quality mode and manager are set before the target, since SetTarget registers the image
  // at once.
  RenderImage& Image(Platform::Transform& target, bool dynamic, float width = 100) {
    auto object = scene_->CreateObject("Image");
    object->AddComponent<Platform::Gui::RectTransform>().SetSizeDelta({width, width});
    auto& image = object->AddComponent<RenderImage>();
    image.dynamicQuality = dynamic;
    image.Inject(manager_);
    image.SetTarget(&target);
    return image;
  }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Screens");
  RenderImageManager::Settings settings_;
  std::shared_ptr<ShowcaseManager> showcases_ = std::make_shared<ShowcaseManager>(world_);
  std::shared_ptr<RenderImageManager> manager_;
};

TEST_F(RenderImageTest, ImagesOfOneTargetShareItsTextureUntilTheLastGoes) {
  auto& target = Target("Chef");
  auto& first = Image(target, false, 99.2f);
  auto& second = Image(target, false);
  RenderImageData* entry = manager_->Get(target);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ReferenceCount(), 2);
  auto texture = entry->Object()->TargetTexture();
  EXPECT_EQ(texture->Width(), 100);
  EXPECT_EQ(second.GetTexture(), texture);
  first.DisposeImage();
  EXPECT_EQ(entry->Object()->TargetTexture(), texture);  // the other image still shows it
  EXPECT_EQ(second.GetTexture(), texture);
  // The last reference removes the entry. The entry variable is a plain pointer and must not be
  // read from here on.
  second.DisposeImage();
  EXPECT_EQ(manager_->Get(target), nullptr);
  // The camera sits under the target and its removal is deferred, so it takes a frame before the
  // child count drops.
  world_.Frame(0.016);
  EXPECT_EQ(target.ChildCount(), 0);  // the camera is gone
}

TEST_F(RenderImageTest, DynamicEntriesShareOneGridResizedAtTheNextFrame) {
  auto& first = Target("T0");
  Image(first, true);
  EXPECT_EQ(manager_->Capacity(), 0);
  // Called directly instead of waiting for a frame. One entry gives a 1 x 1 grid, so its rectangle
  // covers the whole texture.
  manager_->Resize();
  EXPECT_EQ(manager_->Capacity(), 1);
  EXPECT_EQ(manager_->Get(first)->Rect(), glm::vec4(0, 0, 1, 1));
  for (int i = 1; i < 5; ++i) Image(Target("T" + std::to_string(i)), true);
  // Five entries need a side of 3, hence 9 cells, and the first entry's width shrinks from 1 to
  // 1/3.
  manager_->Resize();
  EXPECT_EQ(manager_->Capacity(), 9);
  EXPECT_NEAR(manager_->Get(first)->Rect().z, 1.0f / 3.0f, 1e-6f);
}

TEST_F(RenderImageTest, AFadedOutImageLetsGoAndTakesItBackWhenShown) {
  auto groupObject = scene_->CreateObject("Page");
  auto& group = groupObject->AddComponent<Platform::Gui::CanvasGroup>();
  auto& target = Target("Chef");
  auto& image = Image(target, true);
  // The image has to sit below the group for the group's alpha to affect it.
  image.GameObject().SetParent(groupObject.get());
  world_.Frame(0.016);
  world_.Frame(0.016);
  group.SetAlpha(0.0f);
  // The image notices the alpha during a frame, so its entry is released here and not in SetAlpha.
  // Showing it again works the same way and must count it once.
  world_.Frame(0.016);
  EXPECT_EQ(manager_->Get(target), nullptr);
  group.SetAlpha(1.0f);
  world_.Frame(0.016);
  ASSERT_NE(manager_->Get(target), nullptr);
  EXPECT_EQ(manager_->Get(target)->ReferenceCount(), 1);
  // Clearing the target releases the entry immediately, without a frame.
  image.SetTarget(nullptr);
  EXPECT_EQ(manager_->Get(target), nullptr);
  EXPECT_EQ(image.GetTexture(), nullptr);
}

TEST_F(RenderImageTest, RemovingTheFirstShowcaseMovesTheOthersUp) {
  auto& a = Target("A");
  auto& b = Target("B");
  auto& c = Target("C");
  for (auto* t : {&a, &b, &c}) showcases_->Add(*t, RenderImageManager::LAYER);
  // Showcases stand 1000 units apart on every axis by index, so the third is at (2000, 2000,
  // 2000). Removing the first shifts the indices, and the others move down by 1000.
  EXPECT_EQ(showcases_->Get(c)->GetTransform().LocalPosition(), glm::vec3(2000.0f));
  EXPECT_EQ(showcases_->Get(c)->Layer(), RenderImageManager::LAYER);
  showcases_->Remove(a);
  EXPECT_EQ(showcases_->Get(b)->GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(showcases_->Get(c)->GetTransform().LocalPosition(), glm::vec3(1000.0f));
}

}  // namespace
