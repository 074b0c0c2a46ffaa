#pragma once
// The small pictures of the group and layer rows: the row's hexadecimal number on a tile whose
// colour tells its display state, drawn at any size.
#include <QIcon>

namespace planovix::app::qt {

// Picture number `image` of a table: row + 16 · state (state 0 hidden … 3 write target).
QIcon RowStateIcon(int image);

}  // namespace planovix::app::qt
