#pragma once
// Parsing of list cells. A list cell is "none" (an empty list) or numbers separated by "$"
// ("1$2$5"); a list of lists is "none" or such lists separated by "|". A piece that is not
// a number of its kind raises CellFormatError naming the piece; the table loader turns it
// into a TableError with the cell's place.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace _Scripts::CsvDataUtil {

class CellFormatError : public std::invalid_argument {
 public:
  explicit CellFormatError(std::string piece);
  const std::string& piece() const { return piece_; }

 private:
  std::string piece_;
};

class ParseUtil {
 public:
  static std::vector<int> ParseInt2(std::string_view s);
  static std::vector<float> ParseFloat2(std::string_view s);
  static std::vector<std::vector<int>> ParseInt3(std::string_view s);
  static std::vector<std::vector<float>> ParseFloat3(std::string_view s);

  // One whole cell as a 32-bit int ("-12") or a finite float ("0.25"); nothing when the
  // text holds anything else, white space included.
  static std::optional<int> ToInt(std::string_view s);
  static std::optional<float> ToFloat(std::string_view s);
};

}  // namespace _Scripts::CsvDataUtil
