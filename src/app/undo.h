#pragma once
// Undo and redo on whole-document snapshots: every checkpoint keeps the complete drawing as it
// stands, written as the JWW stream writes it, and undo and redo load another snapshot in place
// of the drawing. There is no per-operation record, so any change made between two checkpoints
// goes with them.
//
// A snapshot is held in pieces: the settings, the entity list in runs of a few thousand
// entities, and the block definitions. Snapshots share the pieces that are the same, so a
// history of a large drawing costs about one copy of it plus what its edits changed, and a
// checkpoint after an edit that says what it changed (an EntityListChange) writes only the runs
// it touched.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "edit/entity_change.h"

namespace planovix::model {
class CJwwDoc;
}  // namespace planovix::model

namespace planovix::app {

class CUndo {
 public:
  static constexpr int kDocumentLevels = 10;
  // Entities in one run of a snapshot.
  static constexpr size_t kRunEntities = 4096;

  // The history of `document`, which must outlive it. A document class may derive from both
  // CJwwDoc and CUndo and pass itself here. `runEntities` sets how many entities a run of a
  // snapshot holds at most.
  explicit CUndo(model::CJwwDoc& document, int levels = kDocumentLevels, size_t runEntities = kRunEntities);
  virtual ~CUndo();
  CUndo(const CUndo&) = delete;
  CUndo& operator=(const CUndo&) = delete;

  // Stores the current drawing as the newest snapshot and forgets everything redo could bring
  // back. Keeps at most `levels` + 1 snapshots: the current state and `levels` earlier ones.
  void CheckPoint();
  // The same after an edit that changed the entity list only as `change` says since the newest
  // snapshot (the settings and block definitions may have changed in any way): the runs of the
  // entity list the change did not touch are taken from the newest snapshot instead of being
  // written again. When the drawing cannot be what that snapshot and the change make (its
  // entity count or its settings say it changed otherwise), the whole drawing is written.
  void CheckPoint(const edit::EntityListChange& change);
  bool CanUndo() const { return undo_.size() > 1; }
  bool CanRedo() const { return !redo_.empty(); }
  // Each does nothing when it cannot.
  void Undo();
  void Redo();
  void Clear();

  // Memory the snapshots hold (each shared piece once), for measurements.
  size_t HeldBytes() const;

 protected:
  // Empties the document before a load. Loading already empties it, so by default nothing.
  virtual void DeleteContents();

 private:
  struct Run;
  struct Snapshot;
  using SnapshotPtr = std::shared_ptr<const Snapshot>;

  // Writes the whole drawing, sharing with `previous` (when given) every run and piece whose
  // bytes come out the same.
  SnapshotPtr Write(const Snapshot* previous) const;
  // Writes the drawing that `previous` and `change` make: the touched runs anew.
  SnapshotPtr WriteChanged(const Snapshot& previous, const edit::EntityListChange& change) const;
  void Load(const Snapshot& snapshot);
  // Empties `doc` and reads `snapshot` into it.
  static void Fill(model::CJwwDoc& doc, const Snapshot& snapshot);
  // Whether two snapshots hold the same drawing.
  static bool SameDrawing(const Snapshot& a, const Snapshot& b);
  void Push(SnapshotPtr snapshot);

  model::CJwwDoc& document_;
  const size_t levels_;
  const size_t runEntities_;
  std::deque<SnapshotPtr> undo_;  // newest first; the front is the current state
  std::deque<SnapshotPtr> redo_;  // newest first
};

}  // namespace planovix::app
