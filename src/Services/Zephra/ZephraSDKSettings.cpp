/*
 * Reads the client's settings asset into ZephraSDKSettings and picks which AdMob ids apply. Load
 * registers ReadSettings as the reader for this kind of asset, and ReadSettings hands a nested
 * "credentials" object to ReadCredentials. Fields absent from the asset fall back to defaults, and
 * an absent asset gives a default object, so callers need no null check.
 */
#include "Services/Zephra/ZephraSDKSettings.h"

#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Log.h"

namespace Velmora::Zephra {
namespace {

std::shared_ptr<ZephraSDKCredentials> ReadCredentials(const Platform::AssetReader& r) {
  auto c = std::make_shared<ZephraSDKCredentials>();
  c->ENDPOINT = r.String("ENDPOINT", c->ENDPOINT);
  c->autoPromptGDPR = r.Bool("autoPromptGDPR", c->autoPromptGDPR);
  // Without this field the list keeps its default, "mediation"; a list that is present replaces it
  // entirely instead of adding to it.
  if (r.Has("AUTHORIZED_SERVICES")) c->AUTHORIZED_SERVICES = r.Strings("AUTHORIZED_SERVICES");
  // The pointers lead into the object held by c, so the loop below fills its members directly. A
  // new text field needs a row here to be read.
  const std::pair<const char*, std::string*> texts[] = {
      {"ANDROID_APIKEY", &c->ANDROID_APIKEY},
      {"ANDROID_SECRET", &c->ANDROID_SECRET},
      {"IOS_APIKEY", &c->IOS_APIKEY},
      {"IOS_SECRET", &c->IOS_SECRET},
      {"IOS_ADMOB_ID", &c->IOS_ADMOB_ID},
      {"ANDROID_ADMOB_ID", &c->ANDROID_ADMOB_ID},
      {"ANDROID_FLURRY_APIKEY", &c->ANDROID_FLURRY_APIKEY},
      {"IOS_FLURRY_APIKEY", &c->IOS_FLURRY_APIKEY},
      {"ANDROID_APPSFLYER_APIKEY", &c->ANDROID_APPSFLYER_APIKEY},
      {"IOS_APPSFLYER_APIKEY", &c->IOS_APPSFLYER_APIKEY},
      {"APPLE_APPSTORE_ID", &c->APPLE_APPSTORE_ID},
  };
  for (const auto& [field, value] : texts) *value = r.String(field, "");
  return c;
}

std::shared_ptr<ZephraSDKSettings> ReadSettings(const Platform::AssetReader& r) {
  auto s = std::make_shared<ZephraSDKSettings>();
  // Without this field credentials stays null, which turns off the override in
  // ZephraSDKIntegration even though its flag is true by default.
  if (auto credentials = r.OptionalField("credentials")) s->credentials = ReadCredentials(*credentials);
  s->overrideZephraSDKIntegration = r.Bool("overrideZephraSDKIntegration", s->overrideZephraSDKIntegration);
  s->applyAndroidBackupOverride = r.Bool("applyAndroidBackupOverride", s->applyAndroidBackupOverride);
  s->injectAndroidAdMobAppId = r.Bool("injectAndroidAdMobAppId", s->injectAndroidAdMobAppId);
  s->androidAdMobAppId = r.String("androidAdMobAppId", "");
  s->injectIOSAdMobAppId = r.Bool("injectIOSAdMobAppId", s->injectIOSAdMobAppId);
  s->iosAdMobAppId = r.String("iosAdMobAppId", "");
  s->permanentOfflineMode = r.Bool("permanentOfflineMode", s->permanentOfflineMode);
  return s;
}

}  // namespace

std::shared_ptr<ZephraSDKSettings> ZephraSDKSettings::Load(Platform::AssetStore& assets) {
  Platform::Log::Information(std::string("Back-end client settings: ") +
                             (assets.Root() / (std::string(AssetPath) + ".json")).string() + " (" +
                             AssetName + ")");
  // The kind is registered only once per store, so Load can be called again on the same one.
  if (!assets.HasKind<ZephraSDKSettings>()) assets.RegisterKind<ZephraSDKSettings>(ReadSettings);
  auto settings = assets.Load<ZephraSDKSettings>(AssetPath);
  return settings ? settings : std::make_shared<ZephraSDKSettings>();
}

// The credentials' id is used only when the flag is set and credentials exist; with the flag on
// and no credentials, the settings' own id is returned. The result is a reference into these
// objects, so it must not be kept longer than they are.
const std::string& ZephraSDKSettings::AndroidAdMobAppId() const {
  return overrideZephraSDKIntegration && credentials ? credentials->ANDROID_ADMOB_ID : androidAdMobAppId;
}

const std::string& ZephraSDKSettings::IosAdMobAppId() const {
  return overrideZephraSDKIntegration && credentials ? credentials->IOS_ADMOB_ID : iosAdMobAppId;
}

}  // namespace Velmora::Zephra
