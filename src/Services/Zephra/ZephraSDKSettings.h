#pragma once
// The settings asset "ZephraSDKSettings" of the app's built-in resources: credentials that may
// stand in for the integration component's own configuration, and build-time choices the running
// app does not read. A missing asset is the defaults.
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {
class AssetStore;
}

namespace Velmora::Zephra {

namespace Endpoints {
inline constexpr const char* Production = "https://api.zephra.example/";
inline constexpr const char* Development = "https://api-dev.zephra.example/";
}  // namespace Endpoints

struct ZephraSDKCredentials {
  std::string ENDPOINT = Endpoints::Production;
  bool autoPromptGDPR = false;
  std::vector<std::string> AUTHORIZED_SERVICES{"mediation"};
  std::string ANDROID_APIKEY;
  std::string ANDROID_SECRET;
  std::string IOS_APIKEY;
  std::string IOS_SECRET;
  std::string IOS_ADMOB_ID;
  std::string ANDROID_ADMOB_ID;
  std::string ANDROID_FLURRY_APIKEY;
  std::string IOS_FLURRY_APIKEY;
  std::string ANDROID_APPSFLYER_APIKEY;
  std::string IOS_APPSFLYER_APIKEY;
  std::string APPLE_APPSTORE_ID;
};

class ZephraSDKSettings {
 public:
  static constexpr const char* AssetName = "ZephraSDKSettings";
  // Where the asset lives among the data assets.
  static constexpr const char* AssetPath = "Resources/ZephraSDKSettings";

  // Logs the asset's file and name, then reads it; a file that is not these settings throws
  // AssetLoadException naming it.
  static std::shared_ptr<ZephraSDKSettings> Load(Platform::AssetStore& assets);

  // The credentials' AdMob ids when they override the integration, else the settings' own.
  const std::string& AndroidAdMobAppId() const;
  const std::string& IosAdMobAppId() const;
  // Authoring only: the running app writes nothing.
  void WriteSettingsToFile() const {}

  std::shared_ptr<ZephraSDKCredentials> credentials;
  bool overrideZephraSDKIntegration = true;
  bool applyAndroidBackupOverride = true;
  bool injectAndroidAdMobAppId = false;
  std::string androidAdMobAppId;
  bool injectIOSAdMobAppId = false;
  std::string iosAdMobAppId;
  bool permanentOfflineMode = false;
};

}  // namespace Velmora::Zephra
