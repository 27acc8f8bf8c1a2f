#pragma once
// The daily reward's countdown: until the next reward's time it shows the time left (whole hours,
// however many, then minutes and seconds); from then on it shows the ready mark instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Time/TimeSpan.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Mintwell {
class DailyRewardManager;
class GameTimeManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

class DailyRewardButtonRefreshTimer : public Velmora::Platform::Gui::UIBehaviour,
                                      public UI::IContainerInjectable {
 public:
  static constexpr const char* TimeLeftKey = "DAILY_REWARD_TIME_LEFT";

  void Inject(std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager,
              std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager);
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  // The format's arguments for a time left: the whole hours, past 24 too, then the minutes and
  // seconds; nothing below zero.
  static std::vector<std::string> TimeLeftParts(Velmora::Platform::TimeSpan left);

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::RectTransform> GroupReadyCollectTransform;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::RectTransform>
      dailyRewardRefreshTimeColumnTransform;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> dailyRewardRefreshTime;

 protected:
  void Update() override;
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager_;
  std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager_;
  // The whole seconds last written, so the text is set once a second.
  Velmora::Platform::NotCopied<int64_t, -1> shownSeconds_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
