// The generated messages carry their own reflection; this unit only keeps the module a static library.
#include "GameSave/Proto/SaveContainer.pb.h"
