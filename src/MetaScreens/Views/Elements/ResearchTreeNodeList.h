#pragma once
// One research tree on the research page: its nodes, each on the next anchor of the tree's
// column, joined by the lines between anchors. A node shows its art, its level, its stars, a
// lock while it cannot be bought and a hint while it can.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Mintwell {
class ResearchController;
}

namespace Velmora::Grillhaus::DataAsset {
class DataAssetManager;
}

namespace Velmora::Grillhaus::Operations {
class ResearchOperations;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
}

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

inline constexpr int ResearchStars = 5;

// The fill (0 to 1) of each star a node shows at `level` of its `levels`: five stars that fill
// a fifth of the levels each, or, for a node of fewer than five levels, one star per level.
std::vector<float> ResearchStarFills(int32_t level, int32_t levels);

class ResearchTreeNodeListItem : public UI::ButtonDataListItem<std::string>, public UI::IContainerInjectable {
 public:
  struct Parts {
    Platform::Gui::Image* boarderImage = nullptr;
    Platform::Gui::Image* glowedBoarderImage = nullptr;
    Platform::Gui::Image* itemBackground = nullptr;
    Platform::Gui::Image* contentItemImage = nullptr;
    Platform::Gui::Image* hintsLevelUpArrowImage = nullptr;
    Platform::Gui::Image* lockImage = nullptr;
    Localization::LocalizedTextWithParameters* levelTex = nullptr;
    std::array<Platform::Gui::Image*, ResearchStars> stars{};
  };
  void SetParts(const Parts& parts);
  void Inject(std::shared_ptr<const DataAsset::DataAssetManager> dataAssetManager,
              std::shared_ptr<const Mintwell::ResearchController> researchController,
              std::shared_ptr<const Operations::ResearchOperations> research,
              std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons);
  void InjectFrom(Platform::DiContainer& container) override;

  // The border of a node the player can buy now.
  Platform::Gui::Color affordableBorderColor;

  void SetSelected(bool selected);
  void Refresh() override;
  // The lists are never sorted.
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

  Localization::LocalizedTextWithParameters* LevelText() const { return levelTex_.Get(); }
  Platform::Gui::Image* Star(int index) const { return stars_[static_cast<size_t>(index)].Get(); }
  Platform::Gui::Image* LockImage() const { return lockImage_.Get(); }
  Platform::Gui::Image* Hint() const { return hintsLevelUpArrowImage_.Get(); }
  Platform::Gui::Image* Glow() const { return glowedBoarderImage_.Get(); }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void ShowSprite(Platform::Gui::Image* image, const std::string& path) const;

  std::shared_ptr<const DataAsset::DataAssetManager> dataAssetManager_;
  std::shared_ptr<const Mintwell::ResearchController> researchController_;
  std::shared_ptr<const Operations::ResearchOperations> research_;
  std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> boarderImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> glowedBoarderImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> itemBackground_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> contentItemImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> hintsLevelUpArrowImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> lockImage_;
  Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters> levelTex_;
  std::array<Platform::Gui::ComponentRef<Platform::Gui::Image>, ResearchStars> stars_;
  Platform::NotCopied<bool> selected_;
};

class ResearchTreeNodeList : public UI::ButtonDataList<ResearchTreeNodeListItem, std::string> {
 public:
  // Template settings: the anchors the nodes sit on, and the line from each anchor to the next.
  void SetAnchors(const std::vector<Platform::Gui::RectTransform*>& anchors);
  void SetLines(const std::vector<Platform::SceneObject*>& lines);

  // Places a node on the next free anchor; none when every anchor is taken.
  ResearchTreeNodeListItem* AddNode(const std::string& id);
  int GetItemCount() { return static_cast<int>(GetItems().size()); }
  void SetSelectedId(const std::string& id);
  void Refresh() override;
  Platform::SceneObject* Line(size_t index) const;

  // The list holds a tree with at least one node.
  bool isActiveTree = false;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::RectTransform>> nodeAnchors_;
  std::vector<Platform::Gui::ComponentRef<Platform::Transform>> nodeLines_;
  std::string selectedId_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
