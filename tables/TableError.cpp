/*
 * Composes one readable message from the parts of a data error and keeps each part for the
 * getters.
 */
#include "tables/TableError.h"

#include <utility>

namespace _Scripts::CsvData {
namespace {

// "data error in data/Gun.csv line 7, column 5 (upgradeCost): "10$x": not an int list"
std::string Compose(const std::string& file, int line, int column, const std::string& columnName,
                    const std::string& text, const std::string& problem) {
  std::string m = "data error in " + file;
  // Parts that are 0 or empty are left out, so an error about a whole source reads "data error in
  // data: tables are not loaded".
  if (line > 0) m += " line " + std::to_string(line);
  if (column > 0) m += ", column " + std::to_string(column);
  if (!columnName.empty()) m += " (" + columnName + ")";
  m += ": ";
  if (line > 0) m += "\"" + text + "\": ";
  m += problem;
  return m;
}

}  // namespace

// The base class is initialised first, so the message is composed before the strings are moved
// into the members.
TableError::TableError(std::string file, int line, int column, std::string columnName, std::string text,
                       std::string problem)
    : std::runtime_error(Compose(file, line, column, columnName, text, problem)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      columnName_(std::move(columnName)),
      text_(std::move(text)),
      problem_(std::move(problem)) {}

}  // namespace _Scripts::CsvData
