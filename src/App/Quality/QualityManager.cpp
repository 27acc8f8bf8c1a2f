#include "App/Quality/QualityManager.h"

#include <string>

#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::QualityManagement {

int32_t Extensions::GetTargetFrameRate(QualityLevel level) {
  const auto rate = Velmora::Platform::EnumExtensions::GetAttribute<TargetFrameRateAttribute>(level);
  return rate ? rate->TargetFrameRate : 0;
}

std::string Extensions::GetAssetBundleVariant(QualityLevel level) {
  const auto variant = Velmora::Platform::EnumExtensions::GetAttribute<AssetBundleVariantAttribute>(level);
  return variant ? std::string(variant->AssetBundleVariant) : std::string();
}

QualityManager::QualityManager(std::shared_ptr<Velmora::Platform::GraphicsSettings> graphics)
    : graphics_(std::move(graphics)) {
  if (!graphics_)
    throw Velmora::Platform::ArgumentNullException("The quality manager needs the graphics settings");
}

void QualityManager::Initialize() { SetQualityLevel(GetQualityLevel()); }

QualityLevel QualityManager::GetQualityLevel() const {
  return static_cast<QualityLevel>(graphics_->GetQualityLevel());
}

void QualityManager::SetQualityLevel(QualityLevel level) {
  if (!Velmora::Platform::EnumExtensions::IsDefinedEnum(level)) {
    throw Velmora::Platform::ArgumentOutOfRangeException("No quality level " +
                                                         std::to_string(static_cast<int>(level)));
  }
  graphics_->SetQualityLevel(static_cast<int>(level));
  graphics_->SetTargetFrameRate(Extensions::GetTargetFrameRate(level));
}

}  // namespace Velmora::QualityManagement
