// The native side's messages as they reach the client: only a whole "<service>://<method>#<args>"
// for a registered service reaches that service; everything else is refused with a log line, and
// a message that does not read as its method's layout raises nothing.
#include <gtest/gtest.h>

#include "Platform/Backend/ZephraAccount.h"
#include "ZephraFixture.h"

namespace Velmora::Zephra::Testing {
namespace {

using Platform::IAuthService;
using Platform::IMediationService;
using Platform::MediationErrorEventArgs;
using Platform::MediationEventArgs;
using Platform::NetErrorEventArgs;

class DispatchTest : public ZephraFixture {
 protected:
  // Subscribes to the events the tests watch and turns each into a short line in heard_, so a test
  // can compare what was raised, and in which order, as plain texts.
  void SetUp() override {
    StartClient();
    auto auth = Service<IAuthService>(Auth::SERVICE_NAME);
    auto mediation = Service<IMediationService>(Mediation::SERVICE_NAME);
    ASSERT_TRUE(auth && mediation);
    // All subscriptions are kept together so that a test can end them at once with Clear().
    subscriptions_.Add(
        auth->OnAuthenticated.Subscribe([this](const IAuthService&, const Platform::AuthEventArgs& a) {
          heard_.push_back("authenticated " + a.Account->UID.value_or("<none>") + " with " +
                           std::to_string(a.Account->Identities.size()) + " ids");
        }));
    subscriptions_.Add(
        auth->OnAuthenticationFailed.Subscribe([this](const IAuthService&, const NetErrorEventArgs& e) {
          failure_ = e;
          heard_.push_back("failed " + std::to_string(e.Status) + " " + std::to_string(e.ErrorCode));
        }));
    subscriptions_.Add(
        mediation->DidPreload.Subscribe([this](const IMediationService&, const MediationEventArgs& a) {
          preloaded_ = a;
          heard_.push_back("preloaded " + a.PlacementId);
        }));
    subscriptions_.Add(mediation->DidChangeAvailability.Subscribe(
        [this](const IMediationService&, const MediationEventArgs& a) {
          heard_.push_back(a.PlacementId + (a.Availability ? " available" : " unavailable"));
        }));
    subscriptions_.Add(
        mediation->DidConfirmReward.Subscribe([this](const IMediationService&, const MediationEventArgs& a) {
          rewarded_ = a;
          heard_.push_back("rewarded " + a.PlacementId);
        }));
    subscriptions_.Add(mediation->DidFailToStart.Subscribe(
        [this](const IMediationService&, const MediationErrorEventArgs& e) {
          heard_.push_back("failed to start " + e.PlacementId + " " + e.RefId.value_or("<none>"));
        }));
  }
  // Returns only the lines raised by this one text. heard_ is emptied first, but failure_,
  // preloaded_ and rewarded_ are not: they keep the latest event of their kind even when this text
  // raises none.
  std::vector<std::string> Deliver(const std::string& text) {
    heard_.clear();
    native_->Send(text);
    Play(Frame);
    return heard_;
  }

  Platform::CompositeDisposable subscriptions_;
  std::vector<std::string> heard_;
  std::optional<NetErrorEventArgs> failure_;
  std::optional<MediationEventArgs> preloaded_;
  std::optional<MediationEventArgs> rewarded_;
};

// The number cases show the rules for status and code: a sign is allowed, so "+401" reads as 401
// and "-7" as -7, while letters and an empty text are refused. 2147483648 is one more than a
// signed 32-bit number can hold.
TEST_F(DispatchTest, RawTextsReachTheirServiceOnlyWhenTheyAreOneWholeMessage) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> heard;
    // With nullptr the log is not looked at for that case, so a line left there would not fail it.
    const char* logged;  // a fragment of the line it leaves, or none
  } cases[] = {
      {"good", R"(auth://onAuthenticated#{"uid":"u1","ids":[]})", {"authenticated u1 with 0 ids"}, nullptr},
      {"good failure", "auth://onAuthenticationFailed#401|7|ref|msg", {"failed 401 7"}, nullptr},
      {"prefixed", R"(xx auth://onAuthenticated#{"uid":"u1","ids":[]})", {}, "is not \"<service>://"},
      {"prefixed id", R"(x-auth://onAuthenticated#{"uid":"u1","ids":[]})", {}, "is not \"<service>://"},
      {"two lines",
       "auth://onAuthenticationFailed#1|2|r|m\nauth://onAuthenticationFailed#3|4|r|m",
       {},
       "is not \"<service>://"},
      {"no ://", R"(auth:onAuthenticated#{})", {}, "is not \"<service>://"},
      {"method not a word", "mediation://did-Preload#FreeChest|{}", {}, "is not \"<service>://"},
      {"no #", "mediation://didPreload", {}, "is not \"<service>://"},
      {"bad status", "auth://onAuthenticationFailed#4o1|7|ref|msg", {}, "not a decimal number"},
      {"signed status", "auth://onAuthenticationFailed#+401|-7|ref|msg", {"failed 401 -7"}, nullptr},
      {"status past 32 bits", "auth://onAuthenticationFailed#2147483648|7|ref|msg", {}, "out of range"},
      {"empty code", "auth://onAuthenticationFailed#401||ref|msg", {}, "not a decimal number"},
      {"missing args", "auth://onAuthenticationFailed#401|7", {}, "needs 3 arguments, got 2"},
      {"missing placement error", "mediation://didFailToStart#FreeChest|500|1|r", {}, "needs 5 arguments"},
      {"unknown service", "billing://didBuy#x", {}, "unknown service \"billing\""},
      {"unknown auth method", "auth://onSomething#x", {}, "Unrecognized dispatch received: onSomething"},
      {"unknown mediation method", "mediation://didExplode#x", {}, "mediation://didExplode"},
      {"message for a service with none", "locale://changed#fr", {}, "locale://changed"},
      {"availability one",
       "mediation://didChangeAvailability#FreeChest|{}|1",
       {"FreeChest available"},
       nullptr},
      {"availability zero",
       "mediation://didChangeAvailability#FreeChest|{}|0",
       {"FreeChest unavailable"},
       nullptr},
      {"availability true",
       "mediation://didChangeAvailability#FreeChest|{}|true",
       {"FreeChest unavailable"},
       nullptr},
      {"availability empty",
       "mediation://didChangeAvailability#FreeChest|{}|",
       {"FreeChest unavailable"},
       nullptr},
      {"nil kept for mediation",
       "mediation://didFailToStart#FreeChest|500|1|nil|nil",
       {"failed to start FreeChest nil"},
       nullptr},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that an expected fragment must come from this message and not from
    // an earlier one with the same complaint.
    log_.Clear();
    EXPECT_EQ(Deliver(c.text), c.heard) << c.name;
    if (c.logged != nullptr) {
      EXPECT_TRUE(log_.Contains(c.logged)) << c.name;
    }
  }
}

TEST_F(DispatchTest, NilMeansNoReferenceOrMessageAndAnyOtherTextIsKept) {
  // Only the exact word "nil" stands for nothing, and only in the authentication messages: the
  // last case of the table above shows the mediation service keeping it as text.
  Deliver("auth://onAuthenticationFailed#401|7|nil|nil");
  ASSERT_TRUE(failure_);
  EXPECT_EQ(failure_->RefId, std::nullopt);
  EXPECT_EQ(failure_->Msg, std::nullopt);
  // "null" is ordinary text here, and the bar at the end gives an empty message, which is
  // different from no message.
  Deliver("auth://onAuthenticationFailed#401|7|null|");
  EXPECT_EQ(failure_->RefId, "null");
  EXPECT_EQ(failure_->Msg, "");
}

TEST_F(DispatchTest, DataIsThereOnlyForAJsonObjectAndRewardsKeepTheirOrder) {
  Deliver(R"(mediation://didPreload#FreeChest|{"network":"stand-in"})");
  ASSERT_TRUE(preloaded_ && preloaded_->Data);
  // An empty text, a list, broken JSON and a missing second argument all count as no data. The
  // event is still raised, and the placement still counts as available.
  for (const char* text : {"mediation://didPreload#FreeChest|", "mediation://didPreload#FreeChest|[1]",
                           "mediation://didPreload#FreeChest|{broken", "mediation://didPreload#FreeChest"}) {
    Deliver(text);
    EXPECT_EQ(preloaded_->Data, nullptr) << text;
    EXPECT_TRUE(preloaded_->Availability) << text;
  }

  // An empty list is a valid confirmation with no rewards, unlike the malformed ones further down,
  // which raise no event.
  Deliver("mediation://didConfirmReward#FreeChest|{}|[]");
  ASSERT_TRUE(rewarded_);
  EXPECT_TRUE(rewarded_->Rewards.empty());
  Deliver(
      R"(mediation://didConfirmReward#FreeChest|{}|[{"type":"coin","qty":2.5},7,{"type":"gem","qty":"3"},)"
      R"({"type":"card","qty":3.5}])");
  // It takes both halves to show the rounding: 2.5 gives 2 and 3.5 gives 4, where rounding halves
  // up would give 3 and 4, and cutting off 2 and 3.
  EXPECT_EQ(rewarded_->Rewards, (std::vector<Platform::RewardItem>{{"coin", 2}, {"gem", 3}, {"card", 4}}))
      << "halves round to even, texts are read, other elements are skipped";

  // In turn: not a list, no quantity, a type that is not text, a quantity above 2147483647, a
  // quantity that is a truth value, and no reward argument. Each drops the whole event rather than
  // confirming a reward without its contents.
  for (const char* text : {R"(mediation://didConfirmReward#FreeChest|{}|{})",
                           R"(mediation://didConfirmReward#FreeChest|{}|[{"type":"coin"}])",
                           R"(mediation://didConfirmReward#FreeChest|{}|[{"type":1,"qty":1}])",
                           R"(mediation://didConfirmReward#FreeChest|{}|[{"type":"coin","qty":3e9}])",
                           R"(mediation://didConfirmReward#FreeChest|{}|[{"type":"coin","qty":true}])",
                           "mediation://didConfirmReward#FreeChest|{}"})
    EXPECT_TRUE(Deliver(text).empty()) << text;
}

// Arguments split at every bar: one that ends in a bar gives a last, empty argument.
TEST_F(DispatchTest, ArgumentsSplitAtEveryBar) {
  std::vector<std::string> got;
  // The fixture does not listen to DidStop, so this test subscribes by itself and holds the
  // subscription in a local variable while the message is delivered.
  auto disposed = Service<IMediationService>(Mediation::SERVICE_NAME)
                      ->DidStop.Subscribe([&](const IMediationService&, const MediationEventArgs& a) {
                        got.push_back(a.PlacementId);
                        got.push_back(a.Data ? "data" : "no data");
                      });
  // The single bar splits into two empty arguments: an empty placement, which is accepted, and an
  // empty data text, which reads as no data.
  Deliver("mediation://didStop#|");
  EXPECT_EQ(got, (std::vector<std::string>{"", "no data"}));
}

TEST_F(DispatchTest, AMessageWithoutSubscribersIsNotReadAtAll) {
  // Ends every subscription made in SetUp(). The log is cleared next so that only the two messages
  // below can leave lines in it.
  subscriptions_.Clear();
  log_.Clear();
  // Neither text could be read: this one is not JSON, and the next has two arguments where three
  // are needed and a status of "x". With no complaint in the log, reading was not even tried.
  Deliver("auth://onAuthenticated#not json");
  Deliver("auth://onAuthenticationFailed#x|y");
  EXPECT_FALSE(log_.Contains("could not"));
  EXPECT_TRUE(log_.Messages(Platform::LogLevel::Exception).empty());
}

TEST_F(DispatchTest, MessagesForAnotherObjectOrMethodAreNotDispatched) {
  // Raised directly instead of through Send(), so that the test can choose the object and the
  // method the message is addressed to. The text itself is valid and would be heard if dispatched.
  native_->MessageReceived.Invoke(
      {"SomethingElse", "dispatch", R"(auth://onAuthenticated#{"uid":"u","ids":[]})"});
  EXPECT_TRUE(heard_.empty());
  // The right object this time, but the method differs in its capital letter. Names are compared
  // with case, and the refused one is named in the log.
  native_->MessageReceived.Invoke(
      {SDK::ObjectName, "Dispatch", R"(auth://onAuthenticated#{"uid":"u","ids":[]})"});
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(log_.Contains("method \"Dispatch\""));
}

}  // namespace
}  // namespace Velmora::Zephra::Testing
