#pragma once
// Small lookups the factory screen's panels and flows share: the premium currency's wallet key,
// the short-of-cash message and a design node of the active stage.
#include <memory>
#include <string>

namespace Velmora::Mintwell {
class DataManager;
class NodeFactoryCollection;
class Stage;
class StageGraphNode;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

// The wallet key of super cash, as the "defaults" configuration names it.
std::string SuperCashKey(const Mintwell::DataManager& dataManager);
// "not_enough_cash" naming the currency the wallet is short of.
std::string NotEnoughCashText(const Common::Elements::ILocalizedTexts& texts, const std::string& currency);
// The design node `nodeId` of the active stage; none when the stage lacks it.
Mintwell::StageGraphNode* FindActiveDesignNode(const Mintwell::NodeFactoryCollection& nodeFactories,
                                               const std::string& nodeId);

}  // namespace Velmora::Grillhaus::Scenes::MainScene
