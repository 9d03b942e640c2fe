// The shipped tables load on both A/B arms and every id one table (or the wave plan the wave
// templates are built from) names exists where the game looks for it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/tables/TableTestSupport.h"

namespace {

using namespace _Scripts::CsvData;
using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::GlobalCsv;
using _Scripts::CsvDataUtil::LoadGameTables;

const std::filesystem::path kResources = OUTPOST_RESOURCE_DIR;

// The template names that rows of monster types 1 to 4 may carry; MonsterRowsAndLevelVariants
// checks each such row against this set.
const std::set<std::string> kInfantryResources = {"enemy0", "enemy0_1", "enemy0_2", "enemy1", "enemy1_1", "enemy1_2",
                                                  "enemy2", "enemy2_1", "enemy2_2", "enemy3", "enemy3_1", "enemy3_2"};

bool IsInfantry(int type) { return type >= 1 && type <= 4; }

// Each test runs once for each A/B arm, with the arm number as the test parameter. The tables come
// from the shipped resource directory, not from the small fixture.
class ShippedTablesTest : public tables_test::ProgressFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The base set-up must run first: it attaches the empty store and the analytics sink before
    // the tables load.
    ProgressFixture::SetUp();
    const auto result = LoadGameTables(kResources, GetParam());
    // A fatal failure in SetUp makes gtest skip the test body, so csv() never dereferences an
    // empty pointer.
    ASSERT_TRUE(result.ok()) << result.error;
    csv_ = result.csv;
  }
  const Csv& csv() const { return *csv_; }
  std::shared_ptr<const Csv> csv_;
};

// An LF-only table is reported as a bad file by the loader, as HostileTables shows, so a
// line-ending conversion of the shipped files has to be caught here.
TEST_P(ShippedTablesTest, EveryTableHasRecordsAndEveryFileUsesCrLf) {
  for (size_t n : {csv().KeysOfBoss().size(), csv().KeysOfBullet().size(), csv().KeysOfGameLevel().size(),
                   csv().KeysOfGlobal().size(), csv().KeysOfGun().size(), csv().KeysOfMonster().size(),
                   csv().KeysOfMonsterAI().size(), csv().KeysOfPlayer().size(), csv().KeysOfScenes().size(),
                   csv().KeysOfSupply().size(), csv().KeysOfUnlockChest().size(), csv().KeysOfUnlockLevel().size(),
                   csv().KeysOfUnlockVideo().size(), csv().KeysOfWave().size()})
    EXPECT_GT(n, 0u);
  for (const auto& entry : std::filesystem::directory_iterator(kResources / "data")) {
    if (entry.path().extension() != ".csv") continue;
    // Binary mode keeps the \r bytes; a text-mode read could translate line ends on some platforms
    // and spoil the check.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << entry.path() << " has an LF-only line end";
      }
  }
}

TEST_P(ShippedTablesTest, LevelsWavesAndScenes) {
  // Row 91 is included because it replaces row 1 from the second cycle on.
  for (int id = 1; id <= 91; ++id) {
    const GameLevel* level = csv().GetGameLevel(id);
    ASSERT_NE(level, nullptr) << "level " << id;
    EXPECT_GE(level->sceneType, 1);
    EXPECT_LE(level->sceneType, 3);
    EXPECT_TRUE(level->type >= 1 && level->type <= 3) << id;
    EXPECT_GT(level->reward, 0);
    ASSERT_FALSE(level->wave.empty()) << id;
    // A segment is a run of neighbouring waves in the same scene: scenes 101, 101, 102 make two,
    // and going back to 101 would open a third. Starting from -1 makes the first wave open a
    // segment.
    int segments = 0;
    int previousScene = -1;
    for (int waveId : level->wave) {
      const Wave* wave = csv().GetWave(waveId);
      ASSERT_NE(wave, nullptr) << "level " << id << " wave " << waveId;
      ASSERT_NE(csv().GetScenes(wave->sceneId), nullptr) << "wave " << waveId;
      if (wave->sceneId != previousScene) ++segments;
      previousScene = wave->sceneId;
    }
    EXPECT_LE(segments, 4) << "level " << id;
    if (level->type == 2) {
      // Jeep levels find their gun by scene type: types 1 to 3 give guns 901 to 903, all of type
      // 9.
      const Gun* jeepGun = csv().GetGun(900 + level->sceneType);
      ASSERT_NE(jeepGun, nullptr) << id;
      EXPECT_EQ(jeepGun->type, 9);
    }
    if (level->type == 3) {
      // The boss wave opens its own segment, so the supply dialog comes before it.
      ASSERT_GE(level->wave.size(), 2u);
      // The size check above matters here: with a single wave, size() - 2 would wrap to a huge
      // index.
      EXPECT_NE(csv().GetWave(level->wave.back())->sceneId,
                csv().GetWave(level->wave[level->wave.size() - 2])->sceneId);
      // The boss is checked for the level and for its repeat one cycle later. Levels with
      // remainder 5 modulo 30 take boss index 4, the others their scene type. Rows count from 0,
      // so level 35 needs row 3 and an ordinary boss level of scene type 2 needs row 1.
      for (int played : {id, id + 90}) {
        const int bossIndex = played % 30 == 5 ? 4 : level->sceneType;
        EXPECT_NE(csv().GetBoss(bossIndex - 1), nullptr) << "boss level " << played;
      }
    }
  }
  EXPECT_EQ(csv().GetGameLevel(1)->type, 1);
  // Rewards rise across the cycle: the same place in each block of ten pays more than in the one before.
  for (int block = 1; block < 9; ++block)
    EXPECT_GT(csv().GetGameLevel(block * 10 + 2)->reward, csv().GetGameLevel(block * 10 - 8)->reward) << block;
  for (const auto& s : csv().table<Scenes>().rows()) {
    EXPECT_EQ(s.resources, "scene" + std::to_string(s.id));
    EXPECT_EQ(s.pointPrefabName, "point" + std::to_string(s.id));
  }
}

TEST_P(ShippedTablesTest, BulletsOfGunsMonstersAndBosses) {
  for (const Gun& g : csv().table<Gun>().rows()) {
    EXPECT_EQ(g.bullet, 1000 + g.id) << "gun " << g.id;  // holes, sounds and pools go by bullet mod 1000
    EXPECT_NE(csv().GetBullet(g.bullet), nullptr) << "gun " << g.id;
    // The two lists run in parallel, one price and one bullet gain for each upgrade step, so their
    // lengths must agree.
    EXPECT_EQ(g.upgradeCost.size(), g.addBulletNum.size()) << "gun " << g.id;
  }
  for (const Monster& m : csv().table<Monster>().rows()) {
    EXPECT_NE(csv().GetBullet(m.bullet), nullptr) << "monster " << m.id;
    // The hundreds digit of the bullet id marks flames: 2301 / 100 is 23, and 23 % 10 is 3. The
    // comparison below works both ways, so a type 3 monster without such a bullet fails as well.
    const bool fire = (m.bullet / 100) % 10 == 3;
    EXPECT_EQ(fire, m.type == 3) << "monster " << m.id << " bullet " << m.bullet;  // long flash only for flames
  }
  // Exactly the four rows that boss indices 1 to 4 reach after subtracting one.
  ASSERT_EQ(csv().KeysOfBoss(), std::vector<int>({0, 1, 2, 3}));
  for (const Boss& b : csv().table<Boss>().rows()) {
    EXPECT_EQ(b.Camera_control.size(), 7u);
    EXPECT_EQ(b.Camera_position.size(), 6u);
    ASSERT_EQ(b.bullet.size(), 2u);
    EXPECT_EQ(b.HP_AI.size(), 2u);
    for (int bullet : b.bullet) EXPECT_NE(csv().GetBullet(bullet), nullptr) << "boss row " << b.id;
  }
  const auto* g = &GlobalCsv::Get();
  EXPECT_EQ(g->camera_range.size(), 4u);
  EXPECT_EQ(g->jeepCamera_range.size(), 4u);
  EXPECT_EQ(g->vehicle_maxHP_AI.size(), 2u);
  EXPECT_EQ(g->obstacle_reward.size(), 2u);
  EXPECT_GT(g->monster_HP_times, 0);
  // From level 42 on, key levels follow from the level number, so the list may only name earlier
  // ones.
  for (int level : g->key_level) EXPECT_LT(level, 42);
}

TEST_P(ShippedTablesTest, GunsAndRolesTheGameNames) {
  struct Named {
    int id, type;
  };
  // In these rows the type equals the id divided by 100, as in 701 and type 7.
  for (const Named& n : {Named{601, 6}, Named{701, 7}, Named{801, 8}, Named{901, 9}, Named{902, 9}, Named{903, 9}}) {
    ASSERT_NE(csv().GetGun(n.id), nullptr) << n.id;
    EXPECT_EQ(csv().GetGun(n.id)->type, n.type) << n.id;
  }
  for (int id : {101, 102, 103, 201, 202, 203, 301, 302, 303, 304, 305, 401, 501, 502, 503})
    ASSERT_NE(csv().GetGun(id), nullptr) << id;
  // These five must stay ordinary guns, outside types 6 to 9.
  for (int id : {503, 304, 401, 303, 305}) {
    const int type = csv().GetGun(id)->type;
    EXPECT_TRUE(type != 6 && type != 7 && type != 8 && type != 9) << id;
  }
  for (int id : {1303, 1304, 1305}) EXPECT_NE(csv().GetBullet(id), nullptr) << id;
  // Shop slots: base guns fill group 1, supply guns the groups from 2, each group without gaps.
  std::map<int, std::set<int>> slots;
  for (const Gun& gun : csv().table<Gun>().rows()) {
    // Type 9 guns are not sold, and their slots may coincide with those of sold guns, so they are
    // left out of the grid.
    if (gun.type == 9) continue;
    EXPECT_EQ(gun.shopTag == 1, gun.id < 300) << gun.id;
    slots[gun.shopTag].insert(gun.shopTagSort);
  }
  std::map<int, std::set<int>> roleSlots;
  ASSERT_EQ(csv().KeysOfPlayer(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (const Player& p : csv().table<Player>().rows()) {
    EXPECT_EQ(p.resources, "player" + std::to_string(p.id));
    roleSlots[p.shopTag].insert(p.shopTagSort);
  }
  // The map yields groups in ascending order, so counting expectedTag up from 1 exposes a skipped
  // group. Within a group the sorts must start at 1 and end at their own count: {1, 2, 4} ends at
  // 4 with three entries and fails.
  for (const auto* grid : {&slots, &roleSlots}) {
    int expectedTag = 1;
    for (const auto& [tag, sorts] : *grid) {
      EXPECT_EQ(tag, expectedTag++);
      EXPECT_EQ(*sorts.begin(), 1);
      EXPECT_EQ(*sorts.rbegin(), static_cast<int>(sorts.size()));
    }
  }
  EXPECT_EQ(CsvUtils::GetPlayerId(1, 1), 1);
  EXPECT_EQ(CsvUtils::GetGunId(1, 1), 101);
}

TEST_P(ShippedTablesTest, MonsterRowsAndLevelVariants) {
  struct Named {
    int id, type;
  };
  for (const Named& n :
       {Named{100, 1}, Named{141, 1}, Named{441, 4}, Named{501, 5}, Named{502, 5}, Named{503, 5}, Named{801, 8},
        Named{1001, 10}, Named{1002, 10}, Named{1101, 11}, Named{1201, 12}, Named{1202, 12}}) {
    ASSERT_NE(csv().GetMonster(n.id), nullptr) << n.id;
    EXPECT_EQ(csv().GetMonster(n.id)->type, n.type) << n.id;
  }
  // The pointers refer to rows owned by csv_, which lives as long as the fixture. Rows are
  // collected in file order, and the range check below depends on that order.
  std::map<std::pair<int, int>, std::vector<const Monster*>> families;  // (type, kind) -> rows
  for (const Monster& m : csv().table<Monster>().rows()) {
    families[{m.type, m.kind}].push_back(&m);
    if (IsInfantry(m.type)) {
      EXPECT_TRUE(kInfantryResources.contains(m.resources)) << m.id << " " << m.resources;
    }
    EXPECT_TRUE(m.AIType >= 0 && m.AIType <= 3) << m.id;
    if (m.AIType == 2) {  // only snipers and rocket men stand still
      EXPECT_TRUE(m.type == 2 || m.type == 4) << m.id;
    }
  }
  for (const auto& [family, rows] : families) {
    // The rows of one family serve 1..90 with no gap and no overlap; the first row starts at 1.
    int next = 1;
    // next is the first level not yet served. Ranges 1..30, 31..60 and 61..90 move it from 1 to
    // 31, 61 and 91; a gap or an overlap makes some min differ from it, and a family that stops
    // early fails the final check for 91.
    for (const Monster* m : rows) {
      EXPECT_EQ(m->min, next) << "monster " << m->id;
      EXPECT_EQ(m->resources, rows.front()->resources) << "variant " << m->id << " must share the pool's template";
      next = m->max + 1;
      // The pool is keyed by the first row of the family, which is why the variants must share its
      // template name.
      EXPECT_EQ(CsvUtils::GetMonsterInitId(m->id), rows.front()->id);
    }
    EXPECT_EQ(next, 91) << "family of monster " << rows.front()->id;
  }
  std::map<int, int> aiNext;
  for (const MonsterAI& a : csv().table<MonsterAI>().rows()) {
    // emplace leaves an existing entry alone, so a kind starts at 1 when first seen and continues
    // from its last max afterwards. Rows of different kinds may therefore be mixed in the file.
    auto [it, added] = aiNext.emplace(a.kind, 1);
    EXPECT_EQ(a.min, it->second) << "AI row " << a.id;
    it->second = a.max + 1;
    EXPECT_TRUE(a.type >= 1 && a.type <= 3) << a.id;
  }
  for (const auto& [kind, next] : aiNext) EXPECT_EQ(next, 91) << "AI kind " << kind;
  EXPECT_NE(csv().GetMonsterAI(1), nullptr);  // the default of every spawn record
}

TEST_P(ShippedTablesTest, SuppliesAndUnlockRewards) {
  for (const Supply& s : csv().table<Supply>().rows()) {
    // The type decides how content is read: a gun id for type 1, a number from 1 to 100 for type
    // 2, and 1 or 2 for type 3. Type 4 has no rule for its content.
    switch (s.type) {
      case 1: {
        const Gun* gun = csv().GetGun(s.content);
        ASSERT_NE(gun, nullptr) << "supply " << s.id;
        EXPECT_NE(gun->type, 9);
        break;
      }
      case 2:
        EXPECT_TRUE(s.content >= 1 && s.content <= 100) << s.id;
        break;
      case 3:
        EXPECT_TRUE(s.content == 1 || s.content == 2) << s.id;
        break;
      case 4:
        break;
      default:
        ADD_FAILURE() << "supply " << s.id << " has type " << s.type;
    }
    // Coins and protection are always offered, so an offer never runs out of candidates.
    if (s.type == 4) {
      // The smallest of the five must be positive, so a type 4 supply cannot drop out in any of
      // those columns.
      EXPECT_GT(std::min({s.HP1, s.HP2, s.HP3, s.HP4, s.HP5}), 0);
    }
  }
  // Collects what a player can come to own: the seeded role and gun first, then the rewards of the
  // three unlock tables. The loops at the end compare it with all roles and sold guns.
  std::set<int> obtainable = {1, 101};  // first-run seeding
  auto checkReward = [&](int reward, const char* table) {
    // Ids below 100 are roles and ids from 100 on are guns. A reward of 0 is neither and fails,
    // although the small fixture has such a row. Jeep guns are refused as well.
    const bool role = reward > 0 && reward < 100 && csv().GetPlayer(reward);
    const bool gun = reward >= 100 && csv().GetGun(reward) && csv().GetGun(reward)->type != 9;
    EXPECT_TRUE(role || gun) << table << " names " << reward;
    obtainable.insert(reward);
  };
  for (const auto& r : csv().table<UnlockLevel>().rows()) {
    checkReward(r.reward, "UnlockLevel");
    EXPECT_GE(r.reward, 100) << "the win dialog's progress bar shows a gun";
  }
  for (const auto& r : csv().table<UnlockVideo>().rows()) checkReward(r.reward, "UnlockVideo");
  for (const auto& r : csv().table<UnlockChest>().rows()) checkReward(r.reward, "UnlockChest");
  // Beyond the table the milestones continue in steps of ten from the last row, so its last digit
  // carries over to all of them: 47 leads to 57 and 67.
  EXPECT_EQ(csv().KeysOfUnlockLevel().back() % 10, 7) << "milestones beyond the table end in 7";
  for (int role : csv().KeysOfPlayer()) EXPECT_TRUE(obtainable.contains(role)) << "role " << role;
  for (const Gun& g : csv().table<Gun>().rows())
    if (g.type != 9) {
      EXPECT_TRUE(obtainable.contains(g.id)) << "gun " << g.id << " can never be won";
    }
}

TEST_P(ShippedTablesTest, AlternativeTablesKeepTheSameIds) {
  // 1 - GetParam() selects the other arm, so each run compares its own tables with the opposite
  // ones. Balance values may differ between the arms, but ids, wave lists, monster bullets and
  // kinds may not.
  const Csv other(kResources, 1 - GetParam());
  EXPECT_EQ(other.KeysOfBullet(), csv().KeysOfBullet());
  EXPECT_EQ(other.KeysOfMonster(), csv().KeysOfMonster());
  EXPECT_EQ(other.KeysOfGameLevel(), csv().KeysOfGameLevel());
  for (int id : csv().KeysOfGameLevel()) EXPECT_EQ(other.GetGameLevel(id)->wave, csv().GetGameLevel(id)->wave);
  for (int id : csv().KeysOfMonster()) {
    EXPECT_EQ(other.GetMonster(id)->bullet, csv().GetMonster(id)->bullet);
    EXPECT_EQ(other.GetMonster(id)->kind, csv().GetMonster(id)->kind);
  }
}

// ---------------------------------------------------------------- the wave plan

nlohmann::json LoadPlan() {
  // The plan is read from the source tree, not from the resources. A missing or malformed file
  // makes parse throw, which gtest reports as a failure.
  std::ifstream in(std::filesystem::path(OUTPOST_SOURCE_DIR) / "tools/tables/wave_plan.json");
  return nlohmann::json::parse(in);
}

TEST_P(ShippedTablesTest, TheWavePlanMatchesTheTablesAndUsesEveryEnemy) {
  const nlohmann::json plan = LoadPlan();
  std::map<int, const nlohmann::json*> byWave;
  // The map points into plan, which therefore has to stay alive and unchanged for the rest of the
  // test.
  for (const auto& w : plan["waves"]) byWave[w["wave"].get<int>()] = &w;
  std::set<int> used;
  for (const Wave& wave : csv().table<Wave>().rows()) {
    // This must stop the test: operator[] on an unknown wave would insert a null pointer, and the
    // next line would dereference it.
    ASSERT_TRUE(byWave.contains(wave.id)) << "wave " << wave.id << " has no plan";
    const auto& w = *byWave[wave.id];
    EXPECT_EQ(w["prefab"].get<std::string>(), wave.wavePrefabName);
    EXPECT_EQ(w["scene"].get<int>(), wave.sceneId);
    // The _f suffix marks a square wave, and all monsters listed directly in such a wave need
    // AIType 3.
    const bool square = wave.wavePrefabName.ends_with("_f");
    EXPECT_EQ(w["square"].get<bool>(), square);
    int counted = 0;
    for (const auto& e : w["entries"]) {
      const int id = e["id"].get<int>();
      const Monster* m = csv().GetMonster(id);
      ASSERT_NE(m, nullptr) << "wave " << wave.id << " names monster " << id;
      EXPECT_EQ(m->min, 1) << "waves name base rows; levels pick the variants";
      EXPECT_NE(csv().GetMonsterAI(e["aiIndex1"].get<int>()), nullptr);
      EXPECT_NE(csv().GetMonsterAI(e["aiIndex2"].get<int>()), nullptr);
      if (square) {
        EXPECT_EQ(m->AIType, 3) << "wave " << wave.id;
      }
      // Types 6 and 8 are the transports: they must list passengers and no other type may. Neither
      // they nor their riders add to counted.
      const bool transport = m->type == 6 || m->type == 8;
      EXPECT_EQ(transport, e.contains("passengers")) << "wave " << wave.id << " monster " << id;
      if (transport) {
        EXPECT_FALSE(e["passengers"].empty());
        for (const auto& p : e["passengers"]) {
          const Monster* rider = csv().GetMonster(p["id"].get<int>());
          ASSERT_NE(rider, nullptr);
          EXPECT_TRUE(IsInfantry(rider->type) && rider->AIType == 1) << "only common-AI infantry can ride";
          used.insert(rider->id);
        }
      } else {
        ++counted;
      }
      used.insert(id);
    }
    // remainingEnemy must stay below the number of counted entries: with six of them it may be at
    // most 5. A wave of transports only counts 0, and max raises the bound to 1 so that 0 is still
    // allowed.
    EXPECT_LT(wave.remainingEnemy, std::max(1, counted)) << "wave " << wave.id << " would end as it spawns";
  }
  // Only base rows can appear in used, because waves name no variants; rows with a higher min are
  // therefore skipped.
  for (const Monster& m : csv().table<Monster>().rows())
    if (m.min == 1) {
      EXPECT_TRUE(used.contains(m.id)) << "monster " << m.id << " never appears";
    }

  // Keys ride on soldiers and flamethrowers; any level from 42 on may be a key level in a later cycle.
  for (int id = 2; id <= 91; ++id) {
    const GameLevel* level = csv().GetGameLevel(id);
    bool carrier = false;
    // The lookup in byWave relies on each wave id of a level having a Wave row, which
    // LevelsWavesAndScenes checks; the loop above has matched those rows to the plan.
    for (int waveId : level->wave)
      for (const auto& e : (*byWave[waveId])["entries"]) {
        const int type = csv().GetMonster(e["id"].get<int>())->type;
        carrier = carrier || type == 1 || type == 3;
        // An enemy jeep drives the level's own jeep prop: never in a jeep level.
        if (level->type == 2) {
          EXPECT_NE(type, 5) << "jeep level " << id;
        }
      }
    EXPECT_TRUE(carrier) << "level " << id << " has no key carrier";
  }
}

// Arm 0 is reported as Main and arm 1 as Alt, so a failing test name shows which tables are wrong.
INSTANTIATE_TEST_SUITE_P(BothArms, ShippedTablesTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? std::string("Main") : std::string("Alt"); });

}  // namespace
