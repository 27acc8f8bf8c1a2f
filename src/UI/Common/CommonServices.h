#pragma once
// What the game's common elements need of the application frame, the factory scene and the
// tutorial: localized texts by key and table, currency icons by name, and a callback once a
// tutorial is complete. The layers that own those services implement these.
#include <functional>
#include <memory>
#include <string>

#include "UI/Common/TutorialCheckpoint.h"

namespace Velmora::Platform {
class Sprite;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {

class ILocalizedTexts {
 public:
  virtual ~ILocalizedTexts() = default;
  // The text of `key` in `table` in the player's language (with the usual fallbacks).
  virtual std::string Get(const std::string& key, const std::string& table) const = 0;
};

class IIconProvider {
 public:
  virtual ~IIconProvider() = default;
  // The sprite `name` in the icon folder `folder`; none when there is no such icon.
  virtual std::shared_ptr<const Platform::Sprite> GetResources(const std::string& name,
                                                               const std::string& folder) const = 0;
  // The currency icon `name` of folder "Cashes".
  std::shared_ptr<const Platform::Sprite> GetCashIcon(const std::string& name) const {
    return GetResources(name, "Cashes");
  }
};

class ITutorialCompletion {
 public:
  virtual ~ITutorialCompletion() = default;
  // Runs `callback` at once when the tutorial of that checkpoint is complete (or has no
  // tutorial), else when it completes.
  virtual void DoOnComplete(TutorialCheckpoint checkpoint, std::function<void()> callback) = 0;
};

// The colour as "#RRGGBBAA", upper-case.
std::string ColorToHex(float r, float g, float b, float a);

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
