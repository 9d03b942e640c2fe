/*
 * Turns the text of table cells into numbers and lists of numbers. The list parsers cut the text
 * at "$" or "|" and hand each piece to ToInt, ToFloat or an inner list parser. The single-number
 * functions report bad text as nullopt; the list parsers throw CellFormatError instead.
 */
#include "tables/ParseUtil.h"

#include <charconv>
#include <cmath>

namespace _Scripts::CsvDataUtil {
namespace {

constexpr std::string_view kNone = "none";

// Calls f on every piece of s between separators, keeping empty pieces (they are errors).
template <class F>
void ForEachPiece(std::string_view s, char separator, F&& f) {
  size_t start = 0;
  while (true) {
    const size_t end = s.find(separator, start);
    // "1$$2" yields "1", an empty piece and "2". Empty text yields one empty piece, so an empty
    // cell is an error and not an empty list.
    f(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

template <class T, class Parse>
std::vector<T> ParseList(std::string_view s, Parse parse) {
  std::vector<T> out;
  if (s == kNone) return out;
  ForEachPiece(s, '$', [&](std::string_view piece) {
    const std::optional<T> value = parse(piece);
    if (!value) throw CellFormatError(std::string(piece));
    out.push_back(*value);
  });
  return out;
}

template <class T, class ParseInner>
std::vector<std::vector<T>> ParseLists(std::string_view s, ParseInner inner) {
  std::vector<std::vector<T>> out;
  if (s == kNone) return out;
  // "none" also works inside: "1$2|none" gives the lists {1, 2} and {}.
  ForEachPiece(s, '|', [&](std::string_view piece) { out.push_back(inner(piece)); });
  return out;
}

}  // namespace

CellFormatError::CellFormatError(std::string piece)
    : std::invalid_argument("not a number: \"" + piece + "\""), piece_(std::move(piece)) {}

std::optional<int> ParseUtil::ToInt(std::string_view s) {
  int value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // ptr short of end means trailing text such as "12x"; a number too large for an int is reported
  // through ec.
  if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> ParseUtil::ToFloat(std::string_view s) {
  float value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", so the finite check has to reject them.
  if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<int> ParseUtil::ParseInt2(std::string_view s) { return ParseList<int>(s, &ParseUtil::ToInt); }

std::vector<float> ParseUtil::ParseFloat2(std::string_view s) { return ParseList<float>(s, &ParseUtil::ToFloat); }

std::vector<std::vector<int>> ParseUtil::ParseInt3(std::string_view s) {
  return ParseLists<int>(s, &ParseUtil::ParseInt2);
}

std::vector<std::vector<float>> ParseUtil::ParseFloat3(std::string_view s) {
  return ParseLists<float>(s, &ParseUtil::ParseFloat2);
}

}  // namespace _Scripts::CsvDataUtil
