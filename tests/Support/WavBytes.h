/*
 * Builds a canonical 44-byte header followed by zeroed sample data, all in memory.
 */
#pragma once
// A RIFF WAVE file of silence with the header fields given, for clip tests.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Velmora::Testing {

inline std::vector<std::uint8_t> WavBytes(int format, int channels, int rate, int bits,
                                          std::uint32_t dataBytes) {
  std::vector<std::uint8_t> out;
  // Writes the low bytes first, as RIFF requires: 16 in 4 bytes becomes 10 00 00 00 in hex.
  auto number = [&out](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto text = [&out](std::string_view t) { out.insert(out.end(), t.begin(), t.end()); };
  text("RIFF");
  // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36.
  number(36 + dataBytes, 4);
  text("WAVEfmt ");
  number(16, 4);
  number(static_cast<std::uint32_t>(format), 2);
  number(static_cast<std::uint32_t>(channels), 2);
  number(static_cast<std::uint32_t>(rate), 4);
  // Bytes per second, then bytes per sample frame: 44100 Hz, 2 channels and 16 bits give 176400
  // and 4.
  number(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  number(static_cast<std::uint32_t>(channels * bits / 8), 2);
  number(static_cast<std::uint32_t>(bits), 2);
  text("data");
  number(dataBytes, 4);
  out.resize(out.size() + dataBytes, 0);
  return out;
}

}  // namespace Velmora::Testing
