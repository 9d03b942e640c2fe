// Drawing the offer of three supplies: the candidate pool built from the supply rows, the
// weighted picks, and the rules that keep guns within the free slots.

#include <algorithm>

#include "engine/core/World.h"
#include "level/GameManager.h"
#include "level/SupplyManager.h"
#include "player/Player.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

using _Scripts::CsvData::Supply;
using _Scripts::CsvDataUtil::CsvUtils;

namespace {

constexpr int kGun = 1;
constexpr int kCoins = 4;

// Each lower limit from 25 to 75 belongs to its band, so 50 takes HP3 and 49.9 takes HP4; the top
// band needs more than 99, so exactly 99 still takes HP2.
int BandWeight(const Supply& s, float x) {
  if (x > 99) return s.HP1;
  if (x >= 75) return s.HP2;
  if (x >= 50) return s.HP3;
  if (x >= 25) return s.HP4;
  return s.HP5;
}

SupplyNode NodeOf(const Supply& s, int prop) { return SupplyNode{s.id, s.type, s.content, prop}; }

}  // namespace

// The sum also takes in guns that cannot be offered now, since CanAddGun is not asked: three
// supply guns weighing 10, 20 and 30 give 60 even when one of them is already held.
int SupplyManager::GetProp(const Supply& supply, bool isSp, const std::vector<const Supply*>& rows, float x) {
  if (!isSp) return BandWeight(supply, x);
  const bool base = HelpUtil::IsBaseGun(supply.content);
  int sum = 0;
  for (const Supply* row : rows)
    if (row && row->type == kGun && HelpUtil::IsBaseGun(row->content) == base) sum += BandWeight(*row, x);
  return sum;
}

float SupplyManager::HealthPercentNow() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !gm->player || gm->hpMax <= 0) return 100;
  return static_cast<float>(gm->player->hp) * 100.0f / static_cast<float>(gm->hpMax);
}

// Draws an index by weight, counting negative weights as 0, and returns -1 only for an empty list.
// When no weight is above 0, no random number is drawn and the first entry is returned.
int SupplyManager::PickIndex(const std::vector<SupplyNode>& nodes, engine::Random& random) {
  if (nodes.empty()) return -1;
  int total = 0;
  for (const SupplyNode& n : nodes) total += std::max(n.prop, 0);
  const int r = total > 0 ? random.Range(0, total) : 0;
  int sum = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    sum += std::max(nodes[i].prop, 0);
    if (sum >= r) return static_cast<int>(i);
  }
  return static_cast<int>(nodes.size()) - 1;
}

void SupplyManager::BuildPool(const std::vector<const Supply*>& rows, float x) {
  hash.clear();
  baseGunHash.clear();
  levelGunHash.clear();
  isOnePos = isTwoPos = isNoPos = isBaseGun = isLevelGun = false;
  // Picks fill slots 1 to 3 in order, so the last filled slot tells how many are free: slot 3
  // taken means none, slot 2 taken with slot 3 empty means one.
  isNoPos = gunArry[3] != -1;
  isOnePos = gunArry[3] == -1 && gunArry[2] != -1;
  isTwoPos = gunArry[2] == -1 && gunArry[1] != -1;
  bool baseSeen = false;
  bool levelSeen = false;
  for (const Supply* row : rows) {
    if (!row) continue;
    if (row->type != kGun) {
      const int prop = GetProp(*row, false, rows, x);
      if (prop > 0) hash.push_back(NodeOf(*row, prop));
      continue;
    }
    if (isNoPos || !CanAddGun(row->content)) continue;
    if (HelpUtil::IsBaseGun(row->content)) {
      // Only the first addable gun of a kind enters hash, weighted for its whole kind; the single
      // guns wait in the group list for a second draw.
      if (!baseSeen) {
        baseSeen = true;
        const int prop = GetProp(*row, true, rows, x);
        if (prop > 0) {
          hash.push_back(NodeOf(*row, prop));
          isBaseGun = true;
        }
      }
      baseGunHash.push_back(NodeOf(*row, GetProp(*row, false, rows, x)));
    } else {
      if (!levelSeen) {
        levelSeen = true;
        hash.push_back(NodeOf(*row, GetProp(*row, true, rows, x)));
        isLevelGun = true;
      }
      levelGunHash.push_back(NodeOf(*row, GetProp(*row, false, rows, x)));
    }
  }
}

void SupplyManager::RemoveType(int type) {
  std::erase_if(hash, [type](const SupplyNode& n) { return n.type == type; });
  if (type == kGun) isBaseGun = isLevelGun = false;
}

// The group lists are left alone: once hash has no entry for a kind, GetSupply no longer reaches
// that kind's list.
void SupplyManager::RemoveGuns(bool baseOnly) {
  std::erase_if(hash, [baseOnly](const SupplyNode& n) {
    return n.type == kGun && (!baseOnly || HelpUtil::IsBaseGun(n.content));
  });
  isBaseGun = false;
  if (!baseOnly) isLevelGun = false;
}

std::array<int, SupplyManager::kOfferSize> SupplyManager::GetSupply() {
  offerRows_.clear();
  for (int id : CsvUtils::GetSupplyIndex())
    if (const Supply* row = CsvUtils::GetSupply(id)) offerRows_.push_back(row);
  return GetSupply(offerRows_, HealthPercentNow());
}

std::array<int, SupplyManager::kOfferSize> SupplyManager::GetSupply(const std::vector<const Supply*>& rows, float x) {
  BuildPool(rows, x);
  engine::Random& random = world().random();
  std::array<int, kOfferSize> types{0, 0, 0};
  ans.fill(kNoSupply);
  for (int n = 0; n < kOfferSize; ++n) {
    // Two picks of one type, such as health twice, take that type out of the pool, which also caps
    // an offer at two guns; the 0 of an empty place does not count as a match.
    if (n == 2 && types[0] != 0 && types[0] == types[1]) RemoveType(types[0]);
    const int i = PickIndex(hash, random);
    if (i < 0) {
      // Nothing left to draw (a table with few rows, or every kind already taken): coins
      // can always be given again; without a coin row the place stays empty.
      auto coin = std::find_if(rows.begin(), rows.end(), [](const Supply* r) { return r && r->type == kCoins; });
      if (coin != rows.end()) {
        ans[n] = (*coin)->id;
        types[n] = kCoins;
      }
      continue;
    }
    const SupplyNode picked = hash[i];
    if (picked.type != kGun) {
      hash.erase(hash.begin() + i);
      ans[n] = picked.id;
      types[n] = picked.type;
      continue;
    }
    const bool base = HelpUtil::IsBaseGun(picked.content);
    std::vector<SupplyNode>& group = base ? baseGunHash : levelGunHash;
    const int g = PickIndex(group, random);
    if (g < 0) {  // a group entry with nothing behind it cannot be drawn again
      hash.erase(hash.begin() + i);
      // Cancels the loop's ++n so the same place is drawn again; the erase before it shrinks the
      // pool each time, so the retries end.
      --n;
      continue;
    }
    const SupplyNode gun = group[g];
    ans[n] = gun.id;
    types[n] = kGun;
    // A drawn supply gun leaves its group so the same row cannot come up twice; the kind's entry
    // stays in hash at its full weight until the group is empty.
    if (!base) {
      levelGunHash.erase(levelGunHash.begin() + g);
      if (levelGunHash.empty()) {
        std::erase_if(hash,
                      [](const SupplyNode& node) { return node.type == kGun && !HelpUtil::IsBaseGun(node.content); });
        isLevelGun = false;
      }
    }
    // With one free slot a single gun ends the gun offers altogether; otherwise a base gun only
    // bars further base guns.
    if (isOnePos) {
      RemoveGuns(false);
    } else if (base) {
      RemoveGuns(true);
    }
  }
  return ans;
}
