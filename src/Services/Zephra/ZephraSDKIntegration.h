#pragma once
// The component that configures, starts and signs in the back-end client, and the game's one
// entry for analytics events to it. The process-wide container makes it once from a template
// whose fields are the configuration; the settings asset's credentials can stand in for them.
// The API key and secret are settings ("ZephraApiKey", "ZephraSecret"), never logged. Analytics
// from here go to the back end's own providers: the game's analytics fan-out sends each event to
// Firebase itself, so the client forwards nothing there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Backend/ZephraAccount.h"
#include "Platform/Core/NotCopied.h"
#include "Platform/Outlets/IBackendAnalytics.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Services/Zephra/ZephraSDKSettings.h"

namespace Velmora::Platform {
class AppConfiguration;
class StoredSettings;
}  // namespace Velmora::Platform

namespace Velmora::Zephra {

class SDK;

class ZephraSDKIntegration final : public Platform::Component, public Platform::IBackendAnalytics {
 public:
  using AnalyticsParameters = Platform::AnalyticsParameters;

  static constexpr const char* ACCOUNT_CREATION_ENABLE_KEY = "ACCOUNT_CREATION_LOG";
  static constexpr const char* ApiKeySetting = "ZephraApiKey";
  static constexpr const char* SecretSetting = "ZephraSecret";
  // What the desktop build signs in with unless the settings say otherwise.
  static constexpr const char* DefaultApiKey = "gh-desktop-5tq8m2xv";
  static constexpr const char* DefaultSecret = "n7c4w9ke2pd6hs3f";

  // Published when the component starts; the analytics session opens with the Android keys.
  static inline std::string S_ANDROID_FLURRY_APIKEY;
  static inline std::string S_IOS_FLURRY_APIKEY;
  static inline std::string S_ANDROID_APPSFLYER_APIKEY;
  static inline std::string S_IOS_APPSFLYER_APIKEY;
  static inline std::string S_APPLE_APPSTORE_ID;

  // The template's key and secret from the settings, by default the build's own.
  void ApplyConfiguration(const Platform::AppConfiguration& configuration);
  // The services a copy works with; `storedSettings` holds "ACCOUNT_CREATION_LOG".
  void Inject(std::shared_ptr<SDK> sdk, std::shared_ptr<const ZephraSDKSettings> settings,
              std::shared_ptr<Platform::StoredSettings> storedSettings);

  // Logs through the "analytics" service, by name alone when there are no parameters; nothing
  // while the client has no such service. Analytics never interrupts the game: failures are dropped.
  void LogEvent(const std::string& eventName, const std::optional<AnalyticsParameters>& eventParams) override;
  void SetCustomerID(const std::string& cid);
  // Ready-made events of the back end. A given map that already holds a key they add throws
  // ArgumentException before anything is logged.
  void LogAccountCreationEvent(const std::string& progress, std::optional<AnalyticsParameters> eventParams);
  void DisableDeviceAccountCreationLog();
  void LogGachaEvent(const std::string& gachaId, bool useTicket, uint64_t playerId,
                     const std::vector<std::string>& gachaResultItems,
                     std::optional<AnalyticsParameters> eventParams);
  void LogNavigationEvent(const std::string& page, std::optional<AnalyticsParameters> eventParams);

  // The latest authenticated account; none until one is.
  const std::shared_ptr<Platform::ZephraAccount>& Account() const { return account_; }
  void SetAccount(std::shared_ptr<Platform::ZephraAccount> account) { account_ = std::move(account); }

  std::string PRODUCTION_URL = Endpoints::Production;
  std::string DEVELOPMENT_URL = Endpoints::Development;
  bool isProduction = true;
  bool autoPromptGDPR = false;
  std::vector<std::string> AUTHORIZED_SERVICES{"mediation"};
  std::string ANDROID_APIKEY;
  std::string ANDROID_SECRET;
  std::string IOS_APIKEY;
  std::string IOS_SECRET;
  std::string ANDROID_FLURRY_APIKEY;
  std::string IOS_FLURRY_APIKEY;
  std::string ANDROID_APPSFLYER_APIKEY;
  std::string IOS_APPSFLYER_APIKEY;
  std::string APPLE_APPSTORE_ID;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Runtime {
    std::shared_ptr<SDK> sdk;
    std::shared_ptr<const ZephraSDKSettings> settings;
    std::shared_ptr<Platform::StoredSettings> storedSettings;
    Platform::CompositeDisposable subscriptions;
  };

  void ApplySettingsOverride();
  void HandleOnInit();

  std::shared_ptr<Platform::ZephraAccount> account_;
  Platform::NotCopied<Runtime> runtime_;
};

}  // namespace Velmora::Zephra
