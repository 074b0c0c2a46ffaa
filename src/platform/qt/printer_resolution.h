#pragma once
// The resolution a printer prints at, as CUPS knows it. Widths counted in output dots are
// only right when the page is drawn at the resolution the printer itself prints at, so a
// QPrinter is set to it rather than to a fixed resolution of Qt's.
#include <QString>
#include <QStringList>
#include <string_view>

class QPrinter;

namespace planovix::platform {

// Dots per inch of a resolution written as CUPS writes it ("600dpi", "600x1200dpi",
// "236dpcm"; the horizontal one when they differ); 0 when the text is not one.
int ParseResolutionDpi(std::string_view text);

// The resolution of the CUPS queue `queue` ("name" or "name/instance"): the one the job
// options ask for ("Resolution" or "printer-resolution", as the printer set-up dialog leaves
// them), else the user's own setting for the queue (lpoptions), else the queue's default;
// 0 when CUPS knows none.
int QueueResolution(const QString& queue, const QStringList& jobOptions = {});

// Sets `printer` to the resolution its queue prints at; a queue that tells none keeps the
// highest resolution it supports up to 600 dots per inch, else 300.
void UsePrinterResolution(QPrinter& printer);

}  // namespace planovix::platform
