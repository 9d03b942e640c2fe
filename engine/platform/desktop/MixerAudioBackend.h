#pragma once
// The desktop sound backend: SDL2_mixer, one mixer channel per playing voice (so each audio
// source, music track included, has its own channel while it plays), looping clips looped by
// the mixer, a restart being a new voice on a free channel. Clips are decoded once (WAV and
// Ogg through SDL2_mixer) and kept while the backend lives; silent clips play silence for
// their length, so the game's timing is the same as with real sounds.
//
// Turning a loop off lets the current pass finish; turning it on lets the voice start over
// when it reaches its end. No SDL types appear here: the tests drive it through the
// AudioBackend interface on SDL's "dummy" audio driver.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::platform {

class MixerAudioBackend : public AudioBackend {
 public:
  struct Options {
    const char* driver = nullptr;  // an SDL audio driver name ("dummy" in tests); null: SDL's choice
    int frequency = 44100;
    int channels = 16;  // grows as voices need
    // Sound libraries (ALSA, JACK, PulseAudio) write their own complaints straight to the
    // terminal while a device is looked for; true keeps them off it (the caller reports the
    // outcome in one line of its own).
    bool quietLibraries = false;
  };

  // Opens the audio device; null (and *error says why) when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(const Options& options, std::string* error);
  ~MixerAudioBackend() override;

  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetMasterVolume(float volume) override;
  void StopAll() override;
  void Update(double realTime) override;

  // Holds every channel (the window lost focus) and lets them go on again.
  void Pause();
  void Resume();
  int channelCount() const { return static_cast<int>(channels_.size()); }
  // Voices that are playing now (one per busy channel).
  int playingVoiceCount() const;
  int decodedClipCount() const { return static_cast<int>(chunks_.size()); }

 private:
  struct Decoded;
  struct Channel {
    VoiceId voice = 0;  // 0: free
    const Decoded* sound = nullptr;
    float volume = 1;
    bool loop = false;
    double startTime = 0;
  };

  MixerAudioBackend() = default;
  const Decoded* Decode(const AudioClipPtr& clip);
  int FindChannel(VoiceId voice) const;
  int FreeChannel();
  void ApplyVolume(int channel);
  bool ChannelPlaying(int channel) const;

  std::unordered_map<const AudioClip*, std::unique_ptr<Decoded>> chunks_;
  std::vector<Channel> channels_;
  VoiceId nextVoice_ = 1;
  float master_ = 1;
  double now_ = 0;
  bool paused_ = false;
  bool subsystemOwned_ = false;
};

}  // namespace engine::platform
