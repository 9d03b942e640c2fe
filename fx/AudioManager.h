#pragma once
// The game's one sound player: short sounds and loops by SoundIds, weapon sounds by gun id
// and the music of the current level. Every request honours the saved sound setting. The
// sources themselves live on the manager's scene object (clips, order and names are
// content, not code).

#include <vector>

#include "engine/core/Component.h"
#include "fx/SoundIds.h"

namespace engine {
class AudioSource;
class FieldReader;
}  // namespace engine

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance;

  const char* TypeName() const override { return "AudioManager"; }
  void Awake() override;
  void OnDestroy() override;
  static void ReadFields(AudioManager& m, engine::FieldReader& reader);

  // soundIds[i] is played by audioSources[i].
  std::vector<SoundIds> soundIds;
  std::vector<engine::AudioSource*> audioSources;
  // Weapon sounds: a source serves every gun whose decimal id occurs in its object's name.
  std::vector<engine::AudioSource*> gunAudio;
  // Music: one track per scene type, then three for the boss levels.
  std::vector<engine::AudioSource*> bgAudio;
  bool isCopter = false;     // the helicopter loop should be playing (restarted after a pause)
  bool isCopterGun = false;  // the same for the armed helicopter

  void PlaySound(SoundIds sound_id);
  void StopSound(SoundIds sound_id);
  void StopBg();
  void StopAll();
  // Restarts the helicopter loops that were playing before the pause.
  void ResetLoop();
  void PlayGunSound(int id);
  void StopGunSound(int id);
  // The track of the saved level's scene type (boss levels have their own three).
  void PlayBg();

 private:
  engine::AudioSource* FindSound(SoundIds sound_id) const;
  engine::AudioSource* FindGunSource(int id) const;
  bool haveArrays() const { return !soundIds.empty() && !audioSources.empty(); }
};
