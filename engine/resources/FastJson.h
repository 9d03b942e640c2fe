#pragma once
// A quick reader for well-formed JSON text, for loading templates at start-up: several times
// faster than the library's own parser, and builds the very same document (objects, arrays,
// strings, true/false/null, numbers as unsigned, signed or float exactly as the library
// types them). It gives up on anything it does not accept outright (malformed text, a byte
// order mark, numbers out of range, deep nesting); the caller then runs the library's parser,
// which reports the fault with its line and column.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// True with `out` filled when `text` is one well-formed JSON value (surrounded by
// whitespace only); false otherwise, `out` then unspecified.
bool ParseJsonQuickly(std::string_view text, nlohmann::json& out);

}  // namespace engine
