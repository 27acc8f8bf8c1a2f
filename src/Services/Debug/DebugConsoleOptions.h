#pragma once
// The game's page of options in the debug console: values to edit and actions to press, by
// category. Most actions forward to the debug menu's component (InGameOnGuiDebug::Instance());
// the others reach Firebase, the rendering settings and the engine's crash test.
#include <memory>
#include <string>

#include "Platform/Core/ForcedCrash.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform {
class DebugConsole;
class GraphicsSettings;
class IFirebase;
struct ConsoleOptions;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Debug {

class InGameOnGuiDebug;

class DebugConsoleOptions {
 public:
  using BigInteger = Velmora::Platform::BigInteger;

  static DebugConsoleOptions& Current();

  // Lists Current's options in the console until the handle is disposed.
  static Platform::Disposable OnStartup(Platform::DebugConsole& console);

  void SetServices(std::shared_ptr<Platform::GraphicsSettings> graphics,
                   std::shared_ptr<Platform::IFirebase> firebase);

  // --- Values ---
  const std::string& PlacementId() const { return placementId_; }
  void SetPlacementId(std::string value) { placementId_ = std::move(value); }
  const std::string& CurrencyToModify() const { return currencyToModify_; }
  void SetCurrencyToModify(std::string value) { currencyToModify_ = std::move(value); }
  int CashGainPower() const { return cashGainPower_; }
  void SetCashGainPower(int value) { cashGainPower_ = value; }
  float RenderScale() const;
  void SetRenderScale(float value);
  int ShadowType() const;
  void SetShadowType(int value);
  int QualityLevel() const;
  void SetQualityLevel(int value);
  Platform::ForcedCrashCategory ForcedCrashCategory() const { return forcedCrashCategory_; }
  void SetForcedCrashCategory(Platform::ForcedCrashCategory value) { forcedCrashCategory_ = value; }
  const BigInteger& CashGain() const { return cashGain_; }

  // --- Actions ---
  void Save();
  void SaveAsync();
  void DeleteSave();
  void PullCloudSave();
  void PushCloudSave();
  void LogIncomeEffects();
  void RemoveIncomeEffects();
  void BoostInfo();
  void GainResearchPoint1();
  void ClaimDailyReward();
  void SimulateIdle();
  void PreloadAd();
  void PlayAd();
  void ClearCash();
  void ClearSuperCash();
  void AddCurrency();
  void AddSuperCash();
  void GetFirebaseMessagingToken();
  void RequestFirebaseCloudMessagingPermission();
  void LogSampleEvent();
  void ForceCrash();

  // The options as the console lists them.
  std::shared_ptr<const Platform::ConsoleOptions> Options();

 private:
  // The debug menu's component; InvalidOperationException when the scene has none.
  static InGameOnGuiDebug& Menu();
  // 100,000 ^ (CashGainPower + 1), 100,000 for a power of 0 or less.
  BigInteger NextCashGain();

  std::string placementId_ = "FreeChest";
  std::string currencyToModify_ = "cash1";
  int cashGainPower_ = 1;
  BigInteger cashGain_;
  Platform::ForcedCrashCategory forcedCrashCategory_ = Platform::ForcedCrashCategory::AccessViolation;
  std::shared_ptr<Platform::GraphicsSettings> graphics_;
  std::shared_ptr<Platform::IFirebase> firebase_;
  std::vector<Platform::Disposable> tokenHandlers_;
};

}  // namespace Velmora::Grillhaus::Debug
