#pragma once
// Undo and redo on whole-document snapshots: every checkpoint stores the complete drawing as
// a JWW stream in memory; undo and redo load another snapshot in place of the drawing. There
// is no per-operation record, so any change made between two checkpoints goes with them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace planovix::model {
class ArchiveReader;
class ArchiveWriter;
class CJwwDoc;
}  // namespace planovix::model

namespace planovix::app {

class CUndo {
 public:
  static constexpr int kDocumentLevels = 10;

  // The history of `document`, which must outlive it. A document class may derive from both
  // CJwwDoc and CUndo and pass itself here.
  explicit CUndo(model::CJwwDoc& document, int levels = kDocumentLevels);
  virtual ~CUndo() = default;
  CUndo(const CUndo&) = delete;
  CUndo& operator=(const CUndo&) = delete;

  // Stores the current drawing as the newest snapshot and forgets everything redo could bring
  // back. Keeps at most `levels` + 1 snapshots: the current state and `levels` earlier ones.
  void CheckPoint();
  bool CanUndo() const { return undo_.size() > 1; }
  bool CanRedo() const { return !redo_.empty(); }
  // Each does nothing when it cannot.
  void Undo();
  void Redo();
  void Clear();

  // Memory the snapshots hold, for measurements.
  size_t HeldBytes() const;

 protected:
  // Stores the whole document.
  virtual void Serialize(model::ArchiveWriter& ar) const;
  // Loads the whole document: clears every selection mark, destroys every entity and
  // definition, then reads.
  virtual void Serialize(model::ArchiveReader& ar);
  // Empties the document before a load. Loading already empties it, so by default nothing.
  virtual void DeleteContents();

 private:
  using Snapshot = std::vector<uint8_t>;

  void Load(const Snapshot& snapshot);
  void PushUndo(Snapshot snapshot);

  model::CJwwDoc& document_;
  const size_t levels_;
  std::deque<Snapshot> undo_;  // newest first; the front is the current state
  std::deque<Snapshot> redo_;  // newest first
};

}  // namespace planovix::app
