/*
 * Filters an environment file's records down to the line colours and converts them to UTF-8 rows,
 * clipped to the grid's limits.
 */
#include "app/line_colour_table.h"

#include <algorithm>

#include "model/jwf_file.h"
#include "util/sjis.h"

namespace planovix::app {

LineColourTable LineColourRows(const model::CJwfText& file) {
  LineColourTable table;
  for (const model::CKeyValue& record : file.records) {
    if (!record.key.starts_with(kLineColourKeyPrefix)) continue;
    // Tested only when another matching record turns up, so exactly 1024 line colours fill the
    // table without setting cut.
    if (table.rows.size() == kMaxLineColourRows) {
      table.cut = true;
      break;
    }
    LineColourTable::Row row{util::SjisToUtf8(record.key), {}};
    const size_t shown = std::min(record.items.size(), kMaxLineColourColumns);
    if (shown < record.items.size()) table.cut = true;
    for (size_t i = 0; i < shown; ++i) row.items.push_back(util::SjisToUtf8(record.items[i]));
    table.itemColumns = std::max(table.itemColumns, static_cast<int>(shown));
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace planovix::app
