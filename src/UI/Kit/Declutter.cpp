#include "UI/Kit/Declutter.h"

#include <algorithm>
#include <cmath>

namespace Velmora::UI::Kit {

using Platform::Gui::Rect;
using Platform::Gui::Vector2;

namespace {

// Sideways moves count for more than moves up and down: a badge stays over its column.
constexpr float SidewaysCost = 1.5f;
// Rounds of moves tried from the best one so far, for boxes crowded from two sides.
constexpr int Rounds = 3;

Rect Grown(const Rect& r, float gap) { return {r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap}; }
Rect Moved(const Rect& r, Vector2 by) { return {r.x + by.x, r.y + by.y, r.width, r.height}; }

// The box moved into the bounds, when it fits there.
Vector2 IntoBounds(const Rect& r, const Rect& bounds) {
  Vector2 by{0, 0};
  if (r.width <= bounds.width) {
    if (r.x < bounds.x) by.x = bounds.x - r.x;
    if (r.XMax() > bounds.XMax()) by.x = bounds.XMax() - r.XMax();
  }
  if (r.height <= bounds.height) {
    if (r.y < bounds.y) by.y = bounds.y - r.y;
    if (r.YMax() > bounds.YMax()) by.y = bounds.YMax() - r.YMax();
  }
  return by;
}

bool Inside(const Rect& r, const Rect& bounds) {
  return r.x >= bounds.x && r.y >= bounds.y && r.XMax() <= bounds.XMax() && r.YMax() <= bounds.YMax();
}

const Rect* FirstCrossed(const Rect& r, const std::vector<Rect>& taken, float gap) {
  const Rect grown = Grown(r, gap);
  for (const Rect& other : taken)
    if (grown.Overlaps(other)) return &other;
  return nullptr;
}

float Cost(Vector2 by) { return std::abs(by.y) + SidewaysCost * std::abs(by.x); }

}  // namespace

std::vector<Vector2> Declutter(const std::vector<Rect>& boxes, const std::vector<Rect>& obstacles, float gap,
                               const Rect& bounds) {
  std::vector<Vector2> moves(boxes.size(), Vector2{0, 0});
  std::vector<Rect> taken = obstacles;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Rect& box = boxes[i];
    if (!box.Overlaps(bounds)) continue;
    Vector2 best = IntoBounds(box, bounds);
    for (int round = 0; round < Rounds; ++round) {
      const Rect at = Moved(box, best);
      const Rect* crossed = FirstCrossed(at, taken, gap);
      if (crossed == nullptr) break;
      // The four ways off what it crosses, the cheapest that lands clear and inside first.
      const Vector2 ways[] = {{0, crossed->YMax() + gap - at.y},
                              {0, crossed->y - gap - at.YMax()},
                              {crossed->XMax() + gap - at.x, 0},
                              {crossed->x - gap - at.XMax(), 0}};
      Vector2 next = best;
      float nextCost = -1;
      bool clear = false;
      for (const Vector2& way : ways) {
        const Vector2 candidate = best + way;
        const Rect moved = Moved(box, candidate);
        if (!Inside(moved, bounds)) continue;
        const bool isClear = FirstCrossed(moved, taken, gap) == nullptr;
        const float cost = Cost(candidate);
        // A clear landing beats any that is not; among equals the shorter move wins.
        if (nextCost < 0 || (isClear && !clear) || (isClear == clear && cost < nextCost)) {
          next = candidate;
          nextCost = cost;
          clear = isClear;
        }
      }
      if (nextCost < 0) break;
      best = next;
      if (clear) break;
    }
    moves[i] = best;
    taken.push_back(Moved(box, best));
  }
  return moves;
}

}  // namespace Velmora::UI::Kit
