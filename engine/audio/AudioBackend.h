#pragma once
// What plays sounds. The Audio service owns one backend: the null backend below (headless
// runs and tests) until a platform sets a real one (the desktop mixer). A voice is one
// playing instance of a clip; ids are never reused, so a stale id is simply not playing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 = no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip from its beginning; 0 when it cannot play.
  virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Master volume of everything (the listener's).
  virtual void SetMasterVolume(float volume) = 0;
  virtual void StopAll() = 0;
  // Once per frame with the wall clock in seconds (the world's real time).
  virtual void Update(double realTime) = 0;
};

// Plays nothing and remembers what it was asked: every Play, when it started, whether it was
// stopped. A voice counts as playing until its clip's length has passed on the clock given
// to Update, unless it loops. The memory is bounded so a long headless run (a whole campaign)
// stays flat: once the history holds twice `historyLimit()` records, the oldest finished ones
// are forgotten until `historyLimit()` remain; voices still playing are always kept.
class NullAudioBackend : public AudioBackend {
 public:
  // The history is kept in room made up front (only touched as it fills), so a Play never
  // allocates: a record names its clip through the clip it holds, not a copy of the name.
  NullAudioBackend() { plays_.reserve(2 * historyLimit_); }

  struct Record {
    VoiceId voice = 0;
    std::string_view clip;  // the clip's name (its resource path), owned by `source`
    AudioClipPtr source;
    float length = 0;
    float volume = 1;
    bool loop = false;
    double startTime = 0;
    double stopTime = -1;  // when Stop was called; -1 while not stopped
  };

  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void StopAll() override;
  void Update(double realTime) override { now_ = realTime; }

  // The remembered Plays in order (every Play, unless the history was trimmed).
  const std::vector<Record>& plays() const { return plays_; }
  std::size_t historyLimit() const { return historyLimit_; }
  void SetHistoryLimit(std::size_t limit) {
    historyLimit_ = limit < 1 ? 1 : limit;
    plays_.reserve(2 * historyLimit_);
  }
  int PlayCount(std::string_view clip) const;
  bool IsClipPlaying(std::string_view clip) const;
  float masterVolume() const { return masterVolume_; }
  double now() const { return now_; }
  void Clear() { plays_.clear(); }

 private:
  Record* Find(VoiceId voice);
  const Record* Find(VoiceId voice) const;
  bool Playing(const Record& r) const;
  void Trim();

  std::vector<Record> plays_;
  std::size_t historyLimit_ = 16384;
  VoiceId nextVoice_ = 1;
  double now_ = 0;
  float masterVolume_ = 1;
};

}  // namespace engine
