// Signing in: the accounts and identities the back end sends and is sent, what the log shows of
// them, and the game's sign-in at start, whose answer (either one) lets the rewarded videos go.
#include <gtest/gtest.h>

#include <fstream>

#include "../../GameSave/Store/SaveTestFolder.h"
#include "Platform/Settings/AppConfiguration.h"
#include "Services/Zephra/ZephraServiceImpl.h"
#include "ZephraFixture.h"

namespace Velmora::Zephra::Testing {
namespace {

using Platform::IdentityType;
using Platform::NativeValue;

// Covers three outcomes of reading an account: an account, null for a text that is not a JSON
// object or is absent, and an exception for an object that lacks a needed key.
TEST(AccountTest, AccountsReadAsTheBackEndSendsThem) {
  // Must exist before the first account is read, since the single warning checked below is logged
  // while reading.
  Platform::LogCapture log;
  struct Case {
    const char* name;
    std::optional<std::string> json;
    bool read;
    std::optional<std::string> uid;
    std::vector<IdentityType> kinds;
  } cases[] = {
      {"no identities", R"({"uid":"a","ids":[]})", true, "a", {}},
      {"kinds",
       R"({"uid":"a","ids":[{"idType":"uid","uid":"m"},{"idType":"svc","uid":"s"},{"idType":"zz","uid":"z"},)"
       R"(7,{"idType":"pw","uid":"p","pw":"secret"},{"idType":"fb","uid":"f","token":"t"}]})",
       true,
       "a",
       {IdentityType::MASTER, IdentityType::USERPW, IdentityType::FACEBOOK}},
      {"not text, not a list", R"({"uid":5,"ids":"x"})", true, std::nullopt, {}},
      {"a list", "[1]", false, std::nullopt, {}},
      {"not json", "nope", false, std::nullopt, {}},
      {"absent", std::nullopt, false, std::nullopt, {}},
  };
  // In the "kinds" case six list elements give three identities. "uid", "pw" and "fb" are kept in
  // their order, while "svc", the unknown "zz" and the bare 7 are left out without spoiling the
  // account.
  for (const Case& c : cases) {
    const auto account = ZephraServiceImpl::deserializeAccount(c.json);
    ASSERT_EQ(account != nullptr, c.read) << c.name;
    if (!account) continue;
    EXPECT_EQ(account->UID, c.uid) << c.name;
    std::vector<IdentityType> kinds;
    for (const auto& identity : account->Identities) kinds.push_back(identity->Type());
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
  // One warning for all the cases together, and it belongs to the "svc" identity. The unknown
  // kind, the number in the list and the unreadable texts add none at this level.
  EXPECT_EQ(log.Messages(Platform::LogLevel::Warning),
            std::vector<std::string>{"Warning: Service Identity not yet implemented."});

  // For this kind the password is what Token() returns.
  const auto pw = ZephraServiceImpl::deserializeIdentity(R"({"idType":"pw","uid":"ann","pw":"x1"})");
  ASSERT_TRUE(pw);
  EXPECT_EQ(pw->Id(), "ann");
  EXPECT_EQ(pw->Token(), "x1");
  // A token that is not text reads as absent; the identity itself is still made.
  EXPECT_EQ(ZephraServiceImpl::deserializeIdentity(R"({"idType":"fb","uid":"f","token":3})")->Token(),
            std::nullopt);
  // A missing key throws, whereas a key with a value of the wrong type was accepted above and read
  // as no uid or an empty list.
  for (const char* broken : {R"({"uid":"a"})", R"({"ids":[]})"})
    EXPECT_THROW(ZephraServiceImpl::deserializeAccount(std::string(broken)), Platform::KeyNotFoundException)
        << broken;
  // In turn these lack the password, the uid and the idType.
  for (const char* broken : {R"({"idType":"pw","uid":"ann"})", R"({"idType":"uid"})", R"({"uid":"u"})"})
    EXPECT_THROW(ZephraServiceImpl::deserializeIdentity(broken), Platform::KeyNotFoundException) << broken;
}

TEST(AccountTest, OutgoingIdentitiesAreCompactJsonInKeyOrder) {
  // Outgoing identities name the account "id", while incoming ones use "uid". The token given here
  // is not written out.
  EXPECT_EQ(Platform::MasterIdentity("u1", "t").ToJson(), R"({"idType":"uid","id":"u1"})");
  EXPECT_EQ(Platform::UserPwIdentity("ann", "p\"w").ToJson(), R"({"idType":"pw","id":"ann","pw":"p\"w"})");
  // A missing password is still written, as null, so the key is always present for this kind.
  EXPECT_EQ(Platform::UserPwIdentity("ann", std::nullopt).ToJson(),
            R"({"idType":"pw","id":"ann","pw":null})");
  // The custom identity's data stays out of the JSON, unlike the Facebook token below.
  EXPECT_EQ(Platform::CustomIdentity("c", "data").ToJson(), R"({"idType":"custom","id":"c"})");
  EXPECT_EQ(Platform::FacebookIdentity("f", "tok").ToJson(), R"({"idType":"fb","id":"f","token":"tok"})");
}

class SignInTest : public ZephraFixture {
 protected:
  // The arguments of each authenticate call in the order sent: key, secret, list of services,
  // identity. The tests index them by these positions.
  std::vector<Platform::NativeArgs> Authentications() const {
    std::vector<Platform::NativeArgs> found;
    for (const auto& call : native_->CallsOf(Auth::SERVICE_NAME, "authenticate")) found.push_back(call.args);
    return found;
  }
};

TEST_F(SignInTest, AuthenticateSendsTheServicesSplitAtCommasAndNoIdentityAsNull) {
  StartClient();
  auto auth = Service<AuthService>(Auth::SERVICE_NAME);
  auth->Authenticate("k", "s", {}, nullptr);
  auth->Authenticate("k", "s", {"mediation,chat", "cloud"}, std::make_shared<Platform::MasterIdentity>("u"));
  const auto calls = Authentications();
  ASSERT_EQ(calls.size(), 2u);
  // An empty list of services goes out as a list holding one empty text, not as an empty list, and
  // a null identity as the empty alternative of the native value.
  EXPECT_EQ(calls[0], (Platform::NativeArgs{std::string("k"), std::string("s"), std::vector<std::string>{""},
                                            std::monostate{}}));
  // Two entries went in and three names come out: "mediation,chat" is split at its comma and
  // "cloud" follows in its place.
  EXPECT_EQ(calls[1][2], NativeValue(std::vector<std::string>{"mediation", "chat", "cloud"}));
  EXPECT_EQ(calls[1][3], NativeValue(std::string(R"({"idType":"uid","id":"u"})")));
}

TEST_F(SignInTest, TheLogHidesPasswordsAndTokens) {
  StartClient();
  auto auth = Service<AuthService>(Auth::SERVICE_NAME);
  // The subscriber does nothing but has to be there, as a message nobody listens to is not read
  // and the "could not deserialize" line would not appear. The variable holds the subscription for
  // the rest of the test.
  auto heard =
      auth->OnAuthenticated.Subscribe([](const Platform::IAuthService&, const Platform::AuthEventArgs&) {});
  // The token has spaces around its colon and an escaped quote inside. Hiding that stopped at the
  // escaped quote would leave x9 in the log, which is why the two halves are looked for separately
  // below.
  native_->Send(R"(auth://onAuthenticated#{"uid":"a","ids":[{"idType":"pw","uid":"ann","pw":"hunter2"},)"
                R"({"idType":"fb","uid":"f","token" : "zq\"x9"}]})");
  // Cut off inside the password, so there is no closing quote and no valid JSON. The part that did
  // arrive must still stay out of the log, even though the failed read is logged.
  native_->Send(R"(auth://onAuthenticated#{"uid":"a","ids":[{"idType":"pw","uid":"ann","pw":"cut-sho)");
  Play(Frame);
  EXPECT_TRUE(log_.Contains(R"("pw":"<redacted>")"));
  EXPECT_TRUE(log_.Contains("could not deserialize"));
  for (const char* secret : {"hunter2", "zq", "x9", "cut-sho"}) EXPECT_FALSE(log_.Contains(secret)) << secret;
}

struct SignInCase {
  const char* name;
  NativeAnswer answer;
  bool signedIn;
};

class SignInAnswerTest : public SignInTest, public ::testing::WithParamInterface<SignInCase> {};

// Until the back end answers the sign-in, the videos' requests wait; either answer lets them go.
TEST_P(SignInAnswerTest, ReleasesTheAdQueue) {
  // Scripted before the integration starts, because the sign-in is sent during the start.
  native_->Script("auth.authenticate", GetParam().answer);
  MakeVideos();
  // Asked for before there is a sign-in at all, so the request has to be kept until the answer
  // comes.
  adapter_->PreloadAd("WatchAdBoost");
  auto& integration = StartIntegration();
  ASSERT_EQ(Authentications().size(), 1u);
  EXPECT_TRUE(native_->CallsOf(Mediation::SERVICE_NAME, "preloadEvent").empty());
  EXPECT_FALSE(adapter_->IsSDKInitialized());
  // Both answers are given a delay of 0.5 seconds, so 0.6 takes the clock just past them.
  Play(0.6);
  EXPECT_TRUE(adapter_->IsSDKInitialized());
  // The waiting request is sent exactly once, neither lost nor repeated when the queue is
  // released.
  EXPECT_EQ(native_->CallsOf(Mediation::SERVICE_NAME, "preloadEvent").size(), 1u);
  Play(0.1);
  EXPECT_TRUE(adapter_->IsPlacementAdReady("WatchAdBoost"));
  EXPECT_EQ(integration.Account() != nullptr, GetParam().signedIn);
  // The line must be there when the sign-in failed and absent when it succeeded. Its values are
  // those of the scripted failure: 401, 7, r-1 and bad key.
  EXPECT_EQ(
      log_.Contains("The back end refused to sign in: status 401, code 7, reference r-1, message bad key"),
      !GetParam().signedIn);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SignInAnswerTest,
    ::testing::Values(SignInCase{"Success", NativeAnswer::Succeed(0.5), true},
                      SignInCase{"Failure", NativeAnswer::Fail(401, 7, "r-1", "bad key", 0.5), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInTest, TheEndpointKeyAndSecretComeFromTheSettings) {
  GameSave::Testing::SaveTestFolder folder;
  const auto file = folder.File("settings.json");
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before the configuration reads it.
  std::ofstream(file) << R"({"ZephraApiKey":"key-from-settings","ZephraSecret":"secret-from-settings"})";
  const Platform::AppConfiguration configured(file);
  // This file does not exist. Such a configuration must be usable and leave the built-in key and
  // secret as they are.
  const Platform::AppConfiguration none(folder.File("absent.json"));

  ZephraSDKIntegration defaults;
  defaults.ApplyConfiguration(none);
  EXPECT_EQ(defaults.ANDROID_APIKEY, ZephraSDKIntegration::DefaultApiKey);
  EXPECT_EQ(defaults.ANDROID_SECRET, ZephraSDKIntegration::DefaultSecret);

  // The settings are applied before the integration starts, since the key and secret go out with
  // the sign-in made at start.
  StartIntegration([&](ZephraSDKIntegration& integration) {
    integration.ApplyConfiguration(configured);
    integration.isProduction = false;
  });
  const auto calls = Authentications();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], NativeValue(std::string("key-from-settings")));
  EXPECT_EQ(calls[0][1], NativeValue(std::string("secret-from-settings")));
  EXPECT_EQ(native_->CallsOf(Auth::SERVICE_NAME, "overrideEndpoint").at(0).args.at(0),
            NativeValue(std::string(Endpoints::Development)));
  EXPECT_FALSE(log_.Contains("secret-from-settings"));
}

// The settings asset's credentials replace the template's values, but never its choice of endpoint.
TEST_F(SignInTest, CredentialsOverrideTheTemplateButNotItsEndpointChoice) {
  settings_->credentials = std::make_shared<ZephraSDKCredentials>();
  // Set on purpose to an address that must not be used: the override sent at the end is still the
  // development endpoint chosen by isProduction.
  settings_->credentials->ENDPOINT = "https://other.zephra.example/";
  settings_->credentials->ANDROID_APIKEY = "override-key";
  settings_->credentials->AUTHORIZED_SERVICES = {"mediation", "cloud"};
  StartIntegration([](ZephraSDKIntegration& integration) { integration.isProduction = false; });
  const auto calls = Authentications();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], NativeValue(std::string("override-key")));
  EXPECT_EQ(calls[0][2], NativeValue(std::vector<std::string>{"mediation", "cloud"}));
  EXPECT_EQ(native_->CallsOf(Auth::SERVICE_NAME, "overrideEndpoint").at(0).args.at(0),
            NativeValue(std::string(Endpoints::Development)));
}

TEST_F(SignInTest, TheClientStartsOnceAndHasNoServicesBeforeItStarts) {
  EXPECT_EQ(sdk_->getService(Auth::SERVICE_NAME), nullptr);
  sdk_->Init();
  // The second call must change nothing, which the count of root objects below confirms.
  sdk_->Init();
  EXPECT_EQ(sdk_->getService(Auth::SERVICE_NAME), nullptr) << "registered when the object starts";
  Play(Frame);
  int objects = 0;
  // Adds one for each root object with the SDK's name, as a true comparison counts as 1.
  for (const auto& root : world_.PersistentScene().RootObjects()) objects += root->Name() == SDK::ObjectName;
  EXPECT_EQ(objects, 1);
  EXPECT_NE(sdk_->getService(Auth::SERVICE_NAME), nullptr);
  EXPECT_EQ(sdk_->getService("billing"), nullptr);
  // The native side addresses its messages to an object by name, so it must hold the name the
  // client's object really has.
  EXPECT_EQ(native_->GameObjectName(), SDK::ObjectName);
}

}  // namespace
}  // namespace Velmora::Zephra::Testing
