// planovix-cli print: each drawing as one print job on a CUPS queue, through the same page
// drawing as the window's print command, with the header and footer headerFooter of HFText.txt.
#include <QPainter>
#include <QPrinter>

#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/read_drawing.h"
#include "cli/parse_number.h"
#include "cli/headless_canvas.h"
#include "model/jww_doc.h"
#include "platform/qt/print_output.h"
#include "print/header_footer.h"
#include "print/hf_text_file.h"

namespace planovix::cli {
namespace {

struct PrintOptions {
  std::vector<std::string> files;
  std::string printer;
  bool raster = false, colour = false;
  std::optional<double> scale;
};

bool ParseOptions(Arguments args, PrintOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--printer" && i + 1 < args.size()) {
      o.printer = args[++i];
    } else if (a == "--raster") {
      o.raster = true;
    } else if (a == "--color") {
      o.colour = true;
    } else if (a == "--scale" && i + 1 < args.size()) {
      double s = 0;
      if (!ParseNumber(args[++i], s) || !(s >= print::kMinPrintScale && s <= print::kMaxPrintScale)) return false;
      o.scale = s;
    } else if (a.starts_with("--")) {
      return false;
    } else {
      o.files.emplace_back(a);
    }
  }
  return !o.files.empty();
}

}  // namespace

int RunPrint(Arguments args) {
  PrintOptions o;
  if (!ParseOptions(args, o)) {
    std::cerr << "usage: planovix-cli print DRAWING.jww... [--printer NAME] [--raster] [--color] "
                 "[--scale S]   (S from 0.25 to 2)\n";
    return kExitUsage;
  }
  HeadlessCanvas headless;
  render::TDPrnCanvas2d& canvas = headless.canvas();

  std::unique_ptr<QPrinter> printer = platform::MakePrinter(QString::fromStdString(o.printer));
  if (!platform::ReadPrinterMetrics(*printer).valid()) {
    std::cerr << "planovix-cli: no usable printer"
              << (o.printer.empty() ? std::string(" (no default queue; use --printer NAME)")
                                    : " named " + o.printer)
              << '\n';
    return kExitFailed;
  }
  const print::Slots headerFooter = print::ReadHfTextFile(print::HfTextFilePath());
  int failures = 0;
  for (const std::string& file : o.files) {
    model::CJwwDoc doc;
    bool incomplete = false;
    if (!ReadDrawing(doc, file, incomplete)) {
      ++failures;
      continue;
    }
    if (incomplete) ++failures;
    std::string error;
    const std::filesystem::path path = std::filesystem::absolute(file);
    platform::PrintedPage page;
    page.doc = &doc;
    page.folder = path.parent_path();
    page.kind = o.raster ? print::OutputKind::Raster : print::OutputKind::Vector;
    const model::DrawingSettings& s = doc.drawingSettings;
    page.placement = {o.scale.value_or(s.printScale), s.printOriginX, s.printOriginY, o.colour};
    page.headerFooter = headerFooter;
    page.texts = print::ExpandSlots(headerFooter, 1, 1, path);
    const bool printed = platform::RunPrintJob(
        *printer, QString::fromStdString(path.stem().string()), 1,
        [&](QPainter& painter, int) {
          platform::DrawPrintPage(painter, *printer, canvas, page);
          return true;
        },
        &error);
    if (!printed) {
      std::cerr << "planovix-cli: cannot print " << file << ": " << error << '\n';
      ++failures;
      continue;
    }
    std::cerr << file << ": printed on " << printer->printerName().toStdString() << '\n';
  }
  return failures ? kExitFailed : kExitOk;
}

}  // namespace planovix::cli
