#pragma once
// What the line colour viewer shows of an environment file: one row per line colour record
// ("LCOLLOR_…" keys) in file order, its items in the columns. Texts are UTF-8.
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

struct LineColourTable {
  // Item columns: the largest item count of any record of the file.
  int itemColumns = 0;
  struct Row {
    std::string key;
    std::vector<std::string> items;
  };
  std::vector<Row> rows;
};
LineColourTable LineColourRows(const model::CJwfText& file);

}  // namespace planovix::app
