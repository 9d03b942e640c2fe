#pragma once
// A sound player on an object: one clip, looping or not, at a volume. Play starts the clip
// from its beginning (restarting it when it is already playing); a source plays only while
// it is enabled on an active object, and stops when either goes off. With playOnAwake
// (the default) it starts every time it is switched on.

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class Audio;
class FieldReader;

class AudioSource : public Component {
 public:
  const char* TypeName() const override { return "AudioSource"; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  void Play();
  void Stop();
  bool isPlaying() const;
  // An extra voice of `clip` that Stop does not reach and that plays to its end.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

  static void ReadFields(AudioSource& s, FieldReader& r);

 private:
  Audio& audio() const;
  bool VoiceLive() const;
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playOnAwake_ = true;
  bool mute_ = false;
  VoiceId voice_ = 0;
  unsigned generation_ = 0;  // of the backend the voice belongs to
};

}  // namespace engine
