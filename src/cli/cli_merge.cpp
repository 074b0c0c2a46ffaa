/*
 * Places a figure file into a drawing and writes the result to a third path, leaving the write to
 * WriteDrawing. The figure goes to the drawing's own base point unless --at gives another.
 */
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/parse_number.h"
#include "cli/write_drawing.h"
#include "model/figure_merge.h"
#include "model/jww_doc.h"

namespace planovix::cli {
namespace {

constexpr const char* kUsage = "usage: planovix-cli merge DRAWING.jww FIGURE.jws OUT.jww [--at X,Y]\n";

}  // namespace

int RunMerge(Arguments args) {
  // Four arguments would be an --at without its point, so only three or five are accepted.
  if (args.size() != 3 && args.size() != 5) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  model::CJwwDoc doc;
  std::string error;
  if (!doc.ReadFile(std::string(args[0]), &error)) {
    std::cerr << "planovix-cli: cannot read " << args[0] << ": " << error << '\n';
    return kExitFailed;
  }
  // The drawing's edit base point, as the window's figure import uses it.
  double x = doc.drawingSettings.editBaseX, y = doc.drawingSettings.editBaseY;
  // With three arguments the test stops at the count, and x and y keep the base point.
  if (args.size() == 5 && (args[3] != "--at" || !ParsePoint(args[4], x, y))) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  if (!model::ReadAndMergeFigure(doc, std::string(args[1]), x, y, &error)) {
    std::cerr << "planovix-cli: cannot merge " << args[1];
    if (!error.empty()) std::cerr << ": " << error;
    std::cerr << '\n';
    return kExitFailed;
  }
  return WriteDrawing(doc, args[2]);
}

}  // namespace planovix::cli
