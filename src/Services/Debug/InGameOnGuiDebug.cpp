/*
 * Carries out the debug actions on the game's services and puts buttons for many of them into the
 * on-screen debug menu. Awake publishes the component as the instance through which the debug
 * console reaches the same methods; Start then fills the menu. Currency changes, whether cash,
 * super cash or research points, go to the one wallet of the inventory manager. The buttons
 * capture `this` and use services_ when pressed, so the services have to be in place by then.
 */
#include "Services/Debug/InGameOnGuiDebug.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "App/Quality/QualityManager.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"
#include "Services/Debug/OnGuiDebugManager.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Debug {

namespace {

// The attribute by which LogIncomeEffects and RemoveIncomeEffects pick out the income effects;
// both have to use the same key, or the log would not show what gets removed.
constexpr const char* ConversionRateKey = "BaseNode.ConversionRate";
// The design data's timed boosts and the first research tree's root, which BoostInfo uses.
constexpr const char* InfoBoosts[] = {"boost_x2_1h", "boost_x3_30m"};
constexpr const char* InfoResearchNode = "root_speed";

}  // namespace

// If two components exist, the one that woke last is the instance.
void InGameOnGuiDebug::Awake() { instance_ = this; }

void InGameOnGuiDebug::Start() { ReloadOnDebugUI(); }

// Clears the pointer only if it is still this one: when a new scene's component has already taken
// over, destroying the old one must not unset it.
void InGameOnGuiDebug::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

// The menu is looked up on the same scene object; null when that object has none.
OnGuiDebugManager* InGameOnGuiDebug::Menu() { return GameObject().GetComponent<OnGuiDebugManager>(); }

// Empty when there are no factories, no active one, or the active one has no stage, so the menu
// can be built before a stage is loaded.
std::string InGameOnGuiDebug::StageCurrency() const {
  const auto factory = services_.nodeFactories ? services_.nodeFactories->ActiveFactory() : nullptr;
  return factory && factory->Stage() ? factory->Stage()->Currency() : std::string();
}

void InGameOnGuiDebug::ReloadOnDebugUI() {
  OnGuiDebugManager* menu = Menu();
  if (menu == nullptr) return;
  // Emptying the menu first lets this run again, for instance after a change of stage, without
  // doubling the buttons.
  menu->RemoveAll();
  menu->AddOnGUIButton([this] { SaveAsync(); }, "SaveAsync", "Game Save");
  menu->AddOnGUIButton([this] { Save(); }, "Save", "Game Save");
  menu->AddOnGUIButton([this] { DeleteSave(); }, "Delete", "Game Save");
  menu->AddOnGUIButton([this] { PullCloudSave(); }, "Pull From Cloud", "Game Save");
  menu->AddOnGUIButton([this] { PushCloudSave(); }, "Push To Cloud", "Game Save");
  menu->AddOnGUIButton([this] { GainResearchPoint1(); }, "researh1");
  menu->AddOnGUIButton([this] { PlayRewardedVideo(); }, "RewardedVideo");
  menu->AddOnGUIButton([this] { ClaimDailyReward(); }, "ClaimDaily");
  for (int i = 1; i <= 9; ++i) {
    // Single precision on purpose: from 1000^4 on the amounts are the nearest floats.
    const float amount = std::pow(1000.0f, static_cast<float>(i));
    const BigInteger value(static_cast<double>(amount));
    // The amount is fixed when the button is made, but the currency is asked for at the press, so
    // the cash goes to the stage active at that moment.
    menu->AddOnGUIButton([this, value] { AddCurrency(StageCurrency(), value); },
                         "Add Cash " + Mintwell::NumberUtil::ToFriendlyString(value), "Cash");
  }
  menu->AddOnGUIButton([this] { ClearCash(StageCurrency()); }, "Clear Cash", "Cash");
  for (int amount = 10; amount <= 50; amount += 10)
    menu->AddOnGUIButton([this, amount] { AddSuperCash(BigInteger(amount)); },
                         "Add Super " + Mintwell::NumberUtil::ToFriendlyString(BigInteger(amount)), "Cash");
  menu->AddOnGUIButton([this] { ClearSuperCash(); }, "Clear Super", "Cash");
  // Read once for both the label and the lookup, so the button logs the currency it names. After a
  // change of stage it keeps the old one until the menu is reloaded.
  const std::string currency = StageCurrency();
  menu->AddOnGUIButton(
      [this, currency] {
        BigInteger amount;
        services_.inventoryManager->Wallet()->TryGetValue(currency, amount);
        Platform::Log::Information(currency + ": " + amount.ToString());
      },
      currency);
  menu->AddOnGUIButton([this] { SimulateIdle(); }, "Idle Cash");
  menu->AddOnGUIButton([this] { BoostInfo(); }, "BoostInfo");
  const std::pair<const char*, float> scales[] = {
      {"Scale x1", 1.0f}, {"Scale x0.8", 0.8f}, {"Scale x0.5", 0.5f}, {"Scale x0.3", 0.3f}};
  // `scale = scale` copies the value into the closure, which outlives the local table.
  for (const auto& [label, scale] : scales)
    menu->AddOnGUIButton([this, scale = scale] { services_.graphics->SetRenderScale(scale); }, label,
                         "Rendering");
  const std::pair<const char*, Platform::LightShadows> shadows[] = {
      {"Shadow Hard", Platform::LightShadows::Hard},
      {"Shadow Soft", Platform::LightShadows::Soft},
      {"Shadow Off", Platform::LightShadows::None}};
  for (const auto& [label, mode] : shadows)
    menu->AddOnGUIButton([this, mode = mode] { services_.graphics->SetSceneLightShadows(mode); }, label,
                         "Rendering");
}

// Returns before the write has finished; Save() is the variant that makes a direct call with no
// task to wait for.
void InGameOnGuiDebug::SaveAsync() {
  Platform::Forget(services_.playerSaveDataManager->WritePlayerSaveAsync(false));
}

void InGameOnGuiDebug::Save() { services_.playerSaveDataManager->WritePlayerSave(); }

void InGameOnGuiDebug::DeleteSave() {
  namespace fs = std::filesystem;
  // With an error code, a missing save folder ends the walk at once instead of throwing. If the
  // walk breaks off midway, the saves found up to then are still deleted.
  std::error_code error;
  // The paths are collected first and removed afterwards, because deleting files from a folder
  // while iterating over it leaves unspecified what the iterator still sees.
  std::vector<fs::path> saves;
  for (fs::recursive_directory_iterator it(services_.saveFolder, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".savegame") saves.push_back(it->path());
  for (const fs::path& path : saves) {
    // A file that cannot be removed is logged and the loop goes on to the next.
    fs::remove(path, error);
    if (error) Platform::Log::Error("Could not delete " + path.string() + ": " + error.message());
  }
}

void InGameOnGuiDebug::PullCloudSave() { services_.playerSaveDataManager->PullCloudSave(); }

void InGameOnGuiDebug::PushCloudSave() { services_.playerSaveDataManager->PushCloudSave(); }

void InGameOnGuiDebug::GainResearchPoint1() { AddCurrency(ResearchCurrency, BigInteger(100'000)); }

void InGameOnGuiDebug::PlayRewardedVideo() {
  Platform::Forget(services_.rewardedVideoController->StartRewardedVideoAdAsync(std::string()));
}

void InGameOnGuiDebug::ClaimDailyReward() { services_.dailyRewardManager->TryCollectDailyReward(); }

// Publishes a made-up span of offline time on the game clock's stream, so whatever listens there
// reacts as it does to a real one.
void InGameOnGuiDebug::SimulateIdle() {
  services_.gameTimeManager->offlineTime().OnNext(Mintwell::FrameStats(0, 0, SimulatedIdleMilliseconds));
}

void InGameOnGuiDebug::PreloadAd(const std::string& placementId) {
  services_.zephraMediationController->PreloadAd(placementId);
}

void InGameOnGuiDebug::PlayAd(const std::string& placementId) {
  Platform::Forget(services_.rewardedVideoController->StartRewardedVideoAdAsync(placementId));
}

// Leaves the currency in the wallet with an amount of 0 instead of missing: a balance of 500 is
// removed, then 0 is added as a fresh entry.
void InGameOnGuiDebug::ClearCash(const std::string& currency) {
  auto& wallet = *services_.inventoryManager->Wallet();
  wallet.Remove(currency);
  wallet.Add(currency, BigInteger(0));
}

void InGameOnGuiDebug::ClearSuperCash() { ClearCash(SuperCurrency); }

// The common path for the gains: AddSuperCash and GainResearchPoint1 come through here with their
// own currency key.
void InGameOnGuiDebug::AddCurrency(const std::string& currency, const BigInteger& value) {
  Mintwell::IInventoryExtensions::Increment(*services_.inventoryManager->Wallet(), currency, value);
}

void InGameOnGuiDebug::AddSuperCash(const BigInteger& value) { AddCurrency(SuperCurrency, value); }

int InGameOnGuiDebug::GetQualityLevel() const {
  return static_cast<int>(services_.qualityManager->GetQualityLevel());
}

// `level` has to be the number of a QualityLevel enumerator; the cast converts it without
// checking.
void InGameOnGuiDebug::SetQualityLevel(int level) {
  services_.qualityManager->SetQualityLevel(static_cast<QualityManagement::QualityLevel>(level));
}

// Changes the game before it reports: it grants and uses the boosts, adds 1,000,000 super cash and
// buys the research node, then logs the stage's income multipliers. Pressing it again repeats all
// of this.
void InGameOnGuiDebug::BoostInfo() {
  auto& boosts = *services_.inventoryManager->BoostInventory();
  for (const char* id : InfoBoosts) {
    // One of the boost is put into the inventory right before it is used, so the press does not
    // depend on what the player owns.
    Mintwell::IInventoryExtensions::Increment(boosts, id, 1);
    services_.boostController->UseBoost(id);
  }
  AddSuperCash(BigInteger(1'000'000));
  auto& research = *services_.researchController;
  research.PurchaseResearchNode(research.GetNodeWithId(InfoResearchNode), true);
  const auto& stage = services_.nodeFactories->ActiveFactoryId();
  // Without an active stage there is nothing to log, but the boosts, cash and research above have
  // already been applied.
  if (!stage) return;
  for (const auto& [group, multiplier] : services_.boostController->GetIncomeBoostInformation(*stage)) {
    std::ostringstream line;
    line << group << " : " << multiplier;
    Platform::Log::Information(line.str());
  }
}

void InGameOnGuiDebug::LogIncomeEffects() {
  const auto factory = services_.nodeFactories->ActiveFactory();
  if (!factory) return;
  // The list of effects is a member of the concrete AttributeSet, hence the cast; with any other
  // kind of attributes nothing is logged.
  const auto set = std::dynamic_pointer_cast<Mintwell::AttributeSet>(factory->RootNode()->Attributes());
  if (!set) return;
  set->effects.ForEach([](const Mintwell::AttributeEffectPtr& effect) {
    if (effect->Attribute() != ConversionRateKey) return;
    std::ostringstream line;
    // The multiplier is worked out from a list holding this one effect, so the line shows its own
    // share and not the combined total.
    line << "Tag: " << effect->Tag() << " " << Mintwell::AttributeSet::CalculateAttributeMultiplier({effect});
    Platform::Log::Information(line.str());
  });
}

void InGameOnGuiDebug::RemoveIncomeEffects() {
  const auto factory = services_.nodeFactories->ActiveFactory();
  if (factory) {
    if (const auto set = factory->RootNode()->Attributes()) {
      // Matching effects are gathered first and removed after the walk, since RemoveEffect would
      // change the collection while ForEach is going through it.
      std::vector<Mintwell::AttributeEffectPtr> found;
      if (const auto concrete = std::dynamic_pointer_cast<Mintwell::AttributeSet>(set))
        concrete->effects.ForEach([&found](const Mintwell::AttributeEffectPtr& effect) {
          if (effect->Attribute() == ConversionRateKey) found.push_back(effect);
        });
      for (const auto& effect : found) set->RemoveEffect(effect);
    }
  }
  // Outside the factory check: the ad boosts are switched off even when no factory is active.
  for (const auto& ability : services_.adBoostController->Values()) ability->SetActive(false);
}

}  // namespace Velmora::Grillhaus::Debug
