#pragma once
// The values of the print pen width table: pens 1 to 9, then the extended pens 101 to 355.
#include <string>
#include <vector>

#include "model/jww_doc.h"
#include "model/pen_list_file.h"

namespace planovix::app {

struct PenWidthRow {
  std::string name, width, radius;  // UTF-8, formatted as the table shows them
};

// `resolution` is the canvas's output resolution in dots per inch (0 counts as 1).
std::vector<PenWidthRow> PenWidthRows(const model::CJwwDoc& doc, double resolution);

// The rows of the table when there is no pen list file (as on a fresh install): one row for
// every value row, numbered with its pen and tinted with the colour the pen prints in.
model::PenListGrid DefaultPenListGrid(const model::CJwwDoc& doc);

}  // namespace planovix::app
