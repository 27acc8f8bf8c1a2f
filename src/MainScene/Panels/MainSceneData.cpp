#include "MainScene/Panels/MainSceneData.h"

#include "Economy/Data/DataManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

std::string SuperCashKey(const Mintwell::DataManager& dataManager) {
  return Mintwell::DataManagerExtensions::GetDefaultsConfig(dataManager).Item("SUPER_CASH_KEY");
}

std::string NotEnoughCashText(const Common::Elements::ILocalizedTexts& texts, const std::string& currency) {
  return Platform::FormatComposite(texts.Get("not_enough_cash", "Message"),
                                   {texts.Get("currency_" + currency, "Currency")});
}

Mintwell::StageGraphNode* FindActiveDesignNode(const Mintwell::NodeFactoryCollection& nodeFactories,
                                               const std::string& nodeId) {
  const auto factory = nodeFactories.ActiveFactory();
  if (!factory || !factory->Stage()) return nullptr;
  const auto stage = factory->Stage();
  Mintwell::StageGraphNode* node = nullptr;
  return stage->TryGetValue(nodeId, node) ? node : nullptr;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
