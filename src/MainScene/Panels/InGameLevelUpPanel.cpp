/*
 * Binds a level-up page to one node of the active stage and recomputes what it shows from that
 * node, its design and the wallet. SetData looks the node up and rebuilds the step options, which
 * leads through ApplyOption to Refresh; tabs, boost changes and a one-second timer end in Refresh
 * as well. Refresh finds the power-up levels first, because the bars and the bonus read them, then
 * redraws title, bonus, rows and price from the stored step. Services and parts have to be set
 * before Start, which subscribes only to those present at that moment. Purchases and paging are
 * merely raised as events.
 */
#include "MainScene/Panels/InGameLevelUpPanel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/OperationSupport.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "MainScene/Views/Elements/MultipleLevelUpToggleList.h"
#include "MainScene/Views/Elements/ProductLineInfoDataList.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Timer.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/IAttributeSet.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Stage/StageContainerController.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;
using Elements::NodeAttributeData;
using Mintwell::NumberUtil;
using Platform::BigInteger;
namespace Keys = Mintwell::AttributeKeys;

namespace {

// The string table in which Text looks up each key.
constexpr const char* kTable = "Common";
// The steps of the x1, x10 and x50 options.
constexpr int32_t kSteps[] = {1, 10, 50};
// Both the index of the max option and the number of fixed steps: Options loops below it to read
// kSteps, so adding a step means changing this value and levelUpText too.
constexpr int32_t kMaxOption = 3;

// The row titles and icons of one kind of line, in the rows' order: rate, worker count,
// movement speed, loading speed, capacity. The lift has no worker-count row.
struct RowLabels {
  const char* title;
  const char* icon;
};
// The position in rows is the slot number BuildRows passes to its labelling helper, so entries
// can't be reordered on their own. A slot with a null title stays unlabelled.
struct KindRows {
  Mintwell::NodeType type;
  RowLabels rows[5];
};
constexpr KindRows kRows[] = {
    {Mintwell::NodeType::Mine,
     {{"STAT_MACHINE_TOTAL_PRODUCTION", "m_total_p"},
      {"STAT_MACHINE_QUEUE", "m_row_product"},
      {"STAT_MACHINE_CONVEYOR_SPEED", "m_belt_speed"},
      {"STAT_MACHINE_PRODUCING_SPEED", "m_prod_speed"},
      {"STAT_MACHINE_CAPACITY", "m_total_p_value"}}},
    {Mintwell::NodeType::Elevator,
     {{"STAT_ELEVATOR_TOTAL_TRANSPORTATION", "ele_total_t"},
      {nullptr, nullptr},
      {"STAT_ELEVATOR_MOVEMENT_SPEED", "ele_speed"},
      {"STAT_ELEVATOR_LOADING_SPEED", "ele_load_speed"},
      {"STAT_ELEVATOR_LOAD", "ele_load"}}},
    {Mintwell::NodeType::Warehouse,
     {{"STAT_DELIVERY_TOTAL_TRANSPORTATION", "wh_total"},
      {"STAT_DELIVERY_TRANSPORTERS", "wh_transporter"},
      {"STAT_DELIVERY_WALKING_SPEED", "wh_walk_speed"},
      {"STAT_DELIVERY_LOADING_SPEED", "wh_load_speed"},
      {"STAT_DELIVERY_LOAD_PER_TRANSPORTER", "wh_load_per"}}},
};

// Returns null for a kind without an entry; BuildRows then still makes its rows, but without
// titles and icons.
const KindRows* RowsOf(Mintwell::NodeType type) {
  for (const auto& kind : kRows)
    if (kind.type == type) return &kind;
  return nullptr;
}

// Returns a pointer into the given list, so it's valid only while that list lives unchanged. Null
// tells a missing attribute from one that is zero, which RateOf needs for the worker count.
const BigInteger* Find(const InGameLevelUpPanel::AttributeValues& values, const std::string& key) {
  for (const auto& [name, value] : values)
    if (name == key) return &value;
  return nullptr;
}
// Reads a missing attribute as zero, so callers can do sums without checking for it first.
BigInteger ValueOf(const InGameLevelUpPanel::AttributeValues& values, const std::string& key) {
  const BigInteger* value = Find(values, key);
  return value != nullptr ? *value : BigInteger();
}

// The node's own attributes, current or base.
InGameLevelUpPanel::AttributeValues ValuesOf(const Mintwell::BaseNode& node, bool current) {
  // A node without an attribute set gives an empty list, which RateOf turns into a rate of 0. Keys
  // whose record can't be fetched are left out.
  InGameLevelUpPanel::AttributeValues values;
  const auto& attributes = node.Attributes();
  if (!attributes) return values;
  for (const auto& key : attributes->Keys())
    if (const auto& record = attributes->TryGetValue(key))
      values.emplace_back(key, current ? record->CurrentValue() : record->BaseValue());
  return values;
}

// Only the first output edge counts here and only the last input edge below; a node without such
// an edge adds no distance to the travel time in RateOf.
float OutputWeight(const Mintwell::BaseNode& node) {
  return node.outputs().empty() ? 0.0f : node.outputs().front()->Weight();
}
float InputWeight(const Mintwell::BaseNode& node) {
  return node.inputs().empty() ? 0.0f : node.inputs().back()->Weight();
}

std::string PlusFormat(const std::string& text) { return Platform::FormatComposite("+{0}", {text}); }

// A fixed-point speed shown as a plain number: value / 10^10 x 1000.
std::string SpeedText(const BigInteger& fixedPoint) {
  // For example, a stored 15,000,000 is 0.0015 as a multiplier and is shown as 1.5.
  const float value = NumberUtil::ToMultiplierValue(fixedPoint) * 1000.0f;
  // The shortest form with up to seven significant digits, as a float prints by default.
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace

void InGameLevelUpPanel::Inject(Services services) { services_ = std::move(services); }

// Each service is optional here: those that can't be resolved are tested for where they are used.
// The scheduler is kept as a plain pointer, so the loop has to outlive the panel's timer.
void InGameLevelUpPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Services services;
  services.nodeFactoryCollection = container.TryResolve<Mintwell::NodeFactoryCollection>();
  services.inventoryManager = container.TryResolve<Mintwell::InventoryManager>();
  services.localizationManager = container.TryResolve<Common::Elements::ILocalizedTexts>();
  services.boostController = container.TryResolve<Mintwell::BoostController>();
  services.stageContainerController = container.TryResolve<Mintwell::StageContainerController>();
  services.prestigeController = container.TryResolve<Mintwell::PrestigeController>();
  services.audioManager = container.TryResolve<Platform::IAudioManager>();
  services.levelUps = container.TryResolve<Operations::LevelUpOperations>();
  if (auto loop = container.TryResolve<Platform::GameLoop>()) services.scheduler = &loop->Scheduler();
  Inject(std::move(services));
}

// Parts may be null, since each use checks first. Call this before Start: buttons and the toggle
// list set later get no subscription there.
void InGameLevelUpPanel::SetParts(const Parts& parts) {
  curLevelBar_.Set(parts.curLevelBar);
  predictedLevelBar_.Set(parts.predictedLevelBar);
  levelBarHintsText_.Set(parts.levelBarHintsText);
  bonusIncrease_.Set(parts.bonusIncrease);
  superCashRewardTransform_.Set(parts.superCashRewardTransform);
  levelText_.Set(parts.levelText);
  titleText_.Set(parts.titleText);
  topIconSwitcher_.Set(parts.topIconSwitcher);
  productLineInfoDataList_.Set(parts.productLineInfoDataList);
  multipleLevelUpToggleList_.Set(parts.multipleLevelUpToggleList);
  levelUpCost_.Set(parts.levelUpCost);
  levelUpButton_.Set(parts.levelUpButton);
  levelIncreaseText_.Set(parts.levelIncreaseText);
  prevButton_.Set(parts.prevButton);
  nextButton_.Set(parts.nextButton);
}

// The node, stage and design are replaced together and before RebuildOptions, which reads them. No
// direct call to Refresh is needed, because both ways out of RebuildOptions refresh the page.
void InGameLevelUpPanel::SetData(const std::string& nodeId) {
  nodeId_ = nodeId;
  const auto machine = services_.nodeFactoryCollection
                           ? Operations::FindActiveMachine(*services_.nodeFactoryCollection, nodeId)
                           : Operations::ActiveMachine{};
  currentNode_ = machine.node;
  currentStage_ = machine.factory ? machine.factory->Stage() : nullptr;
  graphNode_ = machine.design;
  // -1 means no selection: the starting state, or what RebuildOptions leaves when a node has no
  // options. Going back to 0 gives the newly bound node the x1 step, while another selection is
  // carried over if it's still offered.
  if (levelUpToggleSelectedIdx_ == -1) levelUpToggleSelectedIdx_ = 0;
  RebuildOptions();
  RefreshLayout();
}

int32_t InGameLevelUpPanel::Level() const {
  const auto& node = static_cast<const std::shared_ptr<Mintwell::BaseNode>&>(currentNode_);
  return node ? node->Level() : 0;
}

// Tests the price stored by the last RefreshPrice and asks for no new quote. Before a first price
// the currency id is empty and the answer is false.
bool InGameLevelUpPanel::Affordable() const {
  const CostPair& cost = levelUpCostPair_;
  return services_.inventoryManager && !cost.id.empty() &&
         Operations::IsAffordable(*services_.inventoryManager, cost.id, cost.volume);
}

// A fixed step is offered only if it fits whole below the maximum, while max needs just one level
// left. At level 45 of 60, x1 (46) and x10 (55) fit but x50 (95) doesn't, giving 0, 1, 3. At the
// maximum the list is empty.
std::vector<int32_t> InGameLevelUpPanel::Options() const {
  std::vector<int32_t> options;
  const auto& node = static_cast<const std::shared_ptr<Mintwell::BaseNode>&>(currentNode_);
  const Mintwell::StageGraphNode* design = graphNode_;
  if (!node || design == nullptr) return options;
  const int32_t level = node->Level();
  const int32_t max = design->GetMaxLevel();
  for (int32_t i = 0; i < kMaxOption; ++i)
    if (max >= level + kSteps[i]) options.push_back(i);
  if (level < max) options.push_back(kMaxOption);
  return options;
}

// Tabs carry their option index as data, because their place in the list shifts when a step is
// missing: with options 0, 1, 3 the max tab is third but still has index 3.
void InGameLevelUpPanel::RebuildOptions() {
  const std::vector<int32_t> options = Options();
  auto* list = multipleLevelUpToggleList_.Get();
  if (list != nullptr) {
    list->Clear();
    for (int32_t index : options) {
      const std::string& key = levelUpText[static_cast<size_t>(index)];
      // Each tab is named by its option's key, so a step can be found by what it offers.
      list->Add(Elements::LevelUpOption{index, Text(key)}).GameObject().SetName(key);
    }
  }
  // If the selected step no longer fits, the selection falls back to x1. Index 0 is sure to be
  // present in a list that isn't empty, since one level left is enough for it. This is settled
  // before the tabs are marked, so they compare with the final selection.
  if (std::find(options.begin(), options.end(), int32_t{levelUpToggleSelectedIdx_}) == options.end())
    levelUpToggleSelectedIdx_ = options.empty() ? -1 : 0;
  if (list != nullptr)
    for (auto* item : list->GetItems()) {
      item->SetOn(item->Data().index == levelUpToggleSelectedIdx_);
      if (auto* tab = item->Tab())
        UI::Kit::SetSelected(*tab, item->Data().index == levelUpToggleSelectedIdx_);
    }
  // The selection and its step outlive the rebuild; a max step follows the wallet of now.
  if (levelUpToggleSelectedIdx_ >= 0)
    ApplyOption(levelUpToggleSelectedIdx_);
  else
    Refresh();
}

// Stores the selection and turns it into a number of levels. The max count is asked for only here;
// Refresh, including the timed one, reuses the stored step until an option is applied again. An
// index outside the known options leaves the step as it was, apart from the floor of 1.
void InGameLevelUpPanel::ApplyOption(int32_t index) {
  levelUpToggleSelectedIdx_ = index;
  if (index >= 0 && index < kMaxOption) {
    levelIncrease_ = kSteps[index];
  } else if (index == kMaxOption) {
    // As many levels as the wallet pays for; one when it pays for none.
    levelIncrease_ =
        services_.levelUps && graphNode_ != nullptr ? services_.levelUps->AffordableLevels(nodeId_) : 1;
  }
  // Raises a count of 0 from an empty wallet, or the initial -1, to one level, so the page still
  // has a step to price.
  levelIncrease_ = std::max<int32_t>(levelIncrease_, 1);
  Refresh();
  PlaySelectionSound();
}

// A stage that can't be found counts as not prestiged. The answer picks the first-time or the
// repeat reward table, and Refresh passes its opposite when it asks for the bonus.
bool InGameLevelUpPanel::PrestigedStage() const {
  const auto& stage = static_cast<const std::shared_ptr<Mintwell::Stage>&>(currentStage_);
  if (!services_.stageContainerController || !stage) return false;
  std::shared_ptr<Mintwell::StageContainer> container;
  return services_.stageContainerController->TryGetValue(stage->StageName(), container) &&
         container->stageData.prestigeLevel != 0;
}

// Finds the reward levels on either side of the current one by scanning the table for entries that
// aren't zero; the index is the level. With rewards at 10, 25 and 50, 51 entries and a maximum of
// 50, level 12 gives 10 and 25. Both results are reset first, so an early return leaves 0 and 0.
void InGameLevelUpPanel::ComputePowerUpLevels() {
  lastPowerUpLevel_ = 0;
  nextPowerUpLevel_ = 0;
  const Mintwell::StageGraphNode* design = graphNode_;
  const auto& node = static_cast<const std::shared_ptr<Mintwell::BaseNode>&>(currentNode_);
  if (design == nullptr || !node) return;
  const auto& table = PrestigedStage() ? design->UpgradeRewardRepeat() : design->UpgradeRewardFirst();
  if (!table) return;
  const int32_t level = node->Level();
  // Levels past the end of the table read as no reward instead of indexing outside it.
  const auto entry = [&table](int32_t k) { return k < table->Count() ? table->Item(k) : BigInteger(); };
  // The current level itself counts, so reaching a reward level makes it the lower end of the bar.
  // The scan stops at 1, and with no reward found the lower end stays 0.
  for (int32_t k = std::min(level, table->Count() - 1); k >= 1; --k)
    if (entry(k).Sign() != 0) {
      lastPowerUpLevel_ = k;
      break;
    }
  // The last level the upward search may reach, bounded by both the design and the table. If the
  // node is already there, the next level stays 0, which Refresh shows as a full bar.
  const int32_t m = std::min(design->GetMaxLevel(), table->Count());
  if (m < level + 1) return;
  // The search starts above the current level and stops at the bound even if there is no reward
  // there. So from level 26 with nothing in between and a bound of 50, the bar still runs to 50.
  int32_t k = level + 1;
  while (k < m && entry(k).Sign() == 0) ++k;
  nextPowerUpLevel_ = k;
}

void InGameLevelUpPanel::Refresh() {
  const auto& node = static_cast<const std::shared_ptr<Mintwell::BaseNode>&>(currentNode_);
  // Start and the timer may call this before SetData; without a bound id there is nothing to draw.
  if (nodeId_.empty()) return;
  UI::ViewPanel::Refresh();
  ComputePowerUpLevels();
  RefreshTitle();
  const Mintwell::StageGraphNode* design = graphNode_;
  const int32_t level = node ? node->Level() : 0;
  const int32_t step = std::max<int32_t>(levelIncrease_, 1);
  // Gives the place of a level between the two power-up levels: from 10 to 25, level 16 is 6 / 15
  // = 0.4. An empty or reversed range counts as full, which also avoids dividing by zero and
  // calling clamp with its bounds the wrong way round.
  const auto fraction = [this](int32_t value) {
    const int32_t low = lastPowerUpLevel_;
    const int32_t high = nextPowerUpLevel_;
    if (high <= low) return 1.0f;
    return static_cast<float>(std::clamp(value, low, high) - low) / static_cast<float>(high - low);
  };
  if (auto* bar = curLevelBar_.Get()) bar->SetValue(fraction(level));
  if (auto* bar = predictedLevelBar_.Get()) {
    bar->SetValue(fraction(std::min<int32_t>(nextPowerUpLevel_, level + step)));
    // Behind the current level's fill, the levels the step adds in a paler tone.
    if (auto* fill = bar->Fill()) fill->SetColor(UI::Kit::Theme::AccentPale);
  }
  bonus_ = BigInteger();
  if (design != nullptr && node) {
    // The bonus range reaches at least the next power-up level, so a short step still shows the
    // reward being worked towards. At level 12 with the next at 25 and a maximum of 50, x1 counts
    // up to 25, and x50 would reach 62 but is cut to 50.
    const int32_t to = std::min(design->GetMaxLevel(), std::max<int32_t>(nextPowerUpLevel_, level + step));
    bonus_ = design->GetUpgradeSuperCashReward(level, to, !PrestigedStage());
  }
  if (auto* bonus = bonusIncrease_.Get()) {
    // The quote supplies only the currency for the icon; the amount shown is the bonus computed
    // above.
    const std::string superCash = services_.inventoryManager && services_.levelUps
                                      ? services_.levelUps->QuoteLevelUp(nodeId_, step).rewardCurrency
                                      : std::string();
    bonus->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, superCash,
                            "+" + NumberUtil::ToFriendlyString(static_cast<const BigInteger&>(bonus_))));
  }
  levelBarHints_ = Platform::FormatComposite(Text("NEXT_BOOST_AT"), {std::to_string(nextPowerUpLevel_)});
  if (auto* text = levelBarHintsText_.Get()) text->SetText(levelBarHints_);
  if (auto* text = levelText_.Get()) text->SetText(std::to_string(level));
  RefreshRows();
  RefreshPrice();
  if (auto* text = levelIncreaseText_.Get()) text->SetText(Text("LEVEL_UP") + " x" + std::to_string(step));
}

// The icon positions are fixed by the switcher: 0 for the warehouse, 1 for the elevator, 2 for a
// mine. Other kinds keep the title and icon they had.
void InGameLevelUpPanel::RefreshTitle() {
  const auto& node = static_cast<const std::shared_ptr<Mintwell::BaseNode>&>(currentNode_);
  const Mintwell::StageGraphNode* design = graphNode_;
  if (!node) return;
  auto* title = titleText_.Get();
  auto* icon = topIconSwitcher_.Get();
  switch (Mintwell::NodeUtility::GetNodeType(*node)) {
    case Mintwell::NodeType::Mine:
      if (icon != nullptr) icon->Switch(2);
      // The design index counts from 0, so the first machine is shown as number 1.
      if (title != nullptr && design != nullptr)
        title->SetText(
            Platform::FormatComposite(Text("MACHINE_LEVEL"), {std::to_string(design->Index() + 1)}));
      break;
    case Mintwell::NodeType::Elevator:
      if (icon != nullptr) icon->Switch(1);
      if (title != nullptr) title->SetText(Text("ELEVATOR_LEVEL"));
      break;
    case Mintwell::NodeType::Warehouse:
      if (icon != nullptr) icon->Switch(0);
      if (title != nullptr) title->SetText(Text("DELIVERY_LEVEL"));
      break;
    default:
      break;
  }
}

// Prices the stored step for the bound node. If the node, design, stage or factory is missing it
// returns early, and the former price stays both on screen and in Affordable.
void InGameLevelUpPanel::RefreshPrice() {
  const auto& node = static_cast<const std::shared_ptr<Mintwell::BaseNode>&>(currentNode_);
  const Mintwell::StageGraphNode* design = graphNode_;
  const auto& stage = static_cast<const std::shared_ptr<Mintwell::Stage>&>(currentStage_);
  if (!node || design == nullptr || !stage || !services_.nodeFactoryCollection) return;
  const auto factory = Operations::ActiveFactory(*services_.nodeFactoryCollection);
  if (!factory) return;
  const int32_t level = node->Level();
  // Cuts the step at the maximum level, so only levels that exist are priced: level 45 with x50
  // and a maximum of 60 asks for 15. At the maximum this is 0.
  const int32_t levels =
      std::min(design->GetMaxLevel(), level + std::max<int32_t>(levelIncrease_, 1)) - level;
  const auto [raw, scaled] = factory->GetNodeUpgradeCost(nodeId_, levels);
  // Stored before the price item is checked, so Affordable and LevelUpCostPair work on a page
  // without one. The scaled cost is the one shown and compared with the wallet; the raw cost
  // serves only to detect a discount.
  levelUpCostPair_ = CostPair(CostPair::CostPairType::volumeWithIcon, stage->Currency(), scaled);
  auto* price = levelUpCost_.Get();
  if (price == nullptr) return;
  price->SetData(levelUpCostPair_);
  const bool affordable = services_.inventoryManager &&
                          Operations::IsAffordable(*services_.inventoryManager, stage->Currency(), scaled);
  // Recoloured on every refresh: green only while a discount applies and the wallet pays it.
  const bool discounted = scaled < raw;
  price->ChangeValueColor(affordable && discounted ? UI::Kit::Theme::PositiveText : UI::Kit::Theme::Text);
}

// Divides capacity by the time of one cycle, the sum of travel both ways, loading and unloading,
// then multiplies by the workers. Speeds and the result are fixed-point, capacity is a plain
// number. With weights totalling 3, speed 2, capacity 100 and loading 50, the cycle is 3 + 2 = 5
// and the rate 20, or 60 with three workers.
Platform::BigInteger InGameLevelUpPanel::RateOf(const AttributeValues& values, float outputWeight,
                                                float inputWeight) {
  if (values.empty()) return BigInteger();
  // Speeds carry one factor of SCALE, so a numerator with two leaves the cycle, and later the
  // rate, with one. Multiplying before dividing keeps the fraction that whole-number division
  // would drop.
  const BigInteger scale2 = BigInteger(NumberUtil::SCALE) * BigInteger(NumberUtil::SCALE);
  const BigInteger capacity = ValueOf(values, Keys::CAPACITY);
  BigInteger cycle;
  const BigInteger movement = ValueOf(values, Keys::MOVEMENT_SPEED);
  // A leg whose speed is zero or missing is left out of the cycle, which also keeps the division
  // from failing.
  if (movement.Sign() > 0)
    cycle +=
        NumberUtil::Scale(scale2 * BigInteger(2), static_cast<double>(outputWeight + inputWeight)) / movement;
  const BigInteger loading = ValueOf(values, Keys::LOADING_SPEED);
  if (loading.Sign() > 0) cycle += capacity * scale2 / loading;
  const BigInteger unloading = ValueOf(values, Keys::UNLOADING_SPEED);
  if (unloading.Sign() > 0) cycle += capacity * scale2 / unloading;
  BigInteger rate = cycle.Sign() > 0 ? capacity * scale2 / cycle : BigInteger(-1);
  // An attribute list without a worker count leaves the rate as it is, whereas a count of 0 makes
  // it 0. The -1 of a timeless cycle is multiplied too, so callers should look at the sign.
  if (const BigInteger* workers = Find(values, Keys::WORKER_COUNT)) rate = rate * *workers;
  return rate;
}

// Compares the node's present attributes with those its design gives at the target level. Base
// values are read as well, since current / base is the boost to carry over to the target. Without
// a node, design or attribute set there are no rows.
std::vector<NodeAttributeData> InGameLevelUpPanel::BuildRows() const {
  std::vector<NodeAttributeData> rows;
  const auto& node = static_cast<const std::shared_ptr<Mintwell::BaseNode>&>(currentNode_);
  const Mintwell::StageGraphNode* design = graphNode_;
  const auto& stage = static_cast<const std::shared_ptr<Mintwell::Stage>&>(currentStage_);
  if (!node || design == nullptr || !node->Attributes()) return rows;
  const int32_t target =
      std::min(design->GetMaxLevel(), node->Level() + std::max<int32_t>(levelIncrease_, 1));
  const float prestige = services_.prestigeController && stage
                             ? services_.prestigeController->GetPrestigeMultiplier(stage->StageName())
                             : 1.0f;
  // The preview depends on the number of inputs and the prestige multiplier as well as the level;
  // without a prestige controller or stage the multiplier is 1. A missing preview leaves the
  // targets empty, so no row shows an increase.
  const auto preview = design->GetAttributes(target, static_cast<int32_t>(node->inputs().size()), prestige);
  AttributeValues targets;
  if (preview)
    for (const auto& [key, value] : *preview) targets.emplace_back(key, value);
  const AttributeValues current = ValuesOf(*node, true);
  const AttributeValues base = ValuesOf(*node, false);
  const BigInteger scale(NumberUtil::SCALE);
  const KindRows* labels = RowsOf(Mintwell::NodeUtility::GetNodeType(*node));
  // The row number picks the label, not the place in the list: the elevator skips slot 1, so its
  // movement speed is the second row but uses label 2.
  const auto labelled = [this, labels](int row, NodeAttributeData data) {
    if (labels != nullptr && labels->rows[row].title != nullptr) {
      data.attributeTitle = Text(labels->rows[row].title);
      data.iconId = labels->rows[row].icon;
    }
    return data;
  };

  // Rate: a boost of the line's speed carries over to the target in proportion.
  {
    const BigInteger now = RateOf(current, OutputWeight(*node), InputWeight(*node));
    const BigInteger plain = RateOf(base, OutputWeight(*node), InputWeight(*node));
    NodeAttributeData data;
    data.displayCostPairType = CostPair::CostPairType::spendWithIcon;
    data.currentVolume = NumberUtil::ToSecondAsUnitString(now);
    // A line that rests at base rate 0 shows its rate with no increase rather than dividing by it.
    if (plain.Sign() != 0) {
      // The ratio is fixed-point, with SCALE meaning no boost. With base 100, current 150 and
      // target 120, the ratio is 1.5, the boosted target 180 and the increase 30.
      const BigInteger ratio = now * scale / plain;
      data.boosted = ratio > scale;
      const BigInteger increase = ValueOf(targets, Keys::RATE) * ratio / scale - now;
      if (increase.Sign() > 0) data.increaseVolume = "+" + NumberUtil::ToSecondAsUnitString(increase);
    }
    rows.push_back(labelled(0, data));
  }
  // Worker count: never boosted; the lift has no such row.
  if (Mintwell::NodeUtility::GetNodeType(*node) != Mintwell::NodeType::Elevator) {
    NodeAttributeData data;
    const BigInteger now = ValueOf(current, Keys::WORKER_COUNT);
    data.currentVolume = now.ToString();
    const BigInteger increase = ValueOf(targets, Keys::WORKER_COUNT) - now;
    if (increase.Sign() > 0) data.increaseVolume = PlusFormat(increase.ToString());
    rows.push_back(labelled(1, data));
  }
  // The worker attributes: the target follows the current boost ratio.
  const auto worker = [&](const char* key, int row, CostPair::CostPairType type, const auto& format,
                          const auto& formatIncrease) {
    NodeAttributeData data;
    data.displayCostPairType = type;
    const BigInteger now = ValueOf(current, key);
    const BigInteger plain = ValueOf(base, key);
    // A base of 0 gives no ratio to work with, so the target is taken unboosted. Here, unlike in
    // the rate row, an increase can still be shown.
    const BigInteger ratio = plain.Sign() != 0 ? now * scale / plain : scale;
    data.boosted = ratio > scale;
    data.currentVolume = format(now);
    const BigInteger increase = ValueOf(targets, key) * ratio / scale - now;
    if (increase.Sign() > 0) data.increaseVolume = formatIncrease(increase);
    rows.push_back(labelled(row, data));
  };
  worker(Keys::MOVEMENT_SPEED, 2, CostPair::CostPairType::volume, SpeedText,
         [](const BigInteger& v) { return PlusFormat(SpeedText(v)); });
  worker(
      Keys::LOADING_SPEED, 3, CostPair::CostPairType::spendWithIcon,
      [](const BigInteger& v) { return NumberUtil::ToSecondAsUnitString(v); },
      [](const BigInteger& v) { return "+" + NumberUtil::ToSecondAsUnitString(v); });
  worker(
      Keys::CAPACITY, 4, CostPair::CostPairType::volumeWithIcon,
      [](const BigInteger& v) { return NumberUtil::ToFriendlyString(v); },
      [](const BigInteger& v) { return "+" + NumberUtil::ToFriendlyString(v); });
  // Done once all rows exist, as the display type decides: the movement speed row is plain volume
  // and gets no currency, the others take the stage's.
  if (stage)
    for (auto& row : rows)
      row.currencyId = row.displayCostPairType == CostPair::CostPairType::volume ? "" : stage->Currency();
  return rows;
}

// The rows are made anew on each refresh, about once a second with a scheduler, so don't hold on
// to a row item between refreshes.
void InGameLevelUpPanel::RefreshRows() {
  auto* list = productLineInfoDataList_.Get();
  if (list == nullptr) return;
  list->Clear();
  for (const auto& row : BuildRows()) list->Add(row);
}

void InGameLevelUpPanel::PlaySelectionSound() {
  if (services_.audioManager && !onLevelUpToggleSelectionChangeAudioClipName.empty())
    services_.audioManager->PlaySFX(onLevelUpToggleSelectionChangeAudioClipName, nullptr, false);
}

// Without a localization service the key itself is shown, so "LEVEL_UP" appears as it stands.
std::string InGameLevelUpPanel::Text(const std::string& key) const {
  return services_.localizationManager ? services_.localizationManager->Get(key, kTable) : key;
}

// The subscriptions are handed to Disposable(), and the handlers read the node id and step when
// they run, so SetData can bind another node without subscribing again.
void InGameLevelUpPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = levelUpButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      if (levelUpButtonClicked.HasSubscribers())
        levelUpButtonClicked.Invoke(
            *this, LevelUpButtonClickEventArgs{nodeId_, std::max<int32_t>(levelIncrease_, 1)});
    }));
  if (auto* button = prevButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      Platform::Log::Information("#012 Prev Button : " + nodeId_);
      // The flag gives the direction: false for the previous page, true for the next.
      if (pageSwitchClicked.HasSubscribers())
        pageSwitchClicked.Invoke(*this, UI::PageSwitchEventArgs{nodeId_, false});
    }));
  if (auto* button = nextButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      if (pageSwitchClicked.HasSubscribers())
        pageSwitchClicked.Invoke(*this, UI::PageSwitchEventArgs{nodeId_, true});
    }));
  if (auto* list = multipleLevelUpToggleList_.Get())
    Disposable().Add(list->SelectionChanged.Subscribe([this](auto&, const auto& e) {
      // Moving the selection can also report the tab that went off; acting on that would apply the
      // option just left.
      if (e.On) ApplyOption(e.Data.index);
    }));
  // Boosts change current attribute values without a level change, so both their start and their
  // end need a redraw.
  if (services_.boostController) {
    Disposable().Add(
        services_.boostController->ObserveApplyAbility().Subscribe([this](const auto&) { Refresh(); }));
    Disposable().Add(
        services_.boostController->ObserveUnapplyAbility().Subscribe([this](const auto&) { Refresh(); }));
  }
  // Once a second, also while the page is hidden: levels and prices follow the wallet.
  if (services_.scheduler != nullptr)
    Disposable().Add(
        Platform::Interval(1.0, *services_.scheduler).Subscribe([this](std::int64_t) { Refresh(); }));
  // Loads the clip ahead of the first tab change; the clip name has to be set before Start for
  // this to happen.
  if (services_.audioManager && !onLevelUpToggleSelectionChangeAudioClipName.empty())
    services_.audioManager->Load({onLevelUpToggleSelectionChangeAudioClipName});
  Refresh();
  RefreshLayout();
}

// The base class visits its own references first. A new ComponentRef member has to be added to
// this list, or the visitor won't reach it.
void InGameLevelUpPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(curLevelBar_, predictedLevelBar_, levelBarHintsText_, bonusIncrease_, superCashRewardTransform_,
        levelText_, titleText_, topIconSwitcher_, productLineInfoDataList_, multipleLevelUpToggleList_,
        levelUpCost_, levelUpButton_, levelIncreaseText_, prevButton_, nextButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
