/*
 * Shows a research tree as node items on prepared anchors and derives each node's look from the
 * research data. The list needs its anchors and lines before AddNode, which takes the anchors in
 * order. It keeps the selection as an id and passes it to the items as a flag. A node's Refresh
 * looks up its id, level and level-up quote, and sets border, lock, hint, label and stars from
 * them; if the node or its asset cannot be found, it returns before changing anything.
 */
#include "MetaScreens/Views/Elements/ResearchTreeNodeList.h"

#include <algorithm>
#include <utility>

#include "App/Data/DataAssetManager.h"
#include "App/Operations/ResearchOperations.h"
#include "Economy/Research/ResearchController.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "UI/Common/CommonServices.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

using Operations::RefusalReason;
using Velmora::Platform::Gui::Image;

std::vector<float> ResearchStarFills(int32_t level, int32_t levels) {
  constexpr float Empty = 0;
  constexpr float Full = 1;
  std::vector<float> fills;
  // A node without levels gets no fills, which makes Refresh hide all its stars.
  if (levels <= 0) return fills;
  // A node with 3 levels at level 2 gives 1, 1, 0.
  if (levels < ResearchStars) {
    // Too few levels to share among five stars: the levels themselves, one star each.
    for (int32_t i = 0; i < levels; ++i) fills.push_back(level > i ? Full : Empty);
    return fills;
  }
  // There are at least five levels here, so the divisor is at least 1. With 10 levels each star
  // covers 2, and level 5 gives 1, 1, 0.5, 0, 0.
  const int32_t per = levels / ResearchStars;
  for (int32_t i = 0; i < ResearchStars; ++i)
    fills.push_back(std::clamp(static_cast<float>(level - per * i) / static_cast<float>(per), Empty, Full));
  return fills;
}

// ---- node item

void ResearchTreeNodeListItem::SetParts(const Parts& parts) {
  boarderImage_.Set(parts.boarderImage);
  glowedBoarderImage_.Set(parts.glowedBoarderImage);
  itemBackground_.Set(parts.itemBackground);
  contentItemImage_.Set(parts.contentItemImage);
  hintsLevelUpArrowImage_.Set(parts.hintsLevelUpArrowImage);
  lockImage_.Set(parts.lockImage);
  levelTex_.Set(parts.levelTex);
  for (size_t i = 0; i < stars_.size(); ++i) stars_[i].Set(parts.stars[i]);
}

void ResearchTreeNodeListItem::Inject(std::shared_ptr<const DataAsset::DataAssetManager> dataAssetManager,
                                      std::shared_ptr<const Mintwell::ResearchController> researchController,
                                      std::shared_ptr<const Operations::ResearchOperations> research,
                                      std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons) {
  dataAssetManager_ = std::move(dataAssetManager);
  researchController_ = std::move(researchController);
  research_ = std::move(research);
  icons_ = std::move(icons);
}

void ResearchTreeNodeListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<DataAsset::DataAssetManager>(),
         container.TryResolve<Mintwell::ResearchController>(),
         container.TryResolve<Operations::ResearchOperations>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>());
}

void ResearchTreeNodeListItem::SetSelected(bool selected) {
  // The flag is kept even without a glow image, so Refresh can apply it again later.
  selected_ = selected;
  if (auto* glow = glowedBoarderImage_.Get()) glow->GameObject().SetActive(selected);
}

int ResearchTreeNodeListItem::CompareTo(const UI::DataListItem<std::string>& /*other*/) const {
  throw Platform::NotImplementedException("Research nodes are never sorted");
}

void ResearchTreeNodeListItem::ShowSprite(Image* image, const std::string& path) const {
  if (image == nullptr || !icons_) return;
  // "Folder/name" below the icon base path.
  const size_t slash = path.rfind('/');
  // A path "a/b/c" splits into folder "a/b" and name "c"; without a slash the folder is empty. If
  // no sprite is found, the image keeps the one it has.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  if (auto sprite = icons_->GetResources(path.substr(slash == std::string::npos ? 0 : slash + 1), folder))
    image->SetSprite(std::move(sprite));
}

void ResearchTreeNodeListItem::Refresh() {
  const std::string& id = Data();
  // The id is checked against the dictionary before GetNodeWithId is called, so an unknown id
  // leaves the item unchanged.
  if (id.empty() || !researchController_ || !research_ ||
      !researchController_->nodeAssetDict().ContainsKey(id))
    return;
  const Mintwell::ResearchGraphNode& node = researchController_->GetNodeWithId(id);
  const auto asset = dataAssetManager_ ? dataAssetManager_->Find(node.Name()) : nullptr;
  if (!asset) return;  // the manager logged it; the item keeps its look

  const int32_t level = researchController_->GetNodeLevel(node);
  const auto quote = research_->QuoteLevelUp(id);
  // Only the top level rules out an upgrade here. A node refused for another reason still counts
  // as upgradable, and cost and reachability are judged separately below.
  const bool upgradable = !quote.refusal || quote.refusal->reason != RefusalReason::MaxLevel;
  const bool affordable = upgradable && quote.missing.Sign() <= 0;
  const bool reachable = researchController_->IsNodeReachable(node);

  // The asset's own colour marks a node that could go up but whose cost is not covered. A node at
  // its top level gets the affordable colour too.
  if (auto* border = boarderImage_.Get())
    border->SetColor(upgradable && !affordable ? asset->borderColor : affordableBorderColor);
  SetSelected(selected_);
  ShowSprite(itemBackground_.Get(), asset->itemBackground);
  ShowSprite(contentItemImage_.Get(), asset->contentItemImage);
  if (auto* hint = hintsLevelUpArrowImage_.Get())
    hint->GameObject().SetActive(upgradable && affordable && reachable);
  // An unreachable node is locked whatever its level. A reachable one is locked only at level 0
  // while its cost is not covered, so a node already bought does not lock again for lack of funds.
  if (auto* lock = lockImage_.Get()) lock->GameObject().SetActive(!reachable || (level == 0 && !affordable));
  // Each case sets the parameters as well as the key, so a level number from an earlier refresh
  // does not linger under "LOCKED" or "UNLOCK".
  if (auto* text = levelTex_.Get()) {
    if (!reachable) {
      text->SetParameters(nullptr);
      text->SetKey("LOCKED", "Common");
    } else if (level > 0) {
      text->SetParameters(std::make_shared<const std::vector<std::string>>(1, std::to_string(level)));
      text->SetKey("LEVEL_SHORT", "Common");
    } else {
      text->SetParameters(nullptr);
      text->SetKey("UNLOCK", "Common");
    }
  }
  const auto fills = ResearchStarFills(level, node.upgradeCosts ? node.upgradeCosts->Count() : 0);
  for (size_t i = 0; i < stars_.size(); ++i) {
    Image* star = stars_[i].Get();
    if (star == nullptr) continue;
    // The slot holds the star's unlit shape under it: both go together.
    Platform::SceneObject& slot =
        star->GetTransform().Parent() ? star->GetTransform().Parent()->GameObject() : star->GameObject();
    // With 3 fills, slots 0 to 2 are shown and slots 3 and 4 are switched off, so an item can be
    // refreshed for a node with a different number of levels.
    slot.SetActive(i < fills.size());
    if (i >= fills.size()) continue;
    star->SetType(Image::Type::Filled);
    star->SetFillMethod(Image::FillMethod::Horizontal);
    star->SetFillAmount(fills[i]);
  }
}

void ResearchTreeNodeListItem::ForEachRef(const Platform::RefVisitor& visit) {
  ButtonDataListItem::ForEachRef(visit);
  visit(boarderImage_, glowedBoarderImage_, itemBackground_, contentItemImage_, hintsLevelUpArrowImage_,
        lockImage_, levelTex_);
  for (auto& star : stars_) visit(star);
}

// ---- tree list

void ResearchTreeNodeList::SetAnchors(const std::vector<Platform::Gui::RectTransform*>& anchors) {
  nodeAnchors_.clear();
  for (auto* anchor : anchors) nodeAnchors_.emplace_back().Set(anchor);
}

void ResearchTreeNodeList::SetLines(const std::vector<Platform::SceneObject*>& lines) {
  nodeLines_.clear();
  // A null line still takes an entry, so the indexes keep matching the anchors.
  for (auto* line : lines) nodeLines_.emplace_back().Set(line ? &line->GetTransform() : nullptr);
}

Platform::SceneObject* ResearchTreeNodeList::Line(size_t index) const {
  if (index >= nodeLines_.size()) return nullptr;
  auto* line = nodeLines_[index].Get();
  return line ? &line->GameObject() : nullptr;
}

ResearchTreeNodeListItem* ResearchTreeNodeList::AddNode(const std::string& id) {
  const size_t count = GetItems().size();
  if (count >= nodeAnchors_.size()) return nullptr;
  auto* anchor = nodeAnchors_[count].Get();
  if (anchor == nullptr) return nullptr;
  ResearchTreeNodeListItem& item = Add(id);
  item.GameObject().SetParent(&anchor->GameObject(), false);
  if (auto* rect = Platform::Gui::RectTransform::Of(item.GameObject())) {
    // Scale, position and rotation are reset so the node sits squarely on its anchor, whatever
    // values it came with.
    rect->SetLocalScale(glm::vec3(1));
    rect->SetAnchoredPosition3D(glm::vec3(0));
    rect->SetLocalRotation(glm::quat(1, 0, 0, 0));
    rect->ForceUpdateRectTransforms();
  }
  item.SetSelected(id == selectedId_);
  // Line k joins node k to node k + 1; the page never switches one off.
  if (count > 0)
    if (auto* line = Line(count - 1)) line->SetActive(true);
  RefreshLayout();
  return &item;
}

// This stores the id only; nodes already in the list change their glow at the next Refresh.
void ResearchTreeNodeList::SetSelectedId(const std::string& id) { selectedId_ = id; }

void ResearchTreeNodeList::Refresh() {
  // Every item is set, not just the chosen one, so the previous selection loses its glow.
  for (auto* item : GetItems()) item->SetSelected(item->Data() == selectedId_);
  ButtonDataList::Refresh();
}

void ResearchTreeNodeList::ForEachRef(const Platform::RefVisitor& visit) {
  ButtonDataList::ForEachRef(visit);
  // Both vectors are visited along with the base's references, including entries whose reference
  // is unset.
  visit(nodeAnchors_, nodeLines_);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
