// Reading keeps its memory in proportion to what it reads, and a drawing that needs more memory
// than there is fails to open instead of ending the program.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "core/stream_builder.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "support/test_support.h"
#include "util/file_bytes.h"

#if PLANOVIX_HAVE_DXF
#include "dxf/dxf_import.h"
#include "model/builtin_palette.h"
#endif

namespace planovix::model {
namespace {

// A drawing with one text of `kanji` copies of 図 (two bytes each), every 64th a sequence.
std::vector<uint8_t> DrawingWithALongText(size_t kanji) {
  std::string text;
  text.reserve(2 * kanji + kanji / 64);
  for (size_t i = 0; i < kanji; ++i) text += (i % 64 == 63) ? "^!" : "\x90\x7D";
  test::StreamBuilder b;
  b.Header(600).Word(1).NewClass("CDataMoji").Base(600, 1, 1, 1).Doubles(4, 0).Dword(0);
  b.Double(3).Double(3).Double(0).Double(0).String("font");
  b.Byte(0xFF).Word(0xFFFF).Dword(static_cast<uint32_t>(text.size())).Raw(text);
  b.Word(0);
  return b.bytes;
}

constexpr size_t kKanji = 2'000'000;  // a text of 4 MB

TEST(ReadMemory, ALongTextCostsItsOwnBytesAndLittleMore) {
  const std::vector<uint8_t> bytes = DrawingWithALongText(kKanji);
  test::TempDir dir;
  ASSERT_TRUE(util::WriteFileBytesAtomically(dir / "long.jww", bytes));
  const size_t textBytes = 2 * kKanji;
  for (bool fromFile : {false, true}) {
    CJwwDoc doc;
    test::ResetPeakBytes();
    const size_t before = test::LiveBytes();
    std::string error;
    ASSERT_TRUE(fromFile ? doc.ReadFile(dir / "long.jww", &error)
                         : doc.ReadBytes(bytes, &error))
        << error;
    ASSERT_EQ(doc.entities.size(), 1u);
    const auto& text = static_cast<const CDataMoji&>(*doc.entities[0]);
    EXPECT_EQ(text.text.size(), textBytes);
    // A full cell of 3 per kanji; the sequences do not advance.
    EXPECT_DOUBLE_EQ(text.endX, 3.0 * static_cast<double>(kKanji - kKanji / 64));
    // The text itself and a reading buffer; nothing per character.
    EXPECT_LT(test::PeakBytes() - before, textBytes + textBytes / 4)
        << "from a file: " << fromFile;
  }
}

TEST(ReadMemory, RunningOutOfMemoryFailsTheRead) {
  const std::vector<uint8_t> bytes = DrawingWithALongText(kKanji);
  test::TempDir dir;
  ASSERT_TRUE(util::WriteFileBytesAtomically(dir / "long.jww", bytes));
  for (bool fromFile : {false, true}) {
    CJwwDoc doc;
    doc.drawingSettings.paperSize = 4;
    std::string error;
    {
      test::AllocationLimit limit(1 << 20);  // the text does not fit
      EXPECT_FALSE(fromFile ? doc.ReadFile(dir / "long.jww", &error)
                            : doc.ReadBytes(bytes, &error));
    }
    EXPECT_EQ(error, "there is not enough memory to read the file");
    EXPECT_TRUE(doc.entities.empty());
    EXPECT_TRUE(doc.drawingSettings == DrawingSettings{});
  }
}

#if PLANOVIX_HAVE_DXF
// A DXF drawing whose lines need more memory than there is: the import fails with its reason
// and leaves an empty drawing, the program running on.
TEST(ReadMemory, RunningOutOfMemoryFailsTheDxfImport) {
  std::string text = "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 5'000; ++i)
    text += "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n";
  text += "  0\nENDSEC\n  0\nEOF\n";
  test::TempDir dir;
  ASSERT_TRUE(util::WriteFileBytesAtomically(dir / "lines.dxf", std::vector<uint8_t>(text.begin(), text.end())));
  dxf::DxfImportOptions options;
  options.palette = BuiltinPalette();
  CJwwDoc doc;
  std::string error;
  ASSERT_TRUE(dxf::ImportDxf(dir / "lines.dxf", options, doc, &error)) << error;
  EXPECT_EQ(doc.entities.size(), 5'000u);
  {
    test::AllocationLimit limit(32 << 10);  // the list of 5 000 entities does not fit
    EXPECT_FALSE(dxf::ImportDxf(dir / "lines.dxf", options, doc, &error));
  }
  EXPECT_EQ(error, "out of memory");
  EXPECT_TRUE(doc.entities.empty());
}
#endif

}  // namespace
}  // namespace planovix::model
