#pragma once
// What the foot soldiers' states share: the records they read on entry, the point every
// enemy turns to and fires at, the segment they fight in, the attack points they share
// through the game manager's flags and the points of their spawn record, and the few
// animation and weapon calls they make. Everything here is safe without a level (tests,
// an enemy handed out before set-up): a missing piece gives a harmless answer.

#include <string_view>

#include "engine/math/Math.h"
#include "tables/CsvRecords.h"

namespace engine {
class World;
}
class Enemy;
struct SceneData;

namespace infantry {

// Animation state names of the soldiers' animator.
inline constexpr std::string_view kIdel = "stand";
inline constexpr std::string_view kRun = "run";
inline constexpr std::string_view kFlyIdel = "shengjiang";
inline constexpr std::string_view kShot = "shooting";
inline constexpr std::string_view kDownIdel = "hiding";
inline constexpr std::string_view kShotIdel = "shoot_stand";

const _Scripts::CsvData::Monster* MonsterOf(const Enemy& enemy);
const _Scripts::CsvData::MonsterAI* AiOf(const Enemy& enemy);
// The AI record's type (1 hold, 2 mobile, 3 flanker); 0 without a record.
int AiType(const Enemy& enemy);
float MoveSpeed(const Enemy& enemy);

// The player's look point: where every enemy turns to and fires.
engine::Vector3 LookPoint(const Enemy& enemy);
engine::Vector3 LookPoint(engine::World& world);
// Fires the enemy's main weapon at the look point (the weapon keeps its own rate gate).
void FireAtPlayer(Enemy& enemy);

// The segment being fought (the mode's wave number); 0 without a level.
int CurrentWave();
// The layout of that segment; null without one.
const SceneData* CurrentSceneData();
int AttackPointCount();
bool IsCoverPoint(int index);
// World position of attack point `index` of the current segment; false when there is none.
bool AttackPoint(int index, engine::Vector3& out);
// World position of point `index` of the enemy's spawn record in the segment of `wave`;
// false when the record has no such point.
bool RecordPoint(const Enemy& enemy, int index, int wave, engine::Vector3& out);

// The shared occupancy flags of the current segment's attack points; indices outside the
// flag array read as taken and are never written.
bool IsPointFlagged(int index);
void SetPointFlag(int index, bool taken);
// A free attack point (GameManager's rule), or -1 when the segment has none.
int TakeFreeAttackPoint();

// The game manager's shared flags; the answers without a level are "not running".
bool IsAiIdle();
bool IsGameStart();

void Play(Enemy& enemy, std::string_view state);
void CrossFade(Enemy& enemy, std::string_view state, float seconds);
void SetAgentEnabled(Enemy& enemy, bool on);
// Sends the enemy's agent towards `point` at `speed`.
void WalkTo(Enemy& enemy, const engine::Vector3& point, float speed);
float AgentRemaining(const Enemy& enemy);

// One step of `speed` × dt from `from` towards `to`, never past it: a long frame lands on
// the target instead of jumping over it and back.
engine::Vector3 StepTowards(const engine::Vector3& from, const engine::Vector3& to, float speed, float dt);

float FrameTime(const Enemy& enemy);

}  // namespace infantry
