/*
 * Describes a sound and, for clips made from WAV bytes, keeps the file's contents unchanged.
 * FromWav checks the header, walks the chunks to find the format and the size of the sample data,
 * works out the length from them and stores the bytes whole. No samples are decoded here.
 */
#include "Platform/Audio/AudioClip.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : name_(std::move(name)), length_(lengthSeconds), frequency_(frequency), channels_(channels) {
  if (lengthSeconds < 0.0f)
    throw ArgumentException("Audio clip '" + name_ + "' cannot have a negative length");
}

namespace {

// Lowest byte first: 44 AC 00 00 gives 0xAC44, which is 44100. The caller makes sure that the
// bytes exist, and size is at most 4.
std::uint32_t ReadLe(const std::vector<std::uint8_t>& bytes, size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= std::uint32_t{bytes[at + static_cast<size_t>(i)]} << (8 * i);
  return value;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<std::uint8_t> wav) {
  auto fail = [&name](const std::string& problem) {
    return FormatException("Audio clip '" + name + "' is not a usable WAV file: " + problem);
  };
  if (wav.size() < 12 || std::string(wav.begin(), wav.begin() + 4) != "RIFF" ||
      std::string(wav.begin() + 8, wav.begin() + 12) != "WAVE")
    throw fail("no RIFF WAVE header");
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0, dataSize = 0;
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= wav.size();) {
    const std::string id(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at + 4));
    const std::uint32_t size = ReadLe(wav, at + 4, 4);
    const size_t body = at + 8;
    // The loop condition guarantees that body is within the data, so the subtraction cannot wrap,
    // whereas body + size could where size_t has 32 bits.
    if (size > wav.size() - body) throw fail("chunk '" + id + "' runs past the end");
    if (id == "fmt ") {
      if (size < 16) throw fail("short format chunk");
      format = static_cast<int>(ReadLe(wav, body, 2));
      channels = static_cast<int>(ReadLe(wav, body + 2, 2));
      rate = ReadLe(wav, body + 4, 4);
      bits = static_cast<int>(ReadLe(wav, body + 14, 2));
      haveFormat = true;
    } else if (id == "data") {
      dataSize = size;
      haveData = true;
    }
    // Chunks are padded to an even length: one of size 5 takes 6 bytes after its header.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) throw fail("no format or data chunk");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floats = format == 3 && bits == 32;
  if (!pcm && !floats) throw fail("unsupported sample format");
  if (channels <= 0 || rate == 0) throw fail("no channels or no sample rate");
  const auto frameBytes = static_cast<std::uint32_t>(channels * bits / 8);
  // 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes a frame, so 44100 frames or 1 second.
  // The integer division drops an incomplete last frame, and the checks above keep both divisors
  // above zero.
  const float seconds = static_cast<float>(dataSize / frameBytes) / static_cast<float>(rate);
  // The name is moved away here, so fail, which refers to it, must not be used after this.
  auto clip = std::make_shared<AudioClip>(std::move(name), seconds, static_cast<int>(rate), channels);
  clip->encoded_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(wav));
  return clip;
}

const std::vector<std::uint8_t>& AudioClip::EncodedData() const {
  // Static, so that a clip without encoded bytes can still return a valid reference.
  static const std::vector<std::uint8_t> kNone;
  return encoded_ ? *encoded_ : kNone;
}

}  // namespace Velmora::Platform
