#pragma once
// What the line colour viewer shows of an environment file: one row per line colour record
// ("LCOLLOR_…" keys) in file order, its items in the columns. Texts are UTF-8.
//
// Real files hold a few dozen line colours of a few items each. The grid shows at most
// kMaxLineColourRows rows and kMaxLineColourColumns item columns, and takes its columns from the
// line colour records alone: a file of 200 000 such records, or with one record of a million
// items elsewhere, asks for a grid beyond what a table can lay out.
#include <string>
#include <string_view>
#include <vector>

namespace planovix::model {
class CJwfText;
}

namespace planovix::app {

inline constexpr std::string_view kLineColourKeyPrefix = "LCOLLOR_";
inline constexpr std::string_view kLineColourFileTitle = "Jww 環境ファイルを選択してください";
inline constexpr std::string_view kLineColourFileFilter = "jww環境ﾌｧｲﾙ (*.jwf)";
inline constexpr size_t kMaxLineColourRows = 1024;
inline constexpr size_t kMaxLineColourColumns = 64;

struct LineColourTable {
  // Item columns: the largest item count of the rows.
  int itemColumns = 0;
  struct Row {
    std::string key;
    std::vector<std::string> items;
  };
  std::vector<Row> rows;
  // Rows or items beyond the limits were left out.
  bool cut = false;
};
LineColourTable LineColourRows(const model::CJwfText& file);

}  // namespace planovix::app
