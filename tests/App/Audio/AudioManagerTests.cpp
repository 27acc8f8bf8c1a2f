/*
 * Tests the audio manager against real bundle files, a mixer, source pools and stored settings,
 * with the decibel helper, the deejay and the transmitter pair tested beside it. The fixture
 * writes short silent clips to a temporary folder, and its Frame helper advances playback by hand,
 * so clip endings depend on the seconds passed in and not on real time. The manager tests load
 * clips by path, act, step frames, then check pool and reference counts. The last test uses real
 * threads to look for torn audio blocks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../Support/TaskPump.h"
#include "../../Support/WavBytes.h"
#include "App/Audio/AudioExtensions.h"
#include "App/Audio/AudioManager.h"
#include "App/Audio/Deejay.h"
#include "App/Bundles/AssetBundleManager.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Web/LocalWebServer.h"

using namespace Velmora::Platform;
using namespace Velmora::Grillhaus;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of `seconds` of silence at 1000 frames a second.
std::vector<std::uint8_t> Wav(float seconds) {
  // The last argument is the data size in bytes, at two bytes a sample: 0.5 seconds is 500 frames,
  // so 1000 bytes.
  return Velmora::Testing::WavBytes(1, 1, 1000, 16, static_cast<std::uint32_t>(seconds * 1000) * 2);
}

// An unknown parameter fails the test but does not stop it, and the value returned starts from
// 0.0, which is also full volume; read the first failure before those that follow.
float Db(const AudioMixer& mixer, const char* parameter) {
  float value = 0.0f;
  EXPECT_TRUE(mixer.GetFloat(parameter, value)) << parameter;
  return value;
}

// Holds one manager over three pools, with a bundle on disk for each clip: three music clips of 1
// second and one effect of 0.5 seconds. The frame counts in the tests rest on these lengths.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, seconds] : std::vector<std::pair<std::string, float>>{
             {"music/a", 1.0f}, {"music/b", 1.0f}, {"music/c", 1.0f}, {"sfx/click", 0.5f}}) {
      // Bundle "audio/sfx/click" holds the asset "click.wav", which the tests then address as
      // "audio/sfx/click.wav".
      const std::string asset = fs::path(name).filename().string() + ".wav";
      const auto bytes =
          BundleFile::Write(BundleContents{"audio/" + name, {BundleEntry{asset, "AudioClip", Wav(seconds)}}});
      const fs::path file = root_ / "AssetBundles" / "audio" / name;
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The parameters start at -20 dB, so a later reading of 0 dB shows that Initialize wrote it.
    for (const char* parameter : {AudioManager::MASTER_VOLUME_PARAMETER, AudioManager::MUSIC_VOLUME_PARAMETER,
                                  AudioManager::SFX_VOLUME_PARAMETER})
      mixer_->ExposeParameter(parameter, -20.0f);
    objectPool_->Initialize();
    auto templates = scene_->CreateObject("templates");
    // The templates hang under an inactive parent, so they are not active objects of the scene
    // themselves.
    templates->SetActive(false);
    auto sourceTemplate = templates->CreateChild("source");
    sourceTemplate->AddComponent<AudioSource>().SetPlayOnAwake(false);
    auto transmitterTemplate = templates->CreateChild("transmitter");
    transmitterTemplate->AddComponent<AudioSource>().SetPlayOnAwake(false);
    transmitterTemplate->AddComponent<AudioTransmitter>();
    // The music pool starts with 0 sources and the effects pool with 10; the effects test counts
    // those ten again at its end. The two pools get separate template objects.
    music_ = std::make_shared<AudioSourcePool>(objectPool_, sourceTemplate, 0);
    sfx_ = std::make_shared<AudioSourcePool>(
        objectPool_, sourceTemplate->World().Instantiate(*sourceTemplate, templates.get()), 10);
    transmitters_ = std::make_shared<AudioTransmitterPool>(objectPool_, transmitterTemplate, 2);
    audio_ = std::make_shared<AudioManager>(bundles_, mixer_, settings_, music_, sfx_, transmitters_,
                                            frames_.AsObservable());
  }
  void TearDown() override { fs::remove_all(root_); }

  // One rendered frame: playback moves on, then the manager looks at its sources.
  void Frame(float seconds) {
    world_.Service<AudioSystem>().Step(seconds);
    frames_.OnNext(Unit{});
    world_.Frame(seconds);
  }
  template <class T>
  void Settle(Task<T>& task) {
    // The assertion leaves this helper only, so the calling test carries on even if the task did
    // not settle.
    ASSERT_TRUE(Velmora::Testing::Settle(loop_, task));
    task.Result();
  }

  // Order matters: the scene and the object pool are built from the world, and the bundle manager
  // from the root folder, so those must be declared first. Destruction runs the other way, with
  // the manager going before its pools.
  GameLoop loop_;
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  // The process id keeps test processes running at the same time out of each other's folder, which
  // TearDown deletes.
  fs::path root_ = fs::temp_directory_path() / ("audio-manager-" + std::to_string(getpid()));
  std::shared_ptr<AssetBundleManager> bundles_ = std::make_shared<AssetBundleManager>(
      std::make_shared<LocalWebServer>(), std::make_shared<StoredSettings>(),
      AssetBundleManager::Settings{root_, "b"});
  std::shared_ptr<AudioMixer> mixer_ = std::make_shared<AudioMixer>("Mixer");
  std::shared_ptr<StoredSettings> settings_ = std::make_shared<StoredSettings>();
  std::shared_ptr<SceneObjectPool> objectPool_ = std::make_shared<SceneObjectPool>(world_);
  std::shared_ptr<AudioSourcePool> music_, sfx_;
  std::shared_ptr<AudioTransmitterPool> transmitters_;
  Subject<Unit> frames_;
  std::shared_ptr<AudioManager> audio_;
};

TEST(AudioExtensionsTest, LinearVolumesBecomeDecibels) {
  // The expected values follow 20 * log10(linear): 0.5 gives about -6.02 and 0.1 gives -20. Zero
  // and negative input have no finite logarithm and must end at the same finite floor.
  const std::pair<float, float> cases[] = {
      {1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, -897.0f}, {-1.0f, -897.0f}};
  for (const auto& [linear, decibels] : cases)
    EXPECT_NEAR(AudioExtensions::ToDecibel(linear), decibels, 0.5f) << linear;
  EXPECT_TRUE(std::isfinite(AudioExtensions::ToDecibel(0.0f)));
}

TEST_F(AudioManagerTest, VolumesAreStoredLinearAndWrittenInDecibels) {
  audio_->Initialize();
  for (const char* parameter : {AudioManager::MASTER_VOLUME_PARAMETER, AudioManager::MUSIC_VOLUME_PARAMETER,
                                AudioManager::SFX_VOLUME_PARAMETER})
    EXPECT_FLOAT_EQ(Db(*mixer_, parameter), 0.0f) << "no stored volume is full volume";

  audio_->SetMusicVolume(0.0f);
  EXPECT_NEAR(Db(*mixer_, AudioManager::MUSIC_VOLUME_PARAMETER), -897.0f, 1.0f);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_FLOAT_EQ(settings_->GetFloat(AudioManager::MUSIC_VOLUME_KEY, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(audio_->MusicVolume(), 0.0f);
  audio_->SetSFXVolume(0.5f);
  EXPECT_NEAR(Db(*mixer_, AudioManager::SFX_VOLUME_PARAMETER), -6.02f, 0.01f);

  // A linear 0.25 is 20 * log10(0.25), about -12.04 dB, the level that has to return after
  // unmuting.
  audio_->SetMasterVolume(0.25f);
  audio_->SetMute(true);
  EXPECT_NEAR(Db(*mixer_, AudioManager::MASTER_VOLUME_PARAMETER), -897.0f, 1.0f);
  EXPECT_FLOAT_EQ(audio_->MasterVolume(), 0.25f) << "muting stores nothing";
  audio_->SetMute(false);
  EXPECT_NEAR(Db(*mixer_, AudioManager::MASTER_VOLUME_PARAMETER), -12.04f, 0.01f);

  // A new manager over the same settings starts the mixer at the stored levels.
  AudioManager again(bundles_, mixer_, settings_, music_, sfx_, transmitters_, frames_.AsObservable());
  // Moves the mixer away from the stored level first, so the -6.02 dB below can only come from
  // Initialize reading the stored 0.5.
  mixer_->SetFloat(AudioManager::SFX_VOLUME_PARAMETER, 0.0f);
  again.Initialize();
  EXPECT_NEAR(Db(*mixer_, AudioManager::SFX_VOLUME_PARAMETER), -6.02f, 0.01f);
}

TEST_F(AudioManagerTest, TheDeejayMovesTheMixerToOneSnapshotAtATime) {
  mixer_->ExposeParameter("Machines", -80.0f);
  mixer_->AddSnapshot("BGM").SetValue("Machines", -80.0f);
  mixer_->AddSnapshot("Machine").SetValue("Machines", 0.0f);
  Deejay deejay(mixer_);
  deejay.TransitionToMachine();
  // The blend is linear in decibels: 0.1 of 0.2 seconds is half the way from -80 to 0, so -40.
  mixer_->Step(0.1f);
  EXPECT_NEAR(Db(*mixer_, "Machines"), -40.0f, 0.5f) << "halfway through 0.2 seconds";
  mixer_->Step(0.1f);
  EXPECT_NEAR(Db(*mixer_, "Machines"), 0.0f, 0.01f);
  EXPECT_EQ(mixer_->CurrentSnapshot()->Name(), "Machine");
  deejay.TransitionToBGM();
  mixer_->Step(0.2f);
  EXPECT_NEAR(Db(*mixer_, "Machines"), -80.0f, 0.01f);

  // No snapshot for this transition was added to the mixer. Two calls must give one warning and
  // leave the mixer on BGM.
  LogCapture log;
  deejay.TransitionToSmallWorld();
  deejay.TransitionToSmallWorld();
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "a missing snapshot is reported once";
  EXPECT_EQ(mixer_->CurrentSnapshot()->Name(), "BGM");
}

TEST_F(AudioManagerTest, ClipsAreCountedPerLoadAndGiveTheirBundleBackAtTheLast) {
  // The first two paths differ only in case and count as two loads of one clip, while its bundle
  // is held once. The missing file must not stop the others from loading.
  audio_->Load({"Audio/Music/A.wav", "audio/music/a.wav", "audio/missing.wav"});
  EXPECT_EQ(audio_->ReferenceCount("audio/music/a.wav"), 2);
  EXPECT_EQ(bundles_->ReferenceCount("audio/music/a"), 1);
  EXPECT_EQ(audio_->GetClip("audio/missing.wav"), nullptr);
  // Gives back one of the two loads, so the clip stays; a path that was never loaded is ignored.
  // The next Unload is the last one and releases the bundle.
  audio_->Unload({"audio/music/a.wav", "never/loaded.wav"});
  EXPECT_NE(audio_->GetClip("audio/music/a.wav"), nullptr);
  audio_->Unload({"audio/music/a.wav"});
  EXPECT_EQ(audio_->GetClip("audio/music/a.wav"), nullptr);
  EXPECT_EQ(bundles_->ReferenceCount("audio/music/a"), 0);

  audio_->Load({"audio/music/a.wav", "audio/music/b.wav", "audio/music/b.wav"});
  // Clip b was loaded twice, yet one call must release everything whatever the counts are.
  audio_->UnloadAll();
  EXPECT_EQ(bundles_->ReferenceCount("audio/music/a"), 0);
  EXPECT_EQ(bundles_->ReferenceCount("audio/music/b"), 0);
}

TEST_F(AudioManagerTest, OverlappingLoadsOfOneClipRegisterItOnceAndHoldTheBundleOnce) {
  // Both loads are started before either is settled. The first names the clip twice in different
  // case and the second once, which makes three references on a single bundle hold.
  auto both = audio_->LoadAsync({"audio/music/a.wav", "AUDIO/MUSIC/A.WAV"});
  auto third = audio_->LoadAsync({"audio/music/a.wav"});
  Settle(both);
  Settle(third);
  const auto clip = audio_->GetClip("audio/music/a.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(audio_->ReferenceCount("audio/music/a.wav"), 3);
  EXPECT_EQ(bundles_->ReferenceCount("audio/music/a"), 1);
  audio_->Unload({"audio/music/a.wav", "audio/music/a.wav", "audio/music/a.wav"});
  EXPECT_EQ(bundles_->ReferenceCount("audio/music/a"), 0);
}

TEST_F(AudioManagerTest, MusicPlaysOneClipAsAskedOrSeveralAsARandomPlaylist) {
  // An empty list must not take a source from the pool.
  EXPECT_EQ(audio_->PlayMusic(std::vector<AudioManager::ClipPtr>{}), nullptr);
  EXPECT_EQ(music_->NumActive(), 0);

  audio_->Load({"audio/music/a.wav", "audio/music/b.wav", "audio/music/c.wav"});
  // The path that was not loaded must not keep the other three from playing.
  AudioSource* list = audio_->PlayMusic(std::vector<std::string>{"audio/music/a.wav", "audio/music/b.wav",
                                                                 "audio/music/c.wav", "not/loaded.wav"});
  ASSERT_NE(list, nullptr);
  // Six frames of 0.6 seconds make 3.6 seconds, longer than the three 1-second clips together, so
  // the source can still be playing only if the list carries on past its last clip.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(list->Loop()) << "a playlist never loops one clip";
    EXPECT_TRUE(list->IsPlaying());
    Frame(0.6f);
  }
  EXPECT_TRUE(music_->IsOut(*list)) << "the playlist goes on";

  AudioSource* once = audio_->PlayMusicOnce("audio/music/a.wav");
  ASSERT_NE(once, nullptr);
  // At 0.6 seconds the 1-second clip is still playing; the second frame takes it to 1.2 and the
  // source must be back in the pool without its clip.
  Frame(0.6f);
  EXPECT_TRUE(music_->IsOut(*once));
  Frame(0.6f);
  EXPECT_FALSE(music_->IsOut(*once)) << "a clip played once goes back when it ends";
  EXPECT_EQ(once->Clip(), nullptr);
  // The playlist is the only music source still out, so stopping it must bring the count to zero.
  audio_->StopMusic(*list);
  EXPECT_EQ(music_->NumActive(), 0);
  audio_->StopMusic(*list);  // already back: nothing
}

TEST_F(AudioManagerTest, EffectsFollowTheirTargetAndALoopEndsWithIt) {
  audio_->Load({"audio/sfx/click.wav"});
  EXPECT_EQ(audio_->PlaySFX("audio/sfx/unknown.wav", false), nullptr);
  auto target = scene_->CreateObject("machine");
  target->GetTransform().SetPosition({1, 2, 3});
  AudioSource* loop = audio_->PlaySFX("audio/sfx/click.wav", &target->GetTransform(), true);
  AudioSource* once = audio_->PlaySFX("audio/sfx/click.wav", &target->GetTransform(), false);
  ASSERT_TRUE(loop && once);
  // A sound given a target is fully spatial; the one played without a target at the end of this
  // test must be flat, at 0.
  EXPECT_FLOAT_EQ(loop->SpatialBlend(), 1.0f);
  target->GetTransform().SetPosition({4, 5, 6});
  Frame(0.1f);
  EXPECT_EQ(loop->GetTransform().Position(), glm::vec3(4, 5, 6));

  // Destroy is followed by a flush and by dropping the test's own pointer, so nothing here keeps
  // the target alive when the manager next looks at it.
  world_.Destroy(*target);
  world_.FlushDestroyed();
  target.reset();
  Frame(0.1f);
  EXPECT_FALSE(sfx_->IsOut(*loop)) << "a looping sound stops once its target is gone";
  EXPECT_TRUE(sfx_->IsOut(*once)) << "a one-shot plays to its end where it is";
  // The one-shot has now played 0.1 + 0.1 + 0.4 = 0.6 seconds, past its 0.5, so it is returned and
  // all ten sources are idle again.
  Frame(0.4f);
  EXPECT_FALSE(sfx_->IsOut(*once));
  EXPECT_EQ(sfx_->NumInactive(), 10);

  AudioSource* flat = audio_->PlaySFX("audio/sfx/click.wav", false);
  EXPECT_FLOAT_EQ(flat->SpatialBlend(), 0.0f);
}

TEST_F(AudioManagerTest, ASharedLoopHasOneTransmitterPerClip) {
  audio_->Load({"audio/sfx/click.wav"});
  const auto clip = audio_->GetClip("audio/sfx/click.wav");
  AudioTransmitter* first = audio_->PlaySharedSFX(clip);
  // Asking again for the same clip must hand back the running transmitter and take no second one
  // from the pool.
  EXPECT_EQ(audio_->PlaySharedSFX(clip), first);
  EXPECT_EQ(transmitters_->NumActive(), 1);
  EXPECT_TRUE(first->Source()->Loop());
  EXPECT_TRUE(first->Source()->IsPlaying());
}

TEST(AudioTransmitterTest, ReceiversPlayWhatTheTransmitterTookWhileItIsSilent) {
  AudioTransmitter transmitter;
  AudioReceiver receiver;
  std::vector<float> block(AudioTransmitter::SampleCount);
  // Each sample holds its own index, so a value heard later shows which position it came from. The
  // 1024 frames of 2 channels fill the 2048 samples of the block.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<float>(i);
  transmitter.OnAudioFilterRead(block.data(), 1024, 2);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float s) { return s == 0.0f; }));

  // Four samples longer than the shared block and filled with 7, so an untouched sample can be
  // told from a silenced one.
  std::vector<float> heard(AudioTransmitter::SampleCount + 4, 7.0f);
  receiver.OnAudioFilterRead(heard.data(), static_cast<int>(heard.size()), 1);
  EXPECT_EQ(heard[0], 7.0f) << "no transmitter yet: the block passes";
  receiver.SetAudioTransmitter(&transmitter);
  receiver.OnAudioFilterRead(heard.data(), static_cast<int>(heard.size()), 1);
  EXPECT_EQ(heard[5], 5.0f);
  EXPECT_EQ(heard[AudioTransmitter::SampleCount - 1], 2047.0f);
  EXPECT_EQ(heard.back(), 0.0f) << "past the shared block a longer block is silent";
}

TEST(AudioTransmitterTest, ReceiversOnOtherThreadsNeverHearHalfABlock) {
  AudioTransmitter transmitter;
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  // Each round fills the whole block with one number. A reader that sees two different values in
  // one block has therefore caught a half-written one.
  std::thread writer([&] {
    std::vector<float> block(AudioTransmitter::SampleCount);
    for (int round = 1; round <= 3000; ++round) {
      std::fill(block.begin(), block.end(), static_cast<float>(round));
      transmitter.OnAudioFilterRead(block.data(), 1024, 2);
    }
    // Set after the last block; this is what lets the readers leave their loops, so the writer is
    // joined before them.
    done = true;
  });
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r)
    readers.emplace_back([&] {
      // Each reader thread has its own receiver and buffer; the transmitter is the object they
      // share with the writer.
      AudioReceiver receiver;
      receiver.SetAudioTransmitter(&transmitter);
      std::vector<float> heard(AudioTransmitter::SampleCount);
      while (!done) {
        receiver.OnAudioFilterRead(heard.data(), 1024, 2);
        if (std::any_of(heard.begin(), heard.end(), [&](float s) { return s != heard.front(); })) ++torn;
      }
    });
  writer.join();
  for (auto& reader : readers) reader.join();
  // Read after the joins, when no thread can add to the count any more.
  EXPECT_EQ(torn, 0);
}

}  // namespace
