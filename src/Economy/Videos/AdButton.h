#pragma once
// The state behind a button bound to one placement: enabled while the placement is loaded, and
// after a failed preload disabled and retried every five seconds. The screen shows Interactable.
#include <memory>
#include <string>

#include "Economy/Videos/ZephraMediationController.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/IScheduler.h"

namespace Velmora::Mintwell {

class AdButton {
 public:
  static constexpr double RETRY_DELAY_SECONDS = 5.0;

  // The scheduler runs on game time and must outlive the button.
  AdButton(std::shared_ptr<ZephraMediationController> zephraMediationController,
           Velmora::Platform::IScheduler& scheduler, std::string placementId);

  // Follows the placement from here until the button is destroyed.
  void Start();
  bool Interactable() const { return interactable_; }
  const std::string& placementId() const { return placementId_; }

 private:
  void PreloadAfter(double seconds);

  std::shared_ptr<ZephraMediationController> zephraMediationController_;
  Velmora::Platform::IScheduler& scheduler_;
  std::string placementId_;
  bool interactable_ = false;
  Velmora::Platform::CompositeDisposable disposables_;
  Velmora::Platform::Disposable retry_;  // one pending preload at most
};

}  // namespace Velmora::Mintwell
