#include "app/undo.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>
#include <vector>

#include "edit/selection.h"
#include "model/archive.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "stream_builder.h"
#include "support/test_support.h"

namespace planovix::app {
namespace {

using model::CJwwDoc;

// A drawing with undo, mixed in the way the application's document does it; `runEntities`
// small makes snapshots of many runs out of a small drawing.
class UndoableDoc : public CJwwDoc, public CUndo {
 public:
  explicit UndoableDoc(size_t runEntities = CUndo::kRunEntities)
      : CUndo(static_cast<CJwwDoc&>(*this), CUndo::kDocumentLevels, runEntities) {}
};

void AddLine(CJwwDoc& doc, double x) {
  auto line = std::make_unique<model::CDataSen>();
  line->startX = x;
  line->endX = x + 1;
  doc.entities.push_back(std::move(line));
}

int Undos(CUndo& undo) {
  int n = 0;
  for (; undo.CanUndo(); ++n) undo.Undo();
  return n;
}

TEST(Undo, ElevenCheckpointsAllowTenUndos) {
  UndoableDoc doc;
  doc.CheckPoint();  // as after opening
  EXPECT_FALSE(doc.CanUndo());
  for (int edit = 1; edit <= 11; ++edit) {
    AddLine(doc, edit);
    doc.CheckPoint();
  }
  EXPECT_EQ(Undos(doc), 10);
  // The oldest snapshots went: the earliest state left is the one after the first edit.
  EXPECT_EQ(doc.entities.size(), 1u);
  EXPECT_TRUE(doc.CanRedo());
  int redos = 0;
  for (; doc.CanRedo(); ++redos) doc.Redo();
  EXPECT_EQ(redos, 10);
  EXPECT_EQ(doc.entities.size(), 11u);
}

TEST(Undo, ANewCheckpointEmptiesRedo) {
  UndoableDoc doc;
  doc.CheckPoint();
  for (int edit = 1; edit <= 3; ++edit) {
    AddLine(doc, edit);
    doc.CheckPoint();
  }
  doc.Undo();
  doc.Undo();
  ASSERT_TRUE(doc.CanRedo());
  AddLine(doc, 10);
  doc.CheckPoint();
  EXPECT_FALSE(doc.CanRedo());
  doc.Redo();  // nothing to redo: nothing happens
  EXPECT_EQ(doc.entities.size(), 2u);
  doc.Undo();
  EXPECT_EQ(doc.entities.size(), 1u);
}

TEST(Undo, NothingHappensWithoutHistory) {
  UndoableDoc doc;
  AddLine(doc, 1);
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(doc.entities.size(), 1u);
  doc.CheckPoint();
  AddLine(doc, 2);
  doc.CheckPoint();
  doc.Clear();
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.HeldBytes(), 0u);
  doc.Undo();
  EXPECT_EQ(doc.entities.size(), 2u);
}

std::vector<uint8_t> Bytes(const CJwwDoc& doc) { return doc.WriteBytes(); }

bool NothingSelected(const CJwwDoc& doc) {
  for (const auto& e : doc.entities) {
    if (e->selected != 0) return false;
  }
  for (const auto& d : doc.blockDefinitions) {
    if (d->selected != 0) return false;
    for (const auto& e : d->entities) {
      if (e->selected != 0) return false;
    }
  }
  return true;
}

// A real drawing through a few edits: every undo and redo brings back exactly the drawing of
// its checkpoint (entities in the same order, settings, definitions), with nothing selected.
TEST(Undo, RestoresExactlyTheSnapshotWithoutSelection) {
  PLANOVIX_REQUIRE_FIXTURES();
  test::TempDir dir;
  std::filesystem::copy_file(test::FixturesDir() / "jww" / "sqr-circle-blocks.jww",
                             dir / "drawing.jww");
  UndoableDoc doc;
  ASSERT_TRUE(doc.ReadFile(dir / "drawing.jww"));
  ASSERT_FALSE(doc.blockDefinitions.empty());
  std::vector<std::vector<uint8_t>> states;
  auto checkpoint = [&] {
    // Bounds put every text's end point where reading a snapshot puts it.
    doc.ComputeExtent();
    doc.CheckPoint();
    states.push_back(Bytes(doc));
  };
  checkpoint();
  doc.TransformAll(0, 0, 30, 40, 2, 2, 0.5);
  checkpoint();
  doc.entities.erase(doc.entities.begin());
  doc.drawingSettings.paperSize = 3;
  checkpoint();
  doc.RenumberAllBlocks(100);
  AddLine(doc, -50);
  checkpoint();

  for (size_t i = states.size() - 1; i-- > 0;) {
    doc.SetSelectAll(1);
    doc.Undo();
    EXPECT_EQ(Bytes(doc), states[i]) << "undo to state " << i;
    EXPECT_TRUE(NothingSelected(doc)) << "undo to state " << i;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    doc.SetSelectAll(1);
    doc.Redo();
    EXPECT_EQ(Bytes(doc), states[i]) << "redo to state " << i;
    EXPECT_TRUE(NothingSelected(doc)) << "redo to state " << i;
  }
}

TEST(Undo, AChangeWithoutCheckpointIsLostByUndo) {
  UndoableDoc doc;
  AddLine(doc, 1);
  doc.CheckPoint();
  std::vector<uint8_t> before = Bytes(doc);
  AddLine(doc, 2);
  doc.CheckPoint();
  std::vector<uint8_t> edited = Bytes(doc);
  // A group scale change takes no checkpoint.
  doc.TransformGroup(0, 0, 0, 0, 0, 0.5, 0.5, 0);
  ASSERT_NE(Bytes(doc), edited);
  doc.Undo();
  EXPECT_EQ(Bytes(doc), before);
  doc.Redo();
  EXPECT_EQ(Bytes(doc), edited) << "redo brings the checkpoint back, without the change";
}

// Snapshots share what is the same in them: a full history of a drawing that did not change
// holds it about once, and one edit adds about the run of entities it touched.
TEST(Undo, AFullHistoryHoldsTheDrawingOncePlusItsEdits) {
  UndoableDoc doc(256);
  for (int i = 0; i < 4000; ++i) AddLine(doc, i);
  const size_t size = Bytes(doc).size();
  for (int i = 0; i < 15; ++i) doc.CheckPoint();
  EXPECT_GE(doc.HeldBytes(), size * 9 / 10);
  EXPECT_LE(doc.HeldBytes(), size + size / 32 + 32768);
  const size_t held = doc.HeldBytes();
  doc.entities[7]->selected = 1;
  edit::EntityListChange change;
  edit::DeleteSelected(doc, &change);
  doc.CheckPoint(change);
  EXPECT_LE(doc.HeldBytes(), held + size * 256 / 4000 + 32768);
}

// The history as the program kept it before its snapshots were held in pieces: the whole
// drawing's bytes at every checkpoint, read back whole by undo and redo.
class WholeSnapshotHistory {
 public:
  explicit WholeSnapshotHistory(CJwwDoc& doc) : doc_(doc) {}
  void CheckPoint() {
    redo_.clear();
    if (undo_.size() > CUndo::kDocumentLevels) undo_.pop_back();
    undo_.push_front(doc_.WriteBytes());
  }
  void Undo() {
    if (undo_.size() <= 1) return;
    redo_.push_front(std::move(undo_.front()));
    undo_.pop_front();
    Load(undo_.front());
  }
  void Redo() {
    if (redo_.empty()) return;
    if (undo_.size() > CUndo::kDocumentLevels) undo_.pop_back();
    undo_.push_front(std::move(redo_.front()));
    redo_.pop_front();
    Load(undo_.front());
  }

 private:
  void Load(const std::vector<uint8_t>& bytes) {
    const int version = doc_.fileVersion;
    doc_.DeleteContents();
    model::ArchiveReader ar(bytes, model::kWrittenVersion);
    doc_.Serialize(ar);
    doc_.fileVersion = version;
  }
  CJwwDoc& doc_;
  std::deque<std::vector<uint8_t>> undo_, redo_;
};

// Random edits of a real drawing, each saying what it changed (deleting marked entities,
// adding at the end, moving one where it stands), mixed with changes made without a checkpoint
// (a group rescaled with its scale, the edit base point moved), checkpoints of the whole drawing,
// undos and redos: after every step the drawing is the one the whole-snapshot history gives.
TEST(Undo, CheckpointsOfDescribedEditsRestoreWhatWholeSnapshotsRestore) {
  PLANOVIX_REQUIRE_FIXTURES();
  UndoableDoc doc(16);  // a dozen runs
  ASSERT_TRUE(doc.ReadFile(test::FixturesDir() / "jww" / "Test3.jww"));
  const std::unique_ptr<CJwwDoc> reference = doc.CloneDocument();
  WholeSnapshotHistory whole(*reference);
  doc.CheckPoint();
  whole.CheckPoint();
  std::mt19937 random(23);
  auto below = [&](size_t n) { return static_cast<size_t>(random() % std::max<size_t>(n, 1)); };
  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const size_t n = doc.entities.size();
    switch (random() % 9) {
      case 0:
      case 1: {  // delete a few
        for (int k = 0; k < 1 + step % 5 && n > 0; ++k) {
          const size_t i = below(n);
          doc.entities[i]->selected = reference->entities[i]->selected = 1;
        }
        edit::EntityListChange change;
        edit::DeleteSelected(doc, &change);
        edit::DeleteSelected(*reference);
        doc.CheckPoint(change);
        whole.CheckPoint();
        break;
      }
      case 2: {  // add copies at the end
        edit::EntityListChange change;
        change.appended = 1 + step % 3;
        for (size_t k = 0; k < change.appended && n > 0; ++k) {
          const size_t i = below(n);
          doc.entities.push_back(doc.entities[i]->Clone());
          reference->entities.push_back(reference->entities[i]->Clone());
        }
        if (n == 0) change.appended = 0;
        doc.CheckPoint(change);
        whole.CheckPoint();
        break;
      }
      case 3: {  // move one where it stands
        if (n == 0) break;
        const size_t i = below(n);
        for (CJwwDoc* d : {static_cast<CJwwDoc*>(&doc), reference.get()}) {
          d->entities[i]->Transform(0, 0, 5, -3, 1, 1, 0, d->blockDefinitions);
        }
        edit::EntityListChange change;
        change.changed = {static_cast<uint32_t>(i)};
        doc.CheckPoint(change);
        whole.CheckPoint();
        break;
      }
      case 4:  // a group rescaled, which takes no checkpoint
        for (CJwwDoc* d : {static_cast<CJwwDoc*>(&doc), reference.get()}) {
          d->drawingSettings.groupScale[0] *= 2;
          d->TransformGroup(0, 0, 0, 0, 0, 0.5, 0.5, 0);
        }
        break;
      case 5:  // the edit base point moved, which takes none either
        doc.drawingSettings.editBaseX = reference->drawingSettings.editBaseX = static_cast<double>(step);
        break;
      case 6:
        doc.CheckPoint();
        whole.CheckPoint();
        break;
      case 7:
        doc.Undo();
        whole.Undo();
        break;
      case 8:
        doc.Redo();
        whole.Redo();
        break;
    }
    ASSERT_EQ(Bytes(doc), Bytes(*reference));
  }
}

TEST(Undo, TheDrawingKeepsTheVersionOfItsFile) {
  // Snapshots are written in the current layout; undo and redo read them back as such.
  test::StreamBuilder older;
  older.Header(250).Word(0).Word(0);
  UndoableDoc doc;
  ASSERT_TRUE(doc.ReadBytes(older.bytes));
  doc.CheckPoint();
  AddLine(doc, 1);
  doc.CheckPoint();
  doc.Undo();
  EXPECT_TRUE(doc.entities.empty());
  EXPECT_EQ(doc.fileVersion, 250);
  doc.Redo();
  EXPECT_EQ(doc.entities.size(), 1u);
  EXPECT_EQ(doc.fileVersion, 250);
}

}  // namespace
}  // namespace planovix::app
