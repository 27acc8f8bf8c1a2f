#include "MainScene/Panels/MainSceneData.h"

#include "Economy/Data/DataManager.h"
#include "Platform/Util/CompositeFormat.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

std::string SuperCashKey(const Mintwell::DataManager& dataManager) {
  return dataManager.Default("SUPER_CASH_KEY");
}

std::string NotEnoughCashText(const Common::Elements::ILocalizedTexts& texts, const std::string& currency) {
  return Platform::FormatComposite(texts.Get("not_enough_cash", "Message"),
                                   {texts.Get("currency_" + currency, "Currency")});
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
