/*
 * Checks the bounds of random ranges over many draws, and that equal seeds repeat the same draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(Random, IntsExcludeTheUpperBoundFloatsIncludeBoth) {
  engine::Random r(42);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawMin |= v == 3;
    // 5 is the largest int the range 3 to 6 may give.
    sawTop |= v == 5;
    const float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  EXPECT_EQ(r.Range(4, 4), 4);  // empty range gives its lower bound
  // Reversed bounds also give the first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, SameSeedSameSequence) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
