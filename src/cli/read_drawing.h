#pragma once
// Reading the drawing a command works on. A drawing that cannot be read is told in one line
// naming the file; the message box the reader shows the window's user is not repeated on
// stderr beside it.
#include <string>

#include "model/jww_doc.h"

namespace planovix::cli {

// False, after the line on stderr, when `file` cannot be read as a drawing.
bool ReadDrawing(const std::string& file, model::CJwwDoc& doc);

}  // namespace planovix::cli
