#pragma once
// A countdown text of the shop's banners and the map's bubbles: shows its time span through its
// format ("{0:hh\:mm\:ss}" by default) in the text on its own object and, while `autoCountdown` is
// set, takes one second off every second of game time. It stops at zero.
#include <string>

#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

class FactoryCountDownText : public Velmora::Platform::Gui::UIBehaviour {
 public:
  void SetTime(Velmora::Platform::TimeSpan value);
  // Writes the format applied to the time span into the text of this object.
  void UpdateText();
  // What the text shows.
  std::string Text() const;

  // Argument 0 is the time span; a bad format shows the format itself.
  std::string format = "{0:hh\\:mm\\:ss}";
  Velmora::Platform::TimeSpan time;
  bool autoCountdown = true;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Game time not yet taken off in whole seconds.
  Velmora::Platform::NotCopied<double> pending_;
};

// The format of a countdown that starts at `left`: from a day up the days are shown, which the
// hours alone would drop.
std::string CountDownFormatFor(Velmora::Platform::TimeSpan left);

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
