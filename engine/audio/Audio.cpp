/*
 * Keeps one backend, the master volume and a cache of clips for a world. Sources play through the
 * backend and compare its generation with the one they noted when their voice started. Clips are
 * searched for on disk at the first request and served from the cache after that.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {}

Audio& Audio::Current() { return World::Current().Service<Audio>(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Null falls back to the silent recorder, so backend_ can be dereferenced everywhere without a
  // test.
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  backend_->StopAll();
  backend_ = std::move(backend);
  // A new backend knows neither volume nor time, so both are handed over before anything can play
  // on it. The clock is left out while the service has no world yet.
  backend_->SetMasterVolume(volume_);
  if (world_) backend_->Update(world_->time().realtimeSinceStartup);
  ++generation_;
}

void Audio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterVolume(volume_);
}

void Audio::PreUpdate() { backend_->Update(world_->time().realtimeSinceStartup); }

AudioClipPtr Audio::LoadClip(std::string_view path, std::string* error) {
  const std::string key(path);
  // The key is the path as asked for: "Sound/shot" and "Sound/shot.wav" are cached as two clips.
  // Failures are not cached, so a later call searches again.
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  const auto report = [&](const std::string& message) -> AudioClipPtr {
    if (error)
      *error = message;
    else
      Log::Warning("audio: " + message);
    return nullptr;
  };
  // Paths usually leave the extension out; the file may be either kind.
  std::string file;
  // The path as written is tried first, then .wav, then .ogg; with both files present the WAV is
  // taken.
  for (const char* ext : {"", ".wav", ".ogg"}) {
    const std::string candidate = key + ext;
    const auto resolved = ResolveResourcePath(CurrentResourceRoot(), candidate);
    std::error_code ec;
    if (resolved && std::filesystem::is_regular_file(*resolved, ec)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) return report("no sound '" + key + "'");
  auto bytes = ReadResourceText(file);
  if (!bytes) return report("cannot read sound '" + file + "'");
  std::string why;
  AudioClipPtr clip = AudioClip::FromBytes(key, std::move(*bytes), &why);
  if (!clip) return report(why);
  clips_[key] = clip;
  return clip;
}

// Replaces a clip already held under this path; LoadClip then returns the new one without looking
// at the disk.
void Audio::AddClip(std::string path, AudioClipPtr clip) { clips_[std::move(path)] = std::move(clip); }

void RegisterAudioTypes() { ComponentRegistry::Register<AudioSource>("AudioSource", &AudioSource::ReadFields); }

}  // namespace engine
