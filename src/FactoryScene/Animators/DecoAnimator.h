#pragma once
// The base of the progress animators: components that show a progress t in [0, 1] as a visual
// state (a position, a scale, visible objects, fired events), so that a view can follow a
// simulation node frame by frame instead of playing free-running clips. Callers always go
// through Interp, which applies the start and end window and the cut-offs before the member's
// own InterpValue.
#include "Platform/Scene/Component.h"

namespace Velmora::Grillhaus {

class DecoAnimator : public Platform::Component {
 public:
  float StartCutOff = 0.0f;
  float EndCutOff = 0.0f;
  // The last raw progress given to Interp.
  float CurrentTime = 0.0f;
  float StartAt = 0.0f;
  float EndAt = 1.0f;
  // A progress of 1 or more shows the start state.
  bool setZereAtEnd = false;

  void Interp(float t);
  virtual void Setup() {}

  // clamp((x - StartCutOff) / (1 - StartCutOff - EndCutOff), 0, 1); cut-offs that leave no
  // room make a step at StartCutOff.
  float Cutoff(float x) const;

 protected:
  void OnEnable() override { Setup(); }
  virtual void InterpValue(float /*t*/) {}
};

}  // namespace Velmora::Grillhaus
