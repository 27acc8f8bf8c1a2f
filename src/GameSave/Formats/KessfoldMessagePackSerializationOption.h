#pragma once
// The options every controller record is written and read with: the game's resolver first, then
// the standard one; LZ4 block framing; limits on what untrusted bytes may unpack into.
#include <memory>

#include "GameSave/Formats/Formatter.h"

namespace Velmora::GameSave {

class KessfoldMessagePackSerializationOption {
 public:
  // Built on first use and kept until RefreshResolverCache.
  static std::shared_ptr<const MessagePackSerializerOptions> KessfoldOptions();
  static void RefreshResolverCache();
};

}  // namespace Velmora::GameSave
