/*
 * Decides whether a package shows and sets the flags behind that answer. UpdatePackagesVisibility
 * writes the visible flag and the start date; IsPackageVisible later reads both against the game
 * clock, so a window closes by itself when its time has passed, without a call to hide the
 * package. Availability goes straight to the record, which adds the purchase limits to its stored
 * flag.
 */
#include "Economy/Shop/ShopPackageAvailibilityHandler.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Simulation/Clock/GameTimeManager.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DateTime;

bool IsLimitedTime(const DefaultShopPackageData& data) {
  return data.Asset() && data.Asset()->Duration() > 0;
}

ShopPackageAvailibilityHandler::ShopPackageAvailibilityHandler(
    std::shared_ptr<const GameTimeManager> gameTimeManager)
    : gameTimeManager_(std::move(gameTimeManager)) {}

bool ShopPackageAvailibilityHandler::IsPackageVisible(const DefaultShopPackageData& data) const {
  if (!data.Visible()) return false;
  // With a duration of 3600 and a start at 10:00 the package shows until just before 11:00 and is
  // gone at 11:00 itself.
  if (IsLimitedTime(data) && data.StartDate() != DateTime::MinValue())
    return data.StartDate().AddSeconds(data.Asset()->Duration()) > gameTimeManager_->Now();
  if (!data.Asset()) return true;
  std::string condition = data.Asset()->Condition();
  if (condition == "invisible") return false;
  std::transform(condition.begin(), condition.end(), condition.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return condition != "false";
}

bool ShopPackageAvailibilityHandler::IsPackageAvailable(const DefaultShopPackageData& data) const {
  return data.Available();
}

void ShopPackageAvailibilityHandler::UpdatePackagesVisibility(
    const std::vector<ShopPackageDataPtr>& visible, const std::vector<ShopPackageDataPtr>& invisible) {
  for (const auto& data : visible) {
    data->SetVisible(true);
    // Showing a package again must not restart its window, so a start date already set is kept.
    if (IsLimitedTime(*data) && data->StartDate() == DateTime::MinValue())
      data->SetStartDate(gameTimeManager_->Now());
  }
  for (const auto& data : invisible) {
    data->SetVisible(false);
    if (IsLimitedTime(*data)) data->SetStartDate(DateTime::MinValue());
  }
}

void ShopPackageAvailibilityHandler::UpdatePackagesAvailability(
    const std::vector<ShopPackageDataPtr>& available, const std::vector<ShopPackageDataPtr>& unavailable) {
  for (const auto& data : available) data->SetAvailable(true);
  for (const auto& data : unavailable) data->SetAvailable(false);
}

}  // namespace Velmora::Mintwell
