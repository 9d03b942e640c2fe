#pragma once
// A data error in the shipped tables: the game cannot start. The message names the table
// file, the line, the column and the offending text so the fix is one look away.

#include <stdexcept>
#include <string>

namespace _Scripts::CsvData {

class TableError : public std::runtime_error {
 public:
  // line and column count from 1; 0 when the error is about the whole file.
  TableError(std::string file, int line, int column, std::string columnName, std::string text, std::string problem);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& columnName() const { return columnName_; }
  const std::string& text() const { return text_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  int line_;
  int column_;
  std::string columnName_;
  std::string text_;
  std::string problem_;
};

}  // namespace _Scripts::CsvData
