/*
 * Carries out copy, cut, paste, figure import and the adding of a solid on the document, and shows
 * a message when a file or merge fails. Copying fills the document's copyBuffer and writes it to
 * copyBufferPath; ReadCopyBuffer loads that file back, and PlaceCopyBuffer merges what the buffer
 * then holds. Redrawing and undo checkpoints are left to the callers.
 */
#include "app/edit_operations.h"

#include <system_error>

#include "app/planovix_doc.h"
#include "edit/selection.h"
#include "model/data_solid.h"
#include "model/figure_merge.h"
#include "util/messages.h"

namespace planovix::app {
namespace {

// The half turn of the paste's degrees-to-radians conversion, to thirteen places.
constexpr double kPasteHalfTurn = 3.1415926535898;
constexpr double kHalfTurnDegrees = 180;

}  // namespace

// For example, 90 degrees gives about 1.5707963.
double PasteRadians(double degrees) { return degrees * kPasteHalfTurn / kHalfTurnDegrees; }

size_t CopySelection(CPLANOVIXDoc& doc, bool* written) {
  const size_t count = doc.copyBuffer.Fill(doc, doc.CopySourceName());
  std::string reason;
  // An empty selection never reaches Write, so the buffer file from an earlier copy is kept;
  // `written` is then false although no message is shown.
  const bool ok = count > 0 && doc.copyBuffer.Write(doc.copyBufferPath, &reason);
  if (count > 0 && !ok) util::ShowMessageF("コピーバッファを書き込めません。\n%s", reason.c_str());
  if (written) *written = ok;
  return count;
}

bool CutSelection(CPLANOVIXDoc& doc, edit::EntityListChange* change) {
  bool written = false;
  if (CopySelection(doc, &written) == 0 || !written) return false;
  edit::DeleteSelected(doc, change);
  return true;
}

bool CopyBufferAvailable(const CPLANOVIXDoc& doc) {
  std::error_code ec;
  // The error_code overload makes a failed file query count as not available instead of throwing.
  return !doc.copyBufferPath.empty() && std::filesystem::is_regular_file(doc.copyBufferPath, ec);
}

bool ReadCopyBuffer(CPLANOVIXDoc& doc) {
  // The marks are cleared before the read, so they are gone even when it fails.
  doc.SetSelectAll(0);
  std::string reason;
  if (doc.copyBuffer.Read(doc.copyBufferPath, &reason)) return true;
  // A buffer file that is not there fails silently; only one that exists but cannot be read gives
  // a message.
  if (CopyBufferAvailable(doc)) util::ShowErrorF("コピーバッファを読み込めません。\n%s", reason.c_str());
  return false;
}

bool PlaceCopyBuffer(CPLANOVIXDoc& doc, model::Point2 at, const PasteSettings& s) {
  std::string reason;
  if (!doc.copyBuffer.Merge(doc, doc.CopySourceName(), at.x, at.y, s.scaleX, s.scaleY, PasteRadians(s.angleDegrees), &reason)) {
    util::ShowErrorF("コピーバッファを貼り付けられません。\n%s", reason.c_str());
    return false;
  }
  return true;
}

bool ImportFigure(CPLANOVIXDoc& doc, const std::filesystem::path& path) {
  std::string reason;
  const size_t boxes = util::ShownBoxCount();
  const model::DrawingSettings& s = doc.drawingSettings;
  if (!model::ReadAndMergeFigure(doc, path, s.editBaseX, s.editBaseY, &reason)) {
    // The reader has told the user already when the file is no figure at all.
    if (util::ShownBoxCount() == boxes) {
      util::ShowErrorF("図形ファイル %s を読み込めません。\n%s", path.string().c_str(), reason.c_str());
    }
    return false;
  }
  doc.SetModifiedFlag();
  return true;
}

void AddTriangleSolid(CPLANOVIXDoc& doc, model::Point2 a, model::Point2 b, model::Point2 c) {
  auto solid = std::make_unique<model::CDataSolid>();
  solid->values = {a.x, a.y, b.x, b.y, c.x, c.y, c.x, c.y};
  const model::DrawingSettings& s = doc.drawingSettings;
  // The mask keeps the group within 0 to 15, so a writeGroup of 18 becomes 2; the same masked
  // value picks the group's write layer below.
  solid->layerGroup = static_cast<uint16_t>(s.writeGroup & 0xF);
  solid->layer = static_cast<uint16_t>(s.groupWriteLayer[s.writeGroup & 0xF] & 0xF);
  doc.entities.push_back(std::move(solid));
}

}  // namespace planovix::app
