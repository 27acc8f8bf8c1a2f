/*
 * Builds the list of values and actions that the debug console shows and carries them out.
 * Options() wraps the getters, setters and actions in closures over this object, so the console
 * reads and changes its live state. Game actions go through Menu() to the scene's InGameOnGuiDebug
 * and throw when there is none, while the rendering scale, shadow and Firebase members do without
 * their service when SetServices has not supplied it. The values edited in the console, such as
 * the placement id and the currency, are the arguments of the actions pressed later.
 */
#include "Services/Debug/DebugConsoleOptions.h"

#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Backend/Firebase.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Immediate/DebugConsole.h"
#include "Platform/Tasks/Task.h"
#include "Services/Debug/InGameOnGuiDebug.h"

namespace Velmora::Grillhaus::Debug {

namespace {

// Both the starting amount and the factor for each further power in NextCashGain.
constexpr int64_t CashGainBase = 100'000;

// Takes the shared pointer by value: the coroutine's frame then keeps Firebase alive while it
// waits, even if SetServices swaps the service meanwhile. Exceptions are caught here because the
// caller forgets the task and would not see them.
Platform::Task<void> LogSampleEventAsync(std::shared_ptr<Platform::IFirebase> firebase) {
  try {
    Platform::Log::Warning("FirebaseAnalytics.GetAnalyticsInstanceIdAsync()");
    const std::string id = co_await firebase->GetAnalyticsInstanceIdAsync();
    Platform::Log::Warning("Firebase Analytics Id:" + id);
    // Reached after the id has arrived; if fetching the id throws, no event is sent.
    firebase->LogEvent("TestEvent", std::nullopt);
  } catch (const std::exception& error) {
    Platform::Log::Exception(error, "Exception during Firebase Analytics Log Event");
  }
}

}  // namespace

// Built on the first call and kept until the program ends, so the closures handed to the console
// by OnStartup do not outlive the object they point to.
DebugConsoleOptions& DebugConsoleOptions::Current() {
  static DebugConsoleOptions current;
  return current;
}

Platform::Disposable DebugConsoleOptions::OnStartup(Platform::DebugConsole& console) {
  return console.AddOptionContainer(Current().Options());
}

// Either pointer may be null; the members that use them check first. The token handles came from
// the service being replaced, so they are dropped along with it.
void DebugConsoleOptions::SetServices(std::shared_ptr<Platform::GraphicsSettings> graphics,
                                      std::shared_ptr<Platform::IFirebase> firebase) {
  graphics_ = std::move(graphics);
  firebase_ = std::move(firebase);
  tokenHandlers_.clear();
}

// Looked up anew on each call, because the component comes and goes with its scene and a kept
// pointer could dangle.
InGameOnGuiDebug& DebugConsoleOptions::Menu() {
  InGameOnGuiDebug* menu = InGameOnGuiDebug::Instance();
  if (menu == nullptr) throw Platform::InvalidOperationException("The scene has no InGameOnGuiDebug object");
  return *menu;
}

float DebugConsoleOptions::RenderScale() const { return graphics_ ? graphics_->RenderScale() : 1.0f; }

void DebugConsoleOptions::SetRenderScale(float value) {
  if (graphics_) graphics_->SetRenderScale(value);
}

// Without graphics settings the console shows None, matching SetShadowType, which then changes
// nothing.
int DebugConsoleOptions::ShadowType() const {
  return static_cast<int>(graphics_ ? graphics_->SceneLightShadows() : Platform::LightShadows::None);
}

void DebugConsoleOptions::SetShadowType(int value) {
  // The number is checked before the cast: anything below 0 or above Soft is ignored and the
  // current mode stays.
  if (graphics_ && value >= 0 && value <= static_cast<int>(Platform::LightShadows::Soft))
    graphics_->SetSceneLightShadows(static_cast<Platform::LightShadows>(value));
}

// Unlike the render scale and shadow getters, this one has no fallback: reading it without the
// menu component throws.
int DebugConsoleOptions::QualityLevel() const { return Menu().GetQualityLevel(); }

void DebugConsoleOptions::SetQualityLevel(int value) { Menu().SetQualityLevel(value); }

void DebugConsoleOptions::Save() { Menu().Save(); }
void DebugConsoleOptions::SaveAsync() { Menu().SaveAsync(); }
void DebugConsoleOptions::DeleteSave() { Menu().DeleteSave(); }
void DebugConsoleOptions::PullCloudSave() { Menu().PullCloudSave(); }
void DebugConsoleOptions::PushCloudSave() { Menu().PushCloudSave(); }
void DebugConsoleOptions::LogIncomeEffects() { Menu().LogIncomeEffects(); }
void DebugConsoleOptions::RemoveIncomeEffects() { Menu().RemoveIncomeEffects(); }
void DebugConsoleOptions::BoostInfo() { Menu().BoostInfo(); }
void DebugConsoleOptions::GainResearchPoint1() { Menu().GainResearchPoint1(); }
void DebugConsoleOptions::ClaimDailyReward() { Menu().ClaimDailyReward(); }
void DebugConsoleOptions::SimulateIdle() { Menu().SimulateIdle(); }
// Uses the placement id as it stands when the action is pressed, not as it was when the options
// were listed.
void DebugConsoleOptions::PreloadAd() { Menu().PreloadAd(placementId_); }
void DebugConsoleOptions::PlayAd() { Menu().PlayAd(placementId_); }
void DebugConsoleOptions::ClearCash() { Menu().ClearCash(currencyToModify_); }
void DebugConsoleOptions::ClearSuperCash() { Menu().ClearSuperCash(); }

// Multiplies once per power: a power of 1 gives 100,000 * 100,000 = 10^10, a power of 2 gives
// 10^15. The amount is also kept for CashGain(), which therefore shows the last gain asked for,
// not the one a changed power would give.
DebugConsoleOptions::BigInteger DebugConsoleOptions::NextCashGain() {
  BigInteger amount(CashGainBase);
  for (int i = 0; i < cashGainPower_; ++i) amount = amount * BigInteger(CashGainBase);
  cashGain_ = amount;
  return amount;
}

// Menu() is evaluated before the argument, so when it throws, the kept cash gain is left as it
// was.
void DebugConsoleOptions::AddCurrency() { Menu().AddCurrency(currencyToModify_, NextCashGain()); }

void DebugConsoleOptions::AddSuperCash() { Menu().AddSuperCash(NextCashGain()); }

void DebugConsoleOptions::GetFirebaseMessagingToken() {
  // Every press adds a subscription and keeps its handle until SetServices clears them; after two
  // presses an arriving token is logged twice.
  if (!firebase_) return;
  // The token is a credential of this install: say that one came, never what it is.
  tokenHandlers_.push_back(firebase_->MessagingTokenReceived.Subscribe([](const std::string& token) {
    Platform::Log::Warning("Received a Firebase Messaging token (" + std::to_string(token.size()) +
                           " characters)");
  }));
}

void DebugConsoleOptions::RequestFirebaseCloudMessagingPermission() {
  // Forget starts the request without waiting for it, so the action returns to the console at
  // once.
  if (firebase_) Platform::Forget(firebase_->RequestMessagingPermissionAsync());
}

void DebugConsoleOptions::LogSampleEvent() {
  if (firebase_) Platform::Forget(LogSampleEventAsync(firebase_));
}

void DebugConsoleOptions::ForceCrash() { Platform::ForceCrash(forcedCrashCategory_); }

// Makes a new list on each call. The closures hold a plain pointer to this object, which must
// outlive the list and whoever keeps it.
std::shared_ptr<const Platform::ConsoleOptions> DebugConsoleOptions::Options() {
  auto options = std::make_shared<Platform::ConsoleOptions>();
  auto* self = this;
  auto& p = options->properties;
  p.push_back({"PlacementId", "Function Tests",
               Platform::ConsoleTextValue{[self] { return self->PlacementId(); },
                                          [self](std::string v) { self->SetPlacementId(std::move(v)); }}});
  p.push_back(
      {"CurrencyToModify", "Currency",
       Platform::ConsoleTextValue{[self] { return self->CurrencyToModify(); },
                                  [self](std::string v) { self->SetCurrencyToModify(std::move(v)); }}});
  p.push_back({"CashGainPower", "Currency",
               Platform::ConsoleIntValue{[self] { return self->CashGainPower(); },
                                         [self](int v) { self->SetCashGainPower(v); }}});
  p.push_back({"RenderScale", "Rendering",
               Platform::ConsoleFloatValue{[self] { return self->RenderScale(); },
                                           [self](float v) { self->SetRenderScale(v); }, 0.1f, 1.0f}});
  // The choice travels as an index and is cast to LightShadows, so the labels must stay in the
  // order of the enumerators.
  p.push_back({"ShadowType", "Rendering",
               Platform::ConsoleChoiceValue{{"None", "Hard", "Soft"},
                                            [self] { return self->ShadowType(); },
                                            [self](int v) { self->SetShadowType(v); }}});
  p.push_back({"QualityLevel", "Rendering",
               Platform::ConsoleIntValue{[self] { return self->QualityLevel(); },
                                         [self](int v) { self->SetQualityLevel(v); }}});
  // Here too the index is cast straight to the enum: a new category needs its label at the
  // matching position.
  p.push_back(
      {"ForcedCrashCategory", "Diagnostics",
       Platform::ConsoleChoiceValue{
           {"AccessViolation", "FatalError", "Abort", "PureVirtualFunction"},
           [self] { return static_cast<int>(self->ForcedCrashCategory()); },
           [self](int v) { self->SetForcedCrashCategory(static_cast<Platform::ForcedCrashCategory>(v)); }}});
  // These tables pair the label shown in the console with the member function it runs. A new
  // action needs an entry in one of them to be listed.
  const std::pair<const char*, void (DebugConsoleOptions::*)()> gameSave[] = {
      {"Save", &DebugConsoleOptions::Save},
      {"SaveAsync", &DebugConsoleOptions::SaveAsync},
      {"DeleteSave", &DebugConsoleOptions::DeleteSave},
      {"PullCloudSave", &DebugConsoleOptions::PullCloudSave},
      {"PushCloudSave", &DebugConsoleOptions::PushCloudSave}};
  const std::pair<const char*, void (DebugConsoleOptions::*)()> debug[] = {
      {"LogIncomeEffects", &DebugConsoleOptions::LogIncomeEffects},
      {"RemoveIncomeEffects", &DebugConsoleOptions::RemoveIncomeEffects}};
  const std::pair<const char*, void (DebugConsoleOptions::*)()> tests[] = {
      {"BoostInfo", &DebugConsoleOptions::BoostInfo},
      {"GainResearchPoint1", &DebugConsoleOptions::GainResearchPoint1},
      {"ClaimDailyReward", &DebugConsoleOptions::ClaimDailyReward},
      {"SimulateIdle", &DebugConsoleOptions::SimulateIdle},
      {"PreloadAd", &DebugConsoleOptions::PreloadAd},
      {"PlayAd", &DebugConsoleOptions::PlayAd},
      {"GetFirebaseMessagingToken", &DebugConsoleOptions::GetFirebaseMessagingToken},
      {"RequestFirebaseCloudMessagingPermission",
       &DebugConsoleOptions::RequestFirebaseCloudMessagingPermission},
      {"LogSampleEvent", &DebugConsoleOptions::LogSampleEvent}};
  const std::pair<const char*, void (DebugConsoleOptions::*)()> currency[] = {
      {"ClearCash", &DebugConsoleOptions::ClearCash},
      {"ClearSuperCash", &DebugConsoleOptions::ClearSuperCash},
      {"AddCurrency", &DebugConsoleOptions::AddCurrency},
      {"AddSuperCash", &DebugConsoleOptions::AddSuperCash}};
  // `options` is captured by reference because `add` runs only within this call. The stored
  // closures outlive the tables, so they copy the member pointer instead of referring to an entry.
  auto add = [&options, self](const char* category, const auto& list) {
    for (const auto& [name, action] : list)
      options->actions.push_back({name, category, [self, action = action] { (self->*action)(); }});
  };
  add("Game Save", gameSave);
  add("Debug", debug);
  add("Function Tests", tests);
  add("Currency", currency);
  options->actions.push_back({"ForceCrash", "Diagnostics", [self] { self->ForceCrash(); }});
  return options;
}

}  // namespace Velmora::Grillhaus::Debug
