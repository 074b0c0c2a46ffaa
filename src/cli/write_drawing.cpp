/*
 * Hands the save to the document and maps its bool to an exit code, which a command can return
 * directly.
 */
#include "cli/write_drawing.h"

#include <iostream>
#include <string>

#include "cli/commands.h"
#include "model/jww_doc.h"

namespace planovix::cli {

int WriteDrawing(const model::CJwwDoc& doc, std::string_view path) {
  std::string error;
  if (!doc.WriteFile(std::string(path), &error)) {
    std::cerr << "planovix-cli: cannot write " << path << ": " << error << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace planovix::cli
