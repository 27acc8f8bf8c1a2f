/*
 * Builds images, raw images and texts on one canvas and checks the geometry they produce. A test
 * sets properties, then calls Mesh() or Layout(), which brings the result up to date with the
 * setters called before it, so no frame has to run in between. Vertex positions are relative to
 * the element's own centre: an image 200 wide runs from -100 to 100 in x. Filled shapes are
 * compared by their summed triangle area, the others by particular vertices, counts or glyphs. One
 * test goes a step further, to the draw items the GUI system collects.
 */
#include <cmath>

#include "GuiFixture.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"

namespace Velmora::Platform::Gui {
namespace {

// Sums half the absolute cross product of two edges of each index triple. Because of the absolute
// value the winding does not matter, but overlapping triangles would count twice. An empty mesh
// gives 0.
float Area(const UIMesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector2 a = mesh.vertices[mesh.indices[i]].position,
                  b = mesh.vertices[mesh.indices[i + 1]].position,
                  c = mesh.vertices[mesh.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

class GraphicTest : public GuiFixture {
 protected:
  // The GuiFixture base is constructed first, so its world, scene and GUI system exist when
  // MakeCanvas runs here.
  GraphicTest() : canvas_(MakeCanvas("Canvas")) {}

  Image& MakeImage(Vector2 size) {
    return MakeBox(canvas_.GameObject(), "Image", {500, 500}, size).GameObject().AddComponent<Image>();
  }

  // The sprite takes a 64-pixel square of a 256-pixel atlas and has a border of 16 on each side.
  // The slicing test's numbers follow from these: corners 16 wide, and a first inner uv of 16 /
  // 256.
  static std::shared_ptr<Sprite> Sliced() {
    auto texture = std::make_shared<Texture>("atlas", 256, 256);
    return std::make_shared<Sprite>("panel", texture, SpriteRect{0, 0, 64, 64}, glm::vec2(0.5f), 100.0f,
                                    glm::vec4(16));
  }

  Canvas& canvas_;
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  // A share rather than an area, so the test multiplies it by 200 * 100 = 20000; 0.3 stands for
  // 6000.
  float area;  // share of the 200 x 100 rectangle
};

class ImageFill : public GraphicTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheShareOfTheRectangle) {
  Image& image = MakeImage({200, 100});
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(GetParam().method);
  image.SetFillOrigin(GetParam().origin);
  image.SetFillClockwise(GetParam().clockwise);
  image.SetFillAmount(GetParam().amount);
  // The tolerance of 1 is in square units out of 20000, which leaves room for float rounding in
  // the cut vertices but not for a wrong sweep.
  EXPECT_NEAR(Area(image.Mesh()), GetParam().area * 20000, 1);
}

// The partial radial cases use a quarter or a half, where the sweep ends on a symmetry line of the
// rectangle and the area share equals the fill amount. Other radial amounts in a 2:1 rectangle
// need not match like that, so a new case must work out its area separately. The name must be
// unique and made of letters, digits or underscores, because GoogleTest uses it as the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
                      FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, true, 0.6f, 0.6f},
                      FillCase{"RadialQuarter", Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f},
                      FillCase{"RadialHalfCounter", Image::FillMethod::Radial360, 2, false, 0.5f, 0.5f},
                      FillCase{"RadialFull", Image::FillMethod::Radial360, 1, true, 1, 1},
                      FillCase{"RadialEmpty", Image::FillMethod::Radial360, 0, true, 0, 0},
                      FillCase{"Radial180Half", Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f},
                      FillCase{"Radial90Full", Image::FillMethod::Radial90, 3, false, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets neither method, origin nor direction, so it also pins down the defaults of a filled image.
// The square spans -100 to 100 both ways, so the lower-left quarter has no vertex with a positive
// x or y, apart from rounding.
TEST_F(GraphicTest, RadialFillStartsAtItsOriginAndTurnsClockwise) {
  Image& image = MakeImage({200, 200});
  image.SetType(Image::Type::Filled);
  image.SetFillAmount(0.25f);  // from the bottom clockwise: the lower-left quarter
  for (const UIVertex& v : image.Mesh().vertices) EXPECT_LE(v.position.x, 0.001f) << v.position.y;
  for (const UIVertex& v : image.Mesh().vertices) EXPECT_LE(v.position.y, 0.001f) << v.position.x;
}

TEST_F(GraphicTest, SlicedKeepsCornersAndShrinksThemWhenTooSmall) {
  Image& image = MakeImage({200, 100});
  image.SetSprite(Sliced());
  image.SetType(Image::Type::Sliced);
  // Nine patches with four vertices each, none shared between patches. Without the centre eight
  // patches remain.
  EXPECT_EQ(image.Mesh().vertices.size(), 9u * 4);
  EXPECT_FLOAT_EQ(image.Mesh().vertices[0].position.x, -100);
  // Vertex 4 opens the second patch, so its x is where the left corner ends: -100 + 16 = -84.
  EXPECT_FLOAT_EQ(image.Mesh().vertices[4].position.x, -84);  // a 16-pixel corner
  EXPECT_FLOAT_EQ(image.Mesh().vertices[4].uv.x, 16 / 256.0f);
  image.SetFillCenter(false);
  EXPECT_EQ(image.Mesh().vertices.size(), 8u * 4);
  // Two 16-wide borders do not fit into 16, so they are scaled down together. The left corner then
  // ends at -8 + 8 = 0, while the preferred width stays 16 + 16 = 32 because it ignores the
  // current size.
  image.GetRectTransform()->SetSizeDelta({16, 100});  // corners shrink to 8 each
  EXPECT_FLOAT_EQ(image.Mesh().vertices[4].position.x, 0);
  EXPECT_FLOAT_EQ(image.PreferredWidth(), 32);
}

TEST_F(GraphicTest, PreserveAspectFitsTheSpriteInside) {
  Image& image = MakeImage({200, 100});
  image.SetSprite(Sprite::Create("square", std::make_shared<Texture>("t", 64, 64)));
  image.SetPreserveAspect(true);
  // The height of 100 limits the square sprite, so the mesh is 100 x 100 and centred in the wider
  // rectangle, from -50 to 50.
  EXPECT_FLOAT_EQ(Area(image.Mesh()), 100 * 100);
  EXPECT_FLOAT_EQ(image.Mesh().vertices[0].position.x, -50);
  image.SetNativeSize();
  // The parentheses around the braced value keep its comma from splitting the macro's arguments.
  EXPECT_EQ(image.GetRectTransform()->GetRect().Size(), (Vector2{64, 64}));
}

TEST_F(GraphicTest, MeshIsRebuiltOnlyWhenSomethingShapesIt) {
  Image& image = MakeImage({100, 100});
  // Building the mesh clears the dirty flag, so the checks below start from a known state.
  image.Mesh();
  EXPECT_FALSE(image.IsVerticesDirty());
  image.CrossFadeAlpha(0.5f, 0, true);  // a tint is not geometry
  EXPECT_FALSE(image.IsVerticesDirty());
  image.SetColor({1, 0, 0, 1});
  EXPECT_TRUE(image.IsVerticesDirty());
  // Clears the flag the colour change set; otherwise the resize below would prove nothing.
  image.Mesh();
  image.GetRectTransform()->SetSizeDelta({120, 100});
  EXPECT_TRUE(image.IsVerticesDirty());
}

TEST_F(GraphicTest, GroupAlphaAndFadeReachTheDrawItem) {
  Image& image = MakeImage({100, 100});
  // With a duration of 0 the fade applies at once, so the draw item can be checked without running
  // a frame.
  image.CrossFadeAlpha(0.5f, 0, true);
  gui_.CollectDrawLists();
  ASSERT_EQ(gui_.DrawItems().size(), 1u);
  EXPECT_FLOAT_EQ(gui_.DrawItems()[0].alpha, 0.5f);
  EXPECT_EQ(gui_.DrawLists()[0].canvas, &canvas_);
}

TEST_F(GraphicTest, RawImageDrawsItsUvRect) {
  auto& raw =
      MakeBox(canvas_.GameObject(), "Raw", {500, 500}, {10, 10}).GameObject().AddComponent<RawImage>();
  auto target = std::make_shared<RenderTexture>("camera target", 512, 256);
  raw.SetTexture(target);
  raw.SetUvRect({0.5f, 0, 0.5f, 1});
  raw.SetNativeSize();
  // The native size is the texture's size times the part shown: 512 * 0.5 by 256 * 1.
  EXPECT_EQ(raw.GetRectTransform()->GetRect().Size(), (Vector2{256, 256}));
  EXPECT_EQ(raw.MainTexture(), target.get());
  EXPECT_FLOAT_EQ(raw.Mesh().vertices[0].uv.x, 0.5f);
}

TEST_F(GraphicTest, TextElementLaysOutRichTextInItsRectangle) {
  auto& text =
      MakeBox(canvas_.GameObject(), "Label", {500, 500}, {100, 50}).GameObject().AddComponent<Text>();
  text.SetFontSize(20);
  text.SetColor({1, 1, 1, 1});
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetText("<color=#FF0000FF>12</color>K");
  const TextLayoutResult& layout = text.Layout();
  // The tags yield no glyphs, so indices 0 and 1 are the red digits and index 2 is the letter
  // after the closing tag, back in the element's own colour.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(layout.glyphs[2].color, (Color{1, 1, 1, 1}));
  // At size 20 a character is 10 wide, so the three take 30 and, centred on 0, start at -15.
  EXPECT_FLOAT_EQ(layout.glyphs[0].rect.x, -15);
  EXPECT_EQ(text.Mesh().vertices.size(), 12u);

  text.SetSupportRichText(false);
  EXPECT_EQ(text.Layout().plainText, "<color=#FF0000FF>12</color>K");
}

// At size 22 the nine characters take 9 * 11 = 99 of the 100 available; at 23 they would take
// 103.5. Width decides here, not height, and overflow mode does not exempt the text from fitting.
TEST_F(GraphicTest, TextBestFitShrinksToTheRectangle) {
  auto& text =
      MakeBox(canvas_.GameObject(), "Label", {500, 500}, {100, 30}).GameObject().AddComponent<Text>();
  text.SetFontSize(40);
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMinSize(8);
  text.SetResizeTextMaxSize(40);
  text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text.SetText("1,234,567");  // nine characters of half the size each must fit in 100
  EXPECT_FLOAT_EQ(text.Layout().fontSize, 22);
}

}  // namespace
}  // namespace Velmora::Platform::Gui
