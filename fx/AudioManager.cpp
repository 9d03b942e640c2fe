/*
 * Plays and stops the game's sounds through audio sources that ReadFields takes from a template.
 * Effects are found by id in two parallel lists, gun sounds by the name of their object, and
 * background music by an index worked out from the current level. Starting a sound requires the
 * sound setting to be on. Two flags remember which helicopter loops are wanted, so that ResetLoop
 * can start them again.
 */
#include "fx/AudioManager.h"

#include <charconv>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"

AudioManager* AudioManager::Instance = nullptr;

namespace {

bool SourceObjectActive(const engine::AudioSource& s) { return s.gameObject().activeInHierarchy(); }

}  // namespace

void AudioManager::Awake() { Instance = this; }

void AudioManager::OnDestroy() {
  // If a newer manager has already taken Instance, destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

// Entry i of soundIds belongs to entry i of audioSources. Ids beyond the shorter list and empty
// slots are passed over, so a later duplicate of the id can still match.
engine::AudioSource* AudioManager::FindSound(SoundIds sound_id) const {
  for (size_t i = 0; i < soundIds.size(); ++i)
    if (soundIds[i] == sound_id && i < audioSources.size() && audioSources[i]) return audioSources[i];
  return nullptr;
}

// First source whose object name contains the id's digits. Names are matched as text, so
// "10" would also pick a source named after gun 101 when that one is listed first.
engine::AudioSource* AudioManager::FindGunSource(int id) const {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, id);
  if (ec != std::errc()) return nullptr;
  const std::string_view text(digits, static_cast<size_t>(end - digits));
  for (engine::AudioSource* s : gunAudio)
    if (s && s->gameObject().name().find(text) != std::string::npos) return s;
  return nullptr;
}

void AudioManager::PlaySound(SoundIds sound_id) {
  if (!haveArrays() || !LocalDataManager::isSound()) return;
  // Set before the source is looked up, so a loop requested while its object is inactive is still
  // remembered for ResetLoop.
  if (sound_id == SoundIds::Game_copter) isCopter = true;
  if (sound_id == SoundIds::Game_copterwithgun) isCopterGun = true;
  engine::AudioSource* source = FindSound(sound_id);
  if (!source || !SourceObjectActive(*source)) return;
  // The menu music keeps running across menu changes; every other sound restarts.
  if (sound_id == SoundIds::Bgm_menu && source->isPlaying()) return;
  source->Play();
}

void AudioManager::StopSound(SoundIds sound_id) {
  if (!haveArrays()) return;
  if (sound_id == SoundIds::Game_copter) isCopter = false;
  if (sound_id == SoundIds::Game_copterwithgun) isCopterGun = false;
  if (engine::AudioSource* source = FindSound(sound_id)) source->Stop();
}

void AudioManager::StopBg() {
  for (engine::AudioSource* s : bgAudio)
    if (s) s->Stop();
}

// Stopping the two loops through StopSound also clears their flags, so a later ResetLoop does not
// bring them back.
void AudioManager::StopAll() {
  StopBg();
  StopSound(SoundIds::Bgm_menu);
  StopSound(SoundIds::Game_copter);
  StopSound(SoundIds::Game_copterwithgun);
}

// Goes through PlaySound, so the sound setting and the active check still apply.
void AudioManager::ResetLoop() {
  if (isCopter) PlaySound(SoundIds::Game_copter);
  if (isCopterGun) PlaySound(SoundIds::Game_copterwithgun);
}

void AudioManager::PlayGunSound(int id) {
  if (!LocalDataManager::isSound()) return;
  engine::AudioSource* source = FindGunSource(id);
  if (!source || !SourceObjectActive(*source)) return;
  if (source->isPlaying()) source->Stop();
  source->Play();
}

void AudioManager::StopGunSound(int id) {
  if (!LocalDataManager::isSound()) return;
  engine::AudioSource* source = FindGunSource(id);
  if (source && SourceObjectActive(*source)) source->Stop();
}

void AudioManager::PlayBg() {
  if (!LocalDataManager::isSound()) return;
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  const auto* row = _Scripts::CsvDataUtil::CsvUtils::GetGameLevel(level);
  if (!row) return;
  // Type 3 levels use the slots three places further on: for sceneType 2 the index is 4, for other
  // types it is 1. An index outside the list plays nothing.
  const int index = row->type == 3 ? row->sceneType + 2 : row->sceneType - 1;
  if (index < 0 || index >= static_cast<int>(bgAudio.size()) || !bgAudio[index]) return;
  bgAudio[index]->Play();
}

void AudioManager::ReadFields(AudioManager& m, engine::FieldReader& reader) {
  std::vector<int> ids;
  reader.Read("soundIds", ids);
  // Cleared first, so reading again replaces the ids instead of appending and shifting them
  // against audioSources.
  m.soundIds.clear();
  for (int id : ids) m.soundIds.push_back(static_cast<SoundIds>(id));
  reader.RefList("audioSources", m.audioSources);
  reader.RefList("gunAudio", m.gunAudio);
  reader.RefList("bgAudio", m.bgAudio);
}

std::string_view SoundIdsName(SoundIds id) {
  static constexpr std::string_view kNames[kSoundIdsCount] = {
      "Bgm_menu",    "Bgm_game",   "Ui_button",     "Ui_buy",          "Ui_upgrade",   "Game_win",
      "Game_lose",   "Ui_gold",    "Ui_number",     "Game_walk",       "Ui_supplybox", "Ui_supply",
      "Game_gunhit", "Game_bomb",  "Game_carbomb",  "Game_copterbomb", "Game_copter",  "Game_copterwithgun",
      "Ui_supply1",  "Ui_openbox", "Game_HeadShot", "Game_bombsp"};
  const int i = static_cast<int>(id);
  // An id outside the table gives an empty view, not a failure.
  return i >= 0 && i < kSoundIdsCount ? kNames[i] : std::string_view();
}
