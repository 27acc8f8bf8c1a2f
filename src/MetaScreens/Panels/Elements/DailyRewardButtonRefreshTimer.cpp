/*
 * Compares the game clock with the manager's next refresh time on every Update and switches
 * between the ready group and the countdown column. While waiting, it rewrites the text only when
 * the whole second has changed. Until both services are injected, Update leaves everything as it
 * is.
 */
#include "MetaScreens/Panels/Elements/DailyRewardButtonRefreshTimer.h"

#include <utility>

#include "Economy/Shop/DailyRewardManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

using Velmora::Platform::TimeSpan;

void DailyRewardButtonRefreshTimer::Inject(std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager,
                                           std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager) {
  dailyRewardManager_ = std::move(dailyRewardManager);
  gameTimeManager_ = std::move(gameTimeManager);
}

void DailyRewardButtonRefreshTimer::InjectFrom(Velmora::Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DailyRewardManager>(),
         container.TryResolve<Mintwell::GameTimeManager>());
}

// 90061 seconds give "25", "1" and "1": the hours aren't wrapped into days. A time of zero or less
// gives three zeros.
std::vector<std::string> DailyRewardButtonRefreshTimer::TimeLeftParts(TimeSpan left) {
  const int64_t seconds = left.Ticks() > 0 ? left.Ticks() / TimeSpan::TicksPerSecond : 0;
  return {std::to_string(seconds / 3600), std::to_string(seconds / 60 % 60), std::to_string(seconds % 60)};
}

void DailyRewardButtonRefreshTimer::Update() {
  if (!dailyRewardManager_ || !gameTimeManager_) return;
  const auto now = gameTimeManager_->Now();
  const auto next = dailyRewardManager_->nextRefreshTime();
  // At the exact refresh time the wait is already over and the ready group shows.
  const bool waiting = now < next;
  if (auto* ready = GroupReadyCollectTransform.Get()) ready->GameObject().SetActive(!waiting);
  if (auto* column = dailyRewardRefreshTimeColumnTransform.Get()) column->GameObject().SetActive(waiting);
  if (!waiting) return;
  const TimeSpan left = next - now;
  // The fraction is dropped, so 59.9 seconds left count as 59 and the last second shows as 0.
  const int64_t seconds = left.Ticks() / TimeSpan::TicksPerSecond;
  // The field starts at -1, which no remaining time can equal here, so the first waiting Update
  // always writes the text.
  if (seconds == static_cast<int64_t>(shownSeconds_)) return;
  shownSeconds_ = seconds;
  // When the localized format can't be shown, the parts are joined plainly, as in "25h 1m 1s".
  if (auto* text = dailyRewardRefreshTime.Get())
    if (!Localization::ShowFormatted(*text, TimeLeftKey, TimeLeftParts(left))) {
      const auto parts = TimeLeftParts(left);
      text->SetText(parts[0] + "h " + parts[1] + "m " + parts[2] + "s");
    }
}

void DailyRewardButtonRefreshTimer::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UIBehaviour::ForEachRef(visit);
  visit(GroupReadyCollectTransform, dailyRewardRefreshTimeColumnTransform, dailyRewardRefreshTime);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
