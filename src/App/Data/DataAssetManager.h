#pragma once
// The visual data of the research tree's nodes (sprites and border colour per node, by node
// name), loaded once at start for the research page.
#include <memory>
#include <string>

#include "Platform/Assets/DataAsset.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Gui/Geometry.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Platform {
class AssetStore;
}

namespace Velmora::Grillhaus::DataAsset {

class ResearchTreeNodeListItemAsset : public Velmora::Platform::DataAsset {
 public:
  std::string contentItemImage;  // sprite path of the node's content
  std::string itemBackground;    // sprite path of the node's background
  // The border while the node can be upgraded but not afforded.
  Velmora::Platform::Gui::Color borderColor;
};

class ResearchTreeNodeListItemDataAsset : public Velmora::Mintwell::DataAsset<ResearchTreeNodeListItemAsset> {
 public:
  using Velmora::Mintwell::DataAsset<ResearchTreeNodeListItemAsset>::DataAsset;
};

// Lets the store read the list ({"data": [paths]}) and its items ({"contentItemImage",
// "itemBackground", "borderColor": [r, g, b, a]}, each optional).
void RegisterResearchNodeAssetKinds(Velmora::Platform::AssetStore& store);

class DataAssetManager : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  static constexpr const char* PATH = "GameDataAsset";
  static constexpr const char* ListPath = "GameDataAsset/ResearchNodeAsset/ResearchTreeNodeListItemDataAsset";
  static constexpr const char* MissingMessage = "Research asset not found: ";

  explicit DataAssetManager(std::shared_ptr<Velmora::Platform::AssetStore> store);

  // A missing list leaves the collection empty and is logged.
  void Initialize() override;
  void Dispose() override;

  const std::shared_ptr<ResearchTreeNodeListItemDataAsset>& GetResearchTreeNodeListItemAsset() const {
    return researchTreeNodeListItemAsset_;
  }
  void SetResearchTreeNodeListItemAsset(std::shared_ptr<ResearchTreeNodeListItemDataAsset> asset) {
    researchTreeNodeListItemAsset_ = std::move(asset);
  }

  // The asset of a research node; none, with the error "Research asset not found: <name>"
  // logged, when there is none.
  std::shared_ptr<ResearchTreeNodeListItemAsset> Find(const std::string& nodeName) const;

 private:
  std::shared_ptr<Velmora::Platform::AssetStore> store_;
  std::shared_ptr<ResearchTreeNodeListItemDataAsset> researchTreeNodeListItemAsset_;
};

}  // namespace Velmora::Grillhaus::DataAsset
