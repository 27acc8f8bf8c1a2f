/*
 * Drives a scroll view through a fixture whose tween runner advances only when a test steps it, so
 * the position a button press leads to can be read once the motion has ended. The tests place the
 * section, press a tab, let the tween run out and compare the normalized scroll position, where 1
 * is the top and 0 the bottom. A separate test runs a camera controller on the plain fixture and
 * checks stacking and sizing against the screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../Platform/Gui/GuiFixture.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Widgets/ScrollSnap.h"
#include "UI/Widgets/UICameraController.h"

using namespace Velmora;
using namespace Velmora::UI;
using namespace Velmora::Platform::Gui;

namespace {

// A 400 x 500 viewport over content 1500 high pinned to its top; a section 100 high at a chosen
// depth carries the snap component and three buttons, the last one switched off.
class ScrollViewSnapToTest : public GuiFixture {
 protected:
  ScrollViewSnapToTest() {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& viewObject = MakeBox(canvas.GameObject(), "Scroll", {300, 350}, {400, 500}).GameObject();
    viewObject.AddComponent<Image>();
    viewObject.AddComponent<RectMask>();
    scroll_ = &viewObject.AddComponent<ScrollRect>();
    // Anchored to the top edge across the full width, so a zero width delta matches the parent's
    // width and the height is exactly 1500.
    content_ = &MakeElement(viewObject, "Content", {0, 1}, {1, 1});
    content_->SetPivot({0.5f, 1});
    content_->SetSizeDelta({0, 1500});
    scroll_->SetContent(content_);
    scroll_->SetHorizontal(false);
    section_ = &MakeElement(content_->GameObject(), "Section", {0, 1}, {1, 1});
    section_->SetPivot({0.5f, 1});
    section_->SetSizeDelta({0, 100});
    for (int i = 0; i < 3; ++i)
      buttons_[i] =
          &MakeBox(section_->GameObject(), "Tab", {10, 10}, {10, 10}).GameObject().AddComponent<Button>();
    // Must come before the snap component is added, so that this button is already inactive when
    // the component first appears.
    buttons_[2]->GameObject().SetActive(false);
    snap_ = &section_->GameObject().AddComponent<ScrollViewSnapTo>();
    snap_->Inject(std::make_shared<TweenSettings>(), runner_);
    Frame();
  }
  void PlaceSectionAt(float depth) {
    // Y grows upwards, so a depth below the content's top is a negative offset.
    section_->SetAnchoredPosition({0, -depth});
    Frame();
  }
  float Settled() {
    // Sixty steps of 0.02 give 1.2 seconds of tween time, with a frame after each step so that the
    // layout follows.
    for (int i = 0; i < 60; ++i) {
      runner_.Update(0.02f, 0.02f);
      Frame();
    }
    return scroll_->VerticalNormalizedPosition();
  }

  Platform::TweenRunner runner_;
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  RectTransform* section_ = nullptr;
  Button* buttons_[3] = {};
  ScrollViewSnapTo* snap_ = nullptr;
};

TEST_F(ScrollViewSnapToTest, ItsOwnActiveButtonsBringItToTheMiddle) {
  // The section's centre lies at 750, so centring it in the 500 high viewport scrolls by 750 - 250
  // = 500 of the 1000 available, hence 0.5.
  PlaceSectionAt(700);
  buttons_[1]->Press();
  EXPECT_NEAR(Settled(), 0.5f, 1e-4f);
  EXPECT_NEAR(ScreenRect(*section_).Center().y, 350, 0.05f);
}

TEST_F(ScrollViewSnapToTest, AButtonOffAtStartIsNotHeard) {
  // Centring would need 1450 - 250 = 1200, more than the 1000 available.
  PlaceSectionAt(1400);
  buttons_[2]->GameObject().SetActive(true);
  buttons_[2]->Press();
  EXPECT_EQ(runner_.ActiveCount(), 0);
  buttons_[0]->Press();
  EXPECT_NEAR(Settled(), 0.0f, 1e-5f);  // stops at the content's end
}

TEST_F(ScrollViewSnapToTest, ASectionAlreadyCentredStaysPut) {
  // The centre at 250 is already the viewport's middle with no scrolling, which is position 1.
  PlaceSectionAt(200);
  buttons_[0]->Press();
  EXPECT_NEAR(Settled(), 1.0f, 1e-5f);
}

class StubCameraSource : public IInGameCameraController {
 public:
  explicit StubCameraSource(Platform::Camera* camera) : camera_(camera) {}
  Platform::Camera* GetTargetCamera() const override { return camera_; }

 private:
  Platform::Camera* camera_;
};

TEST_F(GuiFixture, TheUICamerasStackOnTheSceneCameraAndFollowTheScreen) {
  auto& base = scene_->CreateObject("Main")->AddComponent<Platform::Camera>();
  auto rig = scene_->CreateObject("Rig");
  auto& ui = rig->CreateChild("UI")->AddComponent<Platform::Camera>();
  auto& particles = rig->CreateChild("Particles")->AddComponent<Platform::Camera>();
  for (auto* overlay : {&ui, &particles}) {
    overlay->SetRenderType(Platform::CameraRenderType::Overlay);
    overlay->SetEnabled(false);
  }
  auto& controller = rig->AddComponent<UICameraController>();
  controller.Inject(std::make_shared<StubCameraSource>(&base));
  controller.SetCameras(&ui, &particles);
  Frame();
  EXPECT_EQ(base.Stack(), (std::vector<Platform::Camera*>{&ui, &particles}));
  EXPECT_TRUE(ui.Enabled());
  EXPECT_FLOAT_EQ(ui.OrthographicSize(), 960.0f);
  EXPECT_EQ(ui.GetTransform().LocalPosition(), glm::vec3(540.0f, 960.0f, -10.0f));
  EXPECT_FLOAT_EQ(particles.OrthographicSize(), 960.0f);
  // Assigning again appends both cameras a second time; existing entries are not filtered out, so
  // two become four.
  controller.AssignCameraOverlayToBaseCamera();
  EXPECT_EQ(base.Stack().size(), 4u);
  // The orthographic size is half the screen height, so a height of 1080 gives 540.
  SetScreen(1920, 1080);
  Frame();
  EXPECT_FLOAT_EQ(ui.OrthographicSize(), 540.0f);
}

}  // namespace
