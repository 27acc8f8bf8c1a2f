/*
 * Teaches the asset store to read the research node items and their list, then loads that list and
 * answers lookups by node name. The constructor registers both readers, so they are in place
 * before Initialize loads the list. While no list is held, as after Dispose, Find reports any name
 * as missing. A failed lookup is logged and gives null, whereas a border colour of the wrong
 * length throws.
 */
#include "App/Data/DataAssetManager.h"

#include <vector>

#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Grillhaus::DataAsset {

using Velmora::Platform::AssetReader;

void RegisterResearchNodeAssetKinds(Velmora::Platform::AssetStore& store) {
  // The check lets several managers share one store: a kind it already knows is left as it is.
  if (!store.HasKind<ResearchTreeNodeListItemAsset>()) {
    store.RegisterKind<ResearchTreeNodeListItemAsset>([](const AssetReader& reader) {
      auto asset = std::make_shared<ResearchTreeNodeListItemAsset>();
      asset->contentItemImage = reader.String("contentItemImage", "");
      asset->itemBackground = reader.String("itemBackground", "");
      const std::vector<float> color = reader.Floats("borderColor");
      // No numbers keep the default border; any other count than four is refused.
      if (!color.empty()) {
        if (color.size() != 4)
          throw Velmora::Platform::AssetLoadException(reader.File(), "borderColor", "expected r, g, b, a");
        asset->borderColor = {color[0], color[1], color[2], color[3]};
      }
      return asset;
    });
  }
  if (!store.HasKind<ResearchTreeNodeListItemDataAsset>()) {
    store.RegisterKind<ResearchTreeNodeListItemDataAsset>([](const AssetReader& reader) {
      std::vector<std::shared_ptr<ResearchTreeNodeListItemAsset>> items;
      for (const auto& element : reader.Field("data").Elements()) {
        items.push_back(element.AsRef<ResearchTreeNodeListItemAsset>());
      }
      return std::make_shared<ResearchTreeNodeListItemDataAsset>(std::move(items));
    });
  }
}

DataAssetManager::DataAssetManager(std::shared_ptr<Velmora::Platform::AssetStore> store)
    : store_(std::move(store)) {
  if (!store_) throw Velmora::Platform::ArgumentNullException("The data asset manager needs the asset store");
  RegisterResearchNodeAssetKinds(*store_);
}

void DataAssetManager::Initialize() {
  researchTreeNodeListItemAsset_ = store_->Load<ResearchTreeNodeListItemDataAsset>(ListPath);
  if (!researchTreeNodeListItemAsset_) {
    Velmora::Platform::Log::Error(std::string("The research node assets are missing: ") + ListPath);
    // An empty list stands in for the missing one, so the Initialize call below and a later
    // Dispose have an object to work on.
    researchTreeNodeListItemAsset_ = std::make_shared<ResearchTreeNodeListItemDataAsset>();
  }
  researchTreeNodeListItemAsset_->Initialize();
}

void DataAssetManager::Dispose() {
  // The list is null when none was loaded or it was already disposed, so a second Dispose does
  // nothing.
  if (researchTreeNodeListItemAsset_) researchTreeNodeListItemAsset_->Dispose();
  researchTreeNodeListItemAsset_.reset();
}

std::shared_ptr<ResearchTreeNodeListItemAsset> DataAssetManager::Find(const std::string& nodeName) const {
  std::shared_ptr<ResearchTreeNodeListItemAsset> asset;
  if (!researchTreeNodeListItemAsset_ || !researchTreeNodeListItemAsset_->TryGetValue(nodeName, asset)) {
    Velmora::Platform::Log::Error(MissingMessage + nodeName);
    return nullptr;
  }
  return asset;
}

}  // namespace Velmora::Grillhaus::DataAsset
