#pragma once
// The super-cash prompt as the tests drive it: it records each opening and stays open until the
// test buys (the wallet gets the pack, then the success action runs) or closes it.
#include <functional>
#include <string>
#include <vector>

#include "MainScene/Main/ScreenContracts.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/TaskCompletionSource.h"

namespace Velmora::Grillhaus::Testing {

class ScriptedSuperCashPrompt final : public Scenes::MainScene::Controllers::IGetSuperCashPrompt {
 public:
  using BigInteger = Velmora::Platform::BigInteger;
  // `held` reads the wallet's super cash; `credit` adds a bought pack to it.
  ScriptedSuperCashPrompt(std::function<BigInteger()> held, std::function<void(const BigInteger&)> credit)
      : held_(std::move(held)), credit_(std::move(credit)) {}

  BigInteger GetSuperCashPurchaseRequired(const BigInteger& price) const override { return price - held_(); }
  Velmora::Platform::Task<void> PopGetSuperCashDialogAsync(BigInteger price, std::function<void()> success,
                                                           std::function<void()> fail,
                                                           std::string origin) override {
    opened.push_back(price.ToString() + " " + origin);
    success_ = std::move(success);
    fail_ = std::move(fail);
    open_ = Velmora::Platform::TaskCompletionSource<void>();
    co_await open_.GetTask();
  }

  bool IsOpen() const { return static_cast<bool>(success_); }
  void Buy(const BigInteger& pack) {
    credit_(pack);
    End(success_);
  }
  void Close() { End(fail_); }

  // "price origin" per opening.
  std::vector<std::string> opened;

 private:
  void End(std::function<void()>& action) {
    auto run = std::move(action);
    success_ = {};
    fail_ = {};
    if (run) run();
    open_.TrySetResult();
  }

  std::function<BigInteger()> held_;
  std::function<void(const BigInteger&)> credit_;
  std::function<void()> success_, fail_;
  Velmora::Platform::TaskCompletionSource<void> open_;
};

}  // namespace Velmora::Grillhaus::Testing
