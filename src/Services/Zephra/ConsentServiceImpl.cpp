/*
 * Wraps two native services, consent and locale, each behind its own NativeCalls bound to that
 * service's id. Calls go straight to the native side and nothing is cached here, so each read
 * gives what the native client answers at that moment. Messages addressed to either service end in
 * RefuseMessage.
 */
#include "Services/Zephra/ConsentServiceImpl.h"

#include "Services/Zephra/MessageArgs.h"

namespace Velmora::Zephra {

ConsentServiceImpl::ConsentServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge)
    : native_(std::move(bridge), Consent::SERVICE_NAME) {}

std::map<std::string, bool> ConsentServiceImpl::GetConsentPrefs() {
  const Platform::NativeRef prefs =
      NativeResult<Platform::NativeRef>(native_.Call("getConsentPrefs"), "the consent preferences");
  // All three getters run on the one object fetched above. A null object or an answer that is not
  // a bool throws InvalidCastException, so a caller gets all three entries or none.
  const auto read = [&](const char* getter) {
    return NativeResult<bool>(native_.CallOn(prefs, getter), std::string("the consent preference ") + getter);
  };
  return {{"shown", read("getGDPRDialogShown")},
          {"analytics", read("getAnalyticsAllowed")},
          {"targetedAds", read("getTargetedAdsAllowed")}};
}

void ConsentServiceImpl::ShowConsentDialog(bool onlyIfNeeded) {
  native_.Call("showConsentDialog", {onlyIfNeeded});
}

void ConsentServiceImpl::OverrideIsEU(bool isEU) { native_.Call("overrideIsEU", {isEU}); }

void ConsentServiceImpl::ClearIsEU() { native_.Call("clearIsEU"); }

void ConsentServiceImpl::messageDispatch(const std::string& method, const std::vector<std::string>&) {
  RefuseMessage(Consent::SERVICE_NAME, method);
}

LocaleServiceImpl::LocaleServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge)
    : native_(std::move(bridge), Locale::SERVICE_NAME) {}

std::string LocaleServiceImpl::getCurrentLocale() {
  return NativeResult<std::string>(native_.Call("getCurrentLocale"), "the current locale");
}

void LocaleServiceImpl::messageDispatch(const std::string& method, const std::vector<std::string>&) {
  RefuseMessage(Locale::SERVICE_NAME, method);
}

}  // namespace Velmora::Zephra
