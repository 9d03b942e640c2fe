// The store's contract, run against every backend: values round trip, each key holds one
// kind, deletes remove exactly what they name, and keys are taken verbatim.

#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/storage/TempDir.h"

namespace {

using engine::KeyValueStore;
using namespace std::string_literals;

// One store implementation under test. The name becomes part of the test name, and make opens a
// new store, given a directory it may use or ignore.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const std::string& dir)> make;
};

// Adapts OpenSqliteStore to the factory signature. An error text fails the test even when a store
// came back, because a new directory gives no reason for one.
std::unique_ptr<KeyValueStore> OpenSqlite(const std::string& dir) {
  auto result = engine::OpenSqliteStore(dir);
  EXPECT_EQ(result.error, "");
  // The store is a member of a local result, so it has to be moved out explicitly; a unique_ptr
  // cannot be copied.
  return std::move(result.store);
}

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    store_ = GetParam().make(dir_.str());
    ASSERT_NE(store_, nullptr);
  }

  // Declared before store_ so that it is destroyed after it: the store closes its file while the
  // directory object still exists.
  storage_test::TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, IntsRoundTrip) {
  const int values[] = {0, 1, -1, 1234567, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (int value : values) {
    store_->SetInt("Money", value);
    // The default 42 is not among the values, so a lost write cannot pass for a stored one.
    // Reusing one key also checks that each write replaces the last.
    EXPECT_EQ(store_->GetInt("Money", 42), value);
  }
}

TEST_P(KeyValueStoreTest, FloatsRoundTripBitForBit) {
  const float values[] = {0.0f,
                          -0.0f,
                          3.5f,
                          0.1f,
                          -1e-30f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float value : values) {
    store_->SetFloat("Volume", value);
    const float read = store_->GetFloat("Volume", 42.0f);
    EXPECT_EQ(read, value);
    // -0.0f == 0.0f is true, so the comparison above would accept a lost sign; the sign bit is
    // checked separately.
    EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
  }
}

TEST_P(KeyValueStoreTest, NanIsKeptAsAFloatNotTakenForAbsent) {
  // SQLite turns a NaN bound as a floating-point value into NULL, so a backend built on it must
  // keep NaN in some form that still reads as present.
  store_->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(store_->HasKey("Volume"));
  EXPECT_TRUE(std::isnan(store_->GetFloat("Volume", 1.0f)));
  // The key still holds a float, so an int read gets its default.
  EXPECT_EQ(store_->GetInt("Volume", 7), 7);
}

TEST_P(KeyValueStoreTest, StringsRoundTripByteForByte) {
  // The s suffix keeps the whole literal: "inner\0nul" has 9 bytes, while a plain C string would
  // end after the first 5.
  const std::string values[] = {
      "plain",
      "two\nlines\ttab",
      "\xc3\xbc\xe2\x82\xac \xf0\x9f\x8e\xaf",  // UTF-8 of several widths
      "inner\0nul"s,
      "3|10|7",
      std::string(200000, 'x'),
  };
  for (const std::string& value : values) {
    store_->SetString("Text", value);
    EXPECT_EQ(store_->GetString("Text", "default"), value);
  }
}

TEST_P(KeyValueStoreTest, EmptyStringIsAValueNotAbsence) {
  store_->SetString("Text", "");
  EXPECT_TRUE(store_->HasKey("Text"));
  EXPECT_EQ(store_->GetString("Text", "default"), "");
}

TEST_P(KeyValueStoreTest, AbsentKeyReadsAsTheCallersDefault) {
  EXPECT_FALSE(store_->HasKey("Level"));
  EXPECT_EQ(store_->GetInt("Level", 1), 1);
  // Without a second argument the default is 0.
  EXPECT_EQ(store_->GetInt("Level"), 0);
  EXPECT_EQ(store_->GetFloat("Level", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("Level", "none"), "none");
}

// Each kind written, read back as each of the others: the default, never a conversion.
TEST_P(KeyValueStoreTest, ReadingAnotherKindGivesTheDefault) {
  // All three values stand for five, so a backend that converted between kinds would return a
  // believable 5 instead of the default.
  store_->SetInt("I", 5);
  store_->SetFloat("F", 5.0f);
  store_->SetString("S", "5");

  EXPECT_EQ(store_->GetFloat("I", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetString("I", "dflt"), "dflt");
  EXPECT_EQ(store_->GetInt("F", -1), -1);
  EXPECT_EQ(store_->GetString("F", "dflt"), "dflt");
  EXPECT_EQ(store_->GetInt("S", -1), -1);
  EXPECT_EQ(store_->GetFloat("S", -1.0f), -1.0f);

  // The mismatched reads above must not have changed or removed what was stored.
  EXPECT_EQ(store_->GetInt("I", -1), 5);
  EXPECT_EQ(store_->GetFloat("F", -1.0f), 5.0f);
  EXPECT_EQ(store_->GetString("S", "dflt"), "5");
}

TEST_P(KeyValueStoreTest, SettingAnotherKindReplacesTheValue) {
  store_->SetInt("Key", 3);
  store_->SetString("Key", "three");
  // The old kind must be gone as well as the new one present; a store keeping one table per kind
  // would still answer 3 here.
  EXPECT_EQ(store_->GetInt("Key", -1), -1);
  EXPECT_EQ(store_->GetString("Key", ""), "three");

  store_->SetFloat("Key", 3.0f);
  EXPECT_EQ(store_->GetString("Key", "gone"), "gone");
  EXPECT_EQ(store_->GetFloat("Key", 0.0f), 3.0f);

  store_->SetInt("Key", 4);
  EXPECT_EQ(store_->GetFloat("Key", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetInt("Key", -1), 4);
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
  // The three keys are prefixes of one another, so a delete that matched by prefix would also take
  // GunFlag1010.
  store_->SetInt("GunFlag101", 1);
  store_->SetInt("GunFlag1010", 1);
  store_->SetInt("GunFlag10", 1);
  store_->DeleteKey("GunFlag101");
  store_->DeleteKey("NeverSet");  // harmless

  EXPECT_FALSE(store_->HasKey("GunFlag101"));
  EXPECT_EQ(store_->GetInt("GunFlag101", -1), -1);
  EXPECT_TRUE(store_->HasKey("GunFlag1010"));
  EXPECT_TRUE(store_->HasKey("GunFlag10"));

  store_->SetInt("GunFlag101", 2);  // a deleted key can be written again
  EXPECT_EQ(store_->GetInt("GunFlag101", -1), 2);
}

TEST_P(KeyValueStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  store_->SetInt("Money", 100);
  store_->SetFloat("Volume", 0.5f);
  store_->SetString("Cards", "1|2");
  store_->DeleteAll();

  for (const char* key : {"Money", "Volume", "Cards"}) EXPECT_FALSE(store_->HasKey(key)) << key;
  // Writing after the wipe shows that DeleteAll removed the entries but not what the store needs
  // to work.
  store_->SetInt("Money", 7);
  EXPECT_EQ(store_->GetInt("Money", 0), 7);
}

// Keys come from outside (ids appended to names, texts): quotes, SQL, wildcards and NULs
// are all just bytes of a key, each one distinct from every other.
TEST_P(KeyValueStoreTest, KeysWithMetacharactersAreStoredVerbatim) {
  const std::vector<std::string> keys = {
      "'",
      "\"",
      "''",
      "'; DROP TABLE entries; --",
      "Robert'); DELETE FROM entries; --",
      "x' OR '1'='1",
      "%",
      "_",
      "Gun%",
      "?1",
      ":key",
      "@key",
      "$key",
      "\\",
      "",
      " ",
      "a",
      "A",
      "a\0b"s,
      "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
  };
  // Each key gets its own number, and reading starts only after all are written, so two keys that
  // were taken for one show up as a wrong value.
  for (size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int>(i) + 100);
  // This key matches the pattern Gun%, so it would be lost if a key were ever used as a wildcard.
  store_->SetString("Gun101", "kept");

  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store_->GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
  }
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_FALSE(store_->HasKey("a\0c"s));

  store_->DeleteKey("%");  // a wildcard deletes only itself
  store_->DeleteKey("'; DROP TABLE entries; --");
  EXPECT_FALSE(store_->HasKey("%"));
  EXPECT_TRUE(store_->HasKey("Gun%"));
  EXPECT_EQ(store_->GetString("Gun101", ""), "kept");
  // "a" is entry 16, hence 116. Ignoring case would leave 117 here, from "A", and cutting keys at
  // the NUL would leave 118, from "a\0b".
  EXPECT_EQ(store_->GetInt("a", -1), 116);
}

// Runs every test above once per backend. The memory store ignores the directory it is given, and
// the last lambda puts the backend's name in the test name instead of an index.
INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest,
                         ::testing::Values(Backend{"Memory",
                                                   [](const std::string&) { return engine::MakeMemoryStore(); }},
                                           Backend{"Sqlite", OpenSqlite}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
