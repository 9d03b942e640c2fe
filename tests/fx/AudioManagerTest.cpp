// The audio manager's rules: the sound setting, the helicopter loop flags, sources found by
// id and by gun-name text, the menu music that keeps running, the music of each level, and
// the shipped sources.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "fx/AudioManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tests/fx/GameFixture.h"

namespace fx_test {
namespace {

// Drives the audio manager's play and stop calls and checks them against the plays the test audio
// engine records. A test registers silent sources by hand, calls the manager, then compares
// recorded clip names and counts, the sources' playing state and the manager's loop flags. Sound
// effects are found through two parallel lists of ids and sources, gun sounds through the source's
// name, and level music through the saved level's table row. The sound setting lives in the saved
// data, so a test can flip it between two calls. The last test turns to the shipped sources.
class Audio : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    manager = world.CreateObject("AudioManager")->AddComponent<AudioManager>();
  }
  // The clip takes the object's name, so a recorded play tells which source made it. Ten seconds
  // outlast the time these tests run, so a source stops playing only because something stopped it.
  // Play-on-awake is off to keep the record down to explicit plays.
  engine::AudioSource* Source(const std::string& name, float seconds = 10) {
    auto* s = world.CreateObject(name, &manager->transform())->AddComponent<engine::AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(engine::AudioClip::Silent(name, seconds));
    return s;
  }
  // Pushes to both lists together because an id and its source are paired by index; a push to only
  // one of them would shift every later pair.
  engine::AudioSource* Sound(SoundIds id) {
    engine::AudioSource* s = Source(std::string(SoundIdsName(id)));
    manager->soundIds.push_back(id);
    manager->audioSources.push_back(s);
    return s;
  }
  void SoundOn(bool on) { LocalDataManager::SetLocalData(LocalDataType::Sound, on); }

  AudioManager* manager = nullptr;
};

// With sound off, PlaySound gives up before it raises the loop flag. StopSound does not look at
// the setting, so a loop begun earlier can still be ended after the player mutes the game.
TEST_F(Audio, SoundOffPlaysNothingAndLeavesTheLoopFlagsButStopStillClearsThem) {
  engine::AudioSource* copter = Sound(SoundIds::Game_copter);
  Sound(SoundIds::Game_copterwithgun);
  SoundOn(false);
  manager->PlaySound(SoundIds::Game_copter);
  EXPECT_FALSE(manager->isCopter);
  EXPECT_TRUE(audio().plays().empty());

  SoundOn(true);
  manager->PlaySound(SoundIds::Game_copter);
  manager->PlaySound(SoundIds::Game_copterwithgun);
  EXPECT_TRUE(manager->isCopter && manager->isCopterGun);
  SoundOn(false);
  manager->StopSound(SoundIds::Game_copter);
  EXPECT_FALSE(manager->isCopter);
  // Each loop has its own flag: stopping one helicopter sound leaves the other's flag up.
  EXPECT_TRUE(manager->isCopterGun);
  EXPECT_FALSE(copter->isPlaying());
}

// ResetLoop goes by the flags, not by what is playing. Stopping the source directly leaves
// isCopter set, so the copter starts again, while the gunship, never played, stays silent.
TEST_F(Audio, ResetLoopRestartsTheLoopsThatWereOn) {
  engine::AudioSource* copter = Sound(SoundIds::Game_copter);
  engine::AudioSource* gunship = Sound(SoundIds::Game_copterwithgun);
  manager->PlaySound(SoundIds::Game_copter);
  copter->Stop();  // the pause dialog silenced it
  manager->ResetLoop();
  EXPECT_TRUE(copter->isPlaying());
  EXPECT_FALSE(gunship->isPlaying());
  // One play from PlaySound and one from ResetLoop.
  EXPECT_EQ(audio().PlayCount("Game_copter"), 2);
}

// PlaySound skips the menu music while it is already running, so asking again a second later adds
// no play. Other ids start over each time.
TEST_F(Audio, MenuMusicKeepsRunningWhileOtherSoundsRestart) {
  engine::AudioSource* menu = Sound(SoundIds::Bgm_menu);
  Sound(SoundIds::Ui_button);
  manager->PlaySound(SoundIds::Bgm_menu);
  Run(1);
  manager->PlaySound(SoundIds::Bgm_menu);
  EXPECT_EQ(audio().PlayCount("Bgm_menu"), 1);
  EXPECT_TRUE(menu->isPlaying());

  manager->PlaySound(SoundIds::Ui_button);
  manager->PlaySound(SoundIds::Ui_button);
  ASSERT_EQ(audio().PlayCount("Ui_button"), 2);
  // Entry 0 is the menu music, entry 1 the first click and entry 2 the second. A stop time of zero
  // or more means that play was ended.
  EXPECT_GE(audio().plays()[1].stopTime, 0) << "the first click is cut off";
}

TEST_F(Audio, MissingOrInactiveSourcesPlayNothingQuietly) {
  engine::AudioSource* bomb = Sound(SoundIds::Game_bomb);
  bomb->gameObject().SetActive(false);
  // An id listed past the end of the sources, and one whose source is gone.
  manager->soundIds.push_back(SoundIds::Game_win);
  manager->soundIds.push_back(SoundIds::Game_lose);
  // The lists now hold three ids and two sources: Game_bomb has an inactive source, Game_win a
  // null one, and Game_lose, at index 2, lies past the end. Ui_gold below is not listed at all.
  manager->audioSources.push_back(nullptr);
  engine::LogCapture log;
  manager->PlaySound(SoundIds::Game_bomb);
  manager->PlaySound(SoundIds::Game_win);
  manager->PlaySound(SoundIds::Game_lose);
  manager->PlaySound(SoundIds::Ui_gold);
  manager->StopSound(SoundIds::Game_win);
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_TRUE(log.lines().empty());
}

// A null entry does not end the search: the id's next pair is tried. Gun lookup differs, since
// there the first matching name decides.
TEST_F(Audio, TheFirstIdWithAnExistingSourceServesIt) {
  manager->soundIds = {SoundIds::Ui_gold, SoundIds::Ui_gold};
  manager->audioSources = {nullptr, Source("second")};
  manager->PlaySound(SoundIds::Ui_gold);
  EXPECT_EQ(audio().PlayCount("second"), 1);
}

// The id is searched as text within the source name, so list order matters: 10 finds Gun101 before
// the exact Gun10, and 3 finds Gun503. No name contains 102, so it plays nothing.
TEST_F(Audio, GunSourcesAreFoundByTheFirstNameContainingTheId) {
  engine::AudioSource* g101 = Source("Gun101");
  engine::AudioSource* g10 = Source("Gun10");
  engine::AudioSource* g503 = Source("Gun503");
  manager->gunAudio = {g101, g10, g503};
  struct Case {
    int id;
    const char* expected;  // "" = nothing plays
  };
  const Case cases[] = {{10, "Gun101"}, {101, "Gun101"}, {503, "Gun503"}, {102, ""}, {3, "Gun503"}};
  for (const Case& c : cases) {
    audio().Clear();
    manager->PlayGunSound(c.id);
    if (*c.expected == 0) {
      EXPECT_TRUE(audio().plays().empty()) << c.id;
    } else {
      ASSERT_EQ(audio().plays().size(), 1u) << c.id;
      EXPECT_EQ(audio().plays()[0].clip, c.expected) << c.id;
    }
  }
  // The first match decides even when its object is off: a later match is not tried.
  g101->gameObject().SetActive(false);
  audio().Clear();
  manager->PlayGunSound(10);
  EXPECT_TRUE(audio().plays().empty());
  (void)g10;
}

// StopGunSound obeys the sound setting, unlike StopSound: while sound is off the gun keeps
// playing.
TEST_F(Audio, GunSoundsRestartOnEveryShotAndStopOnlyWithSoundOn) {
  engine::AudioSource* gatling = Source("Gun503");
  manager->gunAudio = {gatling};
  manager->PlayGunSound(503);
  manager->PlayGunSound(503);
  EXPECT_EQ(audio().PlayCount("Gun503"), 2);
  SoundOn(false);
  manager->StopGunSound(503);
  EXPECT_TRUE(gatling->isPlaying());
  SoundOn(true);
  manager->StopGunSound(503);
  EXPECT_FALSE(gatling->isPlaying());
}

// StopAll leaves one-shot sounds such as the button click running. Clearing both flags matters as
// much as stopping the sources, because ResetLoop would otherwise bring the helicopters back.
TEST_F(Audio, StopAllStopsTheMusicTheMenuMusicAndBothLoops) {
  engine::AudioSource* menu = Sound(SoundIds::Bgm_menu);
  engine::AudioSource* copter = Sound(SoundIds::Game_copter);
  engine::AudioSource* gunship = Sound(SoundIds::Game_copterwithgun);
  engine::AudioSource* click = Sound(SoundIds::Ui_button);
  engine::AudioSource* track = Source("track");
  manager->bgAudio = {track};
  for (SoundIds id : {SoundIds::Bgm_menu, SoundIds::Game_copter, SoundIds::Game_copterwithgun, SoundIds::Ui_button})
    manager->PlaySound(id);
  // Started directly, so the choice of track by level plays no part here.
  track->Play();
  manager->StopAll();
  EXPECT_FALSE(menu->isPlaying() || copter->isPlaying() || gunship->isPlaying() || track->isPlaying());
  EXPECT_FALSE(manager->isCopter || manager->isCopterGun);
  EXPECT_TRUE(click->isPlaying());
}

// The track index is the scene type minus one, plus three on a boss level: level 20 has type 2 and
// a boss, so 1 + 3 gives track4, while level 11 of the same type gives track1.
TEST_F(Audio, LevelMusicFollowsTheSavedLevelsSceneTypeAndBossLevelsHaveTheirOwn) {
  for (int i = 0; i < 6; ++i) manager->bgAudio.push_back(Source("track" + std::to_string(i)));
  struct Case {
    int level;
    const char* track;
  };
  // Levels 1-10 are scene type 1, 11-20 type 2, 21-30 type 3; 5, 20 and 30 end with a boss.
  const Case cases[] = {{1, "track0"},  {5, "track3"},  {11, "track1"}, {20, "track4"},
                        {21, "track2"}, {30, "track5"}, {91, "track0"}, {140, "track4"}};
  for (const Case& c : cases) {
    const auto* row = _Scripts::CsvDataUtil::CsvUtils::GetGameLevel(c.level);
    ASSERT_NE(row, nullptr) << c.level;
    LocalDataManager::SetLocalData(LocalDataType::Level, c.level);
    audio().Clear();
    manager->PlayBg();
    ASSERT_EQ(audio().plays().size(), 1u) << c.level;
    EXPECT_EQ(audio().plays()[0].clip, c.track) << "level " << c.level;
    manager->StopBg();
  }
  SoundOn(false);
  audio().Clear();
  manager->PlayBg();
  EXPECT_TRUE(audio().plays().empty());
}

// Nothing is saved under Level here, so the manager falls back on level 1: scene type 1 without a
// boss, hence track0.
TEST_F(Audio, LevelMusicWithoutASavedLevelIsLevelOnes) {
  for (int i = 0; i < 6; ++i) manager->bgAudio.push_back(Source("track" + std::to_string(i)));
  manager->PlayBg();
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(audio().plays()[0].clip, "track0");
}

// --- the shipped sources ---

// True when the clip's samples are not all zero.
bool Audible(const engine::AudioClip& clip) {
  const std::string& b = clip.bytes();
  const auto& info = clip.info();
  // Bounded by the byte count as well as by the header, so a header that claims more data than the
  // clip holds cannot lead to a read past the end.
  for (size_t i = info.dataOffset; i < info.dataOffset + info.dataSize && i < b.size(); ++i)
    if (b[i] != 0) return true;
  return false;
}

TEST_F(Audio, TheShippedManagerHasAnAudibleSourceForEverySoundGunAndTrack) {
  AudioManager* shipped = SpawnAudioManager();
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(AudioManager::Instance, shipped);
  // Relies on the ids being numbered from 0 without gaps.
  for (int v = 0; v < kSoundIdsCount; ++v) {
    const auto id = static_cast<SoundIds>(v);
    audio().Clear();
    shipped->PlaySound(id);
    ASSERT_EQ(audio().plays().size(), 1u) << SoundIdsName(id);
    EXPECT_EQ(audio().plays()[0].clip, "Audio/Sound/" + std::string(SoundIdsName(id)));
    shipped->StopSound(id);
  }
  for (int gunId : _Scripts::CsvDataUtil::CsvUtils::GetGunIndex()) {
    audio().Clear();
    shipped->PlayGunSound(gunId);
    ASSERT_EQ(audio().plays().size(), 1u) << gunId;
    // Comparing the exact clip also proves that, in the shipped order, no gun's id is caught by an
    // earlier source whose name merely contains it.
    EXPECT_EQ(audio().plays()[0].clip, "Audio/Gun/Gun" + std::to_string(gunId));
  }
  ASSERT_EQ(shipped->bgAudio.size(), 6u);  // three scene types, then their boss levels
  std::vector<engine::AudioSource*> all = shipped->audioSources;
  all.insert(all.end(), shipped->gunAudio.begin(), shipped->gunAudio.end());
  all.insert(all.end(), shipped->bgAudio.begin(), shipped->bgAudio.end());
  for (engine::AudioSource* s : all) {
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr) << s->gameObject().name();
    EXPECT_EQ(s->clip()->format(), engine::AudioFormat::Wav);
    EXPECT_GT(s->clip()->length(), 0.03f) << s->gameObject().name();
    EXPECT_TRUE(Audible(*s->clip())) << s->gameObject().name();
    EXPECT_FALSE(s->playOnAwake()) << s->gameObject().name();
  }
  // These sounds run until they are stopped, so their sources must loop. Using the id as index
  // requires the shipped sources to stand in enum order.
  for (SoundIds loop : {SoundIds::Bgm_menu, SoundIds::Game_copter, SoundIds::Game_copterwithgun})
    EXPECT_TRUE(shipped->audioSources[static_cast<int>(loop)]->loop()) << SoundIdsName(loop);
  for (engine::AudioSource* track : shipped->bgAudio) EXPECT_TRUE(track->loop());
}

}  // namespace
}  // namespace fx_test
