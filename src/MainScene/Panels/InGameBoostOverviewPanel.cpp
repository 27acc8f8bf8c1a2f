/*
 * Turns a published boost overview into the rows and the total line of the panel. UpdateOverview
 * picks the idle or the income list, has RowOf turn each boost into texts and an icon, and writes
 * them into the row objects remembered in listItems_, adding or destroying only the difference.
 * The injected services may be null; texts then fall back to their keys. AddBoostOverviewPanel
 * builds the page and hands its parts over through SetParts, without which UpdateOverview has no
 * list and returns at once.
 */
#include "MainScene/Panels/InGameBoostOverviewPanel.h"

#include "App/DeepLink/DeepLinkManager.h"
#include "Economy/Data/Boost.h"
#include "Economy/Data/DataManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Panels/MainSceneData.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Numbers/NumberFormat.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Design/Stage.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::BoostOperator;
using Mintwell::BoostOverview;

namespace {

constexpr int32_t BoostTimeUnits = 2;

// Up to two decimals, none when whole: 2 gives "2", 1.5 gives "1.5". Rows and total share it, so
// equal multipliers read alike.
std::string Multiplier(float value) { return Platform::NumberFormat::ToString(value, "0.##"); }

}  // namespace

void InGameBoostOverviewPanel::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager,
    std::shared_ptr<const Common::Elements::ILocalizedTexts> texts,
    std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager) {
  dataManager_ = std::move(dataManager);
  deepLinkManager_ = std::move(deepLinkManager);
  texts_ = std::move(texts);
  playerSaveDataManager_ = std::move(playerSaveDataManager);
}

void InGameBoostOverviewPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<DeepLink::DeepLinkManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>(),
         container.TryResolve<GameSave::PlayerSaveDataManager>());
}

// Without texts the key itself is returned. A key used as a format holds no placeholder, so the
// multiplier is then missing from that text.
std::string InGameBoostOverviewPanel::Text(const std::string& key, const std::string& table) const {
  return texts_ ? texts_->Get(key, table) : key;
}

// The ability's tag chooses one of three descriptions: the ad boost, the idle cash boost of the
// current stage's currency, or a general income boost.
InGameBoostOverviewPanel::Row InGameBoostOverviewPanel::RowOf(const BoostOverview::BoostTuple& boost) const {
  std::string time;
  // Remaining time is in milliseconds. One or more gives a time text, a negative value means no
  // end and gives the infinity sign, and exactly 0 leaves the text empty.
  if (boost.remaining >= 1)
    time = Mintwell::DateTimeUtil::ToString(
        Platform::TimeSpan::FromMilliseconds(static_cast<double>(boost.remaining)), BoostTimeUnits);
  else if (boost.remaining < 0)
    time = "\u221E";
  const std::string multiplier = Multiplier(boost.multiplier);
  std::string icon;
  std::string description;
  // A boost the data doesn't know, or one without an ability, leaves the tag empty and so takes
  // the general income text; without an asset its icon stays empty too.
  const auto asset = dataManager_ ? FindBoost(*dataManager_, boost.boostId) : nullptr;
  const std::string tag = asset && asset->Ability() ? asset->Ability()->Tag() : std::string();
  // The design data tags the ad boost "AdBoost".
  if (tag == "ad" || tag == "AdBoost") {
    description = multiplier + "\u00D7 " + Text("AD_BOOST_POPUP_TITLE", "Common");
  } else if (tag == "idle_cash" || tag == "IdleCash") {
    // Stays empty when a service is missing or the current stage isn't found; the name is then
    // looked up as plain "currency_" and the row has no icon.
    std::string currency;
    std::shared_ptr<Mintwell::Stage> stage;
    if (dataManager_ && playerSaveDataManager_ &&
        dataManager_->StageData()->TryGetValue(playerSaveDataManager_->CurrentStageId(), stage) && stage)
      currency = stage->Currency();
    description = multiplier + "\u00D7 " + Text("currency_" + currency, "Currency");
    icon = currency;
  } else {
    description = Platform::FormatComposite(Text("INCOME_BOOST_FORMAT", "Common"), {multiplier});
    if (asset) icon = asset->Icon();
  }
  // The cast carries the number over unchanged, so the values behind boost.op and BoostOperator
  // must correspond.
  return {static_cast<BoostOperator>(boost.op), icon, description, time};
}

void InGameBoostOverviewPanel::UpdateOverview(const BoostOverview::OverviewTuple& overview) {
  auto* list = boostInfoDataList_.Get();
  if (list == nullptr) return;
  // The flag is read here and again for the total below, so rows and total come from the same side
  // of one overview.
  const auto& boosts = idleCash_ ? overview.idleBoostList : overview.boostList;
  // Unwraps the NotCopied member by reference; the changes below go into listItems_ itself.
  auto& items =
      static_cast<std::vector<Platform::Gui::ComponentRef<Common::Elements::BoostInfoDataListItem>>&>(
          listItems_);
  for (size_t i = 0; i < boosts.size(); ++i) {
    const Row row = RowOf(boosts[i]);
    // Null both for a slot not yet made and for a slot whose row object is gone; either way a new
    // row is made below.
    auto* item = i < items.size() ? items[i].Get() : nullptr;
    if (item != nullptr) {
      item->SetData(row);
      continue;
    }
    Platform::Gui::ComponentRef<Common::Elements::BoostInfoDataListItem> made;
    made.Set(&list->Add(row));
    // A lost row is replaced in its own slot. Otherwise i equals the size, because each earlier
    // pass left at least i entries, so push_back lands at index i and slot i keeps standing for
    // boost i.
    if (i < items.size())
      items[i] = made;
    else
      items.push_back(made);
  }
  // Rows beyond the new count go, the last first.
  while (items.size() > boosts.size()) {
    // Going from 5 rows to 3 boosts destroys slots 4 and 3. The object is destroyed before its
    // slot is popped, since the slot is what leads to it.
    if (auto* item = items.back().Get()) item->GameObject().Destroy();
    items.pop_back();
  }
  // On for an odd number of rows, off for an even one: 3 boosts enable it, 2 or 0 disable it.
  if (auto* background = summaryBackgroundImage_.Get()) background->SetEnabled(boosts.size() % 2 == 1);
  // The total is the overview's own figure, not worked out from the rows.
  if (auto* summary = summaryText_.Get())
    summary->SetText(Platform::FormatComposite(
        Text("INCOME_FORMAT", "Common"),
        {Multiplier(idleCash_ ? overview.idleIncome.multiplier : overview.income.multiplier)}));
}

std::vector<InGameBoostOverviewPanel::Row> InGameBoostOverviewPanel::Rows() const {
  std::vector<Row> rows;
  // Reads the data back from the live row objects; a slot whose object is gone is skipped, so the
  // result can be shorter than listItems_.
  for (const auto& item :
       static_cast<const std::vector<Platform::Gui::ComponentRef<Common::Elements::BoostInfoDataListItem>>&>(
           listItems_))
    if (auto* live = item.Get()) rows.push_back(live->Data());
  return rows;
}

// Showing does nothing here, and the base Show is not called in either case.
void InGameBoostOverviewPanel::Show(bool isShow, bool /*callEvent*/) {
  if (!isShow && deepLinkManager_) deepLinkManager_->Open("back");
}

void InGameBoostOverviewPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(boostInfoDataList_, summaryBackgroundImage_, summaryText_);
}

InGameBoostOverviewPanel& AddBoostOverviewPanel(Platform::SceneObject& parent,
                                                Platform::TweenRunner& runner) {
  namespace Kit = UI::Kit;
  namespace Theme = UI::Kit::Theme;
  auto& panel = Kit::AddPage<InGameBoostOverviewPanel>(parent, runner, "InGameBoostOverviewPanel",
                                                       Kit::Label{"BOOST_OVERVIEW"}, Theme::MediumPage);
  auto& content = Kit::Content(panel);
  auto& rows = Kit::AddColumn(content, "Rows", Theme::Gap);
  Kit::Stretches(rows);
  auto& list = rows.AddComponent<Common::Elements::BoostInfoDataList>();
  list.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(rows));
  // The row template sits outside the list: a list's items are what sits below it.
  auto& templates = Kit::AddTemplates(panel.GameObject());
  const Kit::RowParts row = Kit::AddListRow(templates, "BoostRow");
  auto& item = row.row.AddComponent<Common::Elements::BoostInfoDataListItem>();
  // The first two parts have no counterpart in this row layout; only icon, title and detail are
  // filled.
  item.SetParts({nullptr, nullptr, &row.icon, &row.title, &row.detail});
  list.SetTemplate(&item);
  // This surface becomes the summary background, the image UpdateOverview switches on and off by
  // row count.
  auto& summary = Kit::AddSurface(content, "Summary", Kit::Surface::PillLight,
                                  {Theme::PageContentWidth, Theme::RowHeight});
  auto& total = Kit::AddValueText(summary.GameObject(), "Total", Kit::TextStyle::Heading);
  Kit::Fill(total.GameObject());
  panel.SetParts(&list, &summary, &total);
  return panel;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
