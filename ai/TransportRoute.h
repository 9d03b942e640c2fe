#pragma once
// What the two transport vehicles share: their passenger list, the points of their route and
// the drop of one passenger, who raises the wave's kill target as he appears.

#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

class Enemy;
class EnemyData;

namespace transport {

// Every spawn record on the vehicle's own record object and below it, in hierarchy order:
// element 0 is the vehicle, the rest are its passengers in the order they leave.
void CollectRecords(const Enemy& vehicle, std::vector<EnemyData*>& out);
// Room a vehicle's state keeps for that list from when its pool builds it (the shipped waves
// put at most five records on one vehicle), so handing the vehicle out allocates nothing.
inline constexpr std::size_t kRecordRoom = 8;

// The world point the vehicle heads for: route point `index` of its record (0 the drop
// point, 1 the exit) in the segment of wave `wave`. False, with an error line naming the
// monster, when the record has no such point.
bool RoutePoint(const Enemy& vehicle, int index, int wave, engine::Vector3& out);

// The current wave (the segment the vehicle works in); 0 without a level.
int CurrentWave();

// One passenger out of the vehicle at `pos`, facing `rot`, heading for `aimPoint`; the
// wave's kill target grows by one for him (not when he could not be spawned: the error is
// logged and the wave must still be winnable).
void DropPassenger(EnemyData* passenger, const engine::Vector3& pos, const engine::Quaternion& rot,
                   const engine::Vector3& aimPoint);

// Marks whether a transport is still on its way in (the wave cannot end meanwhile).
void SetCarGen(bool on);

}  // namespace transport
