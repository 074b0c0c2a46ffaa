#include "app/line_colour_table.h"

#include "model/jwf_file.h"
#include "util/sjis.h"

namespace planovix::app {

LineColourTable LineColourRows(const model::CJwfText& file) {
  LineColourTable table;
  table.itemColumns = static_cast<int>(file.MaxItemCount());
  for (const model::CKeyValue& record : file.records) {
    if (!record.key.starts_with(kLineColourKeyPrefix)) continue;
    LineColourTable::Row row{util::SjisToUtf8(record.key), {}};
    for (const std::string& item : record.items) row.items.push_back(util::SjisToUtf8(item));
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace planovix::app
