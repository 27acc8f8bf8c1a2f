#pragma once
// Small lookups the factory screen's panels and flows share: the premium currency's wallet key
// and the short-of-cash message.
#include <memory>
#include <string>

namespace Velmora::Mintwell {
class Boost;
class DataManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

// The wallet key of super cash, as the "defaults" configuration names it.
std::string SuperCashKey(const Mintwell::DataManager& dataManager);
// The boost design asset an overview row names: by its id, or by the id of the ability it applies.
std::shared_ptr<Mintwell::Boost> FindBoost(const Mintwell::DataManager& dataManager, const std::string& id);
// "not_enough_cash" naming the currency the wallet is short of.
std::string NotEnoughCashText(const Common::Elements::ILocalizedTexts& texts, const std::string& currency);

}  // namespace Velmora::Grillhaus::Scenes::MainScene
