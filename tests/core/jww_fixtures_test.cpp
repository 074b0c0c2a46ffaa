// The real drawings beside the project: every one reads with the counts an independent reading
// found, and survives being written and read again.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "model/archive.h"
#include "model/entities.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "support/test_support.h"
#include "util/file_bytes.h"

namespace planovix::model {
namespace {

using test::FixturesDir;

// One line of the manifest. The entities and definitions fields are the lengths of the two
// top-level lists, while classes also counts records nested inside definitions, so its total can
// exceed their sum.
struct ManifestRow {
  std::string file;
  int version = 0;
  size_t entities = 0, definitions = 0;
  std::map<EntityClass, size_t> classes;
};

std::vector<ManifestRow> ReadManifest() {
  std::ifstream in(FixturesDir() / "manifest.tsv");
  std::vector<ManifestRow> rows;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    // Blank lines, or others without a tab, carry no file name and are passed over.
    if (line.find('\t') == std::string::npos) continue;
    ManifestRow row;
    size_t lines, arcs, points, texts, solids, dims, inserts, lists;
    // File names may hold spaces (full-width ones too): the first column is taken as written.
    row.file = line.substr(0, line.find('\t'));
    // The numbers are read by position, so their order here must match the manifest's columns. The
    // tab after the name is already consumed, which keeps a name with spaces from shifting them.
    std::istringstream rest(line.substr(line.find('\t') + 1));
    rest >> row.version >> row.entities >> row.definitions >> lines >> arcs >> points >> texts >>
        solids >> dims >> inserts >> lists;
    // Zero counts are stored too. The comparison in ExpectCounts is between whole maps, where a
    // class with count 0 and an absent class are different things.
    row.classes = {{EntityClass::Sen, lines},     {EntityClass::Enko, arcs},
                   {EntityClass::Ten, points},    {EntityClass::Moji, texts},
                   {EntityClass::Solid, solids},  {EntityClass::Sunpou, dims},
                   {EntityClass::Block, inserts}, {EntityClass::List, lists}};
    rows.push_back(row);
  }
  return rows;
}

// Adds to counts and never clears it, so calls for several lists accumulate. A definition counts
// once as List and its contents are then counted as well: one definition holding two lines gives
// List 1 and Sen 2.
template <typename List>
void CountClasses(const List& list, std::map<EntityClass, size_t>& counts) {
  for (const auto& e : list) {
    ++counts[e->GetRuntimeClass()];
    if (e->GetRuntimeClass() == EntityClass::List) {
      CountClasses(static_cast<const CDataList&>(*e).entities, counts);
    }
  }
}

template <typename Doc>
void ExpectCounts(const Doc& doc, const ManifestRow& row) {
  EXPECT_EQ(doc.entities.size(), row.entities) << row.file;
  EXPECT_EQ(doc.blockDefinitions.size(), row.definitions) << row.file;
  std::map<EntityClass, size_t> counts;
  // Counting creates a key only for a class that is met. Without these zeros a drawing with no
  // arcs would lack the Enko key and differ from the manifest's Enko 0. A class the manifest has
  // no column for still fails, as an extra key.
  for (const auto& [cls, n] : row.classes) counts[cls] = 0;
  CountClasses(doc.entities, counts);
  CountClasses(doc.blockDefinitions, counts);
  EXPECT_EQ(counts, row.classes) << row.file;
}

TEST(JwwFixtures, EveryFileReadsWithTheManifestCounts) {
  PLANOVIX_REQUIRE_FIXTURES();
  auto rows = ReadManifest();
  // Without a lower bound, a missing or emptied manifest would leave the loop nothing to check and
  // the test would pass.
  ASSERT_GE(rows.size(), 20u);
  for (const ManifestRow& row : rows) {
    std::string error;
    if (row.file.ends_with(".jws")) {
      CJwsDoc figure;
      ASSERT_TRUE(figure.ReadFile(FixturesDir() / row.file, &error)) << row.file << ": " << error;
      EXPECT_EQ(figure.fileVersion, row.version) << row.file;
      ExpectCounts(figure, row);
    } else {
      CJwwDoc doc;
      ASSERT_TRUE(doc.ReadFile(FixturesDir() / row.file, &error)) << row.file << ": " << error;
      EXPECT_EQ(doc.fileVersion, row.version) << row.file;
      ExpectCounts(doc, row);
    }
  }
}

std::vector<std::filesystem::path> JwwFixtures() {
  std::vector<std::filesystem::path> files;
  // Entries are taken whatever their extension, so the folder must hold nothing but drawings.
  for (const auto& entry : std::filesystem::directory_iterator(FixturesDir() / "jww")) {
    files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting makes failures appear in the same order on
  // each run.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(JwwFixtures, WrittenDrawingReadsBackIdentically) {
  PLANOVIX_REQUIRE_FIXTURES();
  for (const auto& file : JwwFixtures()) {
    CJwwDoc first;
    ASSERT_TRUE(first.ReadFile(file)) << file;
    std::vector<uint8_t> once = first.WriteBytes();
    CJwwDoc second;
    ASSERT_TRUE(second.ReadBytes(once)) << file;
    // Writing produces version 600 whatever version the source file had.
    EXPECT_EQ(second.fileVersion, 600);
    EXPECT_TRUE(second.drawingSettings == first.drawingSettings) << file;
    EXPECT_EQ(second.realWidthMode, first.realWidthMode) << file;
    // Sizes are compared before the bytes, so a lost entity is reported as such and not as a large
    // byte difference.
    ASSERT_EQ(second.entities.size(), first.entities.size()) << file;
    ASSERT_EQ(second.blockDefinitions.size(), first.blockDefinitions.size()) << file;
    // Writing twice gives the same bytes: nothing drifts from one save to the next.
    EXPECT_EQ(second.WriteBytes(), once) << file;
  }
}

// Read without the post-load ordering and written again, a version 600 drawing keeps every
// byte of its header and differs only where text end points are recomputed.
TEST(JwwFixtures, Version600FilesKeepTheirBytes) {
  PLANOVIX_REQUIRE_FIXTURES();
  for (const auto& file : JwwFixtures()) {
    std::vector<uint8_t> original;
    ASSERT_TRUE(util::ReadFileBytes(file, original));
    CJwwDoc doc;
    ArchiveReader ar(original, 600);
    doc.Serialize(ar);
    // The version is tested after Serialize, once the header has been read. Other versions are
    // skipped because they are written back as 600, in a different layout.
    if (ar.version() != 600) continue;
    std::vector<uint8_t> written = doc.WriteBytes();
    // Must stop the test on failure: the loop below indexes both buffers with the same i.
    ASSERT_EQ(written.size(), original.size()) << file;

    // The header holds strings such as the memo, so its length varies by drawing. It is measured
    // by writing a drawing with the same settings and no entities.
    CJwwDoc headerOnly;
    headerOnly.drawingSettings = doc.drawingSettings;
    headerOnly.realWidthMode = doc.realWidthMode;
    size_t headerSize = headerOnly.WriteBytes().size() - 4;  // less the two empty list counts
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + headerSize, written.begin()))
        << file;

    size_t texts = 0, differing = 0;
    // Top-level texts alone raise the allowance: three of them permit 3 * 16 = 48 differing bytes.
    // A change inside a definition or a dimension earns no allowance of its own.
    for (const auto& e : doc.entities) texts += e->GetRuntimeClass() == EntityClass::Moji;
    for (size_t i = 0; i < original.size(); ++i) differing += original[i] != written[i];
    EXPECT_LE(differing, texts * 16) << file;  // at most the two end-point doubles per text
  }
}

TEST(JwwFixtures, TrailingBytesOfVersion700AreIgnored) {
  PLANOVIX_REQUIRE_FIXTURES();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(util::ReadFileBytes(FixturesDir() / "jww" / "2blocks.jww", bytes));
  CJwwDoc doc;
  ASSERT_TRUE(doc.ReadBytes(bytes));
  // Four bytes are dropped from the end. The reading must still succeed, and the equal output
  // below shows that they carried nothing the drawing keeps.
  bytes.resize(bytes.size() - 4);
  CJwwDoc trimmed;
  ASSERT_TRUE(trimmed.ReadBytes(bytes));
  EXPECT_EQ(trimmed.WriteBytes(), doc.WriteBytes());
}

}  // namespace
}  // namespace planovix::model
