/*
 * Simulates playback by bookkeeping alone. Play appends a record stamped with the current time,
 * and whether it still sounds is worked out on demand from that stamp, the clip's length and the
 * clock last given to Update. Records stay in order of their ids, and queries read the same
 * history that Trim shortens.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!clip) return 0;
  Record r;
  r.voice = nextVoice_++;
  r.source = clip;
  // The view points into the clip object that r.source keeps alive, so it stays valid when the
  // record is moved.
  r.clip = r.source->name();
  r.length = clip->length();
  r.volume = volume;
  r.loop = loop;
  r.startTime = now_;
  if (plays_.size() >= 2 * historyLimit_) Trim();
  plays_.push_back(std::move(r));
  return plays_.back().voice;
}

// With a limit of 2 and voices 1 to 4, of which only 1 is playing, two must go: 2 and 3 are
// dropped, 1 and 4 stay. If too many are playing, more than the limit remain.
void NullAudioBackend::Trim() {
  // Forget the oldest finished voices, keeping the order of what stays.
  std::size_t toDrop = plays_.size() > historyLimit_ ? plays_.size() - historyLimit_ : 0;
  std::size_t out = 0;
  for (std::size_t i = 0; i < plays_.size(); ++i) {
    if (toDrop > 0 && !Playing(plays_[i])) {
      --toDrop;
      continue;
    }
    if (out != i) plays_[out] = std::move(plays_[i]);
    ++out;
  }
  plays_.resize(out);
}

NullAudioBackend::Record* NullAudioBackend::Find(VoiceId voice) {
  // Searches from the newest record. Id 0 never matches, as numbering starts at 1. The pointer is
  // good only until the history next changes.
  for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
    if (it->voice == voice) return &*it;
  return nullptr;
}

const NullAudioBackend::Record* NullAudioBackend::Find(VoiceId voice) const {
  for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
    if (it->voice == voice) return &*it;
  return nullptr;
}

bool NullAudioBackend::Playing(const Record& r) const {
  // A voice has ended once the elapsed time equals its length, so a zero-length clip plays only
  // when looping.
  return r.stopTime < 0 && (r.loop || now_ - r.startTime < r.length);
}

void NullAudioBackend::Stop(VoiceId voice) {
  // A voice that ran out by itself keeps stopTime at -1, which tells it apart from one that was
  // stopped.
  if (Record* r = Find(voice); r && Playing(*r)) r->stopTime = now_;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  const Record* r = Find(voice);
  return r && Playing(*r);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Record* r = Find(voice)) r->volume = volume;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  Record* r = Find(voice);
  if (!r || !Playing(*r)) return;
  if (r->loop && !loop) {
    // Ends at the end of the pass it is in, as a real mixer would.
    const double elapsed = now_ - r->startTime;
    const double passes = r->length > 0 ? static_cast<double>(static_cast<long long>(elapsed / r->length)) : 0;
    // A 2 s loop started at 10 and released at 15 has made 2 full passes; its start moves to 14
    // and it ends at 16. Without the shift, 5 s elapsed would count as finished at once.
    r->startTime += passes * r->length;
  }
  r->loop = loop;
}

void NullAudioBackend::StopAll() {
  for (Record& r : plays_)
    if (Playing(r)) r.stopTime = now_;
}

int NullAudioBackend::PlayCount(std::string_view clip) const {
  int n = 0;
  // Counts only records still in the history, so trimmed or cleared plays are missing from the
  // number.
  for (const Record& r : plays_)
    if (r.clip == clip) ++n;
  return n;
}

bool NullAudioBackend::IsClipPlaying(std::string_view clip) const {
  for (const Record& r : plays_)
    if (r.clip == clip && Playing(r)) return true;
  return false;
}

}  // namespace engine
