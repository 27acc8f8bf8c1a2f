#pragma once
// The engine's graphics quality index and the frame rate the app aims for. The window layer
// reads both each frame; nothing here renders.
namespace Velmora::Platform {

class GraphicsSettings {
 public:
  static constexpr int DefaultQualityLevel = 2;
  static constexpr int QualityLevelCount = 3;

  int GetQualityLevel() const { return qualityLevel_; }
  // Indexes outside 0 to QualityLevelCount - 1 are clamped; the change applies from the next frame.
  void SetQualityLevel(int index);

  // 0 or less: as fast as the display allows.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

 private:
  int qualityLevel_ = DefaultQualityLevel;
  int targetFrameRate_ = -1;
};

}  // namespace Velmora::Platform
