/*
 * Builds small canvas trees and checks the draw list that UiDrawListBuilder makes of them. The
 * fixture runs a frame, lets the builder refill one shared list, and the tests read its commands,
 * indices and vertices. They cover tint and position, canvas order, when graphics may share a
 * command, clipping by masks and unmasks, how many graphics are rebuilt after a change, and text
 * with and without a glyph source. The builder and the list live as long as the fixture, so a
 * second build within a test starts from the state the first one left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Gui/GuiFixture.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/Unmask.h"
#include "Platform/Render/GlyphSource.h"
#include "Platform/Render/UiDrawListBuilder.h"

namespace Velmora::Platform::Gui {
namespace {

class UiDrawListTest : public GuiFixture {
 protected:
  // With no texture the image gets no sprite and draws as a plain fill, whose command has a null
  // texture. The center is measured from the parent's corner, not from its middle: in a box
  // spanning 400 to 600, a child at 100 sits at 500.
  Image& MakeImage(SceneObject& parent, const std::string& name, Vector2 center, Vector2 size,
                   const std::shared_ptr<Texture>& texture = nullptr) {
    Image& image = MakeBox(parent, name, center, size).GameObject().AddComponent<Image>();
    if (texture) image.SetSprite(Sprite::Create(name, texture));
    return image;
  }
  // Runs the frame before the builder, so the list reflects changes made since the last call. The
  // result refers to list_, so the next call overwrites what an earlier reference shows.
  const UiDrawList& Build() {
    Frame();
    builder_.Build(gui_, list_);
    return list_;
  }
  // The pixels a command covers, from its vertices.
  Rect Covered(const UiDrawCommand& command) const {
    // The bounds start inverted so that the first vertex sets both corners. A command with no
    // indices would leave them inverted.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (std::uint32_t i = command.indexOffset; i < command.indexOffset + command.indexCount; ++i) {
      lo = glm::min(lo, list_.vertices[list_.indices[i]].position);
      hi = glm::max(hi, list_.vertices[list_.indices[i]].position);
    }
    return Rect::MinMax(lo, hi);
  }

  std::shared_ptr<Texture> atlasA_ = std::make_shared<Texture2D>("a", 8, 8);
  std::shared_ptr<Texture> atlasB_ = std::make_shared<Texture2D>("b", 8, 8);
  UiDrawListBuilder builder_;
  UiDrawList list_;
};

TEST_F(UiDrawListTest, VerticesAreScreenPixelsTintedByGroupsAndFades) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& group = canvas.GameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  Image& image = MakeImage(canvas.GameObject(), "Box", {100, 200}, {40, 20});
  image.SetColor({1, 0, 0, 1});
  image.CrossFadeColor({0, 0, 1, 1}, 0, true, true);  // tint by blue at once: red times blue is black
  const UiDrawList& list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  // Center (100, 200) less half the size, 20 and 10, gives the corner (80, 190).
  EXPECT_EQ(Covered(list.commands[0]), (Rect{80, 190, 40, 20}));
  // The image color, the fade tint and the group alpha multiply: alpha is 1 * 1 * 0.5.
  EXPECT_EQ(list.vertices[0].color, PackColor({0, 0, 0, 0.5f}));
  EXPECT_EQ(list.vertices[0].fill, UiFill::Color);

  // At alpha zero the graphic is left out of the list altogether, not drawn transparent.
  group.SetAlpha(0);
  EXPECT_TRUE(Build().commands.empty());
}

TEST_F(UiDrawListTest, CanvasesDrawInSortingOrder) {
  // The front canvas is made first, so creation order alone would give the wrong result; only the
  // sorting orders -5 and 10 put Back ahead.
  Canvas& front = MakeCanvas("Front", 10);
  Canvas& back = MakeCanvas("Back", -5);
  MakeImage(front.GameObject(), "F", {50, 50}, {10, 10}, atlasA_);
  MakeImage(back.GameObject(), "B", {50, 50}, {10, 10}, atlasB_);
  const UiDrawList& list = Build();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, atlasB_.get());
  EXPECT_EQ(list.commands[1].texture, atlasA_.get());
}

// Textures by element, left to right; elements overlapping where the case says.
struct BatchCase {
  // Also becomes the test's name suffix, so it must be unique and hold only characters GoogleTest
  // accepts there.
  const char* name;
  std::vector<char> textures;  // 'a', 'b', or '-' for a plain fill
  bool overlapping;
  std::vector<char> commands;  // the texture of each command drawn
};

class UiBatchTest : public UiDrawListTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(UiBatchTest, GraphicsShareCommandsUnlessOrderForbidsIt) {
  Canvas& canvas = MakeCanvas("Canvas");
  const BatchCase& c = GetParam();
  for (std::size_t i = 0; i < c.textures.size(); ++i) {
    // The boxes are 20 wide: a step of 5 makes neighbours overlap, while a step of 50 leaves gaps
    // of 30.
    const float x = c.overlapping ? 100.0f + 5.0f * i : 100.0f + 50.0f * i;
    const char t = c.textures[i];
    MakeImage(canvas.GameObject(), "E" + std::to_string(i), {x, 100}, {20, 20},
              t == 'a'   ? atlasA_
              : t == 'b' ? atlasB_
                         : nullptr);
  }
  const UiDrawList& list = Build();
  std::vector<char> drawn;
  for (const UiDrawCommand& command : list.commands)
    drawn.push_back(command.texture == atlasA_.get() ? 'a' : command.texture == atlasB_.get() ? 'b' : '-');
  EXPECT_EQ(drawn, c.commands);
  std::size_t indices = 0;
  for (const UiDrawCommand& command : list.commands) indices += command.indexCount;
  // Each element is a quad of two triangles, six indices. Joining commands must neither lose nor
  // repeat one, so five elements give 30.
  EXPECT_EQ(indices, c.textures.size() * 6);
}

// Fills fit into a textured command because the fill mode is stored per vertex. Apart, a b a b can
// become a then b, since order cannot be seen where nothing overlaps. Overlapping, the last a must
// cover b, so it cannot join the first a and three commands remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBatchTest,
    ::testing::Values(BatchCase{"FillsJoinTextures", {'-', 'a', '-', 'a', '-'}, true, {'a'}},
                      BatchCase{"ApartInterleavedTexturesRegroup", {'a', 'b', 'a', 'b'}, false, {'a', 'b'}},
                      BatchCase{"OverlappingKeepTheirOrder", {'a', 'b', 'a'}, true, {'a', 'b', 'a'}},
                      BatchCase{"OnlyFills", {'-', '-'}, false, {'-'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawListTest, MasksClipAndUnmasksLeaveTheirHoleOut) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& viewport = MakeBox(canvas.GameObject(), "Viewport", {500, 500}, {200, 200});
  viewport.GameObject().AddComponent<RectMask>();
  // Centered in the viewport but 600 wide, the item spans 200 to 800 across, so it sticks out of
  // the mask's 400 to 600 on both sides.
  MakeImage(viewport.GameObject(), "Item", {100, 100}, {600, 100});
  Canvas& overlay = MakeCanvas("Overlay", 1);
  Image& dim = MakeImage(overlay.GameObject(), "Dim", {540, 960}, {1080, 1920});
  auto& hole = MakeBox(dim.GameObject(), "Hole", {0, 0}, {100, 100});
  // The fit target decides the hole, not the box's own place and 100 by 100 size; the expected
  // area below subtracts 200 by 200.
  hole.GameObject().AddComponent<Unmask>().SetFitTarget(&viewport);

  const UiDrawList& list = Build();
  ASSERT_GE(list.commands.size(), 2u);
  EXPECT_TRUE(list.commands[0].clipped);
  EXPECT_EQ(list.commands[0].clip, (Rect{400, 400, 200, 200}));
  // The dim covers the screen but the viewport's square, in four pieces around it.
  float area = 0;
  // Command 0 is the masked item on the lower canvas; everything after it belongs to the dim.
  for (std::size_t i = 1; i < list.commands.size(); ++i) {
    const UiDrawCommand& piece = list.commands[i];
    ASSERT_TRUE(piece.clipped);
    EXPECT_FALSE(piece.clip.Overlaps({400, 400, 200, 200})) << i;
    area += piece.clip.width * piece.clip.height;
  }
  // 2,073,600 less 40,000 leaves 2,033,600. A missing strip would lower the sum and overlapping
  // pieces would raise it.
  EXPECT_FLOAT_EQ(area, 1080.0f * 1920.0f - 200.0f * 200.0f);
}

TEST_F(UiDrawListTest, OnlyWhatChangedIsRebuilt) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& panel = MakeBox(canvas.GameObject(), "Panel", {300, 300}, {200, 200});
  Image& inPanel = MakeImage(panel.GameObject(), "InPanel", {50, 50}, {10, 10});
  MakeImage(panel.GameObject(), "AlsoInPanel", {150, 50}, {10, 10});
  Image& apart = MakeImage(canvas.GameObject(), "Apart", {800, 800}, {10, 10});
  Build();
  // Three images are counted; the panel itself has no graphic.
  EXPECT_EQ(builder_.RebuiltCount(), 3);
  Build();
  EXPECT_EQ(builder_.RebuiltCount(), 0);

  apart.SetColor({0, 1, 0, 1});
  Build();
  EXPECT_EQ(builder_.RebuiltCount(), 1);
  // Apart is last in the tree, so the last vertex is its own.
  EXPECT_EQ(list_.vertices[list_.vertices.size() - 1].color, PackColor({0, 1, 0, 1}));

  panel.SetAnchoredPosition({310, 300});  // moves both children
  Build();
  EXPECT_EQ(builder_.RebuiltCount(), 2);
  // The panel's left edge is now 310 - 100 = 210; the child's center is 50 further in and its half
  // width is 5, giving 255.
  EXPECT_EQ(Covered(list_.commands[0]).x, 255.0f);

  // A graphic that disappears and a new one in its place are not confused.
  world_.DestroyImmediate(inPanel.GameObject());
  MakeImage(panel.GameObject(), "New", {50, 50}, {30, 30});
  Build();
  // Just the new image is built; the two that survive keep their earlier results.
  EXPECT_EQ(builder_.RebuiltCount(), 1);
}

// One glyph picture per character on two pages: letters on one, digits on the other.
class TwoPageSource : public IGlyphSource {
 public:
  // Returning false means there is no picture, as for a space. The page is handed out as a pointer
  // to a member, so this source has to outlive the use of a list built from it.
  bool Find(const GlyphQuad& glyph, const std::string&, GlyphPicture& out) override {
    if (glyph.glyph == ' ') return false;
    out.page = glyph.glyph >= '0' && glyph.glyph <= '9' ? &digits : &letters;
    out.uv = {0, 0, 0.5f, 0.5f};
    out.quad = glyph.rect;
    return true;
  }
  Texture2D letters{"letters", 4, 4};
  Texture2D digits{"digits", 4, 4};
};

TEST_F(UiDrawListTest, TextDrawsGlyphsFromTheirPages) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& label =
      MakeBox(canvas.GameObject(), "Label", {300, 300}, {400, 50}).GameObject().AddComponent<Text>();
  label.SetText("ab 12");
  {
    const UiDrawList& list = Build();  // no atlas: a bar per visible character
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    // The space gets no bar, so "ab 12" yields four quads.
    EXPECT_EQ(list.commands[0].indexCount, 4u * 6u);
  }
  TwoPageSource atlas;
  // Switching the source must refresh the text even though the label itself has not changed.
  builder_.SetGlyphSource(&atlas);
  const UiDrawList& list = Build();
  // A command holds one texture, so the two pages need two commands: a and b in the first, 12
  // indices, and the digits in the second.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, &atlas.letters);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_EQ(list.commands[1].texture, &atlas.digits);
  EXPECT_EQ(list.vertices[list.indices[0]].fill, UiFill::AlphaMask);
}

}  // namespace
}  // namespace Velmora::Platform::Gui
