#pragma once
// The one dim layer shared by every dialog and video: counted, so nested users each add one dim
// and take one away.
namespace Velmora::Platform {

class IDimViewController {
 public:
  virtual ~IDimViewController() = default;
  virtual void Dim() = 0;
  virtual void Dismiss() = 0;
};

}  // namespace Velmora::Platform
