#include "app/undo.h"

#include "model/archive.h"
#include "model/jww_doc.h"

namespace planovix::app {
namespace {

// Snapshot memory is reserved from the size of the last one plus this much room to grow, so
// that a checkpoint writes without reallocating and a history does not hold twice its bytes.
constexpr size_t kGrowthStep = 32768;

}  // namespace

CUndo::CUndo(model::CJwwDoc& document, int levels)
    : document_(document), levels_(static_cast<size_t>(levels < 0 ? 0 : levels)) {}

void CUndo::Serialize(model::ArchiveWriter& ar) const { document_.Serialize(ar); }

void CUndo::Serialize(model::ArchiveReader& ar) {
  document_.SetSelectAll(0);
  document_.DeleteContents();
  // A snapshot is written in the current layout; the drawing stays the version its file was.
  const int fileVersion = document_.fileVersion;
  document_.Serialize(ar);
  document_.fileVersion = fileVersion;
}

void CUndo::DeleteContents() {}

void CUndo::CheckPoint() {
  size_t expected = undo_.empty() ? 0 : undo_.front().size();
  // The redo snapshots and the one that trimming drops go first, so that a checkpoint never
  // holds more than a full history at once.
  redo_.clear();
  if (undo_.size() > levels_) undo_.pop_back();
  model::ArchiveWriter ar(expected + expected / 64 + kGrowthStep);
  Serialize(ar);
  Snapshot snapshot = ar.TakeBytes();
  // A drawing that outgrew the reservation doubled the buffer; give the slack back.
  if (snapshot.capacity() - snapshot.size() > snapshot.size() / 32 + kGrowthStep) {
    snapshot.shrink_to_fit();
  }
  PushUndo(std::move(snapshot));
}

void CUndo::Undo() {
  if (!CanUndo()) return;
  redo_.push_front(std::move(undo_.front()));
  undo_.pop_front();
  Load(undo_.front());
}

void CUndo::Redo() {
  if (!CanRedo()) return;
  Snapshot snapshot = std::move(redo_.front());
  redo_.pop_front();
  PushUndo(std::move(snapshot));
  Load(undo_.front());
}

void CUndo::Clear() {
  undo_.clear();
  redo_.clear();
}

size_t CUndo::HeldBytes() const {
  size_t bytes = 0;
  for (const auto* list : {&undo_, &redo_}) {
    for (const Snapshot& snapshot : *list) bytes += snapshot.capacity();
  }
  return bytes;
}

void CUndo::Load(const Snapshot& snapshot) {
  DeleteContents();
  model::ArchiveReader ar(snapshot, model::kWrittenVersion);
  Serialize(ar);
}

void CUndo::PushUndo(Snapshot snapshot) {
  if (undo_.size() > levels_) undo_.pop_back();
  undo_.push_front(std::move(snapshot));
}

}  // namespace planovix::app
