#pragma once
// The file descriptor of the container messages, for code that walks them by reflection.
#include <google/protobuf/descriptor.h>

#include "GameSave/Proto/SaveContainer.pb.h"

namespace Velmora::GameSaveProto {

struct SaveContainerReflection {
  static const google::protobuf::FileDescriptor* Descriptor();
};

}  // namespace Velmora::GameSaveProto
