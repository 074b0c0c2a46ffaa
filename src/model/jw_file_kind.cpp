/*
 * Tells a file's kind from its first eight bytes, falling back on the extension when the file
 * cannot be opened, is shorter than that or has neither signature. Content wins: a file named
 * "plan.jws" that begins with the drawing signature is a Drawing.
 */
#include "model/jw_file_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "model/jw_stream.h"
#include "util/input_file.h"

namespace planovix::model {
namespace {

JwFileKind KindOfExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".jww") return JwFileKind::Drawing;
  if (ext == ".jws") return JwFileKind::Figure;
  if (ext == ".jwf") return JwFileKind::Environment;
  return JwFileKind::Unknown;
}

}  // namespace

JwFileKind DetectFileKind(const std::filesystem::path& path) {
  // Opened as every reader opens: a named pipe is refused rather than waited on.
  util::InputFile in;
  StreamSignature signature{};
  if (in.Open(path) &&
      in.Read(reinterpret_cast<uint8_t*>(signature.data()), signature.size()) == signature.size()) {
    if (signature == kDrawingSignature) return JwFileKind::Drawing;
    if (signature == kFigureSignature) return JwFileKind::Figure;
  }
  return KindOfExtension(path);
}

}  // namespace planovix::model
