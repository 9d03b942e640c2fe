/*
 * Keeps one cache per projectile kind and a list of raw pointers to what is in flight. Init must
 * run before anything can spawn, because a spawn only looks caches up and never builds one. A
 * spawned projectile is taken from its cache, started and appended to the list; FixedUpdate moves
 * the list and hands finished ones back to the cache of their kind. Reset hands back the whole
 * list at once and is also offered to ModeStateHooks until OnDestroy.
 */
#include "weapons/ProjectileManager.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/ModeStateHooks.h"
#include "tables/CsvUtils.h"
#include "weapons/IRocketProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileCacheEx.h"

using _Scripts::CsvDataUtil::CsvUtils;

const char* const ProjectileManager::kGunTemplatePrefix = "Projectile/ProjectileBullet";

namespace {

using T = E_ProjectileType;

// The enemy and boss kinds in the order their caches are built, with their sizes.
constexpr std::array<std::pair<T, int>, 29> kEnemyCaches{{
    {T::Enemy0, 10},       {T::Enemy0_1, 10}, {T::Enemy0_2, 10}, {T::Enemy1, 10},      {T::Enemy1_1, 10},
    {T::Enemy1_2, 10},     {T::Boss0_0, 10},  {T::Boss0_1, 2},   {T::Boss0_2, 2},      {T::Boss0_small0, 10},
    {T::Boss0_small1, 10}, {T::Boss1_0, 10},  {T::Boss1_1, 10},  {T::Boss1_small, 10}, {T::Boss2_0, 10},
    {T::Boss2_1, 10},      {T::Boss2_2, 10},  {T::Boss2_3, 10},  {T::EnemyJeep0, 20},  {T::EnemyJeep1, 20},
    {T::EnemyJeep2, 20},   {T::Explorer, 2},  {T::Missile, 4},   {T::Rocket, 4},       {T::Rocket_1, 4},
    {T::Rocket_2, 4},      {T::Fire, 10},     {T::Fire_1, 10},   {T::Fire_2, 10},
}};

const std::string kPrefix = "ProjectileFactory: ";

}  // namespace

ProjectileManager::ProjectileManager() = default;
ProjectileManager::~ProjectileManager() = default;

int ProjectileManager::EnemyCacheSize(E_ProjectileType type) {
  for (const auto& [kind, size] : kEnemyCaches)
    if (kind == type) return size;
  return 0;
}

std::string ProjectileManager::TemplatePath(E_ProjectileType type) {
  const int kind = static_cast<int>(type);
  // Kinds from 100 up are named by number, so 105 gives "Projectile/ProjectileBullet105"; below
  // that the member name is used, so Fire_1 cannot clash with a gun id.
  if (kind >= 100) return kGunTemplatePrefix + std::to_string(kind);
  return "Projectile/Projectile" + ProjectileTypeName(type);
}

// Adding a kind that is already present replaces its cache and destroys the old one, so this
// belongs before the first spawn, while nothing from that cache is in flight.
void ProjectileManager::AddCache(E_ProjectileType type, int size) {
  CacheOfProjectiles[type] = std::make_unique<ProjectileCacheEx>(TemplatePath(type), type, size);
}

void ProjectileManager::Init() {
  for (int gunId : CsvUtils::GetGunIndex()) AddCache(GunProjectileType(gunId), kGunCacheSize);
  for (const auto& [kind, size] : kEnemyCaches) AddCache(kind, size);
  // The flight list only ever holds what the caches hand out; reserving a batch per kind
  // keeps the first busy seconds of a level from growing it.
  ActiveProjectiles.reserve(CacheOfProjectiles.size() * kGunCacheSize);
  ModeStateHooks::Of(world()).resetProjectiles = [this] { Reset(); };
}

void ProjectileManager::OnDestroy() {
  // The hook must not outlive the pool it resets.
  if (auto* hooks = world().GetService<ModeStateHooks>()) hooks->resetProjectiles = nullptr;
}

// Tells a kind that was never added from one whose entry is empty; both are logged and give null.
// onReturn only picks the wording of the second message. The lookup uses find, since operator[]
// would insert an empty entry for an unknown kind.
ProjectileCacheEx* ProjectileManager::CacheFor(E_ProjectileType type, bool onReturn) {
  auto it = CacheOfProjectiles.find(type);
  if (it == CacheOfProjectiles.end()) {
    engine::Log::Error(kPrefix + "unknown type " + ProjectileTypeName(type));
    return nullptr;
  }
  if (!it->second) {
    engine::Log::Error(onReturn ? kPrefix +
                                      "We don't have cache for this projectile type. This object was not created by "
                                      "this manager"
                                : kPrefix + "For this type " + ProjectileTypeName(type) + " we don't have resource");
    return nullptr;
  }
  return it->second.get();
}

Projectile* ProjectileManager::SpawnProjectile(E_ProjectileType inProjeType, const engine::Vector3& inPos,
                                               const engine::Vector3& inDir, int bulletId, bool isAim) {
  ProjectileCacheEx* cache = CacheFor(inProjeType, false);
  if (!cache) return nullptr;
  Projectile* projectile = cache->Get();
  if (!projectile) {
    engine::Log::Error(kPrefix + "Can't create projectile for type " + ProjectileTypeName(inProjeType));
    return nullptr;
  }
  // A target point has to keep its length: normalizing (3, 0, 4) would give (0.6, 0, 0.8), a point
  // beside the world origin.
  const engine::Vector3 dir = isAim ? inDir : engine::math::Normalized(inDir);
  projectile->ProjectileInit(inPos, dir, bulletId);
  ActiveProjectiles.push_back(projectile);
  return projectile;
}

Projectile* ProjectileManager::SpawnBossRocket(const engine::Vector3& inPos, const engine::Vector3& aimPos,
                                               int bulletId, bool isLeft) {
  ProjectileCacheEx* cache = CacheFor(E_ProjectileType::Boss1_1, false);
  if (!cache) return nullptr;
  Projectile* projectile = cache->Get();
  if (!projectile) {
    engine::Log::Error(kPrefix + "Can't create projectile for type " + ProjectileTypeName(E_ProjectileType::Boss1_1));
    return nullptr;
  }
  // The side is set before ProjectileInit because the rocket bakes it into its path there; set
  // afterwards, it would not bend this flight.
  if (auto* rocket = dynamic_cast<IRocketProjectile*>(projectile)) rocket->SetRocketLeft(isLeft);
  projectile->ProjectileInit(inPos, aimPos, bulletId);
  ActiveProjectiles.push_back(projectile);
  return projectile;
}

void ProjectileManager::ReturnProjectile(Projectile* inProjectile) {
  if (!inProjectile) {
    engine::Log::Error(kPrefix + "sombody is trying return null object to cache");
    return;
  }
  // The cache is chosen by the kind the projectile itself reports, and without one the projectile
  // is left as it is, not even de-initialised.
  ProjectileCacheEx* cache = CacheFor(inProjectile->ProjectileType(), true);
  if (!cache) return;
  inProjectile->ProjectileDeinit();
  cache->Return(inProjectile);
}

void ProjectileManager::Reset() {
  for (Projectile* projectile : ActiveProjectiles) {
    projectile->ProjectileDeinit();
    ReturnProjectile(projectile);
  }
  // ReturnProjectile leaves the list alone, which keeps the loop above valid; the pointers are
  // dropped together here, while the objects stay with their caches.
  ActiveProjectiles.clear();
}

engine::Transform* ProjectileManager::GetRocketBullet() const {
  for (Projectile* projectile : ActiveProjectiles) {
    const auto kind = projectile->ProjectileType();
    // Only these two kinds count: Rocket_1, Rocket_2 and the boss rockets are passed over even
    // while they fly.
    if (kind != E_ProjectileType::Missile && kind != E_ProjectileType::Rocket) continue;
    const auto* rocket = dynamic_cast<const IRocketProjectile*>(projectile);
    if (rocket && !rocket->IsRocketStopped()) return &projectile->transform();
  }
  return nullptr;
}

void ProjectileManager::FixedUpdate() {
  if (ActiveProjectiles.empty()) return;
  // Flight pass. Anything spawned from inside an update joins the end of the list and first
  // moves in the next step.
  const size_t flying = ActiveProjectiles.size();
  // Walks by index up to the count taken beforehand, because a spawn inside ProjectileUpdate may
  // reallocate the vector and would invalidate iterators.
  for (size_t i = 0; i < flying; ++i) {
    Projectile* projectile = ActiveProjectiles[i];
    if (!projectile->IsFinished()) projectile->ProjectileUpdate();
  }
  // Return pass: finished ones go back, the others keep their order (compacted in place).
  size_t kept = 0;
  // Reads the size afresh, so projectiles spawned during the flight pass are kept too. With A, B,
  // C, D in flight and B finished, C and D move to slots 1 and 2 and kept ends at 3. As kept never
  // runs ahead of i, no unread entry is overwritten.
  for (size_t i = 0; i < ActiveProjectiles.size(); ++i) {
    Projectile* projectile = ActiveProjectiles[i];
    if (projectile->IsFinished())
      ReturnProjectile(projectile);
    else
      ActiveProjectiles[kept++] = projectile;
  }
  ActiveProjectiles.resize(kept);
}
