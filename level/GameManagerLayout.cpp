// The scene layout of a level: the chain of segment instances, the point and wave records
// read from their templates, and the queries over them (kills per segment, free attack
// points, attackers per kind, blasts against covers and barrels).

#include <algorithm>
#include <string>
#include <utility>

#include "enemies/Cover.h"
#include "enemies/EnemyManager.h"
#include "enemies/Explorer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/render/StaticBatching.h"
#include "engine/resources/Resources.h"
#include "host/QualityManager.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "level/SpawnManager.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::GlobalCsv;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The length test comes first because a shorter text would wrap the unsigned start position and
// make substr throw, as with "c" against "_c".
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

constexpr int kSoldierType = 1;  // E_EnemyType::Soldier
constexpr int kFireType = 3;     // E_EnemyType::Fire
constexpr float kTurnDegrees = 90;

// Children of `group` placed by the number in their names; false when a number is out of
// range or used twice.
bool PlaceByNumber(const Transform& group, std::vector<GameObject*>& out) {
  // One slot per child: when each number is in range and none repeats, no slot is left null.
  // Children numbered 0, 1 and 3 fail, since 3 lies outside a list of three. On false the list may
  // still hold null slots.
  out.assign(group.childCount(), nullptr);
  for (Transform* child : group.children()) {
    const int n = HelpUtil::GetStrNum(child->gameObject().name());
    if (n < 0 || n >= static_cast<int>(out.size()) || out[n]) return false;
    out[n] = &child->gameObject();
  }
  return true;
}

}  // namespace

// Climbs to the topmost parent and expresses the point in that root's space, which cancels
// wherever the template itself stands. With an unturned, unscaled root at (10, 0, 0), a point at
// (12, 0, 5) gives (2, 0, 5).
Vector3 GameManager::PointLocalPosition(const GameObject& point) {
  const Transform* root = &point.transform();
  while (root->parent()) root = root->parent();
  return root->InverseTransformPoint(point.transform().position());
}

// Relies on sceneObj as InitScene fills it; the range test covers a wave outside the layout. An
// unturned, unscaled segment at (0, 0, 30) carries the local place (2, 0, 5) to (2, 0, 35).
Vector3 GameManager::GetScenePoint(const GameObject& point, int wave) const {
  const Vector3 local = PointLocalPosition(point);
  if (wave < 0 || wave >= static_cast<int>(sceneObj.size()) || !sceneObj[wave]) return local;
  return sceneObj[wave]->transform().TransformPoint(local);
}

// ---------------------------------------------------------------- set-up

void GameManager::InitScene() {
  // Standard exceptions from the layout end here as a logged data error. Callers get no result and
  // learn of a failure through setUpFailed().
  try {
    InitSceneChecked();
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

// Works in two passes: the segments, chained end to end, then the wave templates. The kill counts
// and the navigation mesh come last because they read what both passes filled in. An early return
// leaves the waves not yet reached with null or empty records.
bool GameManager::InitSceneChecked() {
  // Must run before the resets below, while sceneNum and sceneRoot still name the previous
  // layout's segments.
  for (int i = 0; i < sceneNum; ++i)
    if (sceneRoot[i]) engine::Destroy(sceneRoot[i]);
  // Without a level row n is 0, so the per-wave lists are emptied before the failure is reported
  // and the range checks in the queries turn every wave away.
  const size_t n = data ? data->wave.size() : 0;
  sceneIndex.assign(n, 0);
  sceneObj.assign(n, nullptr);
  sceneExplore.assign(n, {});
  sceneCover.assign(n, {});
  sceneData.assign(n, {});
  waveData.assign(n, {});
  sceneRoot.fill(nullptr);
  waveAllNum.fill(0);
  sceneNum = 0;
  if (!data) return Fail("no level data to lay out");

  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    const _Scripts::CsvData::Wave* wave = CsvUtils::GetWave(data->wave[i]);
    if (!wave) return Fail("no Wave row " + std::to_string(data->wave[i]) + " for level " + std::to_string(level));
    sceneIndex[i] = wave->sceneId;
    // Only neighbouring waves share a segment: sceneIds 5, 5, 7, 5 make three segments, the last a
    // fresh instance. The copied lists point to the same covers and barrels, so what was blown up
    // in one wave stays so in the next.
    if (i > 0 && sceneIndex[i] == sceneIndex[i - 1]) {
      sceneObj[i] = sceneObj[i - 1];
      sceneData[i] = sceneData[i - 1];
      sceneExplore[i] = sceneExplore[i - 1];
      sceneCover[i] = sceneCover[i - 1];
      continue;
    }
    // Tested before anything is loaded, so that sceneRoot[sceneNum++] stays inside its four slots.
    if (sceneNum == kMaxSegments)
      return Fail("level " + std::to_string(level) + " needs a fifth scene segment; a level has at most four");
    const _Scripts::CsvData::Scenes* scene = CsvUtils::GetScene(sceneIndex[i]);
    if (!scene) return Fail("no Scenes row " + std::to_string(sceneIndex[i]));
    GameObject* segmentTemplate = LoadTemplate("Scene/" + scene->resources);
    GameObject* points = LoadTemplate("Point/" + scene->pointPrefabName);
    if (!segmentTemplate || !points) return false;

    GameObject* segment = engine::Instantiate(*segmentTemplate, position, rotation);
    sceneObj[i] = segment;
    sceneRoot[sceneNum++] = segment;
    SetScene(segment);
    segment->GetComponentsInChildren(sceneExplore[i]);
    segment->GetComponentsInChildren(sceneCover[i]);
    // These records point into the points template, not into the segment instance, so their
    // positions need GetScenePoint to reach the world.
    sceneData[i] = GetSceneData(points);
    if (sceneData[i].road.empty()) return Fail("points template 'Point/" + scene->pointPrefabName + "' has no road");

    // The next segment starts where this one's road ends, turned towards the side it ends on.
    const Vector3 end = PointLocalPosition(*sceneData[i].road.back());
    // Going through the segment's own transform takes in all the turns and offsets made so far.
    position = segment->transform().TransformPoint(end);
    // Turns add up along the chain: two road ends at positive x leave the third segment at 180
    // degrees, while one on each side brings it back to 0. An end at exactly x = 0 turns the
    // negative way.
    rotation = rotation * engine::math::Euler(0, end.x > 0 ? kTurnDegrees : -kTurnDegrees, 0);
  }

  std::vector<std::string> waves;
  for (size_t i = 0; i < n; ++i) {
    // The row needs no null test here, because the first pass returned on any missing Wave row.
    const _Scripts::CsvData::Wave* wave = CsvUtils::GetWave(data->wave[i]);
    waves.push_back("Wave/" + wave->wavePrefabName);
    GameObject* waveTemplate = LoadTemplate(waves.back());
    if (!waveTemplate) return false;
    waveData[i] = GetWaveData(waveTemplate);
  }
  // The last level's enemies are back in their pools by now; the records of its waves go.
  for (const std::string& old : waveTemplates)
    if (std::find(waves.begin(), waves.end(), old) == waves.end()) world().Service<engine::Resources>().Unload(old);
  waveTemplates = std::move(waves);
  // Comes after waveData has been refilled for the whole level, so the managers receive only
  // records of the new waves.
  if (enemyManager) enemyManager->PrepareLevel(waveData);
  if (spawnManager) spawnManager->PrepareLevel(waveData);

  if (GlobalCsv::IsKeyLevel(level)) {
    isKeyLevel = true;
    PickKeyEnemy();
  } else {
    isKeyLevel = false;
  }

  GetAllNum();
  BuildNavMesh();
  // The fourth segment is hidden only after the mesh has been built with it.
  if (sceneNum == kMaxSegments) sceneRoot[kMaxSegments - 1]->SetActive(false);
  return true;
}

// Segments are flat ground with box obstacles: a coarser grid than the default keeps paths
// round the obstacles and builds a four-segment level in a fraction of the time.
engine::NavBuildSettings GameManager::NavSettings() {
  engine::NavBuildSettings settings;
  settings.cellSize = 0.4f;
  settings.cellHeight = 0.2f;
  return settings;
}

// One mesh for the whole level, the hidden fourth segment included: enemies walk there once
// the player reaches it.
std::vector<engine::NavSource> GameManager::NavSources() const {
  std::vector<engine::NavSource> sources;
  // sceneRoot holds each segment once; sceneObj repeats a segment for every wave that shares it
  // and would add its ground again.
  for (int i = 0; i < sceneNum; ++i) engine::Navigation::GatherSources(sceneRoot[i]->transform(), sources, true);
  return sources;
}

// Shipped levels read their mesh from resources/nav, baked by tools/nav/bake_navmesh.
void GameManager::BuildNavMesh() {
  const std::vector<engine::NavSource> sources = NavSources();
  if (sources.empty()) return;  // segments without marked ground: nothing walks there
  // A failed build marks the set-up as failed, but InitSceneChecked still carries on to its end.
  if (!world().Service<engine::Navigation>().Build(sources, NavSettings()))
    Fail("the segments of level " + std::to_string(level) + " give no walkable ground");
}

// One soldier or fire-thrower of the level carries the key. Without one the level data are
// wrong: the previous key level's choice stays and the level is played all the same.
void GameManager::PickKeyEnemy() {
  // Each pair is a wave index and an index into that wave's time-sorted enemyDatas, so keyEnemy
  // means nothing under another order. Passengers are not in that list and cannot be picked.
  std::vector<std::pair<int, int>> candidates;
  for (size_t w = 0; w < waveData.size(); ++w) {
    const auto& entries = waveData[w].enemyDatas;
    for (size_t e = 0; e < entries.size(); ++e) {
      const _Scripts::CsvData::Monster* monster = CsvUtils::GetMonster(entries[e]->id);
      if (monster && (monster->type == kSoldierType || monster->type == kFireType))
        candidates.emplace_back(static_cast<int>(w), static_cast<int>(e));
    }
  }
  if (candidates.empty()) {
    // Wrong data, but not a level that cannot be played: say so and carry on with the
    // previous choice, without marking the set-up as failed.
    engine::Log::Error("level set-up: key level " + std::to_string(level) +
                       " has no soldier or fire-thrower to carry the key");
    engine::Log::Error("data error");
    return;
  }
  const auto& pick = candidates[world().random().Range(0, static_cast<int>(candidates.size()))];
  keyWave = pick.first;
  keyEnemy = pick.second;
}

// Takes the freshly made instance, before its covers and barrels are collected. A segment lacking
// either group is left as it is.
void GameManager::SetScene(GameObject* obj) {
  GameObject* jing = HelpUtil::FindHideChildGameObject(obj, "Jing");
  GameObject* xiao = HelpUtil::FindHideChildGameObject(obj, "Xiao");
  if (!jing || !xiao) return;
  if (QualityManager::CurrentQuality() > Quality::Low) {
    // Xiao moves under Jing first so that the single Combine call on Jing takes in both.
    xiao->transform().SetParent(&jing->transform());
    engine::StaticBatching::Combine(*jing);
    return;
  }
  // Weak devices drop the small detail and its effects.
  if (Transform* parent = xiao->transform().parent()) {
    for (Transform* sibling : parent->children()) {
      // Only the first sibling whose name contains "TeXiao" is switched off; the loop stops there.
      if (sibling->gameObject().name().find("TeXiao") != std::string::npos) {
        sibling->gameObject().SetActive(false);
        break;
      }
    }
  }
  xiao->SetActive(false);
}

// Reads one points template. A missing group returns an empty record, whose empty road then stops
// InitSceneChecked. Wrongly numbered attack points mark the set-up as failed without stopping the
// layout.
SceneData GameManager::GetSceneData(GameObject* obj) const {
  SceneData result;
  if (!obj) return result;
  const std::string& name = obj->name();
  Transform* attack = obj->transform().Find("attack");
  Transform* coverAttack = obj->transform().Find("coverAttack");
  Transform* road = obj->transform().Find("road");
  if (!attack || !coverAttack || !road) {
    Fail("points template '" + name + "' lacks attack, coverAttack or road");
    return result;
  }
  if (!PlaceByNumber(*attack, result.attackPoint)) Fail("attack points of '" + name + "' are not numbered 0 to n-1");
  for (Transform* child : attack->children()) result.IsCover.push_back(EndsWith(child->gameObject().name(), "_c"));
  for (Transform* child : coverAttack->children()) result.coverAttackPoint.push_back(&child->gameObject());
  if (!PlaceByNumber(*road, result.road)) {
    Fail("road points of '" + name + "' are not numbered 0 to n-1");
    // A partly placed road could hold null slots, and the caller dereferences its last point;
    // clearing it makes the caller's empty-road test catch the case.
    result.road.clear();
  }
  // The road point marked "_c" gives the corner's number; if several are marked, the last child
  // wins.
  for (Transform* child : road->children())
    if (EndsWith(child->gameObject().name(), "_c")) result.cornerNum = HelpUtil::GetStrNum(child->gameObject().name());
  return result;
}

WaveData GameManager::GetWaveData(GameObject* obj) const {
  WaveData result;
  if (!obj) return result;
  // Moves the template's own root to the origin, so its offset does not enter the world positions
  // of the entries below it.
  obj->transform().SetPosition(Vector3{0, 0, 0});
  // Only direct children become entries. Riders sit deeper, under their transport, and are counted
  // in GetWaveNum.
  for (Transform* child : obj->transform().children())
    if (auto* entry = child->gameObject().GetComponent<EnemyData>()) result.enemyDatas.push_back(entry);
  result.isSquareWave = EndsWith(obj->name(), "_f");
  // Entries with equal times keep their order in the template: times 2, 0, 2 become 0, then the
  // first 2, then the second.
  std::stable_sort(result.enemyDatas.begin(), result.enemyDatas.end(),
                   [](const EnemyData* a, const EnemyData* b) { return a->time < b->time; });
  return result;
}

// ---------------------------------------------------------------- kill counts

int GameManager::GetWaveNum(int index) const {
  if (index < 0 || index >= static_cast<int>(waveData.size())) return 0;
  int count = 0;
  for (EnemyData* entry : waveData[index].enemyDatas) {
    const _Scripts::CsvData::Monster* monster = CsvUtils::GetMonster(entry->id);
    if (!monster) {
      Fail("wave entry names monster " + std::to_string(entry->id) + ", which has no Monster row");
      // An entry without a Monster row still counts as one kill, and Fail marks the set-up as
      // failed.
      count += 1;
      continue;
    }
    if (monster->type == HelpUtil::CarTypeIndex || monster->type == HelpUtil::CopterTypeIndex) {
      // A transport counts its passengers, who ride as entries below it.
      std::vector<EnemyData*> riders;
      entry->gameObject().GetComponentsInChildren(riders, true);
      // The search also returns the transport's own entry, hence the minus one: a car with four
      // riders finds five and adds 4, so the vehicle itself is not a kill.
      count += static_cast<int>(riders.size()) - 1;
    } else {
      count += 1;
    }
  }
  return count;
}

// Adds up waves until the sceneId changes, using the same neighbour rule as InitSceneChecked.
// Waves of 3, 4 and 6 enemies in scenes 5, 5, 7 give {7, 6, 0, 0}.
void GameManager::GetAllNum() {
  waveAllNum.fill(0);
  int sum = 0;
  int slot = 0;
  const int n = static_cast<int>(waveData.size());
  for (int i = 0; i < n; ++i) {
    sum += GetWaveNum(i);
    // The last-wave test comes first and keeps sceneIndex[i + 1] in range.
    if (i == n - 1 || sceneIndex[i + 1] != sceneIndex[i]) {
      if (slot < kMaxSegments) waveAllNum[slot++] = sum;
      sum = 0;
    }
  }
}

// killNum runs on through the level, so the totals of earlier segments are taken off first. With
// totals {7, 6}, 10 kills and segment 1, k is 3 and the progress 0.5. A segment with no enemies
// gives 0, which avoids dividing by zero.
float GameManager::GetProgress() const {
  const int s = modeManager ? modeManager->realWaveNum : 0;
  if (s < 0 || s >= kMaxSegments || waveAllNum[s] <= 0) return 0;
  int k = modeManager ? modeManager->killNum : 0;
  for (int i = 0; i < s; ++i) k -= waveAllNum[i];
  return static_cast<float>(k) / static_cast<float>(waveAllNum[s]);
}

// Enemies left in the current segment, by the same subtraction: totals {7, 6} and 10 kills leave
// 3. It never goes below 0.
int GameManager::GetEnemy() const {
  const int s = modeManager ? modeManager->realWaveNum : 0;
  if (s < 0 || s >= kMaxSegments) return 0;
  int k = modeManager ? modeManager->killNum : 0;
  for (int i = 0; i < s; ++i) k -= waveAllNum[i];
  const int left = waveAllNum[s] - k;
  return left < 1 ? 0 : left;
}

// ---------------------------------------------------------------- attack points and attackers

void GameManager::ResetPointFlag(int num) {
  const size_t count = num >= 0 && num < static_cast<int>(sceneData.size()) ? sceneData[num].attackPoint.size() : 0;
  pointFlag.assign(count, false);
}

// Picks among the free points below len but does not mark the choice as taken. With flags {true,
// false, false, true} and len 3 the list is {1, 2}.
int GameManager::GetSceneAttackPoint(int len) {
  indexList.clear();
  const int tracked = std::min(len, static_cast<int>(pointFlag.size()));
  for (int i = 0; i < tracked; ++i)
    if (!pointFlag[i]) indexList.push_back(i);
  engine::Random& random = world().random();
  // With no free point the pick falls back to the whole range, so attackers may share one.
  if (indexList.empty()) {
    engine::Log::Warning("data is error!");
    return random.Range(0, len);
  }
  return indexList[random.Range(0, static_cast<int>(indexList.size()))];
}

// The first attacker of a kind creates its entry, starting from 0.
void GameManager::AddAttack(int type) { ++enemyMap[type]; }

void GameManager::DeleteAttack(int type) {
  // A kind that was never added gets no entry, so removing it changes nothing.
  if (auto it = enemyMap.find(type); it != enemyMap.end()) --it->second;
}

bool GameManager::IsAttack(int type) const {
  auto it = enemyMap.find(type);
  return it != enemyMap.end() && it->second > 0;
}

// ---------------------------------------------------------------- blasts

void GameManager::CheckCover(const Vector3& pos, float dis) {
  // The wave number indexes the lists, which waves in one segment share, so a blast reaches only
  // the current segment. Distances are measured to object positions, and one exactly at dis is
  // spared.
  const int w = modeManager ? modeManager->waveNum : 0;
  if (w < 0 || w >= static_cast<int>(sceneCover.size())) return;
  for (Cover* cover : sceneCover[w])
    if (!cover->isBoom && glm::distance(cover->transform().position(), pos) < dis) cover->StartBoom();
  for (Explorer* barrel : sceneExplore[w])
    if (barrel->gameObject().activeInHierarchy() && glm::distance(barrel->transform().position(), pos) < dis)
      barrel->StartBoom();
}
