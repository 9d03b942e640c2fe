/*
 * Folds chosen game state into one 64-bit value, field by field, through the overloads of a single
 * hasher. The result depends on the order of the fields as well as on their values, so adding,
 * dropping or moving one changes every checksum. The world comes in as a parameter, but the
 * camera, game manager and saved values are reached through statics, so they must belong to that
 * same world.
 */
#include "autoplay/WorldChecksum.h"

#include <bit>
#include <random>

#include "enemies/BlackBoard.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"

namespace autoplay {
namespace {

// FNV-1a over 64-bit words.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      // Takes bytes low to high by shifting, so the machine's byte order plays no part: 0x0102
      // feeds 0x02, then 0x01, then six zeros.
      h ^= (v >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  // Hashes the exact bits, with no tolerance: even 0.0 and -0.0 give different sums.
  void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
  void Add(const engine::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const engine::Quaternion& q) {
    Add(q.w);
    Add(q.x);
    Add(q.y);
    Add(q.z);
  }
};

}  // namespace

std::uint64_t WorldChecksum(engine::World& world) {
  Hasher h;
  h.Add(static_cast<std::uint64_t>(world.time().frameCount));
  std::mt19937_64 random = world.random().generator();  // a copy: looking must not draw
  // The next draw stands in for the generator's whole state, so runs that drew a different number
  // of times part here.
  h.Add(random());
  h.Add(LocalDataManager::GetLocalData(LocalDataType::Money, 0));
  h.Add(LocalDataManager::GetLocalData(LocalDataType::Level, 0));
  if (engine::Camera* camera = engine::Camera::main()) {
    h.Add(camera->transform().position());
    h.Add(camera->transform().rotation());
  }
  GameManager* gm = GameManager::Instance;
  // Without a game manager the sum covers only what was added above.
  if (!gm) return h.h;
  h.Add(gm->isGameStart);
  if (gm->modeManager) {
    h.Add(gm->modeManager->waveNum);
    h.Add(gm->modeManager->killNum);
    h.Add(gm->modeManager->killMaxNum);
  }
  if (Player* p = gm->player) {
    h.Add(p->transform().position());
    h.Add(p->hp);
    h.Add(static_cast<int>(p->State));
    h.Add(p->helmetNum[0]);
    h.Add(p->helmetNum[1]);
  }
  if (gm->enemyManager)
    for (Enemy* e : gm->enemyManager->enemyList) {
      // Inactive enemies add nothing; the others count in list order, so the same enemies listed
      // differently change the sum.
      if (!e->gameObject().activeInHierarchy()) continue;
      h.Add(e->transform().position());
      if (e->blackBoard) {
        h.Add(e->blackBoard->hp);
        h.Add(e->blackBoard->isDeath);
      }
    }
  return h.h;
}

}  // namespace autoplay
