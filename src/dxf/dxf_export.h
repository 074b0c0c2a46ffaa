#pragma once
// Writes a drawing as a DXF file (AutoCAD 2000 text form) that other CAD programs open, in the
// drawing's millimetres.
#include <filesystem>
#include <string>
#include <vector>

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::dxf {

// Writes `doc` to `path`, replacing the file only once the new one is complete. False with
// `failure` set when nothing could be written. What DXF cannot carry is left out and named in
// `leftOut` (one line each), the rest is still written.
bool ExportDxf(const model::CJwwDoc& doc, const std::filesystem::path& path, std::string* failure,
               std::vector<std::string>* leftOut = nullptr);

}  // namespace planovix::dxf
