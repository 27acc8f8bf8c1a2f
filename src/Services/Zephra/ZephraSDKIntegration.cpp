/*
 * Configures the back-end client, starts it, signs in and passes the game's analytics events on to
 * it. ApplyConfiguration and Inject have to come before Start, which takes over the settings'
 * credentials, publishes the analytics keys and calls SDK::Init. The rest of the setup waits in
 * HandleOnInit until the client reports its services. The ready-made events add their own
 * parameters and go out through LogEvent, which does nothing while the analytics service is
 * absent.
 */
#include "Services/Zephra/ZephraSDKIntegration.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/AppConfiguration.h"
#include "Platform/Settings/StoredSettings.h"
#include "Services/Zephra/AnalyticsServiceImpl.h"
#include "Services/Zephra/ConsentServiceImpl.h"
#include "Services/Zephra/SDK.h"
#include "Services/Zephra/ZephraServiceImpl.h"

namespace Velmora::Zephra {

using Platform::AnalyticsParameters;
using Platform::Log;

namespace {

std::string OrNil(const std::optional<std::string>& text) { return text.value_or("nil"); }

}  // namespace

// The iOS pair is a copy of the Android pair, so one pair of settings serves both. Credentials
// from the settings asset can still replace all four values in Start.
void ZephraSDKIntegration::ApplyConfiguration(const Platform::AppConfiguration& configuration) {
  ANDROID_APIKEY = configuration.GetString(ApiKeySetting, DefaultApiKey);
  ANDROID_SECRET = configuration.GetString(SecretSetting, DefaultSecret);
  IOS_APIKEY = ANDROID_APIKEY;
  IOS_SECRET = ANDROID_SECRET;
}

void ZephraSDKIntegration::Inject(std::shared_ptr<SDK> sdk, std::shared_ptr<const ZephraSDKSettings> settings,
                                  std::shared_ptr<Platform::StoredSettings> storedSettings) {
  runtime_.sdk = std::move(sdk);
  runtime_.settings = std::move(settings);
  runtime_.storedSettings = std::move(storedSettings);
}

void ZephraSDKIntegration::Start() {
  // The override must run first, because the static fields below take their values from the
  // members it changes. Those fields must in turn be set before Init, since the analytics service
  // is built from them.
  ApplySettingsOverride();
  S_ANDROID_FLURRY_APIKEY = ANDROID_FLURRY_APIKEY;
  S_IOS_FLURRY_APIKEY = IOS_FLURRY_APIKEY;
  S_ANDROID_APPSFLYER_APIKEY = ANDROID_APPSFLYER_APIKEY;
  S_IOS_APPSFLYER_APIKEY = IOS_APPSFLYER_APIKEY;
  S_APPLE_APPSTORE_ID = APPLE_APPSTORE_ID;
  // Only an object without a parent is marked to survive scene loads; a child is left to its
  // parent.
  if (GameObject().GetTransform().Parent() == nullptr) World().DontDestroyOnLoad(GameObject());
  if (!runtime_.sdk) {
    Log::Error("The back-end integration has no client to start");
    return;
  }
  runtime_.sdk->Init();
  // Subscribing after Init relies on the event being raised later, from the behaviour's Start. If
  // the client had already raised it, HandleOnInit would not run and nobody would sign in.
  runtime_.subscriptions.Add(runtime_.sdk->OnSDKInitialized.Subscribe([this] { HandleOnInit(); }));
}

// The handlers capture this component, so they must be gone before it is.
void ZephraSDKIntegration::OnDestroy() { runtime_.subscriptions.Dispose(); }

// Credentials replace the members as a whole, with no check per field, so a value they leave unset
// also displaces the one from ApplyConfiguration. DEVELOPMENT_URL and isProduction are not
// touched: with isProduction false, the credentials' ENDPOINT has no effect on the sign-in.
void ZephraSDKIntegration::ApplySettingsOverride() {
  const auto& settings = runtime_.settings;
  if (!settings || !settings->overrideZephraSDKIntegration || !settings->credentials) return;
  const ZephraSDKCredentials& c = *settings->credentials;
  PRODUCTION_URL = c.ENDPOINT;
  ANDROID_APIKEY = c.ANDROID_APIKEY;
  ANDROID_SECRET = c.ANDROID_SECRET;
  IOS_APIKEY = c.IOS_APIKEY;
  IOS_SECRET = c.IOS_SECRET;
  AUTHORIZED_SERVICES = c.AUTHORIZED_SERVICES;
  autoPromptGDPR = c.autoPromptGDPR;
  ANDROID_FLURRY_APIKEY = c.ANDROID_FLURRY_APIKEY;
  IOS_FLURRY_APIKEY = c.IOS_FLURRY_APIKEY;
  ANDROID_APPSFLYER_APIKEY = c.ANDROID_APPSFLYER_APIKEY;
  IOS_APPSFLYER_APIKEY = c.IOS_APPSFLYER_APIKEY;
  APPLE_APPSTORE_ID = c.APPLE_APPSTORE_ID;
}

// Runs when OnSDKInitialized is raised. A service may have failed to start, so each one is checked
// before use. Without the auth service the method ends early, and the consent dialog is not shown
// either.
void ZephraSDKIntegration::HandleOnInit() {
  SDK& sdk = *runtime_.sdk;
  // The fan-out sends every event to Firebase itself; forwarded here too, an event with
  // parameters would reach it twice.
  if (auto analytics = std::dynamic_pointer_cast<AnalyticsService>(sdk.getService(Analytics::SERVICE_NAME))) {
    analytics->SetLogEventFilter(static_cast<int32_t>(AnalyticsProviders::FlurryAnalytics) |
                                 static_cast<int32_t>(AnalyticsProviders::AppsFlyer));
  }
  auto auth = std::dynamic_pointer_cast<AuthService>(sdk.getService(Auth::SERVICE_NAME));
  if (!auth) return;
  auth->SetEndpoint(isProduction ? PRODUCTION_URL : DEVELOPMENT_URL);
  const auto keep = [this](const Platform::IAuthService&, const Platform::AuthEventArgs& args) {
    account_ = args.Account;
  };
  // The endpoint and the handlers are in place before Authenticate is called, so the request goes
  // to the chosen server and its outcome is not missed. First sign-ins and renewals both replace
  // account_; a failure is only logged and leaves the earlier account.
  runtime_.subscriptions.Add(auth->OnAuthenticated.Subscribe(keep));
  runtime_.subscriptions.Add(auth->OnAuthenticationRenewed.Subscribe(keep));
  runtime_.subscriptions.Add(auth->OnAuthenticationFailed.Subscribe(
      [](const Platform::IAuthService&, const Platform::NetErrorEventArgs& error) {
        Log::Warning("The back end refused to sign in: status " + std::to_string(error.Status) + ", code " +
                     std::to_string(error.ErrorCode) + ", reference " + OrNil(error.RefId) + ", message " +
                     OrNil(error.Msg));
      }));
  auth->Authenticate(ANDROID_APIKEY, ANDROID_SECRET, AUTHORIZED_SERVICES, nullptr);
  if (autoPromptGDPR) {
    if (auto consent = std::dynamic_pointer_cast<ConsentService>(sdk.getService(Consent::SERVICE_NAME)))
      consent->ShowConsentDialog(true);
  }
}

void ZephraSDKIntegration::LogEvent(const std::string& eventName,
                                    const std::optional<AnalyticsParameters>& eventParams) {
  // The try covers the lookup as well as the logging call. Parameters that the ready-made events
  // add are put in before this point, so a duplicate key there still reaches the caller.
  try {
    if (!runtime_.sdk) return;
    auto analytics =
        std::dynamic_pointer_cast<AnalyticsService>(runtime_.sdk->getService(Analytics::SERVICE_NAME));
    if (!analytics) return;
    if (eventParams && eventParams->Count() > 0) {
      analytics->LogEvent(eventName, *eventParams);
    } else {
      analytics->LogEvent(eventName);
    }
  } catch (...) {  // NOLINT(bugprone-empty-catch): analytics never interrupts the game
  }
}

void ZephraSDKIntegration::SetCustomerID(const std::string& cid) {
  if (!runtime_.sdk) return;
  if (auto analytics =
          std::dynamic_pointer_cast<AnalyticsService>(runtime_.sdk->getService(Analytics::SERVICE_NAME)))
    analytics->SetCustomerID(cid);
}

void ZephraSDKIntegration::LogAccountCreationEvent(const std::string& progress,
                                                   std::optional<AnalyticsParameters> eventParams) {
  const auto& stored = runtime_.storedSettings;
  // A missing key means the event is logged; a stored value other than 1 stops it.
  // DisableDeviceAccountCreationLog stores 0, so every later call returns here for as long as that
  // value stays.
  if (stored && stored->HasKey(ACCOUNT_CREATION_ENABLE_KEY) &&
      stored->GetInt(ACCOUNT_CREATION_ENABLE_KEY) != 1)
    return;
  AnalyticsParameters parameters = eventParams ? std::move(*eventParams) : AnalyticsParameters{};
  parameters.Add("progress", progress);
  LogEvent("acountCreation", parameters);
}

void ZephraSDKIntegration::DisableDeviceAccountCreationLog() {
  if (runtime_.storedSettings) runtime_.storedSettings->SetInt(ACCOUNT_CREATION_ENABLE_KEY, 0);
}

void ZephraSDKIntegration::LogGachaEvent(const std::string& gachaId, bool useTicket, uint64_t playerId,
                                         const std::vector<std::string>& gachaResultItems,
                                         std::optional<AnalyticsParameters> eventParams) {
  AnalyticsParameters parameters = eventParams ? std::move(*eventParams) : AnalyticsParameters{};
  parameters.Add("gachaId", gachaId);
  parameters.Add("useTicket", std::string(useTicket ? "True" : "False"));
  parameters.Add("playerId", std::to_string(playerId));
  // Each item gets its own numbered key: two items become "result0" and "result1", and an empty
  // list adds none. A given map must therefore not hold such keys already.
  for (std::size_t i = 0; i < gachaResultItems.size(); ++i)
    parameters.Add("result" + std::to_string(i), gachaResultItems[i]);
  LogEvent("gacha", parameters);
}

void ZephraSDKIntegration::LogNavigationEvent(const std::string& page,
                                              std::optional<AnalyticsParameters> eventParams) {
  AnalyticsParameters parameters = eventParams ? std::move(*eventParams) : AnalyticsParameters{};
  parameters.Add("page", page);
  LogEvent("navigation", parameters);
}

}  // namespace Velmora::Zephra
