// Where the save lives by default: the XDG data directory, else the home directory's.

#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets one environment variable for the test, restoring it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from set but empty,
    // so it is removed again.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the same variable a second time, possibly over a later change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Borrowed, not copied: the name must outlive this object, as the string literals used below do.
  const char* name_;
  std::optional<std::string> old_;
};

struct DirCase {
  std::optional<std::string> dataHome;
  std::optional<std::string> home;
  std::string expected;
};

TEST(DefaultSaveDirectoryTest, FollowsTheXdgRules) {
  const DirCase cases[] = {
      {"/data/home", "/home/ann", "/data/home/outpost"},
      {"/data/home/", "/home/ann", "/data/home/outpost"},
      {std::nullopt, "/home/ann", "/home/ann/.local/share/outpost"},
      {"", "/home/ann", "/home/ann/.local/share/outpost"},              // empty counts as unset
      {"relative/dir", "/home/ann", "/home/ann/.local/share/outpost"},  // relative is invalid
  };
  for (const DirCase& c : cases) {
    // Both guards live for one pass of the loop, so the old values are back before the next case.
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::DefaultSaveDirectory(), c.expected) << "XDG_DATA_HOME=" << c.dataHome.value_or("<unset>");
  }
}

TEST(DefaultSaveDirectoryTest, WithoutHomeUsesTheAccountsHomeDirectory) {
  ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const std::string dir = engine::DefaultSaveDirectory();
  ASSERT_FALSE(dir.empty());
  // The account's home differs between machines, so only the leading slash and the fixed tail are
  // checked.
  EXPECT_EQ(dir.front(), '/');
  const std::string tail = "/.local/share/outpost";
  // Keeps the subtraction below from wrapping around on a shorter path.
  ASSERT_GE(dir.size(), tail.size());
  EXPECT_EQ(dir.substr(dir.size() - tail.size()), tail);
}

}  // namespace
