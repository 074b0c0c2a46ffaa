#include "app/undo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "model/entities.h"
#include "model/jww_doc.h"
#include "stream_builder.h"
#include "support/test_support.h"

namespace planovix::app {
namespace {

using model::CJwwDoc;

// A drawing with undo, mixed in the way the application's document does it.
class UndoableDoc : public CJwwDoc, public CUndo {
 public:
  UndoableDoc() : CUndo(static_cast<CJwwDoc&>(*this)) {}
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

TEST(Undo, AFullHistoryHoldsElevenSnapshotsWithLittleSlack) {
  UndoableDoc doc;
  for (int i = 0; i < 2000; ++i) AddLine(doc, i);
  size_t size = Bytes(doc).size();
  for (int i = 0; i < 15; ++i) doc.CheckPoint();
  EXPECT_LE(doc.HeldBytes(), 11 * (size + size / 32 + 32768));
  EXPECT_GE(doc.HeldBytes(), 11 * size);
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
