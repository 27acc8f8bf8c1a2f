#pragma once
// The back-end client's "consent" service (the player's privacy consent as the native client
// holds it, and its dialog) and its "locale" service (the device's locale as the native client
// sees it). Neither receives messages.
#include <map>
#include <string>

#include "Services/Zephra/NativeCalls.h"
#include "Services/Zephra/ZephraServices.h"

namespace Velmora::Zephra {

class ConsentService : public ZephraService {
 public:
  // "shown", "analytics" and "targetedAds".
  virtual std::map<std::string, bool> GetConsentPrefs() = 0;
  virtual void ShowConsentDialog(bool onlyIfNeeded) = 0;
  virtual void OverrideIsEU(bool isEU) = 0;
  virtual void ClearIsEU() = 0;
};

class ConsentServiceImpl final : public ConsentService {
 public:
  explicit ConsentServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge);
  std::map<std::string, bool> GetConsentPrefs() override;
  void ShowConsentDialog(bool onlyIfNeeded) override;
  void OverrideIsEU(bool isEU) override;
  void ClearIsEU() override;
  // Every message is refused with a log line.
  void messageDispatch(const std::string& method, const std::vector<std::string>& args) override;

 private:
  NativeCalls native_;
};

class LocaleService : public ZephraService {
 public:
  virtual std::string getCurrentLocale() = 0;
};

class LocaleServiceImpl final : public LocaleService {
 public:
  explicit LocaleServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge);
  std::string getCurrentLocale() override;
  // Every message is refused with a log line.
  void messageDispatch(const std::string& method, const std::vector<std::string>& args) override;

 private:
  NativeCalls native_;
};

}  // namespace Velmora::Zephra
