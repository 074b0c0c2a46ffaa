#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "app/edit_operations.h"
#include "app/planovix_doc.h"
#include "model/copy_buffer.h"
#include "model/figure_merge.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "support/entity_makers.h"
#include "support/test_support.h"
#include "util/private_folder.h"

namespace planovix::test {
namespace {

const model::CDataSen& LineAt(const model::CJwwDoc& doc, size_t i) {
  return static_cast<const model::CDataSen&>(*doc.entities.at(i));
}
uint32_t NumberAt(const model::EntityList& list, size_t i) {
  return static_cast<const model::CDataBlock&>(*list.at(i)).blockNumber;
}

// `count` definitions numbered 1..count, each holding one line.
void AddDefinitions(model::CJwwDoc& doc, uint32_t count) {
  for (uint32_t n = 1; n <= count; ++n) doc.blockDefinitions.push_back(Definition(n, Line(0, 0, n, 0)));
}

TEST(CopyBuffer, CopyAndPasteWithinOneDrawingAddNoDefinitions) {
  model::CJwwDoc doc;
  AddDefinitions(doc, 2);
  doc.entities.push_back(Line(11, 10, 12, 10));
  doc.entities.push_back(Insertion(2, 10, 10));
  doc.entities.push_back(Line(0, 0, 1, 1));
  doc.entities[0]->selected = doc.entities[1]->selected = 1;
  doc.drawingSettings.editBaseX = doc.drawingSettings.editBaseY = 10;
  model::CopyBuffer buffer;
  ASSERT_EQ(buffer.Fill(doc, "PLNV1"), 2u);
  ASSERT_TRUE(buffer.Merge(doc, "PLNV1", 100, 0, 1, 1, 0));
  ASSERT_EQ(doc.entities.size(), 5u);
  EXPECT_EQ(doc.blockDefinitions.size(), 2u);
  EXPECT_EQ(LineAt(doc, 3).startX, 101);
  EXPECT_EQ(LineAt(doc, 3).startY, 0);
  EXPECT_EQ(NumberAt(doc.entities, 4), 2u);
  EXPECT_EQ(doc.entities[3]->selected, 1);
  EXPECT_EQ(doc.entities[4]->selected, 1);
}

TEST(CopyBuffer, AForeignBufferIsRenumberedPastTheDrawingsDefinitionsOnce) {
  model::CJwwDoc source;
  AddDefinitions(source, 2);
  source.blockDefinitions.push_back(Definition(3, Insertion(1, 0, 0)));  // inserts definition 1
  source.entities.push_back(Insertion(3, 0, 0));
  source.entities.push_back(Line(1, 0, 2, 0));
  source.SetSelectAll(1);
  model::CopyBuffer copied;
  ASSERT_EQ(copied.Fill(source, "PLNV-A"), 2u);
  // Through the file's bytes, as another instance reads it.
  model::CopyBuffer buffer;
  ASSERT_TRUE(buffer.FromBytes(copied.ToBytes()));
  EXPECT_EQ(buffer.ToBytes(), copied.ToBytes());

  model::CJwwDoc target;
  AddDefinitions(target, 5);
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 10, 20, 2, 2, std::numbers::pi / 2));
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 50, 0, 1, 1, 0));
  ASSERT_EQ(target.blockDefinitions.size(), 8u);  // raised by one past the drawing's highest, 5
  EXPECT_EQ(target.blockDefinitions[5]->blockNumber, 7u);
  EXPECT_EQ(target.blockDefinitions[7]->blockNumber, 9u);
  EXPECT_EQ(NumberAt(target.blockDefinitions[7]->entities, 0), 7u);  // the nested insertion follows
  ASSERT_EQ(target.entities.size(), 4u);
  EXPECT_EQ(NumberAt(target.entities, 0), 9u);
  EXPECT_EQ(NumberAt(target.entities, 2), 9u);
  // Scaled by 2, turned a quarter, moved to (10, 20): (1, 0)–(2, 0) becomes (10, 22)–(10, 24).
  EXPECT_NEAR(LineAt(target, 1).startX, 10, 1e-9);
  EXPECT_NEAR(LineAt(target, 1).startY, 22, 1e-9);
  EXPECT_NEAR(LineAt(target, 1).endY, 24, 1e-9);
  EXPECT_EQ(LineAt(target, 3).startX, 51);
  for (const auto& e : target.entities) EXPECT_EQ(e->selected, 1);

  // An undo takes the added definitions away: the next placement brings them back.
  target.blockDefinitions.resize(5);
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 0, 0, 1, 1, 0));
  ASSERT_EQ(target.blockDefinitions.size(), 8u);
  EXPECT_EQ(NumberAt(target.entities, 4), target.blockDefinitions[7]->blockNumber);
  EXPECT_EQ(NumberAt(target.blockDefinitions[7]->entities, 0), target.blockDefinitions[5]->blockNumber);
}

// Two documents sharing the buffer file, as two running instances of one user do.
TEST(CopyBuffer, CopyInOneDocumentPasteInAnotherThroughTheFile) {
  TempDir dir;
  app::CPLANOVIXDoc a, b;
  a.OnNewDocument();
  b.OnNewDocument();
  a.copyBufferPath = b.copyBufferPath = dir / "PLANOVI$.BUF";
  AddDefinitions(a, 1);
  a.entities.push_back(Insertion(1, 5, 5));
  EXPECT_EQ(app::CopySelection(a), 0u);
  EXPECT_FALSE(app::CopyBufferAvailable(b)) << "an empty selection writes no file";
  a.SetSelectAll(1);
  ASSERT_EQ(app::CopySelection(a), 1u);
  ASSERT_TRUE(app::CopyBufferAvailable(b));
  AddDefinitions(b, 3);
  ASSERT_TRUE(app::ReadCopyBuffer(b));
  ASSERT_TRUE(app::PlaceCopyBuffer(b, {1, 2}, {}));
  ASSERT_TRUE(app::PlaceCopyBuffer(b, {3, 4}, {}));
  ASSERT_EQ(b.blockDefinitions.size(), 4u);
  EXPECT_EQ(NumberAt(b.entities, 0), 5u);
  EXPECT_EQ(NumberAt(b.entities, 1), 5u);
}

// An undo took the definitions a placement brought, and another definition took their number
// since: the next placement brings them again instead of binding to the newcomer.
TEST(CopyBuffer, APasteAfterAnUndoBindsToTheDefinitionsItBrought) {
  model::CJwwDoc source;
  source.blockDefinitions.push_back(Definition(1, Line(0, 0, 5, 0)));
  source.entities.push_back(Insertion(1, 0, 0));
  source.SetSelectAll(1);
  model::CopyBuffer buffer;
  ASSERT_EQ(buffer.Fill(source, "PLNV-A"), 1u);

  model::CJwwDoc target;
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 0, 0, 1, 1, 0));
  ASSERT_EQ(target.blockDefinitions.size(), 1u);
  const uint32_t brought = NumberAt(target.entities, 0);
  // The undo, then a figure whose definition takes the number.
  target.entities.clear();
  target.blockDefinitions.clear();
  target.blockDefinitions.push_back(Definition(brought, Line(0, 0, 0, 9)));
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 0, 0, 1, 1, 0));
  const uint32_t bound = NumberAt(target.entities, 0);
  ASSERT_NE(bound, brought);
  const auto definition = std::find_if(target.blockDefinitions.begin(), target.blockDefinitions.end(),
                                       [&](const auto& d) { return d->blockNumber == bound; });
  ASSERT_NE(definition, target.blockDefinitions.end());
  EXPECT_EQ(static_cast<const model::CDataSen&>(*(*definition)->entities.at(0)).endX, 5);
  // Placed again, it adds nothing more: the definitions it brought are there now.
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 0, 0, 1, 1, 0));
  EXPECT_EQ(target.blockDefinitions.size(), 2u);
  EXPECT_EQ(NumberAt(target.entities, 1), bound);
}

// Copy and Cut tell the user when the buffer file cannot be written, and Cut then deletes
// nothing: the entities would be gone with the buffer still holding the last copy.
TEST(CopyBuffer, AFailedBufferWriteIsToldAndCutDeletesNothing) {
  struct Case {
    const char* what;
    bool privateFolder;
    uint64_t fileSizeLimit;  // 0: none
  } const cases[] = {{"no private folder", false, 0}, {"a full disk", true, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    app::CPLANOVIXDoc doc;
    doc.OnNewDocument();
    doc.copyBufferPath = c.privateFolder ? dir / "PLANOVI$.BUF" : std::filesystem::path();
    doc.entities.push_back(Line(0, 0, 3, 4));
    doc.SetSelectAll(1);
    MessageRecorder messages;
    bool written = true;
    {
      std::optional<ScopedFileSizeLimit> full;
      if (c.fileSizeLimit) full.emplace(c.fileSizeLimit);
      EXPECT_EQ(app::CopySelection(doc, &written), 1u);
      EXPECT_FALSE(app::CutSelection(doc));
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_NE(messages.messages[0].find("コピーバッファを書き込めません"), std::string::npos);
    EXPECT_EQ(doc.entities.size(), 1u) << "Cut deleted nothing";
    EXPECT_FALSE(app::CopyBufferAvailable(doc));
  }
  TempDir dir;
  app::CPLANOVIXDoc doc;
  doc.OnNewDocument();
  doc.copyBufferPath = dir / "PLANOVI$.BUF";
  doc.entities.push_back(Line(0, 0, 3, 4));
  doc.SetSelectAll(1);
  EXPECT_TRUE(app::CutSelection(doc));
  EXPECT_TRUE(doc.entities.empty());
  EXPECT_TRUE(app::CopyBufferAvailable(doc));
}

TEST(CopyBuffer, DrawingsOpenedInTheSameSecondAreToldApart) {
  app::CPLANOVIXDoc a, b;
  a.OnNewDocument();
  b.OnNewDocument();
  EXPECT_TRUE(a.CopySourceName().starts_with(a.Stamp()));
  EXPECT_NE(a.CopySourceName(), b.CopySourceName());
  const std::string before = a.CopySourceName();
  a.OnNewDocument();
  EXPECT_NE(a.CopySourceName(), before) << "a drawing opened again is another source";
}

// A buffer that fails to read is empty afterwards; a merge that is refused changes nothing.
TEST(CopyBuffer, BadBuffersAreRefusedAndLeaveTheDrawingAsItWas) {
  model::CJwwDoc source;
  AddDefinitions(source, 2);
  source.blockDefinitions.push_back(Definition(3, Insertion(1, 0, 0)));
  source.entities.push_back(Insertion(3, 0, 0));
  source.entities.push_back(Text(0, 0, 5, 0));
  source.SetSelectAll(1);
  model::CopyBuffer good;
  good.Fill(source, "S");
  const std::vector<uint8_t> bytes = good.ToBytes();

  auto withDefinitions = [](auto... definitions) {
    model::CopyBuffer b;
    b.sourceStamp = "S";
    b.entities.push_back(Insertion(1, 0, 0));
    (b.definitions.push_back(std::move(definitions)), ...);
    return b.ToBytes();
  };
  std::vector<uint8_t> lying = bytes;
  lying[2] = 0xF0, lying[3] = 0x7F;  // the entity count: far more than the stream holds
  std::vector<uint8_t> trailing = bytes;
  trailing.push_back(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"count lies", lying},
      {"bytes after the end", trailing},
      {"a definition inserting itself", withDefinitions(Definition(1, Insertion(1, 0, 0)))},
      {"definitions inserting each other",
       withDefinitions(Definition(1, Insertion(2, 0, 0)), Definition(2, Insertion(1, 1, 1)))},
  };
  model::CopyBuffer buffer;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(buffer.FromBytes(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(buffer.Empty() && buffer.definitions.empty()) << c.what;
  }
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(buffer.FromBytes(std::span(bytes).first(cut))) << "cut at " << cut;
  }

  model::CJwwDoc target;
  AddDefinitions(target, 1);
  target.entities.push_back(Line(0, 0, 1, 1));
  const std::vector<uint8_t> before = target.WriteBytes();
  model::CopyBuffer looping;
  looping.sourceStamp = "other";
  looping.entities.push_back(Insertion(1, 0, 0));
  looping.definitions.push_back(Definition(1, Insertion(1, 0, 0)));
  std::string error;
  EXPECT_FALSE(looping.Merge(target, "mine", 0, 0, 1, 1, 0, &error));
  EXPECT_NE(error.find("inserts itself"), std::string::npos) << error;
  EXPECT_EQ(target.WriteBytes(), before);
  EXPECT_EQ(looping.sourceStamp, "other");
}

// A drawing whose insertion names a number without definition is read as it is (the insertion
// draws nothing); buffers and figures that hold one merge the same way. The insertion is
// raised past the drawing's numbers with the rest, so it never starts to draw one of the
// drawing's definitions, and an insertion of the drawing without definition never starts to
// draw one that came in.
TEST(CopyBuffer, InsertionsWithoutDefinitionMergeAndDrawNothing) {
  auto definitionsNumbered = [](const model::CJwwDoc& doc, uint32_t number) {
    return std::count_if(doc.blockDefinitions.begin(), doc.blockDefinitions.end(),
                         [&](const auto& d) { return d->blockNumber == number; });
  };
  model::CJwwDoc source;
  AddDefinitions(source, 2);
  source.blockDefinitions.push_back(Definition(3, Insertion(7, 0, 0)));  // 7 is not defined
  source.entities.push_back(Insertion(3, 0, 0));
  source.entities.push_back(Insertion(1, 0, 0));
  source.entities.push_back(Insertion(6, 0, 0));  // nor is 6
  source.SetSelectAll(1);
  model::CopyBuffer copied;
  ASSERT_EQ(copied.Fill(source, "PLNV-A"), 3u);
  model::CopyBuffer buffer;
  std::string error;
  ASSERT_TRUE(buffer.FromBytes(copied.ToBytes(), &error)) << error;

  model::CJwwDoc target;
  AddDefinitions(target, 3);
  target.entities.push_back(Insertion(5, 0, 0));  // the drawing's own insertion without definition
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 0, 0, 1, 1, 0, &error)) << error;
  ASSERT_TRUE(buffer.Merge(target, "PLNV-B", 9, 9, 1, 1, 0, &error)) << error;
  ASSERT_EQ(target.blockDefinitions.size(), 6u) << "the definitions came once";
  ASSERT_EQ(target.entities.size(), 7u);
  EXPECT_EQ(definitionsNumbered(target, 5), 0);
  for (size_t i : {1u, 4u}) EXPECT_EQ(definitionsNumbered(target, NumberAt(target.entities, i)), 1) << i;
  for (size_t i : {3u, 6u}) EXPECT_EQ(definitionsNumbered(target, NumberAt(target.entities, i)), 0) << i;
  EXPECT_EQ(definitionsNumbered(target, NumberAt(target.blockDefinitions[5]->entities, 0)), 0);

  // Pasted again in its own drawing, such a buffer adds no definitions.
  model::CopyBuffer own;
  own.Fill(source, "PLNV-A");
  ASSERT_TRUE(own.Merge(source, "PLNV-A", 1, 1, 1, 1, 0, &error)) << error;
  ASSERT_TRUE(own.Merge(source, "PLNV-A", 2, 2, 1, 1, 0, &error)) << error;
  EXPECT_EQ(source.blockDefinitions.size(), 3u);
  EXPECT_EQ(NumberAt(source.entities, 8), 6u);

  model::CJwsDoc figure;
  figure.entities.push_back(Insertion(0, 0, 0));
  figure.entities.push_back(Line(0, 0, 1, 1));
  model::CJwwDoc drawing;
  ASSERT_TRUE(model::MergeFigure(drawing, figure, 0, 0, &error)) << error;
  EXPECT_EQ(drawing.entities.size(), 2u);
}

TEST(CopyBuffer, TheFileIsWrittenWholeInAFolderOnlyThisUserCanEnter) {
  TempDir dir;
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  std::string savedValue = saved ? saved : "";
  ::chmod(dir.path().c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  EXPECT_EQ(model::CopyBufferPath(), dir.path() / "PLANOVI$.BUF");
  // A runtime folder others can enter is not used: our own folder under the temp folder is.
  ::chmod(dir.path().c_str(), 0755);
  std::filesystem::path fallback = model::CopyBufferPath();
  EXPECT_NE(fallback.parent_path(), dir.path());
  struct stat info {};
  ASSERT_EQ(::stat(fallback.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ::chmod(dir.path().c_str(), 0700);
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }

  model::CJwwDoc doc;
  doc.entities.push_back(Line(0, 0, 3, 4));
  doc.SetSelectAll(1);
  model::CopyBuffer buffer;
  buffer.Fill(doc, "PLNV1");
  const std::filesystem::path file = dir / "PLANOVI$.BUF";
  ASSERT_TRUE(buffer.Write(file));
  model::CopyBuffer read;
  ASSERT_TRUE(read.Read(file));
  EXPECT_EQ(read.sourceStamp, "PLNV1");
  EXPECT_EQ(read.ToBytes(), buffer.ToBytes());
  EXPECT_FALSE(read.Read(dir / "absent"));
}

TEST(FigureMerge, FiguresMergeAtTheBasePointWithTheirDefinitionsRenumbered) {
  PLANOVIX_REQUIRE_FIXTURES();
  struct Case {
    const char* file;
  } cases[] = {{"C-47下.jws"}, {"jGL.jws"}, {"シート.jws"}};
  for (const Case& c : cases) {
    model::CJwsDoc figure;
    ASSERT_TRUE(figure.ReadFile(FixturesDir() / "jws" / c.file)) << c.file;
    model::CJwwDoc doc;
    AddDefinitions(doc, 4);
    doc.entities.push_back(Line(0, 0, 1, 1));
    std::string error;
    ASSERT_TRUE(model::ReadAndMergeFigure(doc, FixturesDir() / "jws" / c.file, 30, -20, &error)) << c.file << error;
    EXPECT_EQ(doc.entities.size(), 1 + figure.entities.size()) << c.file;
    EXPECT_EQ(doc.blockDefinitions.size(), 4 + figure.blockDefinitions.size()) << c.file;
    for (size_t k = 0; k < figure.blockDefinitions.size(); ++k) {  // one past the drawing's highest, 4
      EXPECT_EQ(doc.blockDefinitions[4 + k]->blockNumber, figure.blockDefinitions[k]->blockNumber + 5) << c.file;
    }
    // The whole figure moved by the base point.
    figure.entities.front()->ComputeBounds(figure.blockDefinitions);
    doc.entities[1]->ComputeBounds(doc.blockDefinitions);
    EXPECT_NEAR(doc.entities[1]->bounds.x, figure.entities.front()->bounds.x + 30, 1e-6) << c.file;
    EXPECT_NEAR(doc.entities[1]->bounds.y, figure.entities.front()->bounds.y - 20, 1e-6) << c.file;
  }
}

// The block numbers of every insertion in `list`, nested definitions included.
std::vector<uint32_t> InsertedNumbers(const model::EntityList& list) {
  std::vector<uint32_t> numbers;
  for (const auto& entity : list) {
    if (entity->GetRuntimeClass() == model::EntityClass::Block) {
      numbers.push_back(static_cast<const model::CDataBlock&>(*entity).blockNumber);
    } else if (entity->GetRuntimeClass() == model::EntityClass::List) {
      std::vector<uint32_t> inner = InsertedNumbers(static_cast<const model::CDataList&>(*entity).entities);
      numbers.insert(numbers.end(), inner.begin(), inner.end());
    }
  }
  return numbers;
}

// Figures number their definitions from 0, and leave gaps where unused ones were deleted;
// drawings may number theirs from 1. Imported one after another (the same one twice too), every
// insertion, the drawing's own included, must find exactly one definition of its number (an
// insertion draws every definition of its number), and that one the copy of the definition it
// came with.
TEST(FigureMerge, RepeatedImportsKeepEveryInsertionOnItsOwnDefinition) {
  PLANOVIX_REQUIRE_FIXTURES();
  const char* const files[] = {"jKAIKO.jws", "jGL.jws", "jGL.jws", "シート.jws"};
  model::CJwwDoc doc;
  AddDefinitions(doc, 3);
  doc.entities.push_back(Insertion(3, 0, 0));
  struct Piece {
    std::unique_ptr<model::CJwsDoc> figure;
    size_t firstEntity, firstDefinition;
  };
  std::vector<Piece> pieces;
  for (const char* file : files) {
    auto figure = std::make_unique<model::CJwsDoc>();
    ASSERT_TRUE(figure->ReadFile(FixturesDir() / "jws" / file)) << file;
    if (pieces.empty()) {  // definitions 5 to 10, which nothing inserts, deleted: a gap
      ASSERT_GT(figure->blockDefinitions.size(), 11u);
      figure->blockDefinitions.erase(figure->blockDefinitions.begin() + 5, figure->blockDefinitions.begin() + 11);
    }
    const size_t entities = doc.entities.size(), definitions = doc.blockDefinitions.size();
    std::string error;
    ASSERT_TRUE(model::MergeFigure(doc, *figure, 10, 10, &error)) << file << error;
    pieces.push_back({std::move(figure), entities, definitions});
  }

  auto definitionsNumbered = [&](uint32_t number) {
    std::vector<size_t> found;
    for (size_t k = 0; k < doc.blockDefinitions.size(); ++k) {
      if (doc.blockDefinitions[k]->blockNumber == number) found.push_back(k);
    }
    return found;
  };
  EXPECT_EQ(definitionsNumbered(3), std::vector<size_t>{2}) << "the drawing's own insertion";
  size_t checked = 0;
  for (size_t p = 0; p < pieces.size(); ++p) {
    const Piece& piece = pieces[p];
    const size_t definitionEnd = p + 1 < pieces.size() ? pieces[p + 1].firstDefinition : doc.blockDefinitions.size();
    std::vector<uint32_t> numbers;
    for (size_t i = piece.firstEntity; i < piece.firstEntity + piece.figure->entities.size(); ++i) {
      if (doc.entities[i]->GetRuntimeClass() == model::EntityClass::Block) {
        numbers.push_back(static_cast<const model::CDataBlock&>(*doc.entities[i]).blockNumber);
      }
    }
    for (size_t k = piece.firstDefinition; k < definitionEnd; ++k) {
      std::vector<uint32_t> inner = InsertedNumbers(doc.blockDefinitions[k]->entities);
      numbers.insert(numbers.end(), inner.begin(), inner.end());
    }
    for (uint32_t number : numbers) {
      const std::vector<size_t> found = definitionsNumbered(number);
      ASSERT_EQ(found.size(), 1u) << files[p] << ": block " << number;
      ASSERT_GE(found[0], piece.firstDefinition) << files[p];
      ASSERT_LT(found[0], definitionEnd) << files[p];
      const model::CDataList& own = *piece.figure->blockDefinitions[found[0] - piece.firstDefinition];
      EXPECT_EQ(doc.blockDefinitions[found[0]]->blockName, own.blockName) << files[p];
      EXPECT_EQ(doc.blockDefinitions[found[0]]->entities.size(), own.entities.size()) << files[p];
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3u) << "the insertions of jKAIKO.jws and of jGL.jws twice";
}

TEST(FigureMerge, AFileThatIsNoFigureMergesNothing) {
  TempDir dir;
  model::CJwwDoc drawing;
  drawing.entities.push_back(Line(0, 0, 1, 1));
  ASSERT_TRUE(drawing.WriteFile(dir / "a.jww"));
  MessageRecorder messages;
  std::string error;
  EXPECT_FALSE(model::ReadAndMergeFigure(drawing, dir / "a.jww", 0, 0, &error));
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"Error occurred: JW_CAD の図形ファイル(JWS)ではありません"}));
  EXPECT_EQ(drawing.entities.size(), 1u);
}

}  // namespace
}  // namespace planovix::test
