// The JWW stream: older versions, the object framing, strings, and damaged or hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "model/archive.h"
#include "model/entities.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "stream_builder.h"
#include "support/test_support.h"
#include "util/file_bytes.h"
#include "util/input_file.h"

namespace planovix::model {
namespace {

using test::StreamBuilder;

// A version 250 drawing: a marker point (no marker fields before 252), a text, and a
// dimension (line and text only before 420), none with pen widths (before 351).
std::vector<uint8_t> Version250Drawing() {
  StreamBuilder b;
  b.Header(250).Word(3);
  b.NewClass("CDataTen").Base(250, 100, 2, 0, 4, 1).Double(1.5).Double(-2.5).Dword(1);
  b.NewClass("CDataMoji").Base(250, 1, 3, 0).Doubles(2, 10).Doubles(2, 999).Dword(2);
  b.Double(4).Double(5).Double(0).Double(0).String("font").String("AB");
  b.NewClass("CDataSunpou").Base(250, 1, 1, 0);
  b.Base(250, 1, 1, 0).Doubles(4, 7);  // dimLine, untagged
  b.Base(250, 1, 1, 0).Doubles(4, 0).Dword(0).Doubles(4, 1).String("").String("100");
  b.Word(0);
  return b.bytes;
}

TEST(JwwStream, Version250ReadsWithDefaultsForWhatItLacks) {
  CJwwDoc doc;
  std::string error;
  ASSERT_TRUE(doc.ReadBytes(Version250Drawing(), &error)) << error;
  EXPECT_EQ(doc.fileVersion, 250);
  const DrawingSettings& s = doc.drawingSettings;
  EXPECT_EQ(s.paperSize, 3u);
  EXPECT_EQ(s.groupScale[15], 65.0);
  EXPECT_EQ(s.headerFiller, 7u);
  EXPECT_EQ(s.sky2, 4.0);  // stored doubled
  EXPECT_EQ(s.viewPresets[3].originY, 4.0);
  EXPECT_EQ(s.viewPresets[3].group, 0u);  // no group numbers before 300
  EXPECT_EQ(s.viewPresets[4].magnification, 0.0);
  EXPECT_EQ(s.v300DwordB, 2u);  // the version 300 block keeps its defaults
  EXPECT_EQ(s.printOptionValue, 0u);
  EXPECT_EQ(s.extLineTypeName[0], "continuous");  // no extended tables before 420

  ASSERT_EQ(doc.entities.size(), 3u);
  auto& point = static_cast<CDataTen&>(*doc.entities[0]);
  EXPECT_EQ(point.penStyle, 100);
  EXPECT_EQ(point.penWidth, 1);
  EXPECT_EQ(point.layer, 4);
  EXPECT_EQ(point.x, 1.5);
  EXPECT_EQ(point.temporary, 1u);
  EXPECT_EQ(point.markerScale, 1.0);
  auto& text = static_cast<CDataMoji&>(*doc.entities[1]);
  EXPECT_EQ(text.text, "AB");
  EXPECT_EQ(text.charWidth, 4.0);
  EXPECT_EQ(text.endX, 10 + 4.0);  // recomputed: two half cells of width 4
  EXPECT_EQ(text.endY, 10.0);
  auto& dim = static_cast<CDataSunpou&>(*doc.entities[2]);
  EXPECT_EQ(dim.dimLine.endY, 7.0);
  EXPECT_EQ(dim.dimText.text, "100");
  EXPECT_EQ(dim.sxfMode, 0);

  // Saved again it is a complete version 600 drawing that reads back the same.
  std::vector<uint8_t> saved = doc.WriteBytes();
  CJwwDoc again;
  ASSERT_TRUE(again.ReadBytes(saved));
  EXPECT_EQ(again.fileVersion, 600);
  EXPECT_TRUE(again.drawingSettings == doc.drawingSettings);
  EXPECT_EQ(again.WriteBytes(), saved);
}

// An empty figure of `version`.
std::vector<uint8_t> Figure(int version) {
  StreamBuilder b;
  b.Raw("JwsData.").Raw(std::string(192, '.')).Dword(static_cast<uint32_t>(version));
  b.Doubles(2 + 16, 1).Dwords(6, 0).Doubles(6 + 4, 0).Word(0).Word(0);
  return b.bytes;
}

TEST(JwwStream, EveryDrawingAndFigureKeepsTheVersionOfItsOwnFile) {
  CJwwDoc older;
  ASSERT_TRUE(older.ReadBytes(Version250Drawing()));
  CJwwDoc newer;
  ASSERT_TRUE(newer.ReadBytes(newer.WriteBytes()));
  CJwsDoc figure;
  ASSERT_TRUE(figure.ReadBytes(Figure(351)));
  EXPECT_EQ(older.fileVersion, 250);
  EXPECT_EQ(newer.fileVersion, 600);
  EXPECT_EQ(figure.fileVersion, 351);
  // The entity records of a figure are read in the figure's layout whatever was read before.
  std::vector<uint8_t> marker = Figure(251);
  marker.resize(marker.size() - 4);  // without the two empty lists
  StreamBuilder records;
  records.Word(1).NewClass("CDataTen").Base(251, 100, 1, 0).Double(1).Double(2).Dword(0).Word(0);
  marker.insert(marker.end(), records.bytes.begin(), records.bytes.end());
  ASSERT_TRUE(newer.ReadBytes(newer.WriteBytes()));
  ASSERT_TRUE(figure.ReadBytes(marker));
  ASSERT_EQ(figure.entities.size(), 1u);
  EXPECT_EQ(static_cast<CDataTen&>(*figure.entities[0]).y, 2.0);
}

TEST(JwwStream, MarkerFieldsFollowTheWrittenPenStyle) {
  auto sizeWith = [](uint8_t penStyle, uint32_t markerCode) {
    CJwwDoc doc;
    auto point = std::make_unique<CDataTen>();
    point->penStyle = penStyle;
    point->markerCode = markerCode;
    doc.entities.push_back(std::move(point));
    return doc.WriteBytes().size();
  };
  size_t plain = sizeWith(1, 0);
  EXPECT_EQ(sizeWith(100, 0), plain + 20);
  EXPECT_EQ(sizeWith(1, 9), plain + 20);  // a marker code makes it a marker point

  CJwwDoc doc;
  auto point = std::make_unique<CDataTen>();
  point->markerCode = 9;
  point->markerAngle = 0.5;
  doc.entities.push_back(std::move(point));
  CJwwDoc back;
  ASSERT_TRUE(back.ReadBytes(doc.WriteBytes()));
  auto& read = static_cast<CDataTen&>(*back.entities[0]);
  EXPECT_EQ(read.penStyle, 100);
  EXPECT_EQ(read.markerCode, 9u);
  EXPECT_EQ(read.markerAngle, 0.5);
}

TEST(JwwStream, ClassTagsCountClassesAndObjectsTogether) {
  CJwwDoc doc;
  doc.entities.push_back(std::make_unique<CDataSen>());
  doc.entities.push_back(std::make_unique<CDataSen>());
  doc.entities.push_back(std::make_unique<CDataEnko>());
  doc.entities.push_back(std::make_unique<CDataSen>());
  std::vector<uint8_t> bytes = doc.WriteBytes();
  size_t listStart = CJwwDoc().WriteBytes().size() - 4;
  ArchiveReader ar(std::span<const uint8_t>(bytes).subspan(listStart), 600);
  EXPECT_EQ(ar.ReadCount(), 4u);
  // CDataSen: new class (index 1), the object takes 2.
  EXPECT_EQ(ar.ReadWord(), 0xFFFF);
  EXPECT_EQ(ar.ReadWord(), 600);
  EXPECT_EQ(ar.ReadWord(), 8);
  std::string name(8, '\0');
  ar.ReadRaw(name.data(), 8);
  EXPECT_EQ(name, "CDataSen");
  const size_t lineRecord = 15 + 32;  // base record and four doubles
  std::vector<uint8_t> skip(lineRecord);
  ar.ReadRaw(skip.data(), lineRecord);
  EXPECT_EQ(ar.ReadWord(), 0x8001);  // object 3
  ar.ReadRaw(skip.data(), lineRecord);
  EXPECT_EQ(ar.ReadWord(), 0xFFFF);  // CDataEnko: class 4, object 5
  ar.ReadWord();
  ar.ReadRaw(name.data(), ar.ReadWord());
  std::vector<uint8_t> arc(15 + 60);
  ar.ReadRaw(arc.data(), arc.size());
  EXPECT_EQ(ar.ReadWord(), 0x8001);  // the line class again, object 6
}

TEST(JwwStream, ClassIndicesBeyondTheWordRangeUseTheLargeTag) {
  // 40 000 lines first: the arc class then takes an index above 0x7FFF, so the second arc
  // refers to it with the large tag 0x7FFF and a DWORD of 0x80000000 + index.
  CJwwDoc doc;
  doc.drawingSettings.colorOrderDraw = 0;  // keep the list order through the read
  for (int i = 0; i < 40000; ++i) doc.entities.push_back(std::make_unique<CDataSen>());
  for (int i = 0; i < 2; ++i) {
    auto arc = std::make_unique<CDataEnko>();
    arc->radius = i + 1;
    doc.entities.push_back(std::move(arc));
  }
  std::vector<uint8_t> bytes = doc.WriteBytes();
  const size_t arcRecord = 15 + 60;
  const size_t secondArcTag = bytes.size() - 2 - arcRecord - 6;  // less the definitions' count
  const uint32_t arcClassIndex = 1 + 40000 + 1;  // after the line class and the 40 000 lines
  EXPECT_EQ(bytes[secondArcTag], 0xFF);
  EXPECT_EQ(bytes[secondArcTag + 1], 0x7F);
  uint32_t big;
  std::memcpy(&big, &bytes[secondArcTag + 2], 4);
  EXPECT_EQ(big, 0x80000000u + arcClassIndex);
  CJwwDoc back;
  ASSERT_TRUE(back.ReadBytes(bytes));
  ASSERT_EQ(back.entities.size(), 40002u);
  EXPECT_EQ(static_cast<CDataEnko&>(*back.entities.back()).radius, 2);
  EXPECT_EQ(back.WriteBytes(), bytes);
}

TEST(JwwStream, AClassDeclaredAgainAndAgainKeepsLookupsCheap) {
  // Every object declares the base class anew, then as many objects name the last declaration
  // with the large tag: a lookup that walked the declarations would take minutes here.
  constexpr uint32_t kDeclarations = 100'000;
  StreamBuilder b;
  b.Header(600).Word(0xFFFF).Dword(2 * kDeclarations);
  for (uint32_t i = 0; i < kDeclarations; ++i) b.NewClass("CData").Base(600, 1, 1, 1);
  const uint32_t lastClass = 2 * kDeclarations - 1;  // each declaration and its object count
  for (uint32_t i = 0; i < kDeclarations; ++i) {
    b.Word(0x7FFF).Dword(0x80000000u | lastClass).Base(600, 1, 2, 1);
  }
  b.Word(0);
  CJwwDoc doc;
  std::string error;
  ASSERT_TRUE(doc.ReadBytes(b.bytes, &error)) << error;
  ASSERT_EQ(doc.entities.size(), 2 * kDeclarations);
  EXPECT_EQ(doc.entities.front()->GetRuntimeClass(), EntityClass::Base);
}

TEST(JwwStream, AFileCutShortWhileItIsReadEndsEarly) {
  // Another program truncates the file once the reader has taken its first piece.
  class TruncatingSource : public ArchiveSource {
   public:
    explicit TruncatingSource(const std::filesystem::path& path) : path_(path) { file_.Open(path); }
    uint64_t size() const { return file_.size(); }
    size_t Read(uint8_t* out, size_t size) override {
      size_t n = file_.Read(out, size);
      std::filesystem::resize_file(path_, 100);
      return n;
    }

   private:
    std::filesystem::path path_;
    util::InputFile file_;
  };
  CJwwDoc drawing;
  for (int i = 0; i < 20000; ++i) drawing.entities.push_back(std::make_unique<CDataSen>());
  test::TempDir dir;
  ASSERT_TRUE(drawing.WriteFile(dir / "cut.jww"));
  TruncatingSource source(dir / "cut.jww");
  ASSERT_GT(source.size(), 512u * 1024);  // more than the reader takes at once
  ArchiveReader ar(source, source.size(), 600);
  CJwwDoc doc;
  try {
    doc.Serialize(ar);
    ADD_FAILURE() << "the read went through";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "the file ends early");
  }
}

TEST(JwwStream, StringLengthPrefixes) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  };
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {300, {0xFF, 0x2C, 0x01}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    ArchiveWriter writer;
    std::string text(c.length, 'x');
    writer.WriteString(text);
    std::vector<uint8_t> bytes = writer.TakeBytes();
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;
    ArchiveReader reader(bytes, 600);
    EXPECT_EQ(reader.ReadString(), text);
    EXPECT_EQ(reader.remaining(), 0u);
  }

  CJwwDoc doc;
  doc.drawingSettings.memo = std::string(300, 'm');
  std::vector<uint8_t> bytes = doc.WriteBytes();
  EXPECT_EQ(bytes[12], 0xFF);
  EXPECT_EQ(bytes[13], 0x2C);
  EXPECT_EQ(bytes[14], 0x01);
}

TEST(JwwStream, WideStringsBecomeShiftJis) {
  // Marker, then a count of UTF-16 units: "図A".
  StreamBuilder b;
  b.Byte(0xFF).Word(0xFFFE).Byte(2).Word(0x56F3).Word('A');
  ArchiveReader reader(b.bytes, 700);
  EXPECT_EQ(reader.ReadString(), "\x90\x7D" "A");
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(JwwStream, WrongSignatureShowsTheMessageAndFails) {
  test::MessageRecorder recorder;
  StreamBuilder b;
  b.Raw("JwwDatX.").Dword(600);
  CJwwDoc doc;
  doc.entities.push_back(std::make_unique<CDataSen>());
  EXPECT_FALSE(doc.ReadBytes(b.bytes));
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0], "Error occurred: JW_CAD のファイルではありません");
  EXPECT_TRUE(doc.entities.empty());
}

// Damaged and hostile streams fail cleanly and leave an empty drawing with default settings.
TEST(JwwStream, HostileStreamsFailCleanly) {
  auto withEntities = [](auto addEntities) {
    StreamBuilder b;
    b.Header(600);
    addEntities(b);
    return b.bytes;
  };
  auto line = [](StreamBuilder& b) { b.Base(600, 1, 1, 1).Doubles(4, 0); };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"unknown class", withEntities([&](StreamBuilder& b) { b.Word(1).NewClass("CDataXyz"); })},
      {"null tag", withEntities([&](StreamBuilder& b) { b.Word(1).Word(0); })},
      {"back reference", withEntities([&](StreamBuilder& b) {
         b.Word(2).NewClass("CDataSen");
         line(b);
         b.Word(2);
       })},
      {"big back reference", withEntities([&](StreamBuilder& b) { b.Word(1).Word(0x7FFF).Dword(5); })},
      {"class index naming an object", withEntities([&](StreamBuilder& b) {
         b.Word(2).NewClass("CDataSen");
         line(b);
         b.Word(0x8002);
       })},
      {"class index naming nothing", withEntities([&](StreamBuilder& b) { b.Word(1).Word(0x8009); })},
      {"count beyond the file", withEntities([&](StreamBuilder& b) { b.Word(0xFFFF).Dword(0x7FFFFFFF); })},
      {"string beyond the file", withEntities([&](StreamBuilder& b) {
         b.Word(1).NewClass("CDataMoji").Base(600, 1, 1, 1).Doubles(4, 0).Dword(0).Doubles(4, 1);
         b.Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFF0);
       })},
      {"wide string beyond the file", withEntities([&](StreamBuilder& b) {
         b.Word(1).NewClass("CDataMoji").Base(600, 1, 1, 1).Doubles(4, 0).Dword(0).Doubles(4, 1);
         b.Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(0x40000000);
       })},
      {"definition list holding a line", withEntities([&](StreamBuilder& b) {
         b.Word(0).Word(1).NewClass("CDataSen");
         line(b);
       })},
      {"definitions nested too deeply", withEntities([&](StreamBuilder& b) {
         b.Word(0).Word(1);
         for (int depth = 0; depth < 200; ++depth) {
           if (depth == 0) b.NewClass("CDataList"); else b.Word(0x8001);
           b.Base(600, 1, 1, 1).Dword(1).Dword(0).Dword(0).String("").Word(1);
         }
       })},
  };
  // Every truncation of a small valid drawing.
  std::vector<uint8_t> valid = Version250Drawing();
  for (size_t cut = 0; cut < valid.size(); cut += 7) {
    cases.push_back({"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + cut)});
  }
  // Each from memory, and from a file, read a piece at a time.
  test::TempDir dir;
  for (const Case& c : cases) {
    ASSERT_TRUE(util::WriteFileBytesAtomically(dir / "hostile.jww", c.bytes));
    for (bool fromFile : {false, true}) {
      CJwwDoc doc;
      doc.drawingSettings.paperSize = 4;
      std::string error;
      EXPECT_FALSE(fromFile ? doc.ReadFile(dir / "hostile.jww", &error)
                            : doc.ReadBytes(c.bytes, &error))
          << c.what;
      EXPECT_FALSE(error.empty()) << c.what;
      EXPECT_TRUE(doc.entities.empty() && doc.blockDefinitions.empty()) << c.what;
      EXPECT_TRUE(doc.drawingSettings == DrawingSettings{}) << c.what;
    }
  }
}

}  // namespace
}  // namespace planovix::model
