// Writes, reads and updates a save file from the command line, so that an outside reader can
// check the bytes the store writes and hand it bytes made without this code.
//   write  <folder> <password>                 a fresh store "Player" with fixed entries, committed
//   read   <folder> <password> <key>[=<type>]... loads "Player" and prints key, type and JSON per line
//                                              (a key without a type is read untyped)
//   update <folder> <password>                 loads "Player", adds "Added" = "new" and commits
//   types                                      prints the registered save type names, one a line
// Exit 2 with the error on stderr when the store refuses the file.
#include <cstdint>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/SaveTypeRegistry.h"

namespace {

using namespace Velmora::GameSave;

int Run(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "types") {
    for (const SaveType* type : SaveTypeRegistry::Instance().Types()) std::cout << type->Name() << '\n';
    return 0;
  }
  if (argc < 4) {
    std::cerr << "usage: SaveFileTool types | write|read|update <folder> <password> [key[=type]...]\n";
    return 1;
  }
  const std::string command = argv[1];
  auto fallback = std::make_shared<DefaultSaveConverter>();
  EncryptedGameSave store("Player", SaveSettings{argv[2], argv[3]}, fallback);
  if (command == "write") {
    store.Write("CurrentMapId", std::string("map_1"));
    store.Write("Count", int32_t{7});
    store.Write("Flag", true);
    store.Write("Rate", 0.25);
    store.Write("Unlocked", std::vector<std::string>{"stage_1", "stage_2"});
    store.Write("Hires",
                std::map<std::string, std::map<std::string, int32_t>>{{"stage_1", {{"Production", 2}}}});
    store.Commit();
    return 0;
  }
  if (command == "update") {
    store.Write("Added", std::string("new"));
    store.Commit();
    return 0;
  }
  if (command == "read") {
    store.Reload();
    for (int i = 4; i < argc; ++i) {
      const std::string pair = argv[i];
      const size_t equals = pair.find('=');
      const std::string key = pair.substr(0, equals);
      const std::string typeName = equals == std::string::npos ? "" : pair.substr(equals + 1);
      if (!store.ContainsKey(key)) {
        std::cout << key << "\t(missing)\n";
        continue;
      }
      const SaveType* type = ResolveSaveType(typeName);
      if (type == nullptr && equals != std::string::npos) {
        std::cerr << "unknown type '" << typeName << "'\n";
        return 1;
      }
      const SerializedValue json = fallback->Serialize(type ? store.ReadAs(key, *type) : store.Read(key));
      std::cout << key << '\t' << json.typeName << '\t' << std::string(json.bytes.begin(), json.bytes.end())
                << '\n';
    }
    return 0;
  }
  std::cerr << "unknown command '" << command << "'\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 2;
  }
}
