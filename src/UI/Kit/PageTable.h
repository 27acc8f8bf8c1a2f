#pragma once
// A screen's pages written once, as data: each row gives a page id, the view's member that holds
// its panel and its draw order among the pages (a higher order draws later, over the others; 0
// keeps the place the builder gave it, as a base page under the screen's own buttons).
// The builder stacks the panels by it, the controller numbers them from it and the view finds a
// page's panel in it:
//
//   inline constexpr Kit::PageRow<GameView> Pages[] = {
//       {GameView::IN_GAME_LEVEL_UP_PANEL, &Kit::PanelOf<GameView, &GameView::inGameLevelUpPanel>, 2},
//       ...};
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::UI::Kit {

template <class TView>
struct PageRow {
  std::int32_t id;
  Platform::Component* (*panel)(const TView& view);
  int order;
};

// The panel a view's member refers to (a ComponentRef), none while it is unset.
template <class TView, auto Member>
Platform::Component* PanelOf(const TView& view) {
  return (view.*Member).GetComponent();
}

// The row of `id`; none for an id not in the table.
template <class TView>
const PageRow<TView>* FindPage(std::span<const PageRow<TView>> pages, std::int32_t id) {
  for (const auto& row : pages)
    if (row.id == id) return &row;
  return nullptr;
}

// Moves every page's panel of an order above 0 after its siblings, the lowest order first.
template <class TView>
void StackPages(const TView& view, std::span<const PageRow<TView>> pages) {
  std::vector<const PageRow<TView>*> rows;
  for (const auto& row : pages)
    if (row.order > 0) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto* a, const auto* b) { return a->order < b->order; });
  for (const auto* row : rows)
    if (auto* panel = row->panel(view)) panel->GetTransform().SetAsLastSibling();
}

}  // namespace Velmora::UI::Kit
