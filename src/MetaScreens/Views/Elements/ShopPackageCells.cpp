/*
 * Turns a package's data into what its cell shows: picture, texts, granted amount and prices. The
 * shared base cell wraps the services with fallbacks, so the concrete cells need few tests of
 * their own. Most UpdateDisplay methods read the asset, fill the visuals, ask for the offered
 * costs and pass them to UpdateCostVisual, whose result helps decide whether a price shows. Where
 * a cell sets isDim, it does so before its last call of the base UpdateDisplay. The list at the
 * end picks the cell template by layout type.
 */
#include "MetaScreens/Views/Elements/ShopPackageCells.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/RichText.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

using Mintwell::DefaultShopPackageCost;
using Mintwell::ShopPackageLayoutType;
using Velmora::Platform::BigInteger;
using CostPairType = CostPair::CostPairType;

namespace {

void ShowIfLive(const std::weak_ptr<Platform::SceneObject>& object, bool on) {
  if (auto o = object.lock(); o && !o->IsDestroyed()) o->SetActive(on);
}

std::weak_ptr<Platform::SceneObject> WeakOf(Platform::SceneObject* object) {
  return object != nullptr ? object->SharedFromThis() : std::weak_ptr<Platform::SceneObject>();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// No inventory, an empty key and a currency the wallet does not hold all read "0". The tests rely
// on their order, since the wallet is reached only once the inventory is known to exist.
std::string WalletText(const Mintwell::InventoryManager* inventory, const std::string& key) {
  BigInteger held;
  if (inventory == nullptr || key.empty() || !inventory->Wallet()->TryGetValue(key, held)) return "0";
  return Mintwell::NumberUtil::ToFriendlyString(held);
}

// The outer spaces keep the inline picture apart from the text on either side.
std::string SpriteTag(const std::string& id) { return " <sprite name=\"" + id + "\"> "; }

}  // namespace

// --- FactoryShopCell ---

void FactoryShopCell::SetParts(const Parts& parts) {
  icon_.Set(parts.icon);
  title_.Set(parts.title);
  descriptionBlock_ = WeakOf(parts.descriptionBlock);
  description_.Set(parts.description);
  value_.Set(parts.value);
  // Both arrays have MaxPrices entries, so a price keeps its slot number, which is also the number
  // of its button.
  for (int i = 0; i < MaxPrices; ++i)
    prices_[static_cast<size_t>(i)].Set(parts.prices[static_cast<size_t>(i)]);
}

// The base class has its own injection, which must still run. The services may resolve to null;
// the helpers below accept that.
void FactoryShopCell::InjectFrom(Platform::DiContainer& container) {
  DefaultShopPackageDataListItem::InjectFrom(container);
  Inject(container.TryResolve<ShopCellServices>());
}

// An index out of range gives null, which UpdateCostVisual answers with false, so cells can loop
// up to MaxPrices without knowing which slots are wired.
PriceItem* FactoryShopCell::Price(int index) const {
  return index >= 0 && index < MaxPrices ? prices_[static_cast<size_t>(index)].Get() : nullptr;
}

void FactoryShopCell::ForEachRef(const Platform::RefVisitor& visit) {
  DefaultShopPackageDataListItem::ForEachRef(visit);
  visit(icon_, title_, descriptionBlock_, description_, value_, prices_);
}

// Without a text service the key stands in for the text, so the cell still shows something
// readable by key.
std::string FactoryShopCell::Text(const std::string& key, const std::string& table) const {
  if (key.empty()) return {};
  return services_ && services_->text ? services_->text(key, table) : key;
}

std::shared_ptr<const Platform::Sprite> FactoryShopCell::Sprite(const std::string& name,
                                                                const std::string& folder) const {
  return services_ && services_->icon ? services_->icon(name, folder) : nullptr;
}

void FactoryShopCell::ShowSprite(Platform::Gui::Image* image,
                                 const std::shared_ptr<const Platform::Sprite>& sprite,
                                 bool hideWhenMissing) {
  if (image == nullptr) return;
  if (sprite) image->SetSprite(sprite);
  // This also turns the image back on when a sprite is found after an earlier package had none.
  if (hideWhenMissing) image->GameObject().SetActive(sprite != nullptr);
}

// The block follows the text: an empty string hides it, the next non-empty one brings it back.
void FactoryShopCell::ShowDescription(const std::string& text) {
  ShowIfLive(descriptionBlock_, !text.empty());
  if (auto* description = description_.Get()) description->SetText(text);
}

void FactoryShopCell::ShowTitle() {
  const auto& asset = Data() ? Data()->Asset() : nullptr;
  // A package without a display name leaves the title as it was; it is not cleared.
  if (asset == nullptr || asset->DisplayName().empty()) return;
  if (auto* title = title_.Get()) title->SetText(Text(asset->DisplayName()));
}

// A missing package, service set or price source gives an empty list, which the cells treat as
// having no price to show.
Mintwell::ShopPackageCostList FactoryShopCell::Offered() const {
  if (!Data() || !services_ || !services_->prices) return {};
  return services_->prices->GetPrioritizedVisibleCostList(*Data());
}

void FactoryShopCell::ShowPriceButton(int index, bool show) {
  // A cell may have fewer buttons than MaxPrices, so the index is checked against its real count.
  if (index < 0 || index >= ButtonCount()) return;
  if (auto* button = GetButton(index)) button->GameObject().SetActive(show);
}

// A cell with no package or no package manager counts as unavailable, so cells that dim by this
// result are dimmed.
bool FactoryShopCell::IsAvailable() const {
  return Data() && ShopPackageManager() != nullptr && ShopPackageManager()->IsPackageAvailable(*Data());
}

// True means that something was drawn, not that the price can be paid: an undefined cost also
// returns true, and its button stays visible but cannot be pressed. The button is looked up among
// the price item's parents, because the item lies on the button's face.
bool FactoryShopCell::UpdateCostVisual(PriceItem* priceItem, const DefaultShopPackageCost& cost,
                                       bool useDailyBoughtForLevelTable) {
  if (priceItem == nullptr || !Data()) return false;
  // Stays empty both without a price source and when the source has no pair for this cost; either
  // way the zero price below is shown.
  std::optional<CostPair> pair;
  if (services_ && services_->prices)
    pair = services_->prices->GetPackageCostPair(*Data(), cost, useDailyBoughtForLevelTable);
  auto* button = priceItem->GameObject().GetComponentInParent<Platform::Gui::Button>();
  if (pair) {
    priceItem->SetData(*pair);
    // For a "VideoAd" cost the id is the ad placement, and a missing readiness service counts as
    // not ready. Readiness is read only here, so a later change shows when the cell is next
    // updated.
    bool interactable = true;
    if (cost.Type() == "VideoAd")
      interactable = services_ && services_->isAdReady && services_->isAdReady(cost.Id());
    if (button != nullptr) button->SetInteractable(interactable);
  } else {
    Platform::Log::Information("Cannot Handle Undefined Cost on (" + GameObject().Name() + ") " +
                               cost.Type());
    priceItem->SetData(CostPair(CostPairType::volume, "", BigInteger(0)));
    if (button != nullptr) button->SetInteractable(false);
  }
  return true;
}

// --- GridX3ShopDataListItem ---

void GridX3ShopDataListItem::UpdateDisplay() {
  const auto& package = Data();
  const auto& asset = package ? package->Asset() : nullptr;
  if (asset == nullptr) {
    // Without an asset there is nothing to draw, but the base display still runs with a dim state
    // that fits the package.
    isDim = !package || !package->Available();
    DefaultShopPackageDataListItem::UpdateDisplay();
    return;
  }
  // Only the first item decides the picture and amount, even if the package grants several.
  if (!asset->Items().empty() && asset->Items().front().Asset() != nullptr) {
    const auto& first = *asset->Items().front().Asset();
    const std::string& type = first.Type();
    const std::string& ref = first.RefId();
    std::optional<CostPair> value;
    std::shared_ptr<const Platform::Sprite> sprite;
    if (type == "Boost") {
      const std::string key = Services() && Services()->boostKey ? Services()->boostKey(ref) : ref;
      sprite = Sprite(key, "Cashes");
      // The amount is what follows the last underscore: "boost_2x_4h" gives "4h". Without an
      // underscore rfind returns npos, adding 1 wraps it to 0, and the whole id is shown.
      value = CostPair(CostPairType::volumeWithIcon, "clock", ref.substr(ref.rfind('_') + 1));
    } else if (type == "InstantCashItem" || type == "InstantCash") {
      sprite = Sprite(asset->Id(), "Shop");
      // The item carries no fixed amount; its worth comes from the service on each update and
      // reads 0 without one.
      const BigInteger worth =
          Services() && Services()->instantCashValue ? Services()->instantCashValue(ref) : BigInteger(0);
      value = CostPair(CostPairType::volumeWithIcon, "cash1", worth);
    } else if (type == "Currency") {
      sprite = Sprite(asset->Id(), "Shop");
      value = CostPair(CostPairType::volumeWithIcon, ref, first.Value());
    }
    // An item of another type leaves both the value and the sprite unset, so the amount and
    // picture stay as they were.
    if (value && Value() != nullptr) Value()->SetData(*value);
    ShowSprite(Icon(), sprite, false);
  }
  ShowDescription(Text(asset->Desc()));
  const auto offered = Offered();
  // The emptiness test must come first, as front() on an empty list is undefined. Only the first
  // offered option is used, since this cell has one price.
  const bool priced = !offered.empty() && UpdateCostVisual(Price(0), *offered.front(), false);
  isDim = !package->Available();
  // Hides the price item itself, not its button, so a dimmed cell loses its price while the
  // button's object is left alone.
  if (Price(0) != nullptr) Price(0)->GameObject().SetActive(priced && !isDim);
  DefaultShopPackageDataListItem::UpdateDisplay();
}

Platform::Gui::RectTransform* GridX3ShopDataListItem::GetSendCurrencyAnchorPoint() const {
  return Icon() != nullptr ? Platform::Gui::RectTransform::Of(Icon()->GameObject()) : nullptr;
}

// --- GridX2FatShopDataListItem ---

void GridX2FatShopDataListItem::UpdateDisplay() {
  // Set before the base display, which runs even when there is no asset; a cell without a package
  // comes out dimmed.
  isDim = !IsAvailable();
  DefaultShopPackageDataListItem::UpdateDisplay();
  const auto& package = Data();
  const auto& asset = package ? package->Asset() : nullptr;
  if (asset == nullptr) return;
  const std::string& shelf = asset->LayoutGroupId();
  // Research points take their picture from the first item's id in "Cashes"; other shelves use the
  // package's own id in "Shop".
  if (shelf == "ResearchPoints") {
    std::shared_ptr<const Platform::Sprite> sprite;
    if (!asset->Items().empty() && asset->Items().front().Asset() != nullptr)
      sprite = Sprite(asset->Items().front().Asset()->RefId(), "Cashes");
    ShowSprite(Icon(), sprite, true);
    // Lowered first so that "10X" in an id matches as well as "10x".
    ShowIfLive(x10_, Contains(Lower(asset->Id()), "10x"));
  } else {
    std::string name = asset->Id();
    // Cuts the id at its first underscore, so sizes of one product share a picture:
    // "ResearchPoint_10x" becomes "ResearchPoint". With no underscore find returns npos and the id
    // stays whole.
    if (Contains(name, "ResearchPoint")) name = name.substr(0, name.find('_'));
    ShowSprite(Icon(), Sprite(name, "Shop"), true);
    ShowIfLive(x10_, false);
  }
  if (InfoButton() != nullptr) InfoButton()->GameObject().SetActive(false);
  // With the wallet refresh switched off, a research-point cell shows its description text without
  // filling in amounts.
  if (shelf == "ResearchPoints" && isRefreshCurrencyDisplay)
    RefreshWalletDisplay();
  else
    ShowDescription(Text(asset->Desc()));
  ShowTitle();
  // Leaves the price buttons as they are when the cell is not drawn as a button or the asset lists
  // no costs.
  if (!displayAsButton || asset->Costs().empty()) return;
  const auto offered = Offered();
  for (int i = 0; i < MaxPrices; ++i) {
    // With one offered option slot 0 is filled and slot 1 hidden; options past MaxPrices are not
    // shown. The bounds test also guards the indexing after it.
    const bool has = static_cast<size_t>(i) < offered.size();
    ShowPriceButton(i, has && UpdateCostVisual(Price(i), *offered[static_cast<size_t>(i)], false));
  }
}

// Reads the asset's full cost list, not just the offered options, and takes the first id
// containing "cash" in lower case. If none matches, the id stays empty and the amount reads "0".
std::pair<std::string, std::string> GridX2FatShopDataListItem::WalletParts() const {
  const auto& asset = Data() ? Data()->Asset() : nullptr;
  if (asset == nullptr) return {};
  const auto* inventory = Services() ? Services()->inventoryManager.get() : nullptr;
  std::string item;
  if (!asset->Items().empty() && asset->Items().front().Asset() != nullptr)
    item = asset->Items().front().Asset()->RefId();
  std::string cash;
  for (const auto& cost : asset->Costs())
    if (Contains(cost.Id(), "cash")) {
      cash = cost.Id();
      break;
    }
  return {SpriteTag(item) + WalletText(inventory, item), SpriteTag(cash) + WalletText(inventory, cash)};
}

// Repeats the flag, asset and shelf tests because UpdateDisplay, the setter and the frame update
// all call it, and the last two do so without checking the shelf.
void GridX2FatShopDataListItem::RefreshWalletDisplay() {
  if (!isRefreshCurrencyDisplay || !Data() || Data()->Asset() == nullptr) return;
  if (Data()->Asset()->LayoutGroupId() != "ResearchPoints") return;
  const auto [item, cash] = WalletParts();
  const std::string format = Text(Data()->Asset()->Desc());
  std::string line;
  // The description is a composite format whose arguments are the item part and then the cash
  // part. A malformed one is shown as it stands, so the exception does not escape into the frame
  // update.
  try {
    line = Velmora::Platform::FormatComposite(format, {item, cash});
  } catch (const Velmora::Platform::FormatException&) {
    line = format;
  }
  ShowDescription(line);
}

void GridX2FatShopDataListItem::SetIsRefreshCurrencyDisplay(bool isUpdate) {
  isRefreshCurrencyDisplay = isUpdate;
  // Switching on redraws at once instead of waiting for the timer; switching off leaves the last
  // line standing.
  if (isUpdate) RefreshWalletDisplay();
}

void GridX2FatShopDataListItem::SetTenTimesMark(Platform::SceneObject* mark) { x10_ = WeakOf(mark); }

Platform::Gui::RectTransform* GridX2FatShopDataListItem::GetReceiveCurrencyAnchorPoint() const {
  return Description() != nullptr ? Platform::Gui::RectTransform::Of(Description()->GameObject()) : nullptr;
}

void GridX2FatShopDataListItem::Update() {
  if (!Data()) return;
  // Must be a reference, so that the sum is kept between frames.
  float& elapsed = deltaRefreshWalletTime_;
  elapsed += static_cast<float>(World().Time().deltaTime);
  if (elapsed < refreshWalletTime) return;
  // Restarts from zero and drops any overshoot: with the default 5 seconds, a frame that reaches
  // 5.02 starts the next wait at 0, not 0.02.
  elapsed = 0;
  RefreshWalletDisplay();
}

void GridX2FatShopDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  FactoryShopCell::ForEachRef(visit);
  visit(x10_);
}

// --- GridX2BoostLargeDataListItem ---

void GridX2BoostLargeDataListItem::UpdateDisplay() {
  // The first base call also covers a package without an asset; the second, further down, runs
  // after isDim has been set.
  DefaultShopPackageDataListItem::UpdateDisplay();
  const auto& package = Data();
  const auto& asset = package ? package->Asset() : nullptr;
  if (asset == nullptr) return;
  ShowSprite(Icon(), Sprite(asset->Id(), "Shop"), false);
  ShowDescription(Text(asset->Desc()));
  ShowTitle();
  isDim = !IsAvailable();
  DefaultShopPackageDataListItem::UpdateDisplay();
  // Without a tutorial service the boost counts as an ordinary priced one.
  const bool freeUntilTaught = asset->Id() == "MysteryBoost" && Services() &&
                               Services()->isTutorialCompleted &&
                               !Services()->isTutorialCompleted("Tutorial9");
  const auto offered = Offered();
  bool priced = false;
  // The offer list is not consulted on this path, so the button shows even when no price is
  // offered.
  if (freeUntilTaught && Price(0) != nullptr) {
    Price(0)->SetData(CostPair(CostPairType::volume, "super", Text("FREE", "Common")));
    priced = true;
  } else if (!offered.empty()) {
    priced = UpdateCostVisual(Price(0), *offered.front(), false);
  }
  ShowPriceButton(0, priced);
  // The shared cell has two price slots, but a boost uses one, so the second stays hidden.
  ShowPriceButton(1, false);
}

// --- GridX2SuperManagerLargeDataListItem ---

void GridX2SuperManagerLargeDataListItem::UpdateDisplay() {
  // As in the boost cell, the base display runs once for the case without an asset and again after
  // isDim is known.
  DefaultShopPackageDataListItem::UpdateDisplay();
  const auto& package = Data();
  const auto& asset = package ? package->Asset() : nullptr;
  if (asset == nullptr) return;
  ShowSprite(Icon(), Sprite(asset->Id(), "Shop"), false);
  ShowDescription(Text(asset->Desc()));
  ShowTitle();
  isDim = !IsAvailable();
  DefaultShopPackageDataListItem::UpdateDisplay();
  Platform::Gui::Color color;
  if (auto* bar = gachaBar.Get();
      bar != nullptr && Platform::Gui::TryParseHtmlColor(commonGachaBarColorKey, color))
    bar->SetColor(color);
  const auto offered = Offered();
  for (int i = 0; i < MaxPrices; ++i) {
    const bool has = static_cast<size_t>(i) < offered.size();
    // The only cell that passes true here, asking the price source to count today's purchases when
    // it picks the price level.
    ShowPriceButton(i, has && UpdateCostVisual(Price(i), *offered[static_cast<size_t>(i)], true));
  }
}

void GridX2SuperManagerLargeDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  FactoryShopCell::ForEachRef(visit);
  visit(gachaBar);
}

// --- IAPBannerDataItem ---

void IAPBannerDataItem::SetBannerParts(Platform::SceneObject* timer, FactoryCountDownText* timerText,
                                       Platform::SceneObject* sticker, Platform::Gui::Text* stickerText) {
  timer_ = WeakOf(timer);
  bannerTimerText_.Set(timerText);
  sticker_ = WeakOf(sticker);
  stickerText_.Set(stickerText);
}

// An offer that began at 12:00 with a duration of 3600 seconds has 15 minutes left at 12:45; at
// 13:10 the difference is negative and becomes zero. Zero also stands for an offer without a
// duration and for a missing clock, so by itself it does not prove that an offer has ended.
Platform::TimeSpan IAPBannerDataItem::TimeLeft() const {
  const auto& asset = Data() ? Data()->Asset() : nullptr;
  if (asset == nullptr || asset->Duration() <= 0 || !Services() || !Services()->now)
    return Platform::TimeSpan::Zero();
  const auto end = Data()->StartDate() + Platform::TimeSpan::FromSeconds(asset->Duration());
  const auto left = end - Services()->now();
  return left < Platform::TimeSpan::Zero() ? Platform::TimeSpan::Zero() : left;
}

void IAPBannerDataItem::UpdateDisplay() {
  const auto& package = Data();
  if (!package) return;
  DefaultShopPackageDataListItem::UpdateDisplay();
  const auto& asset = package->Asset();
  if (asset == nullptr) return;
  ShowSprite(Icon(), Sprite(asset->Id(), "Shop"), false);
  ShowTitle();
  // Depends on the duration, not the time left, so a finished offer still shows its timer, at
  // zero.
  ShowIfLive(timer_, asset->Duration() > 0);
  if (auto* timer = bannerTimerText_.Get()) {
    const auto left = TimeLeft();
    timer->format = CountDownFormatFor(left);
    timer->SetTime(left);
  }
  // The asset's description goes in as literal text here, not as a text key; only "VALUE" is
  // looked up.
  if (auto* sticker = stickerText_.Get())
    sticker->SetText("<size=52>" + asset->Desc() + "</size>\n" + Text("VALUE", "Common"));
  ShowIfLive(sticker_, !asset->Desc().empty() && package->DailyBoughtAvailable());
  const auto offered = Offered();
  const bool priced = !offered.empty() && UpdateCostVisual(Price(0), *offered.front(), false);
  // The two limits act differently: a used-up lifetime limit hides the whole banner, while a
  // used-up daily limit only dims it and removes the price button and sticker.
  GameObject().SetActive(package->LifetimeAvailable());
  isDim = !package->DailyBoughtAvailable();
  DefaultShopPackageDataListItem::UpdateDisplay();
  ShowPriceButton(0, priced && !isDim);
}

void IAPBannerDataItem::ForEachRef(const Platform::RefVisitor& visit) {
  FactoryShopCell::ForEachRef(visit);
  visit(timer_, bannerTimerText_, sticker_, stickerText_);
}

// --- BigBannerShopDataItem ---

void BigBannerShopDataItem::UpdateDisplay() {
  // This cell neither sets isDim nor calls the base display; it touches only the picture, title
  // and price buttons.
  const auto& asset = Data() ? Data()->Asset() : nullptr;
  if (asset == nullptr) return;
  ShowSprite(Icon(), Sprite(asset->Id(), "Shop"), false);
  ShowTitle();
  const auto offered = Offered();
  for (int i = 0; i < MaxPrices; ++i) {
    const bool has = static_cast<size_t>(i) < offered.size();
    ShowPriceButton(i, has && UpdateCostVisual(Price(i), *offered[static_cast<size_t>(i)], false));
  }
}

// --- ShopPageSingleLineButtonDataListItem ---

void ShopPageSingleLineButtonDataListItem::UpdateDisplay() {
  const auto& asset = Data() ? Data()->Asset() : nullptr;
  // Writes straight to the text part, so the description block's visibility is not changed even
  // for an empty text.
  if (asset != nullptr && Description() != nullptr) Description()->SetText(Text(asset->Desc()));
}

// --- FactoryShopPackageDataList ---

void FactoryShopPackageDataList::SetLayoutTemplate(ShopPackageLayoutType type,
                                                   Mintwell::DefaultShopPackageDataListItem* item) {
  // The layout's enum value is the slot number. As size_t a negative value becomes huge, so the
  // single upper bound check rejects it too.
  const auto index = static_cast<size_t>(type);
  if (index < templates_.size()) templates_[index].Set(item);
}

void FactoryShopPackageDataList::SetLayoutType(ShopPackageLayoutType type) {
  DefaultShopPackageDataList::SetLayoutType(type);
  const auto index = static_cast<size_t>(type);
  // A layout without a registered template keeps the list's current one; only the base class's
  // layout change takes effect.
  if (index < templates_.size())
    if (auto* item = templates_[index].Get()) SetTemplate(item);
}

void FactoryShopPackageDataList::ForEachRef(const Platform::RefVisitor& visit) {
  DefaultShopPackageDataList::ForEachRef(visit);
  // Visits the templates of all layouts, not just the one in use, since a later layout change may
  // need any of them.
  visit(templates_);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
