#pragma once
// Keeps boxes that follow points of a moving scene (badges over machines) readable: each box in
// turn, the first the most important, moves the least distance that takes it `gap` away from the
// boxes placed before it and from the obstacles (the screen's own buttons), trying up and down
// before sideways, and stays inside `bounds`. A box that lies wholly outside the bounds is parked
// there on purpose and stays where it is. Returns each box's move.
#include <vector>

#include "Platform/Gui/Geometry.h"

namespace Velmora::UI::Kit {

std::vector<Platform::Gui::Vector2> Declutter(const std::vector<Platform::Gui::Rect>& boxes,
                                              const std::vector<Platform::Gui::Rect>& obstacles, float gap,
                                              const Platform::Gui::Rect& bounds);

}  // namespace Velmora::UI::Kit
