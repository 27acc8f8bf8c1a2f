#pragma once
// An hours-minutes-seconds countdown in the text element on the same object, through a format
// that may come from the text tables ("{0}H : {1}M : {2}S" by default). It counts down once a
// second by itself and stops at 0:00:00.
#include <memory>
#include <string>

#include "App/Localization/ILocalizationManager.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Scene/Component.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/UtcClock.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Localization {

class CountdownText : public Velmora::Platform::Component, public Velmora::UI::IContainerInjectable {
 public:
  // The ticks come from `scheduler`, which must outlive the countdown; without a clock the
  // device's is used.
  void Inject(std::shared_ptr<ILocalizationManager> localizationManager,
              Velmora::Platform::IScheduler* scheduler,
              std::shared_ptr<const Velmora::Platform::IUtcClock> clock = {});
  // The localization, scheduler and clock bound in the container, those that are.
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  void SetFormatKey(std::string key);
  void SetFormatKey(std::string key, std::string category);
  const std::string& FormatKey() const { return formatKey_; }

  // Seconds; a negative time shows 0:00:00.
  void SetTime(long long countdownSeconds);
  // The time left until `timestamp` (UTC) in whole hours, minutes and seconds; a past one is 0:00:00.
  void SetTimestamp(Velmora::Platform::DateTime timestamp);
  Velmora::Platform::DateTime GetCurrentTime() const;

  void StartCountdown();
  void StopCountdown();
  bool Counting() const { return counting_; }
  void Tick();
  void UpdateText();

  long long Hours() const { return hours_; }
  int Minutes() const { return minutes_; }
  int Seconds() const { return seconds_; }

  std::string defaultFormat = "{0}H : {1}M : {2}S";
  std::string category = "Common";
  // Carried for the scene editor; the countdown does not read them.
  std::string hourKey = "HOUR";
  std::string minuteKey = "MINUTE";
  std::string secondKey = "SECOND";
  bool autoCountdown = true;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<ILocalizationManager> localizationManager_;
  Velmora::Platform::IScheduler* scheduler_ = nullptr;
  std::shared_ptr<Velmora::Platform::IScheduler> heldScheduler_;  // the container's, kept alive
  std::shared_ptr<const Velmora::Platform::IUtcClock> clock_;
  std::string formatKey_;
  long long hours_ = 99;
  int minutes_ = 59;
  int seconds_ = 59;
  // A copy shows the same time but does not count until started.
  Velmora::Platform::NotCopied<bool> counting_;
  Velmora::Platform::NotCopied<Velmora::Platform::Disposable> subscription_;
};

}  // namespace Velmora::Localization
