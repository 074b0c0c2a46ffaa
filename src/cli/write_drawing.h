#pragma once
// The last step of the commands that end by saving a drawing.
#include <string_view>

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::cli {

// Writes `doc` to `path` as a drawing file; on failure says why on stderr. The exit code.
int WriteDrawing(const model::CJwwDoc& doc, std::string_view path);

}  // namespace planovix::cli
