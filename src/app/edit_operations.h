#pragma once
// The editing commands' work on the document: copy, cut, delete, reading and placing the copy
// buffer, importing a figure, adding a solid and editing a text. Each change of the drawing
// ends with its undo checkpoint; telling the views is the caller's, before the checkpoint.
#include <filesystem>
#include <string>

#include "model/geometry.h"

namespace planovix::edit {
struct EntityListChange;
}

namespace planovix::app {

class CPLANOVIXDoc;
class DocumentHost;

// Fills the copy buffer with the marked entities and, when there are any, writes its file.
// Returns how many were buffered. A file that cannot be written (a full disk, no private
// folder to keep it in) is told to the user and `written`, when given, is false: the buffer
// is then in this drawing's memory only, and pasting reads the old file.
size_t CopySelection(CPLANOVIXDoc& doc, bool* written = nullptr);
// Copies the marked entities and deletes them once the buffer file is written; when it could
// not be written nothing is deleted (after the message). True when something was cut;
// `change`, when given, then describes the deletion (edit::DeleteSelected).
bool CutSelection(CPLANOVIXDoc& doc, edit::EntityListChange* change = nullptr);
// Whether the copy buffer file is there to paste from.
bool CopyBufferAvailable(const CPLANOVIXDoc& doc);
// Clears every mark and reads the buffer file into the copy buffer.
bool ReadCopyBuffer(CPLANOVIXDoc& doc);

// The edit-aid bar's values a placement uses.
struct PasteSettings {
  double scaleX = 1, scaleY = 1, angleDegrees = 0;
};
// Places the copy buffer at `at`. False, after a message, when the buffer cannot be merged.
bool PlaceCopyBuffer(CPLANOVIXDoc& doc, model::Point2 at, const PasteSettings& settings);

// Imports the figure file at the edit base point. False, after a message, when it cannot be
// read or merged; the drawing is then as it was.
bool ImportFigure(CPLANOVIXDoc& doc, const std::filesystem::path& path);

// Adds a filled solid with the corners a, b, c and c again in the write layer.
void AddTriangleSolid(CPLANOVIXDoc& doc, model::Point2 a, model::Point2 b, model::Point2 c);

// The angle the paste uses, in radians.
double PasteRadians(double degrees);

}  // namespace planovix::app
