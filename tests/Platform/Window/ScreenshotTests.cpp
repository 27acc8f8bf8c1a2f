#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Assets/AssetStore.h"
#include "Platform/Graphics/ImageAssets.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Unmask.h"
#include "Platform/Particles/ParticleRenderer.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Spatial/Physics.h"
#include "Screenshot.h"
#include "WindowFixture.h"

namespace Velmora::Platform {
namespace {

using Gui::Vector2;

class ScreenshotTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (HasFatalFailure()) return;
    renderer_ = std::make_unique<GlRenderer>();
    scenes_ = std::make_unique<SceneRenderer>(*renderer_);
    scenes_->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
  }
  std::vector<std::uint8_t> Draw() {
    gui_.Update();
    scenes_->Render(world_);
    return renderer_->ReadPixels();
  }
  Camera& MakeCamera(glm::vec3 position, glm::vec3 eulerDegrees, float fieldOfView = 60) {
    auto object = scene_->CreateObject("Camera");
    object->SetTag(Camera::MainCameraTag);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(eulerDegrees);
    auto& camera = object->AddComponent<Camera>();
    camera.SetFieldOfView(fieldOfView);
    return camera;
  }
  SceneObject& MakeBox(const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color,
                       MaterialShading shading = MaterialShading::Lit) {
    auto object = scene_->CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(size);
    auto& renderer = object->AddComponent<MeshRenderer>();
    renderer.SetMesh(cube_);
    renderer.SetSharedMaterial(shading == MaterialShading::Lit ? lit_ : unlit_);
    renderer.SetColor(color);
    object->AddComponent<BoxCollider>();  // unit size, scaled with the object
    return *object;
  }
  // The name of the object a ray through the pixel's centre hits first, or "".
  std::string HitAt(const Camera& camera, int x, int y) {
    RaycastHit hit;
    if (!Physics::Raycast(world_, camera.ScreenPointToRay({x + 0.5f, y + 0.5f}), hit)) return "";
    return hit.collider->GameObject().Name();
  }

  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<SceneRenderer> scenes_;
  Gui::GuiSystem gui_{world_};
  std::shared_ptr<const Mesh> cube_ = std::make_shared<Mesh>(Mesh::Cube("cube"));
  std::shared_ptr<Material> lit_ = std::make_shared<Material>("lit");
  std::shared_ptr<Material> unlit_ = std::make_shared<Material>("unlit", MaterialShading::Unlit);
};

TEST_F(ScreenshotTest, BoxesThroughAPerspectiveCamera) {
  // Looking down at three boxes on a floor, the nearest unlit so its colour is exact.
  Camera& camera = MakeCamera({0, 4, -8}, {25, 0, 0});
  MakeBox("Floor", {0, -0.5f, 0}, {10, 0.2f, 10}, {0.6f, 0.6f, 0.6f, 1});
  MakeBox("Red", {-2, 0.5f, 0}, {1, 1, 1}, {1, 0, 0, 1});
  MakeBox("Tall", {2, 1, 1}, {1, 2, 1}, {0, 0.8f, 0.2f, 1});
  MakeBox("Near", {0, 0.5f, -3}, {1, 1, 1}, {1, 1, 0, 1}, MaterialShading::Unlit);
  const auto pixels = Draw();
  EXPECT_TRUE(MatchesScreenshot("boxes", Width, Height, pixels));

  // The nearest box covers the point it projects to, in its exact colour; the sky is the
  // background; and the ray through each of those pixels hits what is drawn there.
  const glm::vec3 near = camera.WorldToScreenPoint({0, 0.5f, -3});
  const int nx = static_cast<int>(near.x), ny = static_cast<int>(near.y);
  EXPECT_EQ(PixelAt(pixels, Width, nx, ny), 0xffff00ffu);
  EXPECT_EQ(HitAt(camera, nx, ny), "Near");
  EXPECT_EQ(PixelAt(pixels, Width, 5, Height - 5), 0x336699ffu);
  EXPECT_EQ(HitAt(camera, 5, Height - 5), "");
  const glm::vec3 red = camera.WorldToScreenPoint({-2, 0.5f, -0.5f});
  EXPECT_EQ(HitAt(camera, static_cast<int>(red.x), static_cast<int>(red.y)), "Red");
  const std::uint32_t redPixel = PixelAt(pixels, Width, static_cast<int>(red.x), static_cast<int>(red.y));
  EXPECT_GT(redPixel >> 24, 0x40u);          // lit red...
  EXPECT_EQ((redPixel >> 8) & 0xffffu, 0u);  // ...and nothing else
  // Back faces are culled and depth holds: the floor's far side is not drawn over the boxes.
  const glm::vec3 tallFront = camera.WorldToScreenPoint({2, 1, 0.5f});
  EXPECT_EQ(HitAt(camera, static_cast<int>(tallFront.x), static_cast<int>(tallFront.y)), "Tall");
  EXPECT_NE(PixelAt(pixels, Width, static_cast<int>(tallFront.x), static_cast<int>(tallFront.y)) >> 16 & 0xff,
            0u);
}

TEST_F(ScreenshotTest, MeshesThatShareAMaterialGoOutTogetherYetKeepTheirPlacesColoursAndOrder) {
  MakeCamera({0, 0, -6}, {0, 0, 0});
  // Unlit boxes of one mesh and material, each in its own place and colour, with lit ones between
  // them in the tree.
  const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    MakeBox("Unlit", {-3 + 2 * i, 1.2f, 0}, {1, 1, 1}, colours[i], MaterialShading::Unlit);
    MakeBox("Lit", {-3 + 2 * i, -1.2f, 0}, {1, 1, 1}, {1, 1, 1, 1});
  }
  // Two see-through boxes of one material over a white one: the nearer drawn last, as asked, so
  // its half of red lies over the half of blue.
  auto seeThrough = std::make_shared<Material>("glass", MaterialShading::Unlit);
  seeThrough->SetTransparent(true);
  MakeBox("Back", {0, 0, 2}, {6, 0.6f, 1}, {1, 1, 1, 1}, MaterialShading::Unlit);
  for (const auto& [z, colour] :
       {std::pair{1.0f, glm::vec4(0, 0, 1, 0.5f)}, std::pair{0.0f, glm::vec4(1, 0, 0, 0.5f)}})
    MakeBox("Glass", {0, 0, z}, {1, 0.5f, 0.1f}, colour)
        .GetComponent<MeshRenderer>()
        ->SetSharedMaterial(seeThrough);

  const auto pixels = Draw();
  // One call each: the unlit ones (the white one too), the lit ones, the see-through pair.
  EXPECT_EQ(renderer_->MeshDrawCalls(), 3);
  const Camera& camera = *Camera::Main(world_);
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at = camera.WorldToScreenPoint({-3 + 2 * i, 1.2f, -0.5f});
    const glm::vec4 c = colours[i] * 255.0f;
    EXPECT_EQ(PixelAt(pixels, Width, static_cast<int>(at.x), static_cast<int>(at.y)),
              static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
                  static_cast<std::uint32_t>(c.b) << 8 | 0xffu)
        << "box " << i;
  }
  const glm::vec3 glass = camera.WorldToScreenPoint({0, 0, -0.1f});
  const std::uint32_t blended = PixelAt(pixels, Width, static_cast<int>(glass.x), static_cast<int>(glass.y));
  // White, then blue at half (128, 128, 255), then red at half over that.
  EXPECT_NEAR(static_cast<int>(blended >> 24), 191, 2);
  EXPECT_NEAR(static_cast<int>(blended >> 16 & 0xff), 64, 2);
  EXPECT_NEAR(static_cast<int>(blended >> 8 & 0xff), 128, 2);
}

// A fountain of sparks half way through its play: a cone of them thrown up, falling back, growing
// smaller and fading as they age, drawn in one call behind a box that hides those behind it.
TEST_F(ScreenshotTest, AFountainOfParticlesMidLifeInOneCall) {
  Camera& camera = MakeCamera({0, 1.5f, -6}, {10, 0, 0});
  MakeBox("Floor", {0, -0.6f, 0}, {8, 0.2f, 8}, {0.6f, 0.6f, 0.6f, 1});
  MakeBox("Front", {0.7f, 0.2f, -1.5f}, {0.8f, 1.4f, 0.4f}, {0.9f, 0.3f, 0.2f, 1}, MaterialShading::Unlit);
  auto fountain = scene_->CreateObject("Fountain");
  fountain->GetTransform().SetPosition({0, -0.5f, 0});
  fountain->GetTransform().SetEulerAngles({-90, 0, 0});  // forward is up
  fountain->SetActive(false);
  auto& system = fountain->AddComponent<ParticleSystem>();
  system.playOnAwake = false;
  system.loop = false;
  system.duration = 1.0f;
  system.rateOverTime = 60.0f;
  system.startLifetime = 1.2f;
  system.startSpeed = 4.5f;
  system.startSize = 0.35f;
  system.startColor = {1.0f, 0.85f, 0.2f, 1.0f};
  system.shapeAngle = 25.0f;
  system.gravityModifier = 0.6f;
  system.sizeAtEnd = 0.3f;
  system.colorAtEnd = {1.0f, 0.4f, 0.2f, 0.0f};
  fountain->AddComponent<ParticleRenderer>();
  fountain->SetActive(true);
  system.Play(false);
  for (int i = 0; i < 30; ++i) system.Step(1.0f / 60.0f);
  ASSERT_GT(system.ParticleCount(), 20);

  const auto pixels = Draw();
  EXPECT_TRUE(MatchesScreenshot("particles", Width, Height, pixels));
  EXPECT_EQ(renderer_->MeshDrawCalls(), 3) << "the unlit box, the lit floor, the particles";
  // The oldest spark is on screen in a warm colour, over the sky.
  const glm::vec3 spark = camera.WorldToScreenPoint(system.LiveParticles().front().position);
  const std::uint32_t p = PixelAt(pixels, Width, static_cast<int>(spark.x), static_cast<int>(spark.y));
  EXPECT_GT(p >> 24, p >> 8 & 0xffu) << std::hex << p;
}

// Below a render scale of 1 the 3D view is drawn smaller and stretched over the whole screen; the
// UI over it keeps the screen's own pixels.
TEST_F(ScreenshotTest, AtHalfTheRenderScaleTheSceneIsStretchedAndTheUiStaysSharp) {
  Camera& camera = MakeCamera({0, 4, -8}, {25, 0, 0});
  MakeBox("Floor", {0, -0.5f, 0}, {10, 0.2f, 10}, {0.6f, 0.6f, 0.6f, 1});
  MakeBox("Near", {0, 0.5f, -3}, {1, 1, 1}, {1, 1, 0, 1}, MaterialShading::Unlit);
  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  canvasObject->AddComponent<Gui::Canvas>();
  auto line = canvasObject->CreateChild("Line");
  auto& rect = line->AddComponent<Gui::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetSizeDelta({1, 200});
  rect.SetAnchoredPosition({40.5f, 120});
  line->AddComponent<Gui::Image>().SetColor({1, 0, 1, 1});

  const auto full = Draw();
  EXPECT_EQ(renderer_->SceneSize(), glm::ivec2(Width, Height));
  renderer_->SetRenderScale(0.5f);
  const auto half = Draw();
  EXPECT_EQ(renderer_->SceneSize(), glm::ivec2(Width / 2, Height / 2));

  // The same picture, softer at the edges: the sky's corners, the box's middle in its colour.
  const glm::vec3 near = camera.WorldToScreenPoint({0, 0.5f, -3});
  EXPECT_EQ(PixelAt(half, Width, static_cast<int>(near.x), static_cast<int>(near.y)), 0xffff00ffu);
  for (const auto& [x, y] : {std::pair{2, Height - 3}, std::pair{Width - 3, Height - 3}})
    EXPECT_EQ(PixelAt(half, Width, x, y), 0x336699ffu) << x << ", " << y;
  int differ = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (PixelAt(full, Width, x, y) != PixelAt(half, Width, x, y)) ++differ;
  EXPECT_GT(differ, 0);
  EXPECT_LT(differ, Width * Height / 10);
  // The line one pixel wide is one pixel wide still.
  EXPECT_EQ(PixelAt(half, Width, 40, 120), 0xff00ffffu);
  EXPECT_NE(PixelAt(half, Width, 39, 120), 0xff00ffffu);
  EXPECT_NE(PixelAt(half, Width, 41, 120), 0xff00ffffu);
}

TEST_F(ScreenshotTest, OverlayCamerasAndRenderTexturesShowOnTop) {
  Camera& base = MakeCamera({0, 0, -5}, {0, 0, 0});
  MakeBox("Back", {0, 0, 3}, {4, 4, 1}, {0, 0, 1, 1}, MaterialShading::Unlit);
  // An overlay camera draws a box on layer 5 over everything, though it stands behind.
  auto overlayObject = scene_->CreateObject("Overlay");
  overlayObject->GetTransform().SetPosition({0, 0, -5});
  auto& overlay = overlayObject->AddComponent<Camera>();
  overlay.SetRenderType(CameraRenderType::Overlay);
  overlay.SetCullingMask(1 << 5);
  base.SetCullingMask(~(1 << 5));
  base.AddToStack(overlay);
  SceneObject& front = MakeBox("OnTop", {0, 0, 5}, {1, 1, 1}, {1, 1, 1, 1}, MaterialShading::Unlit);
  front.SetLayer(5);
  // A third camera draws the blue box into a texture the UI shows in the lower-left corner.
  auto texture = std::make_shared<RenderTexture>("picture", 64, 64);
  auto pictureObject = scene_->CreateObject("PictureCamera");
  pictureObject->GetTransform().SetPosition({0, 0, -5});
  auto& pictureCamera = pictureObject->AddComponent<Camera>();
  pictureCamera.SetTargetTexture(texture);
  pictureCamera.SetCullingMask(~(1 << 5));
  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  auto& canvas = canvasObject->AddComponent<Gui::Canvas>();
  auto imageObject = canvas.GameObject().CreateChild("Picture");
  auto& rect = imageObject->AddComponent<Gui::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetSizeDelta({64, 64});
  rect.SetAnchoredPosition({32, 32});
  imageObject->AddComponent<Gui::RawImage>().SetTexture(texture);

  const auto pixels = Draw();
  EXPECT_EQ(PixelAt(pixels, Width, Width / 2, Height / 2), 0xffffffffu);  // the overlay's box
  EXPECT_EQ(PixelAt(pixels, Width, Width / 2 + 40, Height / 2), 0x0000ffffu);
  EXPECT_EQ(PixelAt(pixels, Width, 32, 32), 0x0000ffffu);  // the picture's middle: blue
  // Around the box the picture is transparent: the screen behind it shows.
  EXPECT_EQ(PixelAt(pixels, Width, 2, 2), 0x336699ffu);
  const auto picture = renderer_->ReadPixels(texture.get());
  EXPECT_EQ(PixelAt(picture, 64, 32, 32), 0x0000ffffu);
}

// A 16 x 16 sprite: a 4-pixel red border around a white centre, sliced along it.
std::shared_ptr<Sprite> BorderSprite() {
  std::vector<std::uint8_t> rgba(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
      std::uint8_t* p = &rgba[(y * 16 + x) * 4];
      p[0] = 255;
      p[1] = p[2] = border ? 0 : 255;
      p[3] = 255;
    }
  auto texture = std::make_shared<Texture2D>("border", 16, 16, std::move(rgba));
  return std::make_shared<Sprite>("border", texture, SpriteRect{0, 0, 16, 16}, glm::vec2(0.5f), 100.0f,
                                  glm::vec4(4, 4, 4, 4));
}

TEST_F(ScreenshotTest, CanvasWithSlicedSpritesMasksAndGroups) {
  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  canvasObject->AddComponent<Gui::Canvas>();
  const auto box = [&](SceneObject& parent, const char* name, Vector2 center, Vector2 size) -> SceneObject& {
    auto object = parent.CreateChild(name);
    auto& rect = object->AddComponent<Gui::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return *object;
  };
  const auto sprite = BorderSprite();
  // A sliced panel: its corners keep 4 pixels of red, its middle stretches white.
  auto& panel = box(*canvasObject, "Panel", {80, 120}, {120, 160}).AddComponent<Gui::Image>();
  panel.SetSprite(sprite);
  panel.SetType(Gui::Image::Type::Sliced);
  // A mask: the green bar inside is cut to the viewport.
  SceneObject& viewport = box(*canvasObject, "Viewport", {240, 120}, {100, 100});
  viewport.AddComponent<Gui::RectMask>();
  box(viewport, "Bar", {50, 50}, {300, 20}).AddComponent<Gui::Image>().SetColor({0, 1, 0, 1});
  // A half-transparent group over the panel's middle: black at half alpha.
  SceneObject& faded = box(*canvasObject, "Faded", {80, 100}, {60, 20});
  faded.AddComponent<Gui::CanvasGroup>().SetAlpha(0.5f);
  faded.AddComponent<Gui::Image>().SetColor({0, 0, 0, 1});
  // A horizontal fill at a quarter.
  auto& fill = box(*canvasObject, "Fill", {240, 20}, {100, 10}).AddComponent<Gui::Image>();
  fill.SetColor({1, 1, 0, 1});
  fill.SetSprite(Sprite::Create("white", std::make_shared<Texture2D>("white", 4, 4)));
  fill.SetType(Gui::Image::Type::Filled);
  fill.SetFillMethod(Gui::Image::FillMethod::Horizontal);
  fill.SetFillAmount(0.25f);

  const auto pixels = Draw();
  EXPECT_TRUE(MatchesScreenshot("canvas", Width, Height, pixels));
  // With no camera the screen is black under the UI.
  EXPECT_EQ(PixelAt(pixels, Width, 21, 41), 0xff0000ffu);   // inside the panel's lower-left corner
  EXPECT_EQ(PixelAt(pixels, Width, 80, 140), 0xffffffffu);  // its stretched middle
  EXPECT_EQ(PixelAt(pixels, Width, 80, 198), 0xff0000ffu);  // its top edge at its own size
  EXPECT_EQ(PixelAt(pixels, Width, 80, 201), 0x000000ffu);
  EXPECT_EQ(PixelAt(pixels, Width, 240, 120), 0x00ff00ffu);  // the bar inside the mask
  EXPECT_EQ(PixelAt(pixels, Width, 185, 120), 0x000000ffu);  // and cut off outside it
  EXPECT_EQ(PixelAt(pixels, Width, 295, 120), 0x000000ffu);
  const std::uint32_t halfBlack = PixelAt(pixels, Width, 80, 100);  // half black over white
  EXPECT_NEAR(static_cast<int>(halfBlack >> 24), 128, 1);
  EXPECT_EQ(PixelAt(pixels, Width, 200, 20), 0xffff00ffu);  // the fill's first quarter
  EXPECT_EQ(PixelAt(pixels, Width, 230, 20), 0x000000ffu);  // and not past it
  EXPECT_LT(renderer_->UiDrawCalls(), 6);
}

TEST_F(ScreenshotTest, ADimWithAHoleShowsWhatIsUnderTheHole) {
  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  canvasObject->AddComponent<Gui::Canvas>();
  auto dimObject = canvasObject->CreateChild("Dim");
  auto& dimRect = dimObject->AddComponent<Gui::RectTransform>();
  dimRect.SetAnchorMin({0, 0});
  dimRect.SetAnchorMax({1, 1});
  dimObject->AddComponent<Gui::Image>().SetColor({1, 0, 0, 1});
  auto holeObject = dimObject->CreateChild("Hole");
  auto& hole = holeObject->AddComponent<Gui::RectTransform>();
  hole.SetAnchorMin({0.5f, 0.5f});
  hole.SetAnchorMax({0.5f, 0.5f});
  hole.SetSizeDelta({40, 40});
  holeObject->AddComponent<Gui::Unmask>();
  const auto pixels = Draw();
  EXPECT_EQ(PixelAt(pixels, Width, Width / 2, Height / 2), 0x000000ffu);  // the screen under the hole
  EXPECT_EQ(PixelAt(pixels, Width, Width / 2 + 25, Height / 2), 0xff0000ffu);
  EXPECT_EQ(PixelAt(pixels, Width, Width / 2, Height / 2 - 25), 0xff0000ffu);
  EXPECT_EQ(PixelAt(pixels, Width, 0, 0), 0xff0000ffu);
}

TEST_F(ScreenshotTest, TheKitsArtKeepsItsCornersAtAnySize) {
  // The game's own panel, button, pill and bar pictures, sliced by the borders they carry.
  AssetStore store(VELMORA_DATA_DIR);
  RegisterImageKinds(store);
  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  canvasObject->AddComponent<Gui::Canvas>();
  const auto piece = [&](const char* name, Gui::Rect rect) -> Gui::Image& {
    auto object = canvasObject->CreateChild(name);
    auto& transform = object->AddComponent<Gui::RectTransform>();
    transform.SetAnchorMin({0, 0});
    transform.SetAnchorMax({0, 0});
    transform.SetPivot({0, 0});
    transform.SetSizeDelta({rect.width, rect.height});
    transform.SetAnchoredPosition({rect.x, rect.y});
    auto& image = object->AddComponent<Gui::Image>();
    auto sprite = store.Load<Sprite>(std::string("UI/Icons/Kit/") + name);
    EXPECT_NE(sprite, nullptr) << name;
    image.SetSprite(sprite);
    image.SetType(sprite != nullptr && sprite->Border() != glm::vec4(0.0f) ? Gui::Image::Type::Sliced
                                                                           : Gui::Image::Type::Simple);
    return image;
  };
  // On a cream page, so the shadow and the bar's track show.
  auto& page = piece("dim", {0, 0, Width, Height});
  page.SetSprite(nullptr);
  page.SetColor({1.0f, 0.97f, 0.9f, 1.0f});
  // A panel with its shadow reaching past it (24 to the sides, 16 up, 32 down) and its band.
  piece("panel_shadow", {16 - 24, 60 - 32, 120 + 48, 160 + 48});
  piece("panel", {16, 60, 120, 160});
  piece("panel_header", {16, 184, 120, 36});
  piece("close_normal", {118, 196, 36, 39});
  // One button in its three states, wider and lower than its picture.
  piece("button_red_normal", {160, 190, 150, 44});
  piece("button_red_pressed", {160, 140, 150, 44});
  piece("button_red_disabled", {160, 90, 150, 44});
  // A pill 32 high keeps round ends when its borders are scaled with it.
  piece("pill_dark", {160, 46, 150, 32}).SetPixelsPerUnitMultiplier(48.0f / 32.0f);
  piece("bar_track", {16, 16, 294, 20});
  piece("bar_fill_mustard", {16, 16, 200, 20}).SetPixelsPerUnitMultiplier(32.0f / 20.0f);

  const auto pixels = Draw();
  EXPECT_TRUE(MatchesScreenshot("kit", Width, Height, pixels));
  EXPECT_EQ(PixelAt(pixels, Width, 76, 120), 0xfff8e7ffu);  // the panel's cream middle
  EXPECT_NE(PixelAt(pixels, Width, 17, 61), 0xfff8e7ffu);   // its rounded corner is no square
  // Pressed, the face has moved down: its top rows show what lies behind.
  EXPECT_EQ(PixelAt(pixels, Width, 235, 190 + 44 - 2) >> 8, 0xe22521u);
  EXPECT_NE(PixelAt(pixels, Width, 235, 140 + 44 - 2) >> 8, 0xe22521u);
  EXPECT_EQ(PixelAt(pixels, Width, 235, 90 + 20) >> 8, 0xcfd8dcu);  // disabled: the muted face
}

}  // namespace
}  // namespace Velmora::Platform
