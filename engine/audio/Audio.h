#pragma once
// The world's sound service: the backend that plays (the recording null backend unless a
// platform sets another), the loaded clips by resource path, and the master volume. The
// backend gets the world's real time every frame: sounds are not slowed by the time scale.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {

class Audio : public WorldService {
 public:
  Audio();
  // The service of the running world (added on first use).
  static Audio& Current();

  AudioBackend& backend() { return *backend_; }
  // Replaces the backend; voices of the old one count as stopped from now on.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The recorder when no real backend was set; null otherwise.
  NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }
  // Bumps with every SetBackend, so sources can tell their voice belongs to an old backend.
  unsigned backendGeneration() const { return generation_; }

  // A clip by resource path ("Sound/shot" finds Sound/shot.wav or Sound/shot.ogg), loaded once.
  // Null (and *error, or a warning) when missing or unreadable.
  AudioClipPtr LoadClip(std::string_view path, std::string* error = nullptr);
  void AddClip(std::string path, AudioClipPtr clip);

  float volume() const { return volume_; }
  void SetVolume(float volume);

  void PreUpdate() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  unsigned generation_ = 0;
  float volume_ = 1;
  std::unordered_map<std::string, AudioClipPtr> clips_;
};

void RegisterAudioTypes();

}  // namespace engine
