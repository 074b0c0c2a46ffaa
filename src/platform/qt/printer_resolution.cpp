/*
 * Settles the dots per inch a QPrinter draws at and sets it on the printer. The sources are tried
 * in turn, from the job's options through the queue's saved options to its IPP default, and the
 * first positive answer wins. Zero means "not known" throughout, which is what lets each step hand
 * over to the next. When they all give zero, the resolutions Qt reports for the printer decide.
 */
#include "platform/qt/printer_resolution.h"

#include <cups/cups.h>

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace planovix::platform {
namespace {

// Where Qt keeps the CUPS options of a job (those its print dialog sets), as alternating
// names and values, on the printer's engine.
constexpr auto kCupsJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The names a resolution goes by: the PPD's option and the IPP attribute.
constexpr const char* kResolutionOptions[] = {"Resolution", "printer-resolution"};

constexpr int kFallbackDpi = 300;
constexpr int kHighestFallbackDpi = 600;

// Rounded to the nearest whole number: 236 dots per centimetre are 599.44 dots per inch, so 599.
int DpiFromDpcm(double dotsPerCentimetre) { return static_cast<int>(std::lround(dotsPerCentimetre * 2.54)); }

// The resolution the queue's defaults give, through its IPP attributes.
int DefaultResolution(cups_dest_t* dest) {
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  if (!info) return 0;
  int dpi = 0;
  if (ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
    int vertical = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int horizontal = ippGetResolution(attribute, 0, &vertical, &units);
    dpi = units == IPP_RES_PER_CM ? DpiFromDpcm(horizontal) : horizontal;
  }
  // The attribute belongs to info, so its numbers must be read before this frees it.
  cupsFreeDestInfo(info);
  return std::max(dpi, 0);
}

}  // namespace

int ParseResolutionDpi(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || value <= 0) return 0;
  std::string_view rest(next, static_cast<size_t>(end - next));
  // In "600x1200dpi" the vertical 1200 must be a positive number but is then dropped, and 600 is
  // returned. A bare "600" has no unit and gives 0.
  if (rest.starts_with('x')) {
    int vertical = 0;
    auto [after, verticalError] = std::from_chars(rest.data() + 1, end, vertical);
    if (verticalError != std::errc() || vertical <= 0) return 0;
    rest = std::string_view(after, static_cast<size_t>(end - after));
  }
  if (rest == "dpi") return value;
  if (rest == "dpcm") return DpiFromDpcm(value);
  return 0;
}

int QueueResolution(const QString& queue, const QStringList& jobOptions) {
  // Stepping by pairs while i + 1 is in range passes over a last name without a value. A value
  // that does not parse gives 0 and the search goes on.
  for (qsizetype i = 0; i + 1 < jobOptions.size(); i += 2) {
    for (const char* name : kResolutionOptions) {
      if (jobOptions[i] != QLatin1String(name)) continue;
      if (const int dpi = ParseResolutionDpi(jobOptions[i + 1].toStdString())) return dpi;
    }
  }
  if (queue.isEmpty()) return 0;
  const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
  const QByteArray instance = queue.section(QLatin1Char('/'), 1, 1).toUtf8();
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                       instance.isEmpty() ? nullptr : instance.constData());
  if (!dest) return 0;
  int dpi = 0;
  for (const char* option : kResolutionOptions) {
    if (const char* value = cupsGetOption(option, dest->num_options, dest->options)) dpi = ParseResolutionDpi(value);
    if (dpi) break;
  }
  if (!dpi) dpi = DefaultResolution(dest);
  cupsFreeDests(1, dest);
  return dpi;
}

void UsePrinterResolution(QPrinter& printer) {
  const QStringList jobOptions = printer.printEngine()->property(kCupsJobOptions).toStringList();
  int dpi = QueueResolution(printer.printerName(), jobOptions);
  if (dpi <= 0) {
    // Supported resolutions of 300, 600 and 1200 give 600; a printer offering only 1200 leaves dpi
    // at 0 and gets 300.
    for (int supported : QPrinterInfo::printerInfo(printer.printerName()).supportedResolutions()) {
      if (supported <= kHighestFallbackDpi) dpi = std::max(dpi, supported);
    }
    if (dpi <= 0) dpi = kFallbackDpi;
  }
  printer.setResolution(dpi);
}

}  // namespace planovix::platform
