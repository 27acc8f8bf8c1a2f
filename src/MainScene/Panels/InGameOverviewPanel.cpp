/*
 * Fills three department lists with one row for each working node of the active factory, and gives
 * each department a header with its total. Refresh works in two passes: the first sorts nodes into
 * departments, builds their records and adds up the output, and the second turns each output into
 * a share of the finished total and adds the rows. Deliveries, transport and production keep the
 * index 0, 1 and 2 across all the parallel arrays. Start and Show(true) both trigger the refresh,
 * so the figures are a snapshot from that moment.
 */
#include "MainScene/Panels/InGameOverviewPanel.h"

#include <map>
#include <utility>
#include <vector>

#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/Manager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "MainScene/Views/Elements/ManagerDataList.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/IResource.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;
using Elements::ManagerDataListItem;
using Elements::ManagerListItemData;
using Platform::BigInteger;

void OverviewPageHeader::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Common::Elements::ILocalizedTexts>());
}

void OverviewPageHeader::SetParts(Platform::Gui::Image* icon, Platform::Gui::Text* title,
                                  Common::Elements::PriceItem* actionData) {
  icon_.Set(icon);
  title_.Set(title);
  actionData_.Set(actionData);
}

// The title is a localization key and is shown as it is when no text service was injected. The
// total arrives already formatted.
void OverviewPageHeader::Refresh() {
  if (auto* text = title_.Get()) text->SetText(texts_ ? texts_->Get(Data().title, "Common") : Data().title);
  if (auto* price = actionData_.Get()) price->SetData(Data().totalTransportation);
}

// Sorting a list of these headers throws, so their order has to come from the order they are
// placed in.
int OverviewPageHeader::CompareTo(const UI::DataListItem<OverviewHeaderData>& /*other*/) const {
  throw Platform::NotImplementedException("Overview headers are not sorted");
}

void OverviewPageHeader::ForEachRef(const Platform::RefVisitor& visit) { visit(icon_, title_, actionData_); }

void InGameOverviewPanel::Inject(
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection,
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager) {
  nodeFactoryCollection_ = std::move(nodeFactoryCollection);
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  localizationManager_ = std::move(localizationManager);
}

void InGameOverviewPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  // Unresolved services are stored as null; Refresh checks for them and leaves the matching texts
  // or rows empty.
  Inject(container.TryResolve<Mintwell::NodeFactoryCollection>(),
         container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>());
  // Rows copied from the templates read the scene's services.
  for (auto* list : {deliveryManagerList.Get(), collectionManagerList.Get(), productionManagerList.Get()})
    if (list != nullptr) list->Inject(&container);
}

std::string InGameOverviewPanel::Text(const std::string& key, const std::string& table) const {
  return localizationManager_ ? localizationManager_->Get(key, table) : key;
}

// Gives the output as a fraction of the total, so 0.25 is a quarter. A zero total returns 0 and
// avoids dividing by zero, as when every node of a department stands still.
double InGameOverviewPanel::Share(const BigInteger& output, const BigInteger& total) {
  if (total.IsZero()) return 0.0;
  // Scaled before the division, so small shares of a huge total keep their digits.
  const BigInteger scaled = output * BigInteger(Mintwell::NumberUtil::SCALE) / total;
  return scaled.ToDouble() / static_cast<double>(Mintwell::NumberUtil::SCALE);
}

namespace {

// Keeps each row beside its exact output, because the share can't be worked out until the total
// has taken in every node.
struct Department {
  std::vector<std::pair<ManagerListItemData, BigInteger>> rows;
  BigInteger total;
};

}  // namespace

void InGameOverviewPanel::Refresh() {
  Elements::ManagerDataList* lists[] = {deliveryManagerList.Get(), collectionManagerList.Get(),
                                        productionManagerList.Get()};
  // Clearing comes before the factory check, so without an active factory the lists end up empty
  // and the headers show empty totals.
  for (auto* list : lists)
    if (list != nullptr) list->Clear();
  Department departments[3];
  auto factory = nodeFactoryCollection_ ? nodeFactoryCollection_->ActiveFactory() : nullptr;
  if (factory) {
    for (const auto& [id, node] : *factory) {
      // Nodes below level 1 get no row and add nothing to the total.
      if (!node || node->Level() < 1) continue;
      // department is the index into the arrays below, while kind only completes the text key, as
      // in "NODE_TYPE_4", and picks the production format. A node matching none of the three types
      // keeps -1 and is skipped.
      int department = -1;
      int kind = 0;
      if (dynamic_cast<const Mintwell::WarehouseCompositeNode*>(node.get()) != nullptr) {
        department = 0;
        kind = 1;
      } else if (dynamic_cast<const Mintwell::TransportWorkerNode*>(node.get()) != nullptr) {
        department = 1;
        kind = 2;
      } else if (dynamic_cast<const Mintwell::ProductionCompositeNode*>(node.get()) != nullptr) {
        department = 2;
        kind = 4;
      }
      if (department < 0) continue;
      // A node without a manager keeps this empty record but still gets a row with its output, so
      // the shares in a department cover all of its nodes.
      ManagerListItemData record;
      if (const auto& manager = node->ActiveManager()) {
        auto live = std::dynamic_pointer_cast<Mintwell::Manager>(manager);
        Mintwell::ManagerInventoryItemPtr item;
        if (inventoryManager_)
          for (const auto& inventory :
               {inventoryManager_->SuperManagerInventory(), inventoryManager_->ManagerInventory()})
            if (!item && inventory) inventory->TryGetValue(manager->ID(), item);
        std::shared_ptr<Mintwell::ManagerAsset> asset;
        // The live manager names its design; the inventory item is the fallback. If neither is
        // there the id is empty, and a design that can't be found counts as rarity 0.
        const std::string managerId = live ? live->ManagerID : (item ? item->ManagerId : std::string());
        if (dataManager_ && dataManager_->ManagerData())
          dataManager_->ManagerData()->TryGetValue(managerId, asset);
        record = ManagerListItemData(manager->ID(), managerId, item ? item->Name : std::string(),
                                     std::to_string(asset ? asset->rarity : 0),
                                     item ? item->VisualId : std::string());
        record.nodeId = node->NodeID();
        const std::string type = Text("NODE_TYPE_" + std::to_string(kind), "Common");
        const std::string level =
            Platform::FormatComposite(Text("LEVEL", "Common"), {std::to_string(node->Level())});
        // Production lines are numbered, the other departments are not. Design index 2 at level 5
        // gives the type text, then 3, then the level text for 5; a line without a design shows 0.
        if (kind == 4) {
          const auto* design =
              Mintwell::NodeFactoryUtility::GetActiveStageGraphNode(*nodeFactoryCollection_, id);
          record.departmentStatus = Platform::FormatComposite(
              "{0} {1} {2}", {type, std::to_string(design != nullptr ? design->Index() + 1 : 0), level});
        } else {
          record.departmentStatus = type + " " + level;
        }
        // One skill is shown: the first active effect, with the value of its first non-null part.
        // If there is none, the value in the skill text stays empty.
        if (live && !live->ActiveEffects().empty() && live->ActiveEffects().front()) {
          const auto& ability = *live->ActiveEffects().front();
          std::string value;
          for (const auto& effect : ability.effects)
            if (effect) {
              value = ManagerDataListItem::SkillValueText("", effect->Value());
              break;
            }
          record.SetSkill(ability.Id(), static_cast<float>(ability.Duration()),
                          Platform::FormatComposite(Text(ability.Id(), "Manager"), {value}));
          // The remaining time is set to the full duration here; the record does not read the
          // skill's current progress.
          record.activeSkillDurationRemain = record.activeSkillDuration;
        }
      }
      // Taken once per node, so the row's figure, the department total and the share all rest on
      // the same number.
      const BigInteger output = node->EstimateFlow(1000)->Value();
      record.departmentProduction =
          CostPair(CostPair::CostPairType::spendWithIcon, "", Mintwell::NumberUtil::ToFriendlyString(output));
      departments[department].total += output;
      // The record is moved in, so it must not be used after this line.
      departments[department].rows.emplace_back(std::move(record), output);
    }
  }
  const char* titles[] = {"DELIVERY_TOTAL_TRANSPORTATION", "ELEVATOR_TOTAL_TRANSPORTATION",
                          "MACHINE_TOTAL_PRODUCTION"};
  OverviewPageHeader* headers[] = {deliveryHeader.Get(), collectionHeader.Get(), productionHeader.Get()};
  // The totals are complete only now, so shares are computed in this second pass. Headers are
  // filled even for a department without rows, and a missing list or header is passed over on its
  // own.
  for (int d = 0; d < 3; ++d) {
    auto& department = departments[d];
    for (auto& [record, output] : department.rows) {
      record.percentageOfImportancy = static_cast<float>(Share(output, department.total));
      if (lists[d] != nullptr) lists[d]->Add(record);
    }
    if (headers[d] != nullptr)
      headers[d]->SetData(
          OverviewHeaderData{"", titles[d],
                             CostPair(CostPair::CostPairType::spendWithIcon, "",
                                      Mintwell::NumberUtil::ToFriendlyString(department.total))});
  }
  // The display set is switched once the rows are in the lists, and production, at index 2, has
  // its own.
  for (int d = 0; d < 3; ++d)
    if (lists[d] != nullptr)
      lists[d]->SwitchDisplaySet(d == 2 ? ManagerDataListItem::DisplaySet::overviewProduction
                                        : ManagerDataListItem::DisplaySet::overview);
}

// The refresh runs only when the panel is being shown; hiding leaves the old rows until the next
// showing.
void InGameOverviewPanel::Show(bool isShow, bool callEvent) {
  UI::ViewPanel::Show(isShow, callEvent);
  if (!isShow) return;
  Refresh();
  RefreshLayout();
}

void InGameOverviewPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = useAllSkillButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      if (useAllSkillButtonClicked.HasSubscribers())
        useAllSkillButtonClicked.Invoke(*this, UseAllSkillButtonClickEventArgs{});
    }));
  Refresh();
  RefreshLayout();
}

// The base panel's refs are visited first, then the ones declared here; a new ref has to be added
// to this list to be visited.
void InGameOverviewPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(deliveryHeader, collectionHeader, productionHeader, deliveryManagerList, collectionManagerList,
        productionManagerList, useAllSkillButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
