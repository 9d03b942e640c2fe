#pragma once
// One loaded table: its records in file order, their keys in the same order, the line each
// record came from (for error messages), and a key index.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace _Scripts::CsvData {

template <class R, class K = int>
class Table {
 public:
  using Record = R;
  using Key = K;

  // The record with that key, or null when absent.
  const R* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  const std::vector<R>& rows() const { return rows_; }
  const std::vector<K>& keys() const { return keys_; }
  // File line (from 1, headers included) of the record at a position of rows().
  int LineOf(size_t position) const { return lines_[position]; }
  // Line of the record with that key, or 0.
  int LineOfKey(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? 0 : lines_[it->second];
  }
  const std::string& file() const { return file_; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

  // --- building (the loader only) ---
  void SetFile(std::string file) { file_ = std::move(file); }
  void Reserve(size_t n) {
    rows_.reserve(n);
    keys_.reserve(n);
    lines_.reserve(n);
    index_.reserve(n);
  }
  // False (and nothing added) when the key is already present.
  bool Add(R row, const K& key, int line) {
    if (!index_.emplace(key, rows_.size()).second) return false;
    rows_.push_back(std::move(row));
    keys_.push_back(key);
    lines_.push_back(line);
    return true;
  }

 private:
  std::string file_;
  std::vector<R> rows_;
  std::vector<K> keys_;
  std::vector<int> lines_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace _Scripts::CsvData
