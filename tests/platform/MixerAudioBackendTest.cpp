// The SDL2_mixer backend on SDL's "dummy" audio driver (which needs no sound card): one
// channel per playing voice, stop and restart, loops, undecodable clips, and an audio source
// restarting its sound through the world's Audio service.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/desktop/MixerAudioBackend.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::VoiceId;
using engine::platform::MixerAudioBackend;

void Put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit WAV of a quiet tone.
AudioClipPtr Tone(const std::string& name, double seconds) {
  const std::uint32_t rate = 22050, frames = static_cast<std::uint32_t>(seconds * rate);
  std::string data;
  for (std::uint32_t i = 0; i < frames; ++i)
    Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(800 * std::sin(i * 0.05))));
  std::string body = "WAVEfmt ";
  Put32(body, 16);
  Put16(body, 1);
  Put16(body, 1);
  Put32(body, rate);
  Put32(body, rate * 2);
  Put16(body, 2);
  Put16(body, 16);
  body += "data";
  Put32(body, static_cast<std::uint32_t>(data.size()));
  body += data;
  std::string file = "RIFF";
  Put32(file, static_cast<std::uint32_t>(body.size()));
  std::string error;
  AudioClipPtr clip = AudioClip::FromBytes(name, file + body, &error);
  EXPECT_NE(clip, nullptr) << error;
  return clip;
}

class MixerTest : public ::testing::Test {
 protected:
  std::unique_ptr<MixerAudioBackend> mixer;

  void SetUp() override {
    MixerAudioBackend::Options options;
    options.driver = "dummy";
    options.channels = 4;
    std::string error;
    mixer = MixerAudioBackend::Open(options, &error);
    ASSERT_NE(mixer, nullptr) << error;
  }
};

TEST_F(MixerTest, EachVoiceHasItsOwnChannelAndStopsAlone) {
  const AudioClipPtr shot = Tone("Sound/shot", 2), music = Tone("Music/menu", 3);
  const VoiceId a = mixer->Play(shot, 1, false);
  const VoiceId b = mixer->Play(music, 0.5f, true);
  const VoiceId c = mixer->Play(shot, 1, false);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ASSERT_NE(c, 0u);
  EXPECT_NE(a, c);
  EXPECT_TRUE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(b));
  EXPECT_TRUE(mixer->IsPlaying(c));
  EXPECT_EQ(mixer->decodedClipCount(), 2);  // the shot is decoded once for both voices

  mixer->Stop(a);
  EXPECT_FALSE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(c));
  // The freed channel goes to the next voice; the stopped voice's id stays stopped.
  const VoiceId d = mixer->Play(shot, 1, false);
  EXPECT_NE(d, a);
  EXPECT_TRUE(mixer->IsPlaying(d));
  EXPECT_FALSE(mixer->IsPlaying(a));
  mixer->Stop(a);  // a second stop of a stale id touches nothing
  EXPECT_TRUE(mixer->IsPlaying(d));

  mixer->StopAll();
  for (VoiceId v : {a, b, c, d}) EXPECT_FALSE(mixer->IsPlaying(v));
  EXPECT_FALSE(mixer->IsPlaying(0));
}

TEST_F(MixerTest, ChannelsGrowWhenEveryOneIsBusy) {
  const AudioClipPtr loop = Tone("Sound/copter", 1);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 10; ++i) voices.push_back(mixer->Play(loop, 1, true));
  EXPECT_GE(mixer->channelCount(), 10);
  for (VoiceId v : voices) EXPECT_TRUE(mixer->IsPlaying(v));
}

TEST_F(MixerTest, LoopSwitchesKeepTheVoiceGoingAndVolumesAreAccepted) {
  const AudioClipPtr clip = Tone("Sound/gatling", 1);
  const VoiceId v = mixer->Play(clip, 1, false);
  mixer->SetLoop(v, true);
  mixer->SetVolume(v, 0.25f);
  mixer->SetMasterVolume(0.5f);
  mixer->Update(0.1);
  EXPECT_TRUE(mixer->IsPlaying(v));
  mixer->SetLoop(v, false);  // finishes its pass, later
  mixer->Update(0.2);
  EXPECT_TRUE(mixer->IsPlaying(v));
  mixer->Pause();
  EXPECT_TRUE(mixer->IsPlaying(v));  // held, not stopped
  mixer->Resume();
  EXPECT_TRUE(mixer->IsPlaying(v));
}

TEST_F(MixerTest, UndecodableAndSilentClips) {
  engine::AudioInfo info;
  info.format = engine::AudioFormat::OggVorbis;
  info.channels = 1;
  info.frequency = 44100;
  info.frames = 44100;
  auto broken = std::make_shared<AudioClip>("Sound/broken", info, std::make_shared<const std::string>("OggS garbage"));
  EXPECT_EQ(mixer->Play(broken, 1, false), 0u);
  EXPECT_EQ(mixer->Play(nullptr, 1, false), 0u);

  const VoiceId quiet = mixer->Play(AudioClip::Silent("Sound/placeholder", 0.5), 1, false);
  EXPECT_NE(quiet, 0u);
  EXPECT_TRUE(mixer->IsPlaying(quiet));
}

TEST_F(MixerTest, AnAudioSourceRestartsOnItsOwnChannel) {
  engine::World world;
  engine::Audio& audio = world.Service<engine::Audio>();
  MixerAudioBackend* raw = mixer.get();
  audio.SetBackend(std::move(mixer));
  engine::GameObject* o = world.CreateObject("Button");
  auto* source = o->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(Tone("Sound/click", 2));
  source->Play();
  world.Step(1.0f / 60);
  source->Play();  // a second click restarts the sound rather than layering it
  world.Step(1.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(raw->playingVoiceCount(), 1);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(raw->playingVoiceCount(), 0);

  // A looping source switched off and on again plays once more, from the start.
  source->SetLoop(true);
  source->SetPlayOnAwake(true);
  o->SetActive(false);
  o->SetActive(true);
  world.Step(1.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(raw->playingVoiceCount(), 1);
  audio.SetBackend(std::make_unique<engine::NullAudioBackend>());
}

}  // namespace
