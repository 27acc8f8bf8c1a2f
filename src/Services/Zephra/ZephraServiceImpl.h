#pragma once
// The back-end client's "auth" service: points the native client at an endpoint, authenticates
// the device's account with the app's key, secret and wanted services, links further identities,
// and turns the native side's results into its five events. The accounts and identities it reads
// come as JSON; incoming identities name their id "uid", outgoing ones "id".
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Backend/ZephraAccount.h"
#include "Services/Zephra/NativeCalls.h"
#include "Services/Zephra/ZephraServices.h"

namespace Velmora::Zephra {

using Platform::ZephraAccount;
using Platform::ZephraIdentity;

class AuthService : public Platform::IAuthService {
 public:
  virtual void SetEndpoint(const std::string& endpoint) = 0;
  // `ident` none: the device's own account.
  virtual void Authenticate(const std::string& apiKey, const std::string& secret,
                            const std::vector<std::string>& services,
                            const std::shared_ptr<ZephraIdentity>& ident) = 0;
  virtual void LinkIdentity(const ZephraIdentity& altId) = 0;
};

class ZephraServiceImpl final : public AuthService {
 public:
  // Registers its listener with the native service.
  explicit ZephraServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge);
  // Removes the listener again.
  ~ZephraServiceImpl() override;

  void SetEndpoint(const std::string& endpoint) override;
  void Authenticate(const std::string& apiKey, const std::string& secret,
                    const std::vector<std::string>& services,
                    const std::shared_ptr<ZephraIdentity>& ident) override;
  void LinkIdentity(const ZephraIdentity& altId) override;

  // Messages of a method the service does not know are refused with a log line; a failure
  // reading one (a number that does not parse, a missing argument or key) throws.
  void messageDispatch(const std::string& method, const std::vector<std::string>& args) override;

  // None for absent text, text that is not a JSON object, or an identity list without usable entries
  // left out; a missing "uid" or "ids" key throws.
  static std::shared_ptr<ZephraAccount> deserializeAccount(const std::optional<std::string>& jsonstr);
  static std::shared_ptr<ZephraIdentity> deserializeIdentity(const std::string& jsonstr);
  static std::shared_ptr<ZephraIdentity> identityFromJSON(const nlohmann::json* json);

 private:
  void RaiseAccount(AuthEvent<Platform::AuthEventArgs>& event, const std::vector<std::string>& args,
                    const std::string& method);
  void RaiseFailure(AuthEvent<Platform::NetErrorEventArgs>& event, const std::vector<std::string>& args,
                    const std::string& method);

  NativeCalls native_;
  Platform::NativeRef mListener_;
};

}  // namespace Velmora::Zephra
