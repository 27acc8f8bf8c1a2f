// The 2D UI on a screen of 500 elements: a scrolling list of 100 rows, each a horizontal row
// with an icon, a name, a price and a buy button.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasScaler.h"
#include "Platform/Gui/Fitters.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/LayoutElement.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace {

using namespace Velmora::Platform;
using namespace Velmora::Platform::Gui;

// Measures three costs of the UI: a frame after one text changes, a hit test, and a layout after
// the screen changes size. Each benchmark builds its own Screen before its loop, and the
// constructor ends with an update, so the first full layout is not part of the timing. The world
// is declared before the GUI system and the scene because both are initialised from it. The
// benchmarks then reach the texts through the stored price pointers and drive the layout by
// calling Update themselves.
struct Screen {
  SceneWorld world;
  GuiSystem gui{world};
  std::shared_ptr<Scene> scene = world.CreateScene("Bench");
  std::vector<Text*> prices;

  // Returns the new child's RectTransform; callers go through its GameObject() to add further
  // components or children.
  static RectTransform& Element(SceneObject& parent, const std::string& name) {
    return parent.CreateChild(name)->AddComponent<RectTransform>();
  }

  Screen() {
    auto root = scene->CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto& scaler = root->AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(1);  // the width in canvas units follows the screen's shape
    auto& view = Element(*root, "Scroll");
    // Anchors at opposite corners with a zero size delta make the view fill the canvas, so it
    // follows a change of resolution.
    view.SetAnchorMin({0, 0});
    view.SetAnchorMax({1, 1});
    view.SetSizeDelta({0, 0});
    view.GameObject().AddComponent<Image>();
    view.GameObject().AddComponent<RectMask>();
    auto& scroll = view.GameObject().AddComponent<ScrollRect>();
    auto& content = Element(view.GameObject(), "Content");
    // Anchored along the top edge with the pivot at the top, the content takes the view's width
    // and grows downwards as its height changes.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    scroll.SetContent(&content);
    auto& list = content.GameObject().AddComponent<VerticalLayoutGroup>();
    list.SetSpacing(8);
    list.SetChildForceExpandHeight(false);
    // The fitter derives the content's height from the list: 100 rows of 120 with 99 gaps of 8
    // need 12792 units.
    content.GameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    // A row and its four children make five elements, hence 500 in total.
    for (int i = 0; i < 100; ++i) {
      auto& row = Element(content.GameObject(), "Row" + std::to_string(i));
      auto& group = row.GameObject().AddComponent<HorizontalLayoutGroup>();
      group.SetSpacing(12);
      group.SetPadding({16, 16, 8, 8});
      group.SetChildForceExpandWidth(false);
      row.GameObject().AddComponent<LayoutElement>().SetPreferredHeight(120);
      auto& icon = Element(row.GameObject(), "Icon");
      icon.GameObject().AddComponent<Image>();
      icon.GameObject().AddComponent<LayoutElement>().SetPreferredWidth(100);
      auto& name = Element(row.GameObject(), "Name");
      auto& nameText = name.GameObject().AddComponent<Text>();
      nameText.SetFontSize(36);
      nameText.SetText("Burger press level " + std::to_string(i));
      // The name is the one child given a flexible width, so it takes what the icon, price and
      // button leave over.
      name.GameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);
      auto& price = Element(row.GameObject(), "Price");
      auto& priceText = price.GameObject().AddComponent<Text>();
      priceText.SetFontSize(32);
      priceText.SetText("<color=#FFD700FF>1.25K</color>");
      // The scene owns the texts, so these pointers hold for as long as the Screen does.
      prices.push_back(&priceText);
      auto& buy = Element(row.GameObject(), "Buy");
      buy.GameObject().AddComponent<Image>();
      buy.GameObject().AddComponent<Button>();
      buy.GameObject().AddComponent<LayoutElement>().SetPreferredWidth(180);
    }
    gui.Update();
  }
};

// A steady frame in which one price changes: that row lays out again, nothing else.
void BM_IncrementalFrame(benchmark::State& state) {
  Screen screen;
  int frame = 0;
  // Taken after construction, so the counter below leaves out the passes of the first layout.
  const int passes = screen.gui.LayoutPassCount();
  for (auto _ : state) {
    // The remainder picks the row and the quotient's parity picks the text: frame 105 writes the
    // 2.5M text to row 5, where frame 5 wrote 9.99B. A row therefore gets a different text on each
    // visit, and the update always has a change to handle.
    screen.prices[static_cast<size_t>(frame % 100)]->SetText(
        (frame / 100) % 2 ? "<color=#FFD700FF>2.5M</color>" : "9.99B");
    screen.gui.Update();
    ++frame;
  }
  state.counters["layoutsPerFrame"] =
      static_cast<double>(screen.gui.LayoutPassCount() - passes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IncrementalFrame)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Screen screen;
  std::vector<Graphic*> hits;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so later passes can reuse the storage.
    hits.clear();
    screen.gui.RaycastGraphics({980, 1800}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

// A resolution change resizes the canvas, and with it every row and text.
void BM_RelayoutAfterResolutionChange(benchmark::State& state) {
  Screen screen;
  bool tall = false;
  const int passes = screen.gui.LayoutPassCount();
  for (auto _ : state) {
    // Flipping before use means that two consecutive iterations never set the same size.
    tall = !tall;
    // With the height matched to 1920 units, 1080x2340 gives a canvas about 886 units wide and
    // 1536x2048 one of 1440, so the rows really change width.
    screen.world.SetScreen(tall ? ScreenInfo(1080, 2340) : ScreenInfo(1536, 2048));
    screen.gui.Update();
  }
  // The average number of layout passes per iteration, counted from the snapshot taken before the
  // loop.
  state.counters["layoutsPerFrame"] =
      static_cast<double>(screen.gui.LayoutPassCount() - passes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RelayoutAfterResolutionChange)->Unit(benchmark::kMicrosecond);

}  // namespace
