/*
 * Fills the reset list with a row for all research and one for each research tree, priced by the
 * research operations. SetData asks for a quote per tree, turns it into currency pairs for that
 * tree's row and gathers the same pairs for the all-research row. The list has to be set before
 * injection, so that it gets the container before SetData adds rows.
 */
#include "MetaScreens/Panels/ResearchResetPanel.h"

#include <utility>
#include <vector>

#include "App/Operations/ResearchOperations.h"
#include "Economy/Data/DataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Design/Research.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

using Scenes::Common::Elements::CostPair;
using Type = CostPair::CostPairType;

namespace {

// What comes back, per currency; the tree's own currency at 0 when nothing does.
std::vector<CostPair> Returned(const Operations::ResearchResetQuote& quote, const std::string& currency) {
  // A refund of 3 of one currency and 5 of another gives two pairs; an empty refund gives the
  // single pair of the tree's currency and 0, so a row has at least one entry.
  std::vector<CostPair> pairs;
  for (const auto& [id, amount] : quote.refund) pairs.emplace_back(Type::volumeWithIcon, id, amount);
  if (pairs.empty()) pairs.emplace_back(Type::volumeWithIcon, currency, Platform::BigInteger(0));
  return pairs;
}

CostPair Price(const Operations::ResearchResetQuote& quote) {
  return CostPair(Type::volumeWithIcon, quote.priceCurrency, quote.price);
}

}  // namespace

void ResearchResetPanel::Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
                                std::shared_ptr<const Operations::ResearchOperations> research,
                                std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons) {
  dataManager_ = std::move(dataManager);
  research_ = std::move(research);
  icons_ = std::move(icons);
}

void ResearchResetPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  if (auto* list = researchResetGroupList_.Get()) list->Inject(&container);
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Operations::ResearchOperations>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>());
}

void ResearchResetPanel::SetData() {
  auto* list = researchResetGroupList_.Get();
  // Without the list, the data or the operations, the rows stay as they are.
  if (list == nullptr || !dataManager_ || !research_) return;
  list->Clear();
  // Added first to stand at the top, but filled last, when the refunds of the trees are known.
  auto& all = list->Add("");
  std::vector<CostPair> everything;
  for (const auto& [name, tree] : *dataManager_->ResearchData()) {
    const Mintwell::ResearchGraphNode* root = tree ? tree->RootNode() : nullptr;
    // A tree without a root has no branch type or currency to quote, so it gets no row.
    if (root == nullptr) continue;
    const auto quote = research_->QuoteReset(root->Type());
    auto returned = Returned(quote, root->Currency());
    auto& row = list->Add(root->Type());
    row.SetData(icons_ ? icons_->GetCashIcon(root->Currency()) : nullptr, returned, Price(quote));
    // Pairs are joined, not summed: two trees that return 2 and 3 of one currency give two
    // entries, and a tree with nothing to return adds its 0.
    everything.insert(everything.end(), returned.begin(), returned.end());
  }
  // The panel's own sprite wins over the icon service's. The price is a quote of its own for the
  // empty branch, not the sum of the tree prices.
  all.SetData(allResearch ? allResearch
              : icons_    ? icons_->GetResources("research", "GameButton")
                          : nullptr,
              std::move(everything), Price(research_->QuoteReset("")));
}

void ResearchResetPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(researchResetGroupList_);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
