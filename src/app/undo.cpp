#include "app/undo.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <unordered_set>

#include "model/archive.h"
#include "model/entity.h"
#include "model/jww_doc.h"
#include "model/jww_header.h"

namespace planovix::app {
namespace {

using Bytes = std::vector<uint8_t>;
using Piece = std::shared_ptr<const Bytes>;

// `written` as a piece: the one of the previous snapshot when the bytes are the same.
Piece Share(std::span<const uint8_t> written, const Piece& previous) {
  if (previous && std::equal(written.begin(), written.end(), previous->begin(), previous->end())) return previous;
  return std::make_shared<const Bytes>(written.begin(), written.end());
}

}  // namespace

// A run of the entity list: its count and its objects, written as an archive of its own.
struct CUndo::Run {
  Piece bytes;
  size_t count = 0;
};

struct CUndo::Snapshot {
  Piece settings;  // the header rows
  std::vector<Run> runs;
  Piece definitions;  // the block definition list
  size_t entityCount = 0;
};

namespace {

// Writes entities [first, first + count) of `doc` as a run into `ar`, restarted.
void WriteRun(model::ArchiveWriter& ar, const model::CJwwDoc& doc, size_t first, size_t count) {
  ar.Restart();
  ar.WriteCount(count);
  for (size_t i = first; i < first + count; ++i) ar.WriteObject(*doc.entities[i]);
}

}  // namespace

CUndo::CUndo(model::CJwwDoc& document, int levels, size_t runEntities)
    : document_(document), levels_(static_cast<size_t>(levels < 0 ? 0 : levels)), runEntities_(std::max<size_t>(runEntities, 1)) {}

CUndo::~CUndo() = default;

void CUndo::DeleteContents() {}

CUndo::SnapshotPtr CUndo::Write(const Snapshot* previous) const {
  auto snapshot = std::make_shared<Snapshot>();
  model::ArchiveWriter ar(runEntities_ * 64);
  model::WriteJwwHeader(ar, document_.drawingSettings, document_.realWidthMode);
  snapshot->settings = Share(ar.Written(), previous ? previous->settings : nullptr);

  // The runs follow the previous snapshot's, so that an unchanged run comes out the same and is
  // shared; what lies beyond them is cut in runs of kRunEntities.
  const size_t n = document_.entities.size();
  size_t first = 0;
  for (size_t k = 0; first < n; ++k) {
    const Run* old = previous && k < previous->runs.size() ? &previous->runs[k] : nullptr;
    const size_t count = std::min(old ? old->count : runEntities_, n - first);
    WriteRun(ar, document_, first, count);
    snapshot->runs.push_back({Share(ar.Written(), old && old->count == count ? old->bytes : nullptr), count});
    first += count;
  }
  snapshot->entityCount = n;

  ar.Restart();
  ar.WriteList(document_.blockDefinitions);
  snapshot->definitions = Share(ar.Written(), previous ? previous->definitions : nullptr);
  return snapshot;
}

CUndo::SnapshotPtr CUndo::WriteChanged(const Snapshot& previous, const edit::EntityListChange& change) const {
  const size_t n = document_.entities.size();
  if (n + change.removed.size() != previous.entityCount + change.appended) return nullptr;
  model::ArchiveWriter ar(runEntities_ * 64);
  // The settings are where a change made without a checkpoint shows (a group's scale rescales
  // its entities): then the entities cannot be trusted to be the previous snapshot's.
  model::WriteJwwHeader(ar, document_.drawingSettings, document_.realWidthMode);
  if (!std::ranges::equal(ar.Written(), *previous.settings)) return nullptr;

  auto snapshot = std::make_shared<Snapshot>();
  snapshot->settings = previous.settings;
  // Each run of the previous snapshot loses the removed entities within it; a run that lost
  // any, or holds a changed one, is written again from the drawing.
  const bool contentChanged = !change.marksOnly;
  auto removed = change.removed.begin();
  auto changed = change.changed.begin();
  size_t oldFirst = 0, newFirst = 0;
  for (const Run& run : previous.runs) {
    const size_t oldEnd = oldFirst + run.count;
    size_t removedHere = 0;
    for (; removed != change.removed.end() && *removed < oldEnd; ++removed) ++removedHere;
    const size_t count = run.count - removedHere, newEnd = newFirst + count;
    bool changedHere = false;
    for (; changed != change.changed.end() && *changed < newEnd; ++changed) changedHere = contentChanged;
    if (removedHere == 0 && !changedHere) {
      snapshot->runs.push_back(run);
    } else if (count > 0) {
      WriteRun(ar, document_, newFirst, count);
      snapshot->runs.push_back({Share(ar.Written(), nullptr), count});
    }
    oldFirst = oldEnd;
    newFirst = newEnd;
  }
  for (size_t first = newFirst; first < n; first += runEntities_) {
    const size_t count = std::min(runEntities_, n - first);
    WriteRun(ar, document_, first, count);
    snapshot->runs.push_back({Share(ar.Written(), nullptr), count});
  }
  snapshot->entityCount = n;

  ar.Restart();
  ar.WriteList(document_.blockDefinitions);
  snapshot->definitions = Share(ar.Written(), previous.definitions);
  return snapshot;
}

void CUndo::CheckPoint() {
  // The redo snapshots go first, so that a checkpoint does not hold them beside the new one.
  redo_.clear();
  Push(Write(undo_.empty() ? nullptr : undo_.front().get()));
}

void CUndo::CheckPoint(const edit::EntityListChange& change) {
  if (undo_.empty()) {
    CheckPoint();
    return;
  }
  redo_.clear();
  SnapshotPtr snapshot = WriteChanged(*undo_.front(), change);
  if (!snapshot) snapshot = Write(undo_.front().get());
  // A change that does not say all the edit did would keep a wrong snapshot: the builds that
  // check themselves compare with the whole drawing written anew.
  assert(SameDrawing(*snapshot, *Write(nullptr)));
  Push(std::move(snapshot));
}

void CUndo::Undo() {
  if (!CanUndo()) return;
  redo_.push_front(std::move(undo_.front()));
  undo_.pop_front();
  Load(*undo_.front());
}

void CUndo::Redo() {
  if (!CanRedo()) return;
  SnapshotPtr snapshot = std::move(redo_.front());
  redo_.pop_front();
  Push(std::move(snapshot));
  Load(*undo_.front());
}

void CUndo::Clear() {
  undo_.clear();
  redo_.clear();
}

size_t CUndo::HeldBytes() const {
  std::unordered_set<const Bytes*> counted;
  size_t bytes = 0;
  auto count = [&](const Piece& piece) {
    if (piece && counted.insert(piece.get()).second) bytes += piece->capacity();
  };
  for (const auto* list : {&undo_, &redo_}) {
    for (const SnapshotPtr& snapshot : *list) {
      count(snapshot->settings);
      for (const Run& run : snapshot->runs) count(run.bytes);
      count(snapshot->definitions);
    }
  }
  return bytes;
}

void CUndo::Fill(model::CJwwDoc& doc, const Snapshot& snapshot) {
  doc.DeleteContents();
  // A snapshot is written in the current layout; the drawing stays the version its file was.
  model::ArchiveReader settings(*snapshot.settings, model::kWrittenVersion);
  model::ReadJwwHeader(settings, doc.drawingSettings, doc.realWidthMode);
  doc.entities.reserve(snapshot.entityCount);
  for (const Run& run : snapshot.runs) {
    model::ArchiveReader ar(*run.bytes, model::kWrittenVersion);
    ar.ReadList(doc.entities);
  }
  model::ArchiveReader definitions(*snapshot.definitions, model::kWrittenVersion);
  definitions.ReadBlockList(doc.blockDefinitions);
}

bool CUndo::SameDrawing(const Snapshot& a, const Snapshot& b) {
  model::CJwwDoc first, second;
  Fill(first, a);
  Fill(second, b);
  return first.WriteBytes() == second.WriteBytes();
}

void CUndo::Load(const Snapshot& snapshot) {
  DeleteContents();
  Fill(document_, snapshot);
}

void CUndo::Push(SnapshotPtr snapshot) {
  if (undo_.size() > levels_) undo_.pop_back();
  undo_.push_front(std::move(snapshot));
}

}  // namespace planovix::app
