// Printing the one-million-entity drawing on the CUPS queue "PDF" (cups-pdf), from the print
// command's drawing to the job handed to CUPS: as vector pages, and as a raster page on A3 at
// 600 dots per inch, whose bitmap is banded to the memory goal; and its JPEG export on A4 and
// A3 at 600 dots per inch, with the peak memory each takes. Needs the queue
// (scripts/cups-pdf-queue.sh start); the benchmarks skip without it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/qt/print_output.h"
#include "canvas_fixture.h"

namespace planovix::bench {
namespace {

constexpr char kQueue[] = "PDF";

long PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Prints the whole drawing (the print scale fits its extent to the page) as one job, on the
// queue or, when `pdfFile` is given, into that PDF file.
void PrintWhole(benchmark::State& state, print::OutputKind kind, const QPageSize& paper, int dpi,
                size_t memoryGoal = print::kRasterMemoryGoal, const QString& pdfFile = {}) {
  CanvasFixture& s = SharedCanvasFixture();
  std::unique_ptr<QPrinter> printer = platform::MakePrinter(pdfFile.isEmpty() ? kQueue : "");
  if (!pdfFile.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfFile);
  }
  printer->setPageSize(paper);
  if (dpi > 0) printer->setResolution(dpi);
  const print::PrinterMetrics m = platform::ReadPrinterMetrics(*printer);
  if (!m.valid()) {
    state.SkipWithError("the CUPS queue PDF is absent (scripts/cups-pdf-queue.sh start)");
    return;
  }
  const model::Bounds& e = s.doc->drawExtent;
  platform::PrintedPage page;
  page.doc = s.doc.get();
  page.kind = kind;
  const double scale = std::min(m.sizeWidthMm / e.width, m.sizeHeightMm / e.height);
  page.placement = {scale, e.x + e.width / 2, e.y + e.height / 2, false};
  page.texts[1] = "PLANOVIX 1/1";
  page.rasterMemoryGoal = memoryGoal;
  const long before = PeakRssMiB();
  for (auto _ : state) {
    std::string error;
    const bool printed = platform::RunPrintJob(*printer, QStringLiteral("planovix_bench"), 1,
                                               [&](QPainter& painter, int) {
                                                 platform::DrawPrintPage(painter, *printer, *s.canvas, page);
                                                 return true;
                                               },
                                               &error);
    if (!printed) state.SkipWithError(error.c_str());
  }
  state.counters["dpi"] = m.dpiX;
  state.counters["peak_MiB"] = double(PeakRssMiB());
  state.counters["peak_rise_MiB"] = double(PeakRssMiB() - before);
}

void BM_VectorPrintOneMillion(benchmark::State& state) {
  PrintWhole(state, print::OutputKind::Vector, QPageSize(QPageSize::A4), 0);
}
BENCHMARK(BM_VectorPrintOneMillion)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same page written by Qt's PDF writer into a file, without the queue: what the job hands
// to CUPS, and its size (`file_MiB`).
void BM_VectorPdfFileOneMillion(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("page.pdf"));
  PrintWhole(state, print::OutputKind::Vector, QPageSize(QPageSize::A4), 0, print::kRasterMemoryGoal, file);
  state.counters["file_MiB"] = double(QFileInfo(file).size()) / (1 << 20);
}
BENCHMARK(BM_VectorPdfFileOneMillion)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Argument: the bitmap's memory goal in MiB (the program's own is kRasterMemoryGoal).
void BM_RasterPrintA3At600Dpi(benchmark::State& state) {
  PrintWhole(state, print::OutputKind::Raster, QPageSize(QPageSize::A3), 600, size_t(state.range(0)) << 20);
}
BENCHMARK(BM_RasterPrintA3At600Dpi)
    ->Arg(print::kRasterMemoryGoal >> 20)
    ->Arg(160)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The JPEG export of the whole drawing at 600 dots per inch, on A4 (argument 4) or A3 (3):
// one opaque picture of the printable dots, encoded as it is. The shared drawing of a
// million entities takes about 150 MiB of the peak before the export starts. Run each paper on its own
// (--benchmark_filter=JpegExport/3) for its own peak: the peak of a process only grows.
void BM_JpegExport(benchmark::State& state) {
  CanvasFixture& s = SharedCanvasFixture();
  std::unique_ptr<QPrinter> printer = platform::MakePrinter(kQueue);
  printer->setPageSize(QPageSize(state.range(0) == 3 ? QPageSize::A3 : QPageSize::A4));
  printer->setResolution(600);
  const print::PrinterMetrics m = platform::ReadPrinterMetrics(*printer);
  if (!m.valid()) {
    state.SkipWithError("the CUPS queue PDF is absent (scripts/cups-pdf-queue.sh start)");
    return;
  }
  const model::Bounds& e = s.doc->drawExtent;
  const double scale = std::min(m.sizeWidthMm / e.width, m.sizeHeightMm / e.height);
  const platform::ExportContent content{s.doc.get(), {}, false, {scale, e.x + e.width / 2, e.y + e.height / 2, false}};
  QTemporaryDir dir;
  const std::filesystem::path path = dir.filePath(QStringLiteral("page.jpg")).toStdString();
  const long before = PeakRssMiB();
  for (auto _ : state) {
    std::string error;
    if (!platform::ExportJpeg(path, m, *s.canvas, content, &error)) state.SkipWithError(error.c_str());
  }
  // The picture: three bytes a printable dot.
  state.counters["picture_MiB"] = double(m.pageWidthDots - 2 * m.offsetXDots) * (m.pageHeightDots - 2 * m.offsetYDots) * 3 / (1 << 20);
  state.counters["peak_MiB"] = double(PeakRssMiB());
  state.counters["peak_rise_MiB"] = double(PeakRssMiB() - before);
}
BENCHMARK(BM_JpegExport)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace planovix::bench

int main(int argc, char** argv) { return planovix::bench::RunQtBenchmarks(argc, argv); }
