/*
 * Hands decoded clips to SDL2_mixer channels and scales each channel in an effect callback. Play
 * takes a free channel, records its owner and registers ApplyGain, which SDL calls on its audio
 * thread. The main thread reaches that callback through the atomic gain and through filters_ under
 * filtersMutex_, and the callback reports progress in mixed. Stop, Pause and Update find a
 * source's channels by its instance id. AfterStep renews gains and filter lists, so mixer changes
 * reach sounds that are already playing.
 */
#include "Platform/Sound/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {
namespace {

std::atomic<bool> deviceOpen{false};

// SDL counts subsystem starts, so a failure in the second step gives its count back. A false
// return leaves nothing open, which lets the constructor try again with another driver.
bool OpenDevice(const SdlAudioSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, settings.channels, settings.bufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// WAV stores the low byte first, and shifting gives that order on any host: 44100 is 0xAC44 and
// goes out as 44 AC.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A 16-bit PCM WAV image, which SDL2_mixer converts to the device's format on load.
std::vector<uint8_t> WavImage(const std::vector<float>& samples, int frequency, int channels) {
  // Two bytes a sample: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // This size counts only what follows it: the 44 header bytes less the 8 up to here, plus the
  // data.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  // Format 1 is uncompressed PCM. The fields after it depend on each other: stereo at 44100 Hz
  // needs 176400 bytes a second and 4 bytes a frame.
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(channels));
  Put32(out, static_cast<uint32_t>(frequency));
  Put32(out, static_cast<uint32_t>(frequency * channels * 2));
  Put16(out, static_cast<uint32_t>(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping comes first because a larger value would not fit 16 bits: 1.5 becomes 32767, and -1
    // becomes -32767.
    const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put16(out, static_cast<uint16_t>(value));
  }
  return out;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(const SdlAudioSettings& settings) {
  // exchange tests and claims the flag in one step, so two threads cannot both get past it.
  if (deviceOpen.exchange(true)) throw InvalidOperationException("An SDL audio backend is open already");
  if (!OpenDevice(settings)) {
    // No device here (or the configured driver is unknown): play to the dummy driver instead.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenDevice(settings);
    // Reset whether or not the device opened, so the override does not force the dummy driver on a
    // later backend.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      // The destructor does not run for a constructor that throws, so the claim is given back
      // here.
      deviceOpen = false;
      throw InvalidOperationException(std::string("No audio output, not even the dummy driver: ") +
                                      SDL_GetError());
    }
    fellBack_ = true;
  }
  Mix_Init(MIX_INIT_OGG);
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver != nullptr ? driver : "";
  Uint16 format = 0;
  // The device may run at another rate or channel count than requested, so later frame counts use
  // what it reports.
  Mix_QuerySpec(&frequency_, &format, &outputChannels_);
  bufferFrames_ = settings.bufferFrames;
  // The upper limit keeps channel numbers within the fixed arrays channels_ and filters_.
  channelCount_ = Mix_AllocateChannels(std::clamp(settings.mixChannels, 1, kMaxMixChannels));
}

SdlAudioBackend::~SdlAudioBackend() {
  // Halting comes first, so the audio thread stops using the chunks and this object before they
  // go. The chunks are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::filesystem::path& file, std::string name) {
  SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
  if (stream == nullptr) throw IOException("Cannot read sound file " + file.string() + ": " + SDL_GetError());
  // The stream is closed here: the mixer does not free it when it fails to decode.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
  SDL_RWclose(stream);
  if (chunk == nullptr)
    throw IOException("Cannot decode sound file " + file.string() + ": " + Mix_GetError());
  // A second clip under the same name replaces the first; Mix_FreeChunk also halts channels still
  // playing the old one.
  auto& slot = clips_[name];
  if (slot != nullptr) Mix_FreeChunk(slot);
  slot = chunk;
  // alen counts bytes in the device's format, two a sample: 176400 bytes on a stereo device are
  // 44100 frames.
  const auto frames = static_cast<float>(chunk->alen / static_cast<Uint32>(2 * outputChannels_));
  return std::make_shared<AudioClip>(std::move(name), frames / static_cast<float>(frequency_), frequency_,
                                     outputChannels_);
}

std::shared_ptr<AudioClip> SdlAudioBackend::AddClip(std::string name, const std::vector<float>& samples,
                                                    int frequency, int channels) {
  // The channel range is tested before the remainder, so zero channels never divide. Five samples
  // on two channels are refused, since the last frame would be half full.
  if (frequency <= 0 || channels < 1 || channels > 8 || samples.size() % static_cast<size_t>(channels) != 0)
    throw ArgumentException("Samples of clip " + name + " do not fill whole frames of a valid format");
  const std::vector<uint8_t> image = WavImage(samples, frequency, channels);
  // The stream only points into image, which has to live until the decoding below is done.
  SDL_RWops* stream = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
  if (stream != nullptr) SDL_RWclose(stream);
  if (chunk == nullptr)
    throw InvalidOperationException(std::string("Cannot convert clip ") + name + ": " + Mix_GetError());
  auto& slot = clips_[name];
  if (slot != nullptr) Mix_FreeChunk(slot);
  slot = chunk;
  // Length, rate and channel count describe the samples as given, not the converted chunk.
  const float length =
      static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
  return std::make_shared<AudioClip>(std::move(name), length, frequency, channels);
}

// routes_ is keyed by the group's address and does not own the group. A second call replaces the
// list.
void SdlAudioBackend::Route(const AudioMixerGroup& group, std::vector<std::string> parameters) {
  routes_[&group] = std::move(parameters);
}

float SdlAudioBackend::GroupGain(const AudioMixerGroup* group) const {
  if (group == nullptr) return 1;
  std::vector<std::string> parameters;
  if (auto it = routes_.find(group); it != routes_.end()) {
    parameters = it->second;
  } else {
    parameters.push_back("Master Volume");
    // A group named "Master" would otherwise have the same parameter counted twice.
    if (group->Name() + " Volume" != parameters[0]) parameters.push_back(group->Name() + " Volume");
  }
  float decibels = 0;
  for (const std::string& parameter : parameters) {
    float value = 0;
    // Adding decibels multiplies linear gains: -6 and -6 make -12, about a quarter of the
    // amplitude. A parameter for which GetFloat returns false adds nothing.
    if (group->Mixer().GetFloat(parameter, value)) decibels += value;
  }
  return AudioMixer::DecibelsToLinear(decibels);
}

// Runs on the audio thread with length in bytes. Gain is applied before the filters, so they hear
// the source at its final volume.
void SdlAudioBackend::ApplyGain(int channel, void* stream, int length, void* self) {
  Channel& c = static_cast<SdlAudioBackend*>(self)->channels_[static_cast<size_t>(channel)];
  auto* samples = static_cast<int16_t*>(stream);
  const int count = length / 2;
  const float gain = c.gain.load(std::memory_order_relaxed);
  // Gain 1 leaves the samples untouched. Above that the clamp matters: 20000 at gain 2 gives 32767
  // instead of wrapping.
  if (gain != 1.0f) {
    for (int i = 0; i < count; ++i)
      samples[i] = static_cast<int16_t>(
          std::clamp(std::lround(static_cast<float>(samples[i]) * gain), -32768L, 32767L));
  }
  static_cast<SdlAudioBackend*>(self)->FilterBlock(channel, samples, count);
  // A stereo block of 4096 bytes is 2048 samples and adds 1024 frames, the unit of c.frames that
  // Stop compares with.
  c.mixed.fetch_add(count / std::max(1, static_cast<SdlAudioBackend*>(self)->outputChannels_),
                    std::memory_order_relaxed);
}

void SdlAudioBackend::FilterBlock(int channel, int16_t* samples, int count) {
  // Held through the filter calls, so TakeFilters cannot swap the list while one of them runs.
  std::lock_guard lock(filtersMutex_);
  const auto& filters = filters_[static_cast<size_t>(channel)];
  if (filters.empty() || count <= 0) return;
  // The buffer keeps its capacity, so blocks no larger than an earlier one allocate nothing on the
  // audio thread.
  filterBlock_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    filterBlock_[static_cast<size_t>(i)] = static_cast<float>(samples[i]) / 32768.0f;
  const int frames = count / std::max(1, outputChannels_);
  for (const auto& filter : filters) filter->OnAudioFilterRead(filterBlock_.data(), frames, outputChannels_);
  for (int i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(
        std::clamp(std::lround(filterBlock_[static_cast<size_t>(i)] * 32768.0f), -32768L, 32767L));
}

void SdlAudioBackend::TakeFilters(int channel) {
  std::vector<std::shared_ptr<IAudioFilter>> filters;
  // lock gives null once the source is destroyed, and Stop sets the owner to 0; either way the
  // channel ends up with no filters.
  const auto source = channels_[static_cast<size_t>(channel)].source.lock();
  if (source && channels_[static_cast<size_t>(channel)].owner != 0)
    filters = AudioSystem::SourceFilters(static_cast<const AudioSource&>(*source));
  std::vector<std::shared_ptr<IAudioFilter>> old;
  {
    std::lock_guard lock(filtersMutex_);
    old.swap(filters_[static_cast<size_t>(channel)]);
    filters_[static_cast<size_t>(channel)] = std::move(filters);
  }
  // Components let go here are released on the main thread, outside the lock.
}

// Reuses the lowest idle channel, else doubles the pool: with 32 busy it grows to 64 and returns
// 32. At kMaxMixChannels it returns -1, and Play drops the sound.
int SdlAudioBackend::FreeChannel() {
  for (int ch = 0; ch < channelCount_; ++ch)
    if (Mix_Playing(ch) == 0) return ch;
  if (channelCount_ >= kMaxMixChannels) return -1;
  const int free = channelCount_;
  channelCount_ = Mix_AllocateChannels(std::min(channelCount_ * 2, kMaxMixChannels));
  return free < channelCount_ ? free : -1;
}

void SdlAudioBackend::Refresh(int channel) {
  Channel& c = channels_[static_cast<size_t>(channel)];
  // The audio thread sees only this product; volume and group stay with the main thread.
  c.gain.store(c.volume * GroupGain(c.group), std::memory_order_relaxed);
}

std::vector<int> SdlAudioBackend::Owned(int sourceId) const {
  std::vector<int> owned;
  // A clip that ends by itself leaves its owner set, so Mix_Playing has to confirm that the
  // channel is still in use.
  for (int ch = 0; ch < channelCount_; ++ch)
    if (channels_[static_cast<size_t>(ch)].owner == sourceId && Mix_Playing(ch) != 0) owned.push_back(ch);
  return owned;
}

// A clip read from a file elsewhere (an asset bundle) brings its file along; it is decoded on its
// first play. A file the mixer cannot decode leaves the clip silent, as an unknown clip is.
std::map<std::string, Mix_Chunk*, std::less<>>::iterator SdlAudioBackend::Decode(const AudioClip& clip) {
  const auto& file = clip.EncodedData();
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
  if (stream != nullptr) SDL_RWclose(stream);
  // A failure is not remembered, so the next Play of the clip decodes again.
  if (chunk == nullptr) return clips_.end();
  // Play calls this only for a name missing from clips_, so emplace does insert and the map takes
  // over the chunk.
  return clips_.emplace(clip.Name(), chunk).first;
}

void SdlAudioBackend::Play(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
  auto found = clips_.find(clip.Name());
  if (found == clips_.end() && !clip.EncodedData().empty()) found = Decode(clip);
  if (found == clips_.end()) return;  // a clip this backend never decoded has no samples
  if (!oneShot) {
    // Playing again restarts the source's own clip; its one-shots go on.
    for (int ch : Owned(source.GetInstanceID()))
      if (!channels_[static_cast<size_t>(ch)].oneShot) Mix_HaltChannel(ch);
  }
  // Chosen after the halts above, so a restarted clip can reuse the channel it just gave up.
  const int ch = FreeChannel();
  if (ch < 0) return;
  Channel& c = channels_[static_cast<size_t>(ch)];
  c.owner = source.GetInstanceID();
  c.group = source.OutputAudioMixerGroup();
  c.volume = volume;
  c.oneShot = oneShot;
  c.looping = !oneShot && source.Loop();
  c.frames = static_cast<int64_t>(found->second->alen / static_cast<Uint32>(2 * outputChannels_));
  c.mixed = 0;
  c.source = std::static_pointer_cast<const Component>(source.shared_from_this());
  // Refresh and TakeFilters read the owner, group, volume and source set above, so they come after
  // them.
  Refresh(ch);
  TakeFilters(ch);
  // Effects end with the channel, so the gain is set before the first block can mix.
  Mix_UnregisterAllEffects(ch);
  Mix_RegisterEffect(ch, &SdlAudioBackend::ApplyGain, nullptr, this);
  Mix_PlayChannel(ch, found->second, c.looping ? -1 : 0);
}

void SdlAudioBackend::Stop(const AudioSource& source) {
  // The model stops a clip at its length by the game's clock; the device may still hold its
  // last blocks, which play out rather than being cut.
  const int64_t slack = 4 * static_cast<int64_t>(bufferFrames_);
  for (int ch : Owned(source.GetInstanceID())) {
    Channel& c = channels_[static_cast<size_t>(ch)];
    // With 1024-frame buffers the slack is 4096: a 44100-frame clip with 40100 frames mixed is
    // left to finish, while one at 20000 is cut. Looping and paused channels are cut regardless.
    if (!c.looping && Mix_Paused(ch) == 0 && c.mixed.load() + slack >= c.frames) continue;
    Mix_HaltChannel(ch);
    // The owner is cleared first, so that TakeFilters empties the list.
    c.owner = 0;
    TakeFilters(ch);
  }
}

void SdlAudioBackend::Pause(const AudioSource& source, bool paused) {
  for (int ch : Owned(source.GetInstanceID())) paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

// The position is ignored; only the volume follows the source.
void SdlAudioBackend::Update(const AudioSource& source, float volume, glm::vec3) {
  for (int ch : Owned(source.GetInstanceID())) {
    channels_[static_cast<size_t>(ch)].volume = volume;
    Refresh(ch);
  }
}

void SdlAudioBackend::MixBlock(float* samples, int frames, int channels) {
  // The device mixes on its own thread; a block asked of the game is silence.
  std::fill(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
}

void SdlAudioBackend::AfterStep() {
  for (int ch = 0; ch < channelCount_; ++ch) {
    const bool playing = channels_[static_cast<size_t>(ch)].owner != 0 && Mix_Playing(ch) != 0;
    if (playing) Refresh(ch);
    // Filters added or removed since, or a source that ended, are picked up once a frame.
    if (playing || !filters_[static_cast<size_t>(ch)].empty()) TakeFilters(ch);
  }
}

// Ownership plays no part, so a clip that Stop left to finish still counts.
int SdlAudioBackend::ActiveChannels() const {
  int count = 0;
  for (int ch = 0; ch < channelCount_; ++ch) count += Mix_Playing(ch) != 0 ? 1 : 0;
  return count;
}

}  // namespace Velmora::Platform
