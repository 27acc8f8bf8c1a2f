#pragma once
// What the main scene's root controller asks of the screens it starts, beyond a screen
// controller's Start, Show, GoTo and Refresh: the factory screen's offers, the shop's scroll to
// a group and the boost overview's mode; and the prompt that sells super cash, which the factory
// screen's panels and the meta pages open. The meta pages that are not built yet are empty pages.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

class IFactoryScreen {
 public:
  virtual ~IFactoryScreen() = default;
  // Offers the active stage's idle income when there is any and no tutorial runs.
  virtual void CallIdleIncomePanel() = 0;
  // An empty currency when the link named none.
  virtual void ShowRatingPopup(const std::string& currency, const Platform::BigInteger& amount) = 0;
  // The managers page for that node of the active factory; the first floor's for an empty id.
  virtual void ShowInGameManagerPanel(const std::string& nodeId) = 0;
};

class IShopPage {
 public:
  virtual ~IShopPage() = default;
  // Scrolls to the group named by the query "group name"; nothing when it is absent.
  virtual void SnapScrollRectToGroup(const std::map<std::string, std::string>& queries) = 0;
};

// The prompt that offers a super-cash pack when the wallet is short of a super-cash price. The
// meta screens bind it in the main scene's container from their install hook; without them the
// factory screen binds a stand-in that only tells the player the wallet is short.
class IGetSuperCashPrompt {
 public:
  virtual ~IGetSuperCashPrompt() = default;
  // The price minus the wallet's super cash (the whole price when the wallet holds none); 0 or
  // negative when the wallet covers it.
  virtual Platform::BigInteger GetSuperCashPurchaseRequired(
      const Platform::BigInteger& amountRequired) const = 0;
  // `unlockPriceValue` is the full price of what the player wants, not the missing part. Runs
  // `successfulAction` when a pack was bought, `failAction` when the prompt was closed without;
  // `origin` names the caller for the analytics ("barrier_removal", "unlock_new_line", ...).
  virtual Platform::Task<void> PopGetSuperCashDialogAsync(Platform::BigInteger unlockPriceValue,
                                                          std::function<void()> successfulAction,
                                                          std::function<void()> failAction,
                                                          std::string origin) = 0;
  // What `itemVolume` units of the shop currency `itemId` (research points) cost in super cash;
  // none when no package sells that currency for super cash (so always, without a shop).
  virtual std::optional<Platform::BigInteger> GetSuperCashRequiredWithTargetItem(
      const std::string& /*itemId*/, const Platform::BigInteger& /*itemVolume*/,
      bool /*includeMostPopular*/) const {
    return std::nullopt;
  }
};

class IBoostOverviewPage {
 public:
  virtual ~IBoostOverviewPage() = default;
  // True shows the idle income's boosts, false the income's.
  virtual void SetIdleCash(bool idleCash) = 0;
};

// The ids of the meta pages 1 to 7 (their in-app routes). A library above the main scene binds a
// page's controller as a `UI::ViewController<>` under its id in the main scene's container, from
// its install hook; a page nobody binds is an empty page.
struct MetaPageIds {
  static constexpr const char* Shop = "shop";
  static constexpr const char* Map = "map";
  static constexpr const char* Research = "research";
  static constexpr const char* SuperManager = "super_manager";
  static constexpr const char* Outfit = "outfit";
  static constexpr const char* OpenChest = "open_chest";
  static constexpr const char* BoostOverview = "boost_overview";
};

// A page with no view: it starts, shows and hides without drawing anything.
class EmptyPageViewController : public UI::ViewController<UI::View>,
                                public IShopPage,
                                public IBoostOverviewPage {
 public:
  EmptyPageViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames)
      : ViewController(container, std::move(frames), nullptr) {}

  void SnapScrollRectToGroup(const std::map<std::string, std::string>& /*queries*/) override {}
  void SetIdleCash(bool idleCash) override { idleCash_ = idleCash; }
  bool IdleCash() const { return idleCash_; }

 private:
  bool idleCash_ = false;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
