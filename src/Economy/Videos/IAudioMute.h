#pragma once
namespace Velmora::Mintwell {

// The sound switch the video flow needs: muted while a video plays, the stored volume back after.
class IAudioMute {
 public:
  virtual ~IAudioMute() = default;
  virtual void SetMute(bool mute) = 0;
};

}  // namespace Velmora::Mintwell
