// Saved progress over the key-value store: keys, defaults, bool encodings, owned flags with
// their analytics events, and int lists.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LocalDataManager.h"
#include "tests/support/ProgressFixture.h"

namespace {

using Event = progress_test::Event;
using LocalDataManagerTest = progress_test::ProgressFixture;

// The tests write through LocalDataManager and read the raw store, or plant raw values and read
// them through the manager, which fixes the saved keys and encodings as well as the round trip.
// The manager is static, so the store it uses is shared state; the last two tests set it to null
// to see what happens then. An id alone decides how an item is handled: below 100 it is a role,
// from 100 to 299 a base gun, from 300 a supply gun. That choice selects the flag key, the
// analytics event and the slot that is equipped.
TEST(LocalDataTypeTest, KeysAreTheMemberNames) {
  // The list follows the numeric order of the enum, and its texts are the keys of saved values.
  // Renaming a member would leave values saved under the old key unread.
  const std::vector<std::string> names = {
      "Music", "Sound",      "Vibrating", "Rate",     "IsFirst",  "Exp",     "Money",    "RoleId",    "GunId",
      "Level", "LevelStart", "CardNum",   "CardShow", "RoleFlag", "GunFlag", "GunLevel", "SupplyGun", "SupplyGunFlag"};
  // The bound must match the length of the list above; a longer bound would read past its end.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(ToString(static_cast<LocalDataType>(i)), names[i]);
  EXPECT_EQ(ItemKey(LocalDataType::GunFlag, 101), "GunFlag101");
  EXPECT_EQ(ItemKey(LocalDataType::GunLevel, 105), "GunLevel105");
  EXPECT_EQ(ItemKey(LocalDataType::RoleFlag, 3), "RoleFlag3");
}

TEST_F(LocalDataManagerTest, AFreshStoreReadsTheDefaults) {
  EXPECT_TRUE(LocalDataManager::isSound());
  EXPECT_TRUE(LocalDataManager::isVibrating());
  EXPECT_TRUE(LocalDataManager::IsFirstLogin());
  EXPECT_FALSE(LocalDataManager::IsHaveRate());
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 0), 0);
  // The default belongs to the call and is not stored: asking with 1 here does not stop the next
  // read from returning its own 0.
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 1), 1);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), 0);  // the five level-0 readers
  EXPECT_EQ(LocalDataManager::GetGunLevel(301), 0);
  EXPECT_FALSE(LocalDataManager::IsHaveGun(101));
  EXPECT_FALSE(LocalDataManager::IsHaveRoleOrGun(1));
}

TEST_F(LocalDataManagerTest, ValuesLandUnderTheirKeys) {
  LocalDataManager::SetLocalData(LocalDataType::Money, 750);
  LocalDataManager::SetLocalData(LocalDataType::Level, 12);
  // A plain text key reaches the same entry as the gun level calls, which join GunLevel and the
  // id.
  LocalDataManager::SetLocalData("GunLevel305", 2);
  LocalDataManager::SetLocalData(LocalDataType::Exp, 1.5f);
  LocalDataManager::SetLocalData(LocalDataType::LevelStart, "note");
  EXPECT_EQ(store_->GetInt("Money"), 750);
  EXPECT_EQ(store_->GetInt("Level"), 12);
  EXPECT_EQ(LocalDataManager::GetGunLevel(305), 2);
  EXPECT_FLOAT_EQ(LocalDataManager::GetLocalData(LocalDataType::Exp, 0.0f), 1.5f);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::LevelStart, "none"), "note");
  EXPECT_EQ(LocalDataManager::GetLocalData("LevelStart", std::string_view("none")), "note");
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Music, "absent"), "absent");
  LocalDataManager::SetGunLevel(305, 3);
  EXPECT_EQ(store_->GetInt("GunLevel305"), 3);
}

TEST_F(LocalDataManagerTest, BoolEncodings) {
  struct Case {
    bool stored;
    int value;
    // With a default given, a stored -1 reads like an absent key: true with true, false with
    // false. With none given, an absent key reads true but a stored -1 reads false. Other values
    // are true only when exactly 1, so 2 is false in all three forms.
    bool withDefaultTrue, withDefaultFalse, alone;
  };
  for (const Case& c :
       {Case{false, 0, true, false, true}, Case{true, 1, true, true, true}, Case{true, 0, false, false, false},
        Case{true, 2, false, false, false}, Case{true, -1, true, false, false}}) {
    store_->DeleteAll();
    if (c.stored) store_->SetInt("Sound", c.value);
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Sound, true), c.withDefaultTrue) << c.value;
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Sound, false), c.withDefaultFalse) << c.value;
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Sound), c.alone) << c.value;
    // The sound switch follows the column with default true, so an absent key and a stored -1 both
    // mean sound on.
    EXPECT_EQ(LocalDataManager::isSound(), c.withDefaultTrue) << c.value;
  }
  LocalDataManager::SetLocalData(LocalDataType::Vibrating, false);
  // The default of -5 is neither encoding, so reading 0 proves that false was written and not
  // merely left out.
  EXPECT_EQ(store_->GetInt("Vibrating", -5), 0);
  EXPECT_FALSE(LocalDataManager::isVibrating());
  LocalDataManager::SetLocalData(LocalDataType::Vibrating, true);
  EXPECT_EQ(store_->GetInt("Vibrating", -5), 1);
}

TEST_F(LocalDataManagerTest, RatingAndFirstLoginMarks) {
  LocalDataManager::SetRate();
  EXPECT_TRUE(LocalDataManager::IsHaveRate());
  EXPECT_EQ(store_->GetInt("Rate"), 1);
  LocalDataManager::SetLogin();
  EXPECT_FALSE(LocalDataManager::IsFirstLogin());
  // The stored value runs against the key's name: 1 means the first login is over, and an absent
  // key means it is still to come.
  EXPECT_EQ(store_->GetInt("IsFirst"), 1);
}

TEST_F(LocalDataManagerTest, RoleFlagsAndTheirEvents) {
  LocalDataManager::SetRoleFlag(1);
  EXPECT_TRUE(events_.empty());  // the starting role is no unlock
  EXPECT_EQ(store_->GetInt("RoleFlag1"), 1);
  LocalDataManager::SetRoleFlag(3);
  // The list gathers events from the start of the test, so comparing all of it shows again that
  // role 1 added none.
  EXPECT_EQ(events_, (std::vector<Event>{{"Player", "Player3", "Unlock"}}));
  EXPECT_TRUE(LocalDataManager::IsHaveRole(3));
  EXPECT_TRUE(LocalDataManager::IsHaveRoleOrGun(3));
  store_->SetInt("RoleFlag5", 2);  // only exactly 1 means owned
  EXPECT_FALSE(LocalDataManager::IsHaveRole(5));
}

TEST_F(LocalDataManagerTest, GunFlagsAndTheirEvents) {
  LocalDataManager::SetGunFlag(201);
  LocalDataManager::SetGunFlag(301);
  // The third field depends on the kind of gun: 201 reports an unlock, 301 reports its level.
  EXPECT_EQ(events_, (std::vector<Event>{{"Gun", "Gun201", "Unlock"}, {"Gun", "Gun301", "level:0"}}));
  EXPECT_TRUE(LocalDataManager::IsHaveGun(201));
  EXPECT_TRUE(LocalDataManager::IsHaveRoleOrGun(301));
  EXPECT_EQ(store_->GetInt("SupplyGun"), 301);
  EXPECT_FALSE(LocalDataManager::IsHaveRoleOrGun(99));
}

TEST_F(LocalDataManagerTest, SetRoleOrGunEquipsOnlyRolesAndBaseGuns) {
  // Seeding the base gun lets the checks below tell a slot left alone, 101, from one that was
  // never written, 0.
  LocalDataManager::SetLocalData(LocalDataType::GunId, 101);
  LocalDataManager::SetRoleOrGun(305, true);
  EXPECT_TRUE(LocalDataManager::IsHaveGun(305));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::SupplyGun, 0), 305);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), 101);  // a supply gun is never the base gun

  LocalDataManager::SetRoleOrGun(299, true);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), 299);
  // With false the gun becomes owned but is not equipped, so 299 from the call before must remain.
  LocalDataManager::SetRoleOrGun(202, false);
  EXPECT_TRUE(LocalDataManager::IsHaveGun(202));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), 299);

  LocalDataManager::SetRoleOrGun(4, false);
  EXPECT_TRUE(LocalDataManager::IsHaveRole(4));
  // Checks for the key itself, since a read with a default could not tell an absent role from one
  // stored with that same value.
  EXPECT_FALSE(store_->HasKey("RoleId"));
  // 99 and 100 lie on the two sides of the border between roles and guns, so the first goes to
  // RoleId and the second to GunId.
  LocalDataManager::SetRoleOrGun(99, true);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::RoleId, 0), 99);
  LocalDataManager::SetRoleOrGun(100, true);  // 100 is a gun
  EXPECT_TRUE(LocalDataManager::IsHaveGun(100));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), 100);
}

// The expected kind is given by hand, and the test derives the event, the supply slot and the base
// gun from it.
struct GunKindCase {
  int id;
  bool supply;
};

// The parameter comes through WithParamInterface because the fixture is already a testing::Test;
// TestWithParam would bring in that base a second time.
class GunKindTest : public progress_test::ProgressFixture, public ::testing::WithParamInterface<GunKindCase> {};

// The first supply gun is 300: from there on a gun is remembered as the supply gun and never
// becomes the equipped base gun.
TEST_P(GunKindTest, SupplyGunsFromThreeHundredOn) {
  const int id = GetParam().id;
  const bool supply = GetParam().supply;
  LocalDataManager::SetLocalData(LocalDataType::GunId, 101);
  LocalDataManager::SetGunFlag(id);
  const std::string name = "Gun" + std::to_string(id);
  EXPECT_EQ(events_, (std::vector<Event>{{"Gun", name, supply ? "level:0" : "Unlock"}}));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::SupplyGun, 0), supply ? id : 0);

  // SetGunFlag may have left the supply slot and the owned flag behind. Without clearing them,
  // they could pass for the work of SetRoleOrGun; the base gun must then be seeded again.
  store_->DeleteAll();
  LocalDataManager::SetLocalData(LocalDataType::GunId, 101);
  LocalDataManager::SetRoleOrGun(id, true);
  EXPECT_TRUE(LocalDataManager::IsHaveGun(id));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), supply ? 101 : id);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::SupplyGun, 0), supply ? id : 0);
}

// 299 and 300 are the neighbours at the border, and 100 is the lowest id handled as a gun.
INSTANTIATE_TEST_SUITE_P(Ids, GunKindTest,
                         ::testing::Values(GunKindCase{100, false}, GunKindCase{299, false}, GunKindCase{300, true},
                                           GunKindCase{301, true}),
                         [](const auto& info) { return "Gun" + std::to_string(info.param.id); });

TEST_F(LocalDataManagerTest, IntArrays) {
  LocalDataManager::SetIntArray("Picks", {3, 10, 7});
  EXPECT_EQ(store_->GetString("Picks"), "3|10|7");
  EXPECT_EQ(LocalDataManager::GetIntArray("Picks"), std::vector<int>({3, 10, 7}));
  LocalDataManager::SetIntArray("Picks", {-4});
  EXPECT_EQ(store_->GetString("Picks"), "-4");
  // An empty list removes the key instead of storing an empty text, and an absent key reads back
  // as an empty list.
  LocalDataManager::SetIntArray("Picks", {});
  EXPECT_FALSE(store_->HasKey("Picks"));
  EXPECT_TRUE(LocalDataManager::GetIntArray("Picks").empty());
  LocalDataManager::SetIntArray(LocalDataType::Exp, {1, 2});
  EXPECT_EQ(store_->GetString("Exp"), "1|2");
  EXPECT_EQ(LocalDataManager::GetIntArray(LocalDataType::Exp), std::vector<int>({1, 2}));
}

TEST_F(LocalDataManagerTest, ADamagedIntArrayKeepsWhatStillReads) {
  // The text splits into 3, x, an empty part and 5. The two parts that are not numbers are dropped
  // with a warning for each, and the others keep their order.
  store_->SetString("Picks", "3|x||5");
  engine::LogCapture log;
  EXPECT_EQ(LocalDataManager::GetIntArray("Picks"), std::vector<int>({3, 5}));
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 2);
}

TEST(LocalDataManagerStoreTest, WithoutAStoreReadsDefaultAndDropsWrites) {
  LocalDataManager::SetStore(nullptr);
  // A current world would offer its own store as a fallback, and the writes below would then not
  // be dropped.
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  engine::LogCapture log;
  LocalDataManager::SetLocalData(LocalDataType::Money, 5);
  LocalDataManager::SetLocalData(LocalDataType::Level, 5);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 7), 7);
  EXPECT_TRUE(LocalDataManager::isSound());
  EXPECT_TRUE(LocalDataManager::GetIntArray("Picks").empty());
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);  // said once, not per write
}

TEST(LocalDataManagerStoreTest, FallsBackToTheCurrentWorldsStore) {
  LocalDataManager::SetStore(nullptr);
  // The store is declared before the world that is given a bare pointer to it, so it is destroyed
  // after that world.
  auto store = engine::MakeMemoryStore();
  engine::World world;
  world.SetStore(store.get());
  LocalDataManager::SetLocalData(LocalDataType::CardNum, 2);
  EXPECT_EQ(store->GetInt("CardNum"), 2);
  EXPECT_EQ(LocalDataManager::store(), store.get());
}

}  // namespace
