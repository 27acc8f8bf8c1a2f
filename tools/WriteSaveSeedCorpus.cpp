// Writes the seed corpus of the save-input fuzz target into a folder:
//   WriteSaveSeedCorpus <folder>      (the tracked corpus is tests/GameSave/Fuzz/corpus)
// Each seed is one byte naming the way in (see SaveInputFuzz.h) followed by its bytes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <unordered_map>

#include "GameSave/Crypto/Gzip.h"
#include "GameSave/Proto/SaveContainer.pb.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/SaveTypeRegistry.h"
#include "SaveInputFuzz.h"

namespace {

using namespace Velmora::GameSave;
using Fuzz::Entry;

// Puts the entry byte ahead of the payload and replaces any file of that name. The folder must
// already exist. A failed open leaves the stream in a failed state, so the single check after the
// writes catches that too.
void Write(const std::filesystem::path& folder, const char* name, Entry entry,
           const std::vector<uint8_t>& bytes) {
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.put(static_cast<char>(entry));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

}  // namespace

// Returns 1 for wrong usage and 2 when building or writing a seed throws. Seeds written before a
// failure stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: WriteSaveSeedCorpus <folder>\n";
    return 1;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // Runs before the store is created and written to, so the fuzz target's types are registered
    // by the time values are saved.
    SaveTypeRegistry::Instance().RegisterOnce(&Fuzz::RegisterFuzzSaveTypes);
    // Nothing is committed: the store only exports.
    EncryptedGameSave store("Seed", SaveSettings{folder.string(), Fuzz::kPassword},
                            std::make_shared<DefaultSaveConverter>());
    // The values cover differing shapes: plain strings, a list, a nested map, a map with integer
    // keys, a flag and a number too large for 32 bits.
    store.Write("CurrentMapId", std::string("map_1"));
    store.Write("CurrentStageId", std::string("stage_1"));
    store.Write("StageUnlockRecord", std::vector<std::string>{"stage_1", "stage_2"});
    store.Write("ManagerHireCounts",
                std::map<std::string, std::map<std::string, int32_t>>{{"stage_1", {{"Production", 2}}}});
    store.Write("LAST_ONLINE_TIME", int64_t{1'767'000'000'000});
    store.Write("Rates", std::unordered_map<int64_t, double>{{3, 0.25}});
    store.Write("LinkedToCloud", false);
    const std::vector<uint8_t> exported = store.ExportBytes();

    // An entry map made directly, for the seeds that enter below the encryption.
    Velmora::GameSaveProto::SaveContainer entries;
    (*entries.mutable_entries())["CurrentStageId"].set_typeinfo(TypeOf<std::string>().Name());
    (*entries.mutable_entries())["CurrentStageId"].set_data("\"stage_1\"");
    (*entries.mutable_entries())["Counts"].set_typeinfo(TypeOf<std::vector<std::string>>().Name());
    (*entries.mutable_entries())["Counts"].set_data("[\"a\",\"b\"]");
    // Protobuf serializes into a string, while the seed writer and the compressor are handed a
    // byte vector, hence the copy.
    const std::string plain = entries.SerializeAsString();
    const std::vector<uint8_t> plainBytes(plain.begin(), plain.end());

    // The same exported bytes make two seeds; only the leading entry byte differs, so each reaches
    // the target by its own way in.
    Write(folder, "import-player", Entry::ImportBytes, exported);
    Write(folder, "savefile-player", Entry::SaveFile, exported);
    // Compressed but not encrypted, as this entry starts at the payload; the next seed holds the
    // same entry map without compression.
    Write(folder, "cipher-gzip-entries", Entry::CipherPayload,
          Velmora::Compression::GzipCompress(plainBytes));
    Write(folder, "entry-map", Entry::EntryMap, plainBytes);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 2;
  }
}
