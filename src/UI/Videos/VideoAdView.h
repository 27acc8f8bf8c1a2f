#pragma once
// The rewarded video the player sees while the ad network's stand-in plays one: a full-screen
// panel over everything that counts the video's length down on real time. Skip ends it early,
// unrewarded; once the countdown has run out, Close ends it as watched.
#include <functional>
#include <string>

#include "Platform/Backend/IVideoAdScreen.h"
#include "Platform/Core/NotCopied.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Reactive/CompositeDisposable.h"

namespace Velmora::Platform {
class SceneObject;
namespace Gui {
class Text;
}
}  // namespace Velmora::Platform

namespace Velmora::Localization {
class LocalizedTextWithParameters;
}

namespace Velmora::UI::Kit {
class KitButton;
class ProgressBar;
}  // namespace Velmora::UI::Kit

namespace Velmora::UI {

class VideoAdView final : public Platform::Gui::UIBehaviour, public Platform::IVideoAdScreen {
 public:
  // Above the dim layer and every dialog.
  static constexpr int SortingOrder = 30000;

  void SetParts(Localization::LocalizedTextWithParameters* countdown, Kit::ProgressBar* progress,
                Platform::Gui::Text* watched, Kit::KitButton* skip, Kit::KitButton* close);

  void Play(const std::string& placementId, double seconds,
            std::function<void(Platform::VideoAdOutcome)> finished) override;
  void Stop() override;
  bool Playing() const override { return static_cast<bool>(finished_); }
  double RemainingSeconds() const { return remaining_; }

 protected:
  void Start() override;
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Show(bool shown);
  void ShowProgress();
  void End(Platform::VideoAdOutcome outcome);

  Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters> countdown_;
  Platform::Gui::ComponentRef<Kit::ProgressBar> progress_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> watched_;
  Platform::Gui::ComponentRef<Kit::KitButton> skip_;
  Platform::Gui::ComponentRef<Kit::KitButton> close_;
  double length_ = 0.0;
  double remaining_ = 0.0;
  int shownSeconds_ = -1;
  Platform::NotCopied<std::function<void(Platform::VideoAdOutcome)>> finished_;
  Platform::NotCopied<Platform::CompositeDisposable> presses_;
};

// The panel, hidden, on a screen canvas of its own made on `root`; its labels wait for their texts
// (inject the root's hierarchy).
VideoAdView& BuildVideoAdView(Platform::SceneObject& root);

}  // namespace Velmora::UI
