#pragma once
// Clips what is drawn below its object to its rectangle, and lets pointer hits land on those
// graphics only inside it.
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform::Gui {

class RectMask : public UIBehaviour {};

}  // namespace Velmora::Platform::Gui
