/*
 * Reaches the descriptor through SaveContainer, so it describes the whole .proto file that
 * declares that message.
 */
#include "GameSave/Proto/SaveContainerReflection.h"

#include <google/protobuf/descriptor.h>

#include "GameSave/Proto/SaveContainer.pb.h"

namespace Velmora::GameSaveProto {

const google::protobuf::FileDescriptor* SaveContainerReflection::Descriptor() {
  return SaveContainer::descriptor()->file();
}

}  // namespace Velmora::GameSaveProto
