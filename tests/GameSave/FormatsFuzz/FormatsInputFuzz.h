#pragma once
// One entry for libFuzzer and for the seed-corpus test: untrusted bytes reach the reader of one
// saved controller, chosen by the first byte, restoring into a small live model of every node kind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::GameSave::Fuzz {

// The saved keys in the order of the converters (the member for a controller without a key).
const std::vector<std::string>& FormatKeys();

// Never throws; a broken invariant aborts.
int FuzzFormatsInput(const uint8_t* data, size_t size);

// What each controller's writer gives for the live model: one seed per key.
std::vector<std::vector<uint8_t>> WriterSeeds();

}  // namespace Velmora::GameSave::Fuzz
