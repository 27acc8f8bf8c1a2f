#pragma once
// Reads and sets the graphics quality level and keeps the target frame rate in step with it.
#include <memory>

#include "App/Quality/QualityLevel.h"
#include "Platform/DI/Lifecycle.h"

namespace Velmora::Platform {
class GraphicsSettings;
}

namespace Velmora::QualityManagement {

class IQualityManager {
 public:
  virtual ~IQualityManager() = default;
  virtual QualityLevel GetQualityLevel() const = 0;
  virtual void SetQualityLevel(QualityLevel level) = 0;
};

class QualityManager : public IQualityManager, public Velmora::Platform::IInitializable {
 public:
  explicit QualityManager(std::shared_ptr<Velmora::Platform::GraphicsSettings> graphics);

  // Re-applies the level the app starts with, so its frame rate holds from the first frame.
  void Initialize() override;
  QualityLevel GetQualityLevel() const override;
  void SetQualityLevel(QualityLevel level) override;

 private:
  std::shared_ptr<Velmora::Platform::GraphicsSettings> graphics_;
};

}  // namespace Velmora::QualityManagement
