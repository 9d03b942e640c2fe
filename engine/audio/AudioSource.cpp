/*
 * Drives one voice on the world's audio backend from a component's settings. Play stores the voice
 * id together with the backend's generation, and the setters pass changes on only while that
 * generation is current. Switching the component off or destroying it stops the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

Audio& AudioSource::audio() const { return world().Service<Audio>(); }

// Another backend may hand out the same id for a different sound, so an id alone is not enough. A
// live voice may still have finished playing; isPlaying asks the backend for that.
bool AudioSource::VoiceLive() const { return voice_ != 0 && generation_ == audio().backendGeneration(); }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (VoiceLive()) audio().backend().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // While muted this sends 0, but volume_ keeps the new value for when the mute is lifted.
  if (VoiceLive()) audio().backend().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (VoiceLive()) audio().backend().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  Audio& a = audio();
  // Stops the previous voice first; its id is about to be overwritten and could not be reached
  // afterwards.
  if (VoiceLive()) a.backend().Stop(voice_);
  voice_ = a.backend().Play(clip_, EffectiveVolume(), loop_);
  generation_ = a.backendGeneration();
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  // Uses GetService and tests the result, so stopping copes with a world that has no audio
  // service. Voices of a replaced backend are just forgotten.
  if (auto* a = world().GetService<Audio>(); a && generation_ == a->backendGeneration()) a->backend().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return VoiceLive() && audio().backend().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  // The voice id is dropped, so later volume or mute changes do not reach this sound. Volume 0.5
  // with scale 3 is capped at 1.
  audio().backend().Play(clip, mute_ ? 0.0f : std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::ReadFields(AudioSource& s, FieldReader& r) {
  if (r.Has("clip")) {
    std::string path;
    r.Read("clip", path);
    std::string error;
    s.clip_ = r.object().world().Service<Audio>().LoadClip(path, &error);
    if (!s.clip_) r.Fail("clip", error);
  }
  r.Read("loop", s.loop_);
  if (r.Has("volume")) {
    r.Read("volume", s.volume_);
    // Out-of-range data is reported here, whereas SetVolume clamps it.
    if (s.volume_ < 0 || s.volume_ > 1) r.Fail("volume", "must lie in [0, 1]");
  }
  r.Read("playOnAwake", s.playOnAwake_);
  r.Read("mute", s.mute_);
}

}  // namespace engine
