#pragma once
// Checked conversions of template numbers. A JSON number may be far outside what an int or
// a float holds ("layer": 1e10, "speed": 1e300); converting such a value is undefined, so
// every reader goes through these and reports the field instead.

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// The number as an int (a fractional value is truncated, as a plain cast would); nothing when
// it is not a number or lies outside the int range.
inline std::optional<int> JsonToInt(const nlohmann::json& j) {
  if (j.is_number_unsigned()) {
    const std::uint64_t v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_number_float()) {
    const double v = j.get<double>();
    // The bounds are exact doubles: INT_MIN - 1 and INT_MAX + 1.
    if (!std::isfinite(v) || v <= -2147483649.0 || v >= 2147483648.0) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

// The number as a finite float; nothing when it is not a number or beyond the float range.
inline std::optional<float> JsonToFloat(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace engine
