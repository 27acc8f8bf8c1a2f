#pragma once
// What the factory screen asks of the libraries above it (the tutorial, the notifications, the meta screens)
// and of the device. Those libraries implement these; until they exist the installer binds stand-ins.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Time/DateTime.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Mintwell {
class DefaultShopPackageData;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

// The tutorial chain as the factory screen drives it; its checkpoints gate parts of the screen.
class ITutorialController : public Common::Elements::ITutorialCompletion {
 public:
  // Starts the first tutorial when it never completed and registers the rest of the chain.
  virtual void PrepareTutorials() = 0;
  virtual bool IsRunningTutorial() const = 0;
};

class INotificationController {
 public:
  virtual ~INotificationController() = default;
  virtual void AddBarrierUnlockCompleteNotification(const Platform::DateTime& completeTime) = 0;
  virtual void ClearBarrierUnlockCompleteNotification() = 0;
  virtual void AddBoostExpireNotification(const Platform::DateTime& expireTime) = 0;
};

// The shop page of the meta screens, as far as the factory screen reaches it.
class IShopViewController {
 public:
  virtual ~IShopViewController() = default;
  virtual void SendDataToIAPBannerFullPagePanel(
      std::shared_ptr<Mintwell::DefaultShopPackageData> packageData) = 0;
  virtual void SnapToDailyReward() = 0;
};

// The full-page package banner: true when the package was bought, false when closed.
class IIAPBannerFullPanelViewController {
 public:
  virtual ~IIAPBannerFullPanelViewController() = default;
  virtual Platform::Task<bool> ShowAsync() = 0;
};

// What the device reports about itself, for the start-up report. Values are text already
// (numbers in decimal, kinds by name).
struct DeviceDescription {
  std::string deviceName;
  std::string deviceModel;
  std::string deviceType;
  std::string operatingSystem;
  std::string systemMemorySize;
  std::string processorCount;
  std::string processorFrequency;
  std::string processorType;
  std::string graphicsDeviceName;
  std::string graphicsMemorySize;
  std::string graphicsShaderLevel;
  std::string operatingSystemFamily;
};

class IDeviceDescriptionSource {
 public:
  virtual ~IDeviceDescriptionSource() = default;
  // May throw when the device cannot be read.
  virtual DeviceDescription Read() const = 0;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene
