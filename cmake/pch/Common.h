// Precompiled for every library and test: the standard headers most sources include and glm.
// Parsing these once per build tree instead of once per source is most of what a compile of a
// small source costs. Only outside headers belong here (the project's own change too often), and
// only cheap ones: nlohmann/json makes the header slower to load than most sources take to compile.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
