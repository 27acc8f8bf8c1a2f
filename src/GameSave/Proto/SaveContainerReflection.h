#pragma once
// The file descriptor of the container messages, for code that walks them by reflection.
namespace google::protobuf {
class FileDescriptor;
}

namespace Velmora::GameSaveProto {

struct SaveContainerReflection {
  static const google::protobuf::FileDescriptor* Descriptor();
};

}  // namespace Velmora::GameSaveProto
