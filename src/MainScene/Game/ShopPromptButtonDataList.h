#pragma once
// Buttons over the factory that lead to a shop package's banner or to a row of the shop page.
#include <cstdint>
#include <string>

#include "UI/Lists/ButtonDataList.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

enum class ShopPromptTransferType : int32_t { DirectToFullPagePopup = 0, DirectToShopViewTarget = 1 };

const char* ToString(ShopPromptTransferType type);

class ShopPromptButtonDataListItem;

struct ShopPromptButtonData {
  // A shop package id, or "DailyReward".
  std::string id;
  ShopPromptTransferType transferType = ShopPromptTransferType::DirectToFullPagePopup;
  bool operator==(const ShopPromptButtonData&) const = default;
};

class ShopPromptButtonDataListItem : public UI::ButtonDataListItem<ShopPromptButtonData> {
 public:
  using TransferType = ShopPromptTransferType;
  using ShopPromptButtonData = Views::ShopPromptButtonData;

  int CompareTo(const UI::DataListItem<ShopPromptButtonData>& other) const override {
    return Data().id.compare(other.Data().id);
  }
};

class ShopPromptButtonDataList
    : public UI::ButtonDataList<ShopPromptButtonDataListItem, ShopPromptButtonData> {};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
