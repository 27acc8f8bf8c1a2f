/*
 * Fills the chest confirmation from a single chest id, which serves as the key of the shop
 * package, the key of the gacha bundle and the name of the chest's picture. SetChestId stores the
 * id and Refresh works out everything again from it: header, name, card total, chance line, up to
 * two card lines and price. The confirm button only raises an event, so the purchase itself
 * belongs to the subscriber. The builder at the end creates the widgets and sets the references
 * that the other methods test before use.
 */
#include "MetaScreens/Panels/ChestPurchaseConfirmPopupPanel.h"

#include <utility>
#include <vector>

#include "Economy/Data/DataManager.h"
#include "Economy/Data/GachaAssets.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MetaScreens/Panels/Elements/PackageCostPair.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Util/CompositeFormat.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Panels::Elements::ContainsAtLeastDataListItem;

void ChestPurchaseConfirmPopupPanel::Inject(
    std::shared_ptr<Mintwell::DataManager> dataManager,
    std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager,
    std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
    std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager) {
  dataManager_ = std::move(dataManager);
  shopPackageManager_ = std::move(shopPackageManager);
  iconManager_ = std::move(iconManager);
  localizationManager_ = std::move(localizationManager);
}

void ChestPurchaseConfirmPopupPanel::InjectFrom(Velmora::Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  // TryResolve leaves a service null when it is not bound. Refresh does nothing without the data
  // or package manager, but copes without icons or texts.
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Mintwell::DefaultShopPackageManager>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>(),
         container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>());
}

void ChestPurchaseConfirmPopupPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = confirmButton.Get())
    Disposable().Add(button->OnClick.Subscribe(
        [this] { confirmButtonClicked.Invoke(*this, ConfirmButtonClickedEventArgs{}); }));
}

// Redraws even when the id is unchanged, so calling it again also picks up changed package or
// bundle data.
void ChestPurchaseConfirmPopupPanel::SetChestId(const std::string& id) {
  chestId = id;
  Refresh();
}

// Puts the argument in place of {0} in the localized text. Without a localization manager the
// format is just "{0}", so an argument of "12" comes out as "12"; a text that is not a valid
// format is returned unformatted instead of letting the exception leave Refresh.
std::string ChestPurchaseConfirmPopupPanel::Localized(const std::string& key, const std::string& table,
                                                      const std::string& argument) const {
  const std::string format = localizationManager_ ? localizationManager_->Get(key, table) : "{0}";
  try {
    return Velmora::Platform::FormatComposite(format, {argument});
  } catch (const Velmora::Platform::FormatException&) {
    return format;
  }
}

namespace {

// Matches any part of the text and is case-sensitive: "EpicChest" contains "Epic", "epicChest"
// does not.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void Hide(ContainsAtLeastDataListItem* line) {
  if (line != nullptr) line->GameObject().SetActive(false);
}

}  // namespace

void ChestPurchaseConfirmPopupPanel::Refresh() {
  UI::ViewPanel::Refresh();
  // Leaves before any widget of this panel is touched, so what was shown before stays as it was.
  if (!dataManager_ || !shopPackageManager_) return;
  // The package may be missing. Then the name and the price are left alone, while the pictures and
  // card counts, which do not depend on it, are still updated.
  const auto package = shopPackageManager_->GetPackageData(chestId);
  const auto sprite = [this](const std::string& name, const char* folder) {
    return iconManager_ ? iconManager_->GetResources(name, folder) : nullptr;
  };

  // Tested in this order: a chest named both rare and legendary takes the rare header.
  const std::string& word = Contains(chestId, rareString)        ? rareString
                            : Contains(chestId, epicString)      ? epicString
                            : Contains(chestId, legendaryString) ? legendaryString
                                                                 : commonString;
  // The word found in the id completes the picture's name: an id containing "Rare" gives
  // "title_Rare", and one with none of the three words gives "title_Common".
  if (auto* image = headerImage.Get()) Kit::ShowPicture(*image, sprite("title_" + word, "ShopBackground"));
  if (auto* image = chestImage.Get()) Kit::ShowPicture(*image, sprite(chestId, "Chests"));
  if (auto* text = headerText.Get(); text != nullptr && package && package->Asset())
    text->SetText(localizationManager_ ? localizationManager_->Get(package->Asset()->DisplayName(), "Shop")
                                       : package->Asset()->DisplayName());

  // Stays null when the id has no bundle; the pool list is then empty, which gives a total of 0
  // cards and hides both card lines.
  std::shared_ptr<Mintwell::GachaBundleAsset> bundle;
  dataManager_->GachaBundleData()->TryGetValue(chestId, bundle);
  const std::vector<Mintwell::GachaPoolQuantityPair> pools =
      bundle ? bundle->Pools() : std::vector<Mintwell::GachaPoolQuantityPair>{};
  // The total covers all pools, including those that get no line of their own: quantities 1, 4 and
  // 15 give 20.
  int cards = 0;
  for (const auto& pool : pools) cards += pool.quantity;
  if (auto* text = cardNumText.Get())
    text->SetText(Localized("CHEST_CARDS", "Common", std::to_string(cards)));

  // Tested against literals, so changing the epicString or legendaryString field affects the
  // header but not this line.
  const bool chance = Contains(chestId, "Epic") || Contains(chestId, "Legendary");
  if (auto* line = cardChanceTransform.Get()) line->GameObject().SetActive(chance);
  // Index of the first pool for the card lines. An epic chest with three pools spends pool 0 on
  // the chance line and shows pools 1 and 2 below; a common chest starts at pool 0.
  size_t start = 0;
  if (chance && !pools.empty()) {
    const auto& first = pools.front();
    if (auto* text = cardChanceDescriptionText.Get())
      text->SetText(Contains(first.id, "Guarantee")
                        ? Localized("CHEST_LEGENDARY_CARDS", "Common", std::to_string(first.quantity))
                        : first.id);
    start = 1;
  }

  ContainsAtLeastDataListItem* lines[] = {containCard01.Get(), containCard02.Get()};
  for (size_t i = 0; i < 2; ++i) {
    ContainsAtLeastDataListItem* line = lines[i];
    const size_t k = start + i;
    // Hidden first, so that a line from the previous chest does not linger when this one has fewer
    // pools or no picture for it.
    Hide(line);
    if (line == nullptr || k >= pools.size()) continue;
    const auto& pool = pools[k];
    std::shared_ptr<const Velmora::Platform::Sprite> image;
    std::string text;
    if (Contains(pool.id, "Guarantee")) {
      // The first entry stands for the whole pool: its item id is both the picture's name and the
      // text key. A quantity of 2 and a name "X" read "2 X". A pool without a usable first entry
      // gets no picture, so its line stays hidden.
      if (pool.pool && !pool.pool->entries.empty() && pool.pool->entries.front().item) {
        const std::string name = pool.pool->entries.front().item->Id();
        image = sprite(name, "Chests");
        text = std::to_string(pool.quantity) + " " +
               (localizationManager_ ? localizationManager_->Get(name, "Shop") : name);
      }
    } else if (k == 0 && Contains(pool.id, "Chest")) {
      image = sprite("CommonCard", "Chests");
      text = Localized("CHEST_RANDOM_CARDS", "Common", std::to_string(pool.quantity));
    }
    // The picture decides whether the line is filled: text alone is not enough, so without an icon
    // manager both lines stay hidden.
    if (image) line->SetDatas(image, text);
  }

  if (!package || !package->Asset() || package->Asset()->Costs().empty()) return;
  const auto pair =
      Panels::Elements::FirstPackageCostPair(*shopPackageManager_, *package, localizationManager_.get());
  // Costs exist but none could be turned into a pair, which is logged as a data error; the price
  // item keeps its previous content.
  if (!pair) {
    Velmora::Platform::Log::Error("Data Error !! Cannot Found Chest Package Cost");
    return;
  }
  if (auto* price = chestPriceItem.Get()) price->SetData(*pair);
}

void ChestPurchaseConfirmPopupPanel::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  // A component reference added to the class has to be listed here too, or the visitor will not
  // see it.
  visit(headerImage, chestImage, headerText, cardNumText, cardChanceTransform, cardChanceDescriptionText,
        containCard01, containCard02, chestPriceItem, confirmButton);
}

namespace {

// Makes a picture and a count in one row and puts the line component on the row itself, so that
// Hide switches off both together. The row starts inactive and waits for Refresh to fill it.
ContainsAtLeastDataListItem& AddCardLine(Kit::SceneObject& parent, const std::string& name) {
  auto& row = Kit::AddRow(parent, name, Theme::Gap);
  Kit::SetSize(row, {Theme::PageContentWidth, Theme::IconMedium});
  auto& image = Kit::AddIcon(row, "Card", {"Chests", "", std::nullopt}, Theme::IconMedium);
  auto& text = Kit::AddValueText(row, "Count", Kit::TextStyle::Body);
  auto& line = row.AddComponent<ContainsAtLeastDataListItem>();
  line.cardRarityImage.Set(&image);
  line.cardNumberText.Set(&text);
  row.SetActive(false);
  return line;
}

}  // namespace

ChestPurchaseConfirmPopupPanel& BuildChestPurchaseConfirmPopupPanel(Velmora::Platform::SceneObject& parent,
                                                                    Velmora::Platform::TweenRunner& runner) {
  // The title is the chest's name, which the panel writes.
  auto& panel = Kit::AddPage<ChestPurchaseConfirmPopupPanel>(parent, runner, "ChestPurchaseConfirmPopupPanel",
                                                             std::nullopt, Theme::MediumPage);
  auto& content = Kit::Content(panel);
  auto& banner = Kit::AddShape(content, "Header", Kit::Shape::Rounded, Theme::IconBox,
                               {Theme::PageContentWidth, Theme::CellWidth});
  auto& chest = Kit::AddIcon(banner.GameObject(), "Chest", {"Chests", "", std::nullopt}, Theme::IconLarge);
  Kit::Pin(chest.GameObject(), Kit::Anchor::Center);
  auto& cards = Kit::AddValueText(content, "Cards", Kit::TextStyle::Heading);
  Kit::AddLabel(content, "Contains", {"CHEST_CONTAINS"}, Kit::TextStyle::Small, Kit::Ink::Secondary);
  auto& chance = Kit::AddValueText(content, "Chance", Kit::TextStyle::Body, Kit::Ink::Positive);
  auto& first = AddCardLine(content, "Card1");
  auto& second = AddCardLine(content, "Card2");
  const Kit::PriceButton buy = Kit::AddPriceButton(content, "Buy", std::nullopt, Kit::Tone::SuperCash);

  panel.headerImage.Set(&banner);
  panel.chestImage.Set(&chest);
  panel.headerText.Set(panel.Title());
  panel.cardNumText.Set(&cards);
  // The chance transform and the chance text belong to the same object, so switching the
  // transform's object on or off shows or hides the text with it.
  panel.cardChanceTransform.Set(Velmora::Platform::Gui::RectTransform::Of(chance.GameObject()));
  panel.cardChanceDescriptionText.Set(&chance);
  panel.containCard01.Set(&first);
  panel.containCard02.Set(&second);
  // The buy button fills two references: its price part shows the cost, its button part raises the
  // confirm event.
  panel.chestPriceItem.Set(&buy.price);
  panel.confirmButton.Set(&buy.button);
  return panel;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
