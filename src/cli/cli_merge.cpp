#include <charconv>
#include <cmath>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/write_drawing.h"
#include "model/figure_merge.h"
#include "model/jww_doc.h"

namespace planovix::cli {
namespace {

constexpr const char* kUsage = "usage: planovix-cli merge DRAWING.jww FIGURE.jws OUT.jww [--at X,Y]\n";

bool ParseNumber(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && std::isfinite(value);
}

// "X,Y" into the two numbers.
bool ParsePoint(std::string_view text, double& x, double& y) {
  const size_t comma = text.find(',');
  return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), x) &&
         ParseNumber(text.substr(comma + 1), y);
}

}  // namespace

int RunMerge(Arguments args) {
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
