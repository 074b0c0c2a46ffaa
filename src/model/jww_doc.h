#pragma once
// The drawing: its entities, its block definitions and every drawing-wide setting.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/archive.h"
#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/geometry.h"
#include "util/folder_file.h"

namespace planovix::model {

class CData;

class CJwwDoc {
 public:
  CJwwDoc();
  CJwwDoc(const CJwwDoc& other);
  CJwwDoc& operator=(const CJwwDoc&) = delete;
  virtual ~CJwwDoc();

  std::unique_ptr<CJwwDoc> CloneDocument() const;

  // Every setting back to the defaults of a new drawing, with no entities or definitions.
  void ResetToDefaults();
  // Destroys every entity and every definition.
  void DeleteContents();
  // Reorders the entity list by the draw options, as after a file is read.
  void PostLoadOrdering();

  // The JWW stream: reading fills this document (which the caller has emptied), writing
  // writes version 600. Both throw FormatError on a malformed stream.
  virtual void Serialize(ArchiveReader& ar);
  virtual void Serialize(ArchiveWriter& ar) const;

  // Reads a whole JWW file or stream: resets, reads, orders. On failure the document is left
  // empty with default settings and `error` (when given) says why.
  bool ReadFile(const util::FileRef& file, std::string* error = nullptr);
  bool ReadBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // Writes version 600; the file is replaced only once the new one is complete. A path the
  // user named is written through its links; a name in a folder never is (util/file_bytes.h).
  bool WriteFile(const util::FileRef& file, std::string* error = nullptr) const;
  std::vector<uint8_t> WriteBytes() const;

  // Entity operations over the whole drawing. Block definitions are relative to their base
  // point and are never transformed with the drawing.
  void TransformAll(double cx, double cy, double dx, double dy, double sx, double sy,
                    double angle);
  // Only the entities of one layer group (group numbers taken modulo 16, as everywhere).
  void TransformGroup(int group, double cx, double cy, double dx, double dy, double sx,
                      double sy, double angle);
  void RenumberAllBlocks(uint32_t offset);
  // Fills `drawExtent` with the union of the bounds of every entity, hidden ones included.
  void ComputeExtent();
  // Brings every definition's `referenced` and `useCount` up to date with what drawing the
  // visible entities shows: `referenced` 1 for each definition drawn, directly or inside
  // another definition, `useCount` the insertions of it in the entity list itself. Without
  // entities the marks stay as read. Drawing only reads the document, so whoever writes or
  // shows these values counts first.
  void CountBlockUse();
  // Marks every visible entity and every definition with `value`; hidden entities get 0.
  void SetSelectAll(int value);
  // Whether neither the entity's layer group nor its layer is hidden (state 0).
  bool IsVisible(const CData& entity) const { return VisibilityOf(entity).visible; }
  // The states of the entity's layer group and layer, looked up by their low four bits:
  // hidden when either is 0, display-only when either is below "editable".
  struct Visibility {
    bool visible;
    bool displayOnly;
  };
  Visibility VisibilityOf(const CData& entity) const;

  EntityList entities;
  BlockList blockDefinitions;
  DrawingSettings drawingSettings;

  // The version of the file this drawing was read from; a new drawing has the version the
  // program writes. The undo history keeps it when it reads a snapshot back.
  int fileVersion = kWrittenVersion;

  // Derived.
  Bounds drawExtent;
  bool realWidthMode = false;  // pen widths in real units: set when `maxLineWidth` reads negative
};

}  // namespace planovix::model
