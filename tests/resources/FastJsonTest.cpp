// The quick template reader builds exactly the document the JSON library builds (values and
// their number types), on hand-made cases and on every shipped file, and leaves everything it
// does not take outright to the library.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/FastJson.h"
#include "engine/resources/ResourcePath.h"

namespace {

using nlohmann::json;

// Equal values of equal types all the way down (json's == takes 1 and 1.0 as equal).
bool SameDocument(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !SameDocument(*it, *other)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameDocument(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

TEST(FastJson, BuildsWhatTheLibraryBuilds) {
  const char* cases[] = {
      R"({"name":"A","active":true,"layer":3,"tag":null,"children":[]})",
      R"(  [1, -1, 0, -0, 18446744073709551615, 18446744073709551616, -9223372036854775808,
           -9223372036854775809, 1.5, -2.25e3, 1E-2, 0.1, 3e0]  )",
      R"({"s":"a\"b\\c\/d\b\f\n\r\t","u":"\u00e9\u4e2d\ud83d\ude00","raw":"é中😀","k":{"k":{"k":[[]]}}})",
      R"({"dup":1,"dup":2})",
      R"("just a string")",
      "\t\r\n 42 \n",
      R"({})",
      R"([[], {}, [{}], {"a": []}])",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    json quick;
    ASSERT_TRUE(engine::ParseJsonQuickly(text, quick));
    EXPECT_TRUE(SameDocument(quick, json::parse(text)));
  }
}

TEST(FastJson, LeavesWhatItDoesNotTakeToTheLibrary) {
  const char* cases[] = {
      "",
      "  ",
      "{",
      R"({"a":1,})",
      "[1,]",
      "[01]",
      "1.",
      ".5",
      "-",
      "1e",
      "1e400",
      "-1e400",
      "1e-400",
      "tru",
      "nul",
      "[1 2]",
      R"({"a" 1})",
      R"({1:2})",
      "\"a\nb\"",
      R"("\x")",
      R"("\u12")",
      R"("\udc00")",
      R"("\ud800x")",
      "\"\xff\"",
      "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"",
      "\xef\xbb\xbf{}",
      "{} {}",
      "[1] x",
      "\"open",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    json quick;
    EXPECT_FALSE(engine::ParseJsonQuickly(text, quick));
  }
  // Nesting deeper than the reader's limit is the library's to read.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  json quick;
  EXPECT_FALSE(engine::ParseJsonQuickly(deep, quick));
}

TEST(FastJson, EveryShippedFileReadsAsTheLibraryReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::DefaultResourceRoot())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().string());
    json quick;
    ASSERT_TRUE(engine::ParseJsonQuickly(text.str(), quick));
    EXPECT_TRUE(SameDocument(quick, json::parse(text.str())));
    ++files;
  }
  EXPECT_GT(files, 100);
}

}  // namespace
