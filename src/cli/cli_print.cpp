// planovix-cli print: each drawing as one print job on a CUPS queue, through the same page
// drawing as the window's print command, with the header and footer headerFooter of HFText.txt.
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/headless_canvas.h"
#include "cli/parse_number.h"
#include "cli/read_drawing.h"
#include "model/jww_doc.h"
#include "platform/qt/print_output.h"
#include "print/header_footer.h"
#include "print/hf_text_file.h"

namespace planovix::cli {
namespace {

// What the command line asks for. An empty printer name stands for the default queue, an empty
// scale for the print scale stored in each drawing, and an empty paper for the one the queue is
// set to.
struct PrintOptions {
  std::vector<std::string> files;
  std::string printer;
  bool raster = false, colour = false;
  std::optional<double> scale;
  std::optional<QPageSize> paper;
  // Read only together with a paper; without --paper the orientation of the queue is left alone.
  bool portrait = false;
};

// The papers --paper names; the JIS B sizes are the B sizes of Japan.
const struct {
  const char* name;
  QPageSize::PageSizeId id;
} kPapers[] = {
    {"A0", QPageSize::A0}, {"A1", QPageSize::A1}, {"A2", QPageSize::A2},         {"A3", QPageSize::A3},
    {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"B4", QPageSize::JisB4},      {"B5", QPageSize::JisB5},
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
};

// Compares without regard to case, so a4 and A4 name the same paper. An unknown name gives an
// empty result, which ParseOptions turns into a message.
std::optional<QPageSize> FindPaper(std::string_view name) {
  for (const auto& paper : kPapers) {
    if (QString::fromUtf8(name.data(), qsizetype(name.size())).compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0) {
      return QPageSize(paper.id);
    }
  }
  return std::nullopt;
}

// Built from the same table FindPaper searches, so a paper added there also appears in the
// message.
std::string PaperNames() {
  std::string names;
  for (const auto& paper : kPapers) names += std::string(names.empty() ? "" : ", ") + paper.name;
  return names;
}

// Empty when the options are fine; else what is wrong with them ("usage" alone when nothing
// in particular).
std::string ParseOptions(Arguments args, PrintOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool valued = a == "--printer" || a == "--scale" || a == "--paper";
    // Checked once for the three options that take a value, which lets their branches below step
    // to the next argument without a test of their own.
    if (valued && i + 1 >= args.size()) return std::string(a) + " needs a value";
    if (a == "--printer") {
      o.printer = args[++i];
    } else if (a == "--raster") {
      o.raster = true;
    } else if (a == "--color") {
      o.colour = true;
    } else if (a == "--portrait") {
      o.portrait = true;
    } else if (a == "--scale") {
      const std::string_view value = args[++i];
      double s = 0;
      // Written as a negated range so that a value that compares false with everything (NaN) is
      // refused as well. Both ends are allowed.
      if (!ParseNumber(value, s) || !(s >= print::kMinPrintScale && s <= print::kMaxPrintScale)) {
        return "--scale " + std::string(value) + ": the scale is a number from 0.25 to 2";
      }
      o.scale = s;
    } else if (a == "--paper") {
      const std::string_view value = args[++i];
      o.paper = FindPaper(value);
      if (!o.paper) return "--paper " + std::string(value) + ": the paper is one of " + PaperNames();
    } else if (a.starts_with("--")) {
      return "unknown option " + std::string(a);
    } else {
      o.files.emplace_back(a);
    }
  }
  return o.files.empty() ? "no drawing named" : "";
}

}  // namespace

int RunPrint(Arguments args) {
  PrintOptions o;
  if (const std::string wrong = ParseOptions(args, o); !wrong.empty()) {
    std::cerr << "planovix-cli print: " << wrong << '\n'
              << "usage: planovix-cli print DRAWING.jww... [--printer NAME] [--raster] [--color] "
                 "[--scale S] [--paper NAME [--portrait]]   (S from 0.25 to 2)\n";
    return kExitUsage;
  }
  // One canvas and one printer serve all the drawings, each of which becomes a job of its own.
  HeadlessCanvas headless;
  render::TDPrnCanvas2d& canvas = headless.canvas();

  std::unique_ptr<QPrinter> printer = platform::MakePrinter(QString::fromStdString(o.printer));
  // Checked before any drawing is read, so a wrong queue name ends the run at once instead of
  // failing once for each file.
  if (!platform::ReadPrinterMetrics(*printer).valid()) {
    std::cerr << "planovix-cli: no usable printer"
              << (o.printer.empty() ? std::string(" (no default queue; use --printer NAME)")
                                    : " named " + o.printer)
              << '\n';
    return kExitFailed;
  }
  // Another paper than the queue's own lies as the drawings' papers do, unless asked upright.
  if (o.paper && !(printer->setPageSize(*o.paper) &&
                   printer->setPageOrientation(o.portrait ? QPageLayout::Portrait : QPageLayout::Landscape))) {
    std::cerr << "planovix-cli: the printer " << printer->printerName().toStdString() << " has no paper "
              << o.paper->name().toStdString() << '\n';
    return kExitFailed;
  }
  // Read once for the whole run; the slots are expanded again for each drawing below because they
  // depend on its path.
  const print::Slots headerFooter = print::ReadHfTextFile(print::HfTextFilePath());
  int failures = 0;
  for (const std::string& file : o.files) {
    model::CJwwDoc doc;
    // A drawing that cannot be read or printed is counted and the rest still go out. One failure
    // among several is enough for a failed exit code.
    if (!ReadDrawing(file, doc)) {
      ++failures;
      continue;
    }
    std::string error;
    // Made absolute first because a bare name such as plan.jww has an empty parent path, and the
    // folder of the page is taken from it.
    const std::filesystem::path path = std::filesystem::absolute(file);
    platform::PrintedPage page;
    // The page keeps only a pointer, so the document has to live until the job below is done.
    page.doc = &doc;
    page.folder = path.parent_path();
    page.kind = o.raster ? print::OutputKind::Raster : print::OutputKind::Vector;
    const model::DrawingSettings& s = doc.drawingSettings;
    // A --scale replaces the print scale of every drawing in the run, while the origin still comes
    // from each drawing.
    page.placement = {o.scale.value_or(s.printScale), s.printOriginX, s.printOriginY, o.colour};
    page.headerFooter = headerFooter;
    page.texts = print::ExpandSlots(headerFooter, 1, 1, path);
    const bool printed = platform::RunPrintJob(
        *printer, QString::fromStdString(path.stem().string()), 1,
        [&](QPainter& painter, int) {
          // The painter belongs to the job, while the canvas is the shared one that is reused for
          // the next drawing.
          platform::DrawPrintPage(painter, *printer, canvas, page);
          return true;
        },
        &error);
    if (!printed) {
      std::cerr << "planovix-cli: cannot print " << file << ": " << error << '\n';
      ++failures;
      continue;
    }
    // Goes to standard error like the failures, which leaves standard output unused by this
    // command.
    std::cerr << file << ": printed on " << printer->printerName().toStdString() << '\n';
  }
  return failures ? kExitFailed : kExitOk;
}

}  // namespace planovix::cli
