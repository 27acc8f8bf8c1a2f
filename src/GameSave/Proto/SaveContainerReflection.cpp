#include "GameSave/Proto/SaveContainerReflection.h"

namespace Velmora::GameSaveProto {

const google::protobuf::FileDescriptor* SaveContainerReflection::Descriptor() {
  return SaveContainer::descriptor()->file();
}

}  // namespace Velmora::GameSaveProto
