/*
 * Stateless lookups over the design data and the localized texts, each of which works only from
 * its arguments.
 */
#include "MainScene/Panels/MainSceneData.h"

#include "Economy/Data/Boost.h"
#include "Economy/Data/DataManager.h"
#include "Platform/Util/CompositeFormat.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

std::string SuperCashKey(const Mintwell::DataManager& dataManager) {
  return dataManager.Default("SUPER_CASH_KEY");
}

std::shared_ptr<Mintwell::Boost> FindBoost(const Mintwell::DataManager& dataManager, const std::string& id) {
  std::shared_ptr<Mintwell::Boost> boost;
  // An empty id gives null without a lookup. A hit on the boost's own id wins over any ability
  // name.
  if (id.empty() || dataManager.BoostData()->TryGetValue(id, boost)) return boost;
  for (const auto& candidate : dataManager.BoostData()->Values())
    if (candidate && candidate->Ability() && candidate->Ability()->Name() == id) return candidate;
  return nullptr;
}

std::string NotEnoughCashText(const Common::Elements::ILocalizedTexts& texts, const std::string& currency) {
  // The currency's own name is translated first and then fills the message: "coins" is looked up
  // as "currency_coins" in the "Currency" table.
  return Platform::FormatComposite(texts.Get("not_enough_cash", "Message"),
                                   {texts.Get("currency_" + currency, "Currency")});
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
