// The store's public headers leave the generated messages to the sources that use them, so a
// module that only keeps values in a store does not compile protobuf.
#include "GameSave/Proto/SaveContainerReflection.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Store/SaveFormat.h"

#ifdef GOOGLE_PROTOBUF_VERSION
#error "a public save header includes protobuf"
#endif
