#pragma once
// Drawings of other CAD programs that open as new, unsaved drawings: DXF.
#include <filesystem>
#include <string>
#include <vector>

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::app {

// Whether `path` names a drawing of another format, by its extension.
bool IsForeignDrawing(const std::filesystem::path& path);

// Reads it into `doc`, with the pens of the print palette. False with `failure` set when it
// cannot be read; what the drawing cannot carry is named in `leftOut`.
bool ReadForeignDrawing(const std::filesystem::path& path, model::CJwwDoc& doc,
                        std::string* failure, std::vector<std::string>* leftOut);

}  // namespace planovix::app
