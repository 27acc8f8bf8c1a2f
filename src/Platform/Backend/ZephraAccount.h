/*
 * Models an account as an optional id plus a list of shared identities of differing kinds. The
 * base class holds the id and an optional token, fixed at construction, while each subclass
 * supplies its type and decides in ToJson whether the token is written.
 */
#pragma once
// What the back end knows of the player: the account's id and the identities linked to it. An
// identity writes itself as the JSON the back end is sent (one compact object, absent values as
// null).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Platform {

// These numbers do not appear in the JSON, where each kind writes its own short text instead.
enum class IdentityType { MASTER = 0, USERPW = 1, CUSTOM = 2, FACEBOOK = 3 };

class ZephraIdentity {
 public:
  virtual ~ZephraIdentity() = default;

  const std::string& Id() const { return id_; }
  const std::optional<std::string>& Token() const { return token_; }
  virtual IdentityType Type() const = 0;
  virtual std::string ToJson() const = 0;

 protected:
  ZephraIdentity(std::string id, std::optional<std::string> token)
      : id_(std::move(id)), token_(std::move(token)) {}

 private:
  std::string id_;
  // Its meaning depends on the subclass: a password for UserPwIdentity, extra data for
  // CustomIdentity.
  std::optional<std::string> token_;
};

class MasterIdentity final : public ZephraIdentity {
 public:
  explicit MasterIdentity(std::string uid) : ZephraIdentity(std::move(uid), std::nullopt) {}
  // The token can be read back through Token, but ToJson writes only the id.
  MasterIdentity(std::string uid, std::optional<std::string> token)
      : ZephraIdentity(std::move(uid), std::move(token)) {}
  IdentityType Type() const override { return IdentityType::MASTER; }
  std::string ToJson() const override;
};

class UserPwIdentity final : public ZephraIdentity {
 public:
  UserPwIdentity(std::string username, std::optional<std::string> pw)
      : ZephraIdentity(std::move(username), std::move(pw)) {}
  IdentityType Type() const override { return IdentityType::USERPW; }
  std::string ToJson() const override;
};

class CustomIdentity final : public ZephraIdentity {
 public:
  // The data is likewise kept in the token and left out of the JSON.
  explicit CustomIdentity(std::string id, std::optional<std::string> data = std::nullopt)
      : ZephraIdentity(std::move(id), std::move(data)) {}
  IdentityType Type() const override { return IdentityType::CUSTOM; }
  std::string ToJson() const override;
};

class FacebookIdentity final : public ZephraIdentity {
 public:
  FacebookIdentity(std::string fbid, std::optional<std::string> token)
      : ZephraIdentity(std::move(fbid), std::move(token)) {}
  IdentityType Type() const override { return IdentityType::FACEBOOK; }
  std::string ToJson() const override;
};

class ZephraAccount {
 public:
  // Appends as given, without checking for null or for an identity already in the list.
  void addIdentity(std::shared_ptr<ZephraIdentity> ident) { Identities.push_back(std::move(ident)); }

  // Empty until someone assigns it; adding a MasterIdentity does not fill it in.
  std::optional<std::string> UID;
  // In the order received.
  std::vector<std::shared_ptr<ZephraIdentity>> Identities;
};

}  // namespace Velmora::Platform
