#pragma once
// The AI facts of one enemy, shared by the states of its machine. Owned by the enemy and
// re-initialised (not rebuilt) at every reset.

#include "engine/math/Math.h"

struct BlackBoard {
  int hp = 0;     // may go below 0
  int maxhp = 0;  // health at full strength
  int monsterId = 0;
  int bulletId = 0;     // main weapon's bullet row
  int bulletId1 = 0;    // a boss's second weapon
  int monsterType = 0;  // E_EnemyType value of the row
  bool isDeath = false;
  int deathIndex = 0;  // 1 head shot or blast, 2 front body shot, 3 from behind, 4 in cover; kept across lives
  bool isAttack = false;
  float attackTime = 0;  // seconds into the current attack phase
  bool isAttackLeave = false;
  bool isCover = false;
  bool isHead = false;
  engine::Vector3 spawnPoint{0, 0, 0};  // where a dropped-off enemy walks first
  bool isCar = false;
  bool isFirstShot = false;  // has not idled since its reset
  int moveIndex = 0;         // attack point held or walked to
  int preIndex = -1;         // attack point held before; -1 none
  int aiIndex = 1;           // MonsterAI row in use
  bool canShot = false;      // idle alternation: attack next (true) or move next
  bool isNewAttackState = false;
  bool isBossBirth = false;
  int attackTypeNum = 0;  // position in a boss's attack sequence
};
