#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "App/Util/BillboardText.h"
#include "App/Util/SingletonComponent.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {
namespace {

struct Director : Velmora::Platform::Component {
  void Awake() override { SingletonComponent<Director>::InitSingleton(*this); }
  void OnDestroy() override { SingletonComponent<Director>::Forget(*this); }
};

TEST(SingletonComponentTest, TheFirstLiveComponentStaysAndLaterOnesDestroyThemselves) {
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto& first = scene->CreateObject("a")->AddComponent<Director>();
  auto& second = scene->CreateObject("b")->AddComponent<Director>();
  EXPECT_EQ(SingletonComponent<Director>::Instance(), &first);
  EXPECT_TRUE(second.IsDestroyed());

  world.Destroy(first.GameObject());
  world.Frame(0.016);
  EXPECT_EQ(SingletonComponent<Director>::Instance(), nullptr);
  auto& third = scene->CreateObject("c")->AddComponent<Director>();
  EXPECT_EQ(SingletonComponent<Director>::Instance(), &third);
}

TEST(BillboardTextTest, FacesTheMainCameraEveryFrame) {
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto cameraObject = scene->CreateObject("Camera");
  cameraObject->SetTag(Velmora::Platform::Camera::MainCameraTag);
  cameraObject->AddComponent<Velmora::Platform::Camera>();
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto& label = scene->CreateObject("Label")->AddComponent<BillboardText>();
  world.Frame(0.016);
  const glm::vec3 forward = label.GetTransform().Forward();
  EXPECT_NEAR(glm::dot(forward, glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Velmora::Grillhaus
