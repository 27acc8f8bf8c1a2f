#pragma once
// The back-end client's services as its code names them: the interface every service has, the
// ids the native side knows them by, and the native classes the client calls.
#include "Platform/Backend/BackendServices.h"

namespace Velmora::Zephra {

// Every service receives the native side's messages addressed to it through messageDispatch.
using ZephraService = Platform::IBackendService;
using MediationService = Platform::IMediationService;

struct Analytics {
  static constexpr const char* SERVICE_NAME = "analytics";
};
struct Auth {
  static constexpr const char* SERVICE_NAME = "auth";
};
struct Consent {
  static constexpr const char* SERVICE_NAME = "consent";
};
struct Locale {
  static constexpr const char* SERVICE_NAME = "locale";
};
struct Mediation {
  static constexpr const char* SERVICE_NAME = "mediation";
};

// The native client's classes (the bridge's class is written two ways; both name one class).
namespace NativeClasses {
inline constexpr const char* ZephraSDK = "com/velmora/zephra/ZephraSDK";
inline constexpr const char* BridgeDotted = "com.velmora.zephrasdkbridgeandroid.ZephraSDKBridge";
inline constexpr const char* Bridge = "com/velmora/zephrasdkbridgeandroid/ZephraSDKBridge";
inline constexpr const char* AuthServiceListener = "com/velmora/zephrasdkbridgeandroid/AuthServiceListener";
inline constexpr const char* MediationServiceListener =
    "com/velmora/zephrasdkbridgeandroid/MediationServiceListener";
inline constexpr const char* HashMap = "java.util.HashMap";
inline constexpr const char* PutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
}  // namespace NativeClasses

}  // namespace Velmora::Zephra
