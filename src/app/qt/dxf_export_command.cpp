/*
 * Asks for a file name, writes the drawing there as DXF and reports the outcome. An empty answer
 * ends the command without a message. In a build without DXF support the name is still asked for,
 * and a message then says that nothing could be written.
 */
#include "app/qt/dxf_export_command.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <string>
#include <vector>

#include "app/planovix_doc.h"
#include "app/qt/user_prompts.h"
#include "util/messages.h"
#if PLANOVIX_HAVE_DXF
#include "dxf/dxf_export.h"
#include "model/palette_file.h"
#include "platform/qt/qt_image_source.h"
#endif

namespace planovix::app::qt {
namespace {

const QString kFilter = QStringLiteral("DXF (*.dxf)");
const QString kSuffix = QStringLiteral("dxf");

}  // namespace

void ExportDxfCommand(QWidget& window, const CPLANOVIXDoc& doc, UserPrompts& prompts) {
  const QString folder = QString::fromStdString(doc.Folder());
  // The drawing's name with the DXF extension instead of its own: 敷地図.jww → 敷地図.dxf.
  const QString title = QString::fromStdString(doc.GetTitle());
  // Only the last extension goes: plan.v2.jww gives plan.v2. A drawing without a path keeps its
  // whole title.
  const QString stem = doc.GetPathName().empty() ? title : QFileInfo(title).completeBaseName();
  QString path = prompts.ExportFileName(&window, kFilter, QDir(folder).filePath(stem + "." + kSuffix));
  if (path.isEmpty()) return;
  // "plan" becomes "plan.dxf"; a name that already has an extension stays as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += "." + kSuffix;
  const QString shown = QDir::toNativeSeparators(path);
#if PLANOVIX_HAVE_DXF
  // The palette printing uses, and pictures found as drawing finds them.
  model::TDPalette palette;
  model::BuildPalette(palette);
  platform::QtImageSource images;
  // The palette is moved in, but the picture source is passed by address, so images must live
  // until the export is done.
  const dxf::ExportSources sources(std::move(palette), &images, doc.Folder());
  std::string failure;
  std::vector<dxf::LeftOut> leftOut;
  if (!dxf::ExportDxf(doc, sources, path.toStdString(), &failure, &leftOut)) {
    prompts.Message(&window, QStringLiteral("%1 に書き込めませんでした。\n%2")
                                 .arg(shown, QString::fromStdString(failure)));
    return;
  }
  util::SetStatusMessage("【DXF 形式で保存】%s に実寸で保存しました", shown.toStdString().c_str());
  // With nothing left out, the status line is the only report.
  if (leftOut.empty()) return;
  QStringList lines;
  for (const std::string& what : dxf::JapaneseNames(leftOut)) lines << QString::fromStdString(what);
  prompts.Message(&window, QStringLiteral("%1 に保存しました。DXF で表せないため次のものを省きました:\n%2")
                               .arg(shown, lines.join('\n')));
#else
  prompts.Message(&window, QStringLiteral("%1 に書き込めませんでした。\nDXF 出力なしで作られています (dxflib)。")
                               .arg(shown));
#endif
}

}  // namespace planovix::app::qt
