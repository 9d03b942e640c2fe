/*
 * Plays clips through SDL_mixer, with channels_ indexed by the mixer's own channel numbers. Play
 * decodes a clip on first use, takes a channel and hands back a voice id; later calls find the
 * channel by searching for that id and ignore one that is gone. Update has to be called regularly:
 * it supplies the clock SetLoop measures by, restarts looping voices that ran out and frees
 * finished channels.
 */
#include "engine/platform/desktop/MixerAudioBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine::platform {

namespace {
constexpr double kMaxSilentSeconds = 60;  // a placeholder clip never costs more than this much memory

// Points the process's stderr at /dev/null while alive. The libraries write to the file
// descriptor directly, not through anything we could hook, so the descriptor is what moves.
class StderrMuffle {
 public:
  explicit StderrMuffle(bool on) {
    if (!on) return;
    // Flushed first so text already buffered still reaches the terminal. The descriptor belongs to
    // the whole process, so other threads are muffled too.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
      // If a step failed, stderr stays as it was and -1 tells the destructor there is nothing to
      // restore.
      if (saved_ >= 0) ::close(saved_);
      saved_ = -1;
    }
    if (null >= 0) ::close(null);
  }
  ~StderrMuffle() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  StderrMuffle(const StderrMuffle&) = delete;
  StderrMuffle& operator=(const StderrMuffle&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// The mixer does not own the samples of a silent chunk, so `silence` must outlive it; the
// destructor body frees the chunk before the members go.
struct MixerAudioBackend::Decoded {
  AudioClipPtr clip;  // held so the cache key (its address) cannot be reused by another clip
  Mix_Chunk* chunk = nullptr;
  std::vector<Uint8> silence;  // the samples of a silent clip
  double length = 0;
  ~Decoded() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const Options& options, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::unique_ptr<MixerAudioBackend> {
    if (error) *error = why;
    return nullptr;
  };
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  const StderrMuffle muffle(options.quietLibraries);
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (options.driver) SDL_setenv("SDL_AUDIODRIVER", options.driver, 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio device: ") + SDL_GetError());
    b->subsystemOwned_ = true;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // decoders load on demand too; a missing one only fails its clips
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    const std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
    Mix_Quit();
    if (b->subsystemOwned_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared because b's destructor still runs on this path and would quit the subsystem a second
    // time.
    b->subsystemOwned_ = false;
    return fail(why);
  }
  const int channels = std::max(1, options.channels);
  Mix_AllocateChannels(channels);
  b->channels_.resize(static_cast<size_t>(channels));
  return b;
}

// Channels are halted before the chunks they read are freed, and the mixer is closed after both.
MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (subsystemOwned_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A clip that cannot be decoded is cached too, with a null chunk, so it is tried and logged once.
// Entries sit behind unique_ptr and stay until the destructor, so Channel::sound remains valid
// when the map grows.
const MixerAudioBackend::Decoded* MixerAudioBackend::Decode(const AudioClipPtr& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.get();
  auto d = std::make_unique<Decoded>();
  d->clip = clip;
  d->length = clip->length();
  if (clip->format() == AudioFormat::Silent || clip->bytes().empty()) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuickLoad_RAW converts nothing, so the silence is built in the device's actual format.
    // At 44100 Hz in 16-bit stereo, half a second is 22050 frames of 4 bytes, or 88200 bytes; a
    // zero length still gets one frame.
    Mix_QuerySpec(&frequency, &format, &channels);
    const double seconds = std::min(static_cast<double>(clip->length()), kMaxSilentSeconds);
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const size_t frames = static_cast<size_t>(std::ceil(seconds * frequency));
    d->silence.assign(std::max<size_t>(frames, 1) * frameBytes,
                      static_cast<Uint8>(SDL_AUDIO_ISSIGNED(format) ? 0 : 128));
    d->chunk = Mix_QuickLoad_RAW(d->silence.data(), static_cast<Uint32>(d->silence.size()));
  } else {
    const std::string& bytes = clip->bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    d->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!d->chunk) Log::Warning("sound " + clip->name() + " cannot be decoded: " + Mix_GetError());
  }
  return chunks_.emplace(clip.get(), std::move(d)).first->second.get();
}

bool MixerAudioBackend::ChannelPlaying(int channel) const { return Mix_Playing(channel) != 0; }

int MixerAudioBackend::FindChannel(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice == voice) return static_cast<int>(i);
  return -1;
}

int MixerAudioBackend::FreeChannel() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Channel& c = channels_[i];
    // A looping voice that reached its end is waiting for Update to start it over.
    if (c.voice == 0 || (!c.loop && !ChannelPlaying(static_cast<int>(i)))) return static_cast<int>(i);
  }
  // With all 16 channels busy there become 32 and index 16 is returned. The resize can move the
  // Channel records, so references to them must be taken afterwards, as Play does.
  const size_t grown = channels_.size() * 2;
  Mix_AllocateChannels(static_cast<int>(grown));
  const int first = static_cast<int>(channels_.size());
  channels_.resize(grown);
  return first;
}

void MixerAudioBackend::ApplyVolume(int channel) {
  // A voice at 0.5 under a master of 0.8 gives 0.4, and 0.4 of 128 rounds to 51.
  const float v = std::clamp(channels_[static_cast<size_t>(channel)].volume * master_, 0.0f, 1.0f);
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

VoiceId MixerAudioBackend::Play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!clip) return 0;
  const Decoded* d = Decode(clip);
  if (!d->chunk) return 0;
  const int ch = FreeChannel();
  Channel& c = channels_[static_cast<size_t>(ch)];
  // Filled in before ApplyVolume, which reads the volume from here; playback follows, so the first
  // samples already have their level.
  c = Channel{nextVoice_++, d, volume, loop, now_};
  ApplyVolume(ch);
  if (Mix_PlayChannel(ch, d->chunk, loop ? -1 : 0) < 0) {
    Log::Warning("sound " + clip->name() + " cannot play: " + Mix_GetError());
    c = Channel{};
    return 0;
  }
  // Pause reached only the channels playing at that moment, so a voice started since is held here
  // until Resume.
  if (paused_) Mix_Pause(ch);
  return c.voice;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  const int ch = FindChannel(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channels_[static_cast<size_t>(ch)] = Channel{};
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  const int ch = FindChannel(voice);
  return ch >= 0 && (ChannelPlaying(ch) || channels_[static_cast<size_t>(ch)].loop);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int ch = FindChannel(voice);
  if (ch < 0) return;
  channels_[static_cast<size_t>(ch)].volume = volume;
  ApplyVolume(ch);
}

void MixerAudioBackend::SetLoop(VoiceId voice, bool loop) {
  const int ch = FindChannel(voice);
  if (ch < 0) return;
  Channel& c = channels_[static_cast<size_t>(ch)];
  if (c.loop == loop) return;
  c.loop = loop;
  if (!ChannelPlaying(ch)) return;  // already at its end: Update restarts or frees it
  if (!loop) {
    // Play to the end of the pass it is in, then stop.
    const double length = c.sound->length;
    // For a 2 s clip with now_ 5 s past its start, 1 s of the third pass is left and the channel
    // expires after 1000 ms. The floor of 1 matters because 0 would switch the expiry off.
    const double elapsed = std::max(0.0, now_ - c.startTime);
    const double left = length > 0 ? length - std::fmod(elapsed, length) : 0;
    Mix_ExpireChannel(ch, std::max(1, static_cast<int>(std::lround(left * 1000))));
  } else {
    Mix_ExpireChannel(ch, -1);  // a pass already ending keeps going; Update restarts a finished one
  }
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  master_ = volume;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice) ApplyVolume(static_cast<int>(i));
}

void MixerAudioBackend::StopAll() {
  Mix_HaltChannel(-1);
  for (Channel& c : channels_) c = Channel{};
}

void MixerAudioBackend::Update(double realTime) {
  now_ = realTime;
  if (paused_) return;
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    const int ch = static_cast<int>(i);
    if (c.voice == 0 || ChannelPlaying(ch)) continue;
    if (c.loop) {
      // A loop switched on after the clip started without one: start it over, looping now.
      if (Mix_PlayChannel(ch, c.sound->chunk, -1) >= 0) {
        c.startTime = now_;
        continue;
      }
    }
    // Reached by finished one-shots and by loops the mixer refused to restart; from here the voice
    // id matches no channel.
    c = Channel{};
  }
}

int MixerAudioBackend::playingVoiceCount() const {
  int n = 0;
  for (const Channel& c : channels_)
    if (c.voice && IsPlaying(c.voice)) ++n;
  return n;
}

void MixerAudioBackend::Pause() {
  paused_ = true;
  // SDL_mixer still reports paused channels as playing, so their voices keep their channels
  // meanwhile.
  Mix_Pause(-1);
}

void MixerAudioBackend::Resume() {
  paused_ = false;
  Mix_Resume(-1);
}

}  // namespace engine::platform
