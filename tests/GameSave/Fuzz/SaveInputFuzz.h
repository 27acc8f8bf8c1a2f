#pragma once
// One entry for libFuzzer and for the seed-corpus test: untrusted bytes reach the store as an
// import, as a save file, or wrapped in valid encryption so the gzip and entry-map layers are
// reached too. The first byte picks the way in.
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Velmora::GameSave {
class SaveTypeRegistry;
}

namespace Velmora::GameSave::Fuzz {

enum class Entry : uint8_t { ImportBytes = 0, SaveFile = 1, CipherPayload = 2, EntryMap = 3 };

inline constexpr const char* kPassword = "fuzzseedpassword000000000";

// What one input did: refused on the way in, or taken with these entry keys, of which `readable`
// came back from an untyped read.
struct FuzzOutcome {
  bool accepted = false;
  std::set<std::string> keys;
  std::set<std::string> readable;
};

// Never throws; a broken invariant aborts.
FuzzOutcome RunSaveInput(const uint8_t* data, size_t size);

// The types the seeds hold beyond the store's own.
void RegisterFuzzSaveTypes(SaveTypeRegistry& types);

// A container whose cipher text (fixed salt, offset 0) decrypts to `gzip`.
std::vector<uint8_t> WrapCipherPayload(std::span<const uint8_t> gzip);
// A container of the given serialized entry map.
std::vector<uint8_t> WrapEntryMap(std::span<const uint8_t> entryMap);

}  // namespace Velmora::GameSave::Fuzz
