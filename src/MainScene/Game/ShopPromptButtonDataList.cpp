/*
 * Turns a shop prompt's transfer type into its enumerator's name; a value outside the enum gives
 * an empty string, not null.
 */
#include "MainScene/Game/ShopPromptButtonDataList.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

const char* ToString(ShopPromptTransferType type) {
  switch (type) {
    case ShopPromptTransferType::DirectToFullPagePopup:
      return "DirectToFullPagePopup";
    case ShopPromptTransferType::DirectToShopViewTarget:
      return "DirectToShopViewTarget";
  }
  return "";
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
