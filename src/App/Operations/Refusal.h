#pragma once
// Why a player operation is not allowed, and what the player or the log is told about it.
#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Operations {

enum class RefusalReason : int32_t {
  UnknownTarget,        // no such node, stage, manager or item
  InvalidAmount,        // a level count or quantity below one
  MaxLevel,             // the node is at its last level
  SuperCashBuildsOnly,  // super cash pays for building a machine, never for its levels
  NotEnoughCurrency,
  AlreadyUnderway,  // a barrier's countdown already runs
  AlreadyDone,      // a barrier already removed, a stage already unlocked, a manager already there
  NotFinished,      // a barrier's countdown still runs
  NothingToSpeedUp,
  ParentLocked,
  Locked,
  NoManager,
  AlreadyAssigned,  // the manager works on another line
  OnCooldown,
  NobodyToHire,  // the manager pool yielded nobody
  NothingToCollect,
  LastLevel,
  SameStage,
  NothingToBuy,    // no package on offer can be bought now
  NotYet,          // the daily reward's next day has not come
  NothingToReset,  // no research level bought in the branch
  PurchaseFailed,  // the shop refused a purchase of a run
  NotOffered,      // a shop package hidden now, or a price option it does not offer
  SoldOut,         // a shop package over its daily or lifetime limits
  Unpriced,        // a price option of a kind nothing pays
};

// A text by key and table. An argument is a text of its own, or literal text when its table is
// empty.
struct OperationText {
  std::string key;
  std::string table;
  std::vector<OperationText> arguments;

  bool IsEmpty() const { return key.empty(); }
};

struct Refusal {
  RefusalReason reason = RefusalReason::UnknownTarget;
  // A message with a table is shown to the player as a toast; one with only a key is a line of
  // the error log; an empty one is not told at all.
  OperationText message;

  bool IsShown() const { return !message.key.empty() && !message.table.empty(); }
  bool IsLogged() const { return !message.key.empty() && message.table.empty(); }
};

Refusal Silent(RefusalReason reason);
Refusal Logged(RefusalReason reason, std::string line);
// "not_enough_cash" naming the currency the wallet is short of.
Refusal NotEnoughCash(const std::string& currency);

// The text in the player's language, its arguments filled in.
std::string Localize(const Scenes::Common::Elements::ILocalizedTexts& texts, const OperationText& text);

}  // namespace Velmora::Grillhaus::Operations
