// Following a JPEG stream to the end of its picture: segments skipped by their lengths, the
// picture's data read through stuffed bytes and restart markers to the end-of-image marker,
// whatever pieces the bytes come in.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "album/jpeg_end.h"
#include "support/exif_jpeg.h"

namespace planovix::album {
namespace {

// Appends byte by byte, so a 0x00 stays in the string; a string built from a plain literal would
// stop there.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

const std::string kStart = Bytes({0xFF, 0xD8});
// The length 00 05 counts its own two bytes and three more, so the FF D9 inside is skipped as
// content.
const std::string kTables = Bytes({0xFF, 0xDB, 0x00, 0x05, 0xFF, 0xD9, 0x01});  // holds FF D9
const std::string kScanHeader = Bytes({0xFF, 0xDA, 0x00, 0x03, 0x01});
// No FF here ends the data: FF 00 is a stuffed byte, FF D3 a restart marker, and in FF FF 00 the
// first FF is fill before another stuffed byte.
const std::string kData = Bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0xFF, 0xFF, 0x00});
const std::string kEnd = Bytes({0xFF, 0xD9});
// Built from the constants above, which are initialised in the order they are defined; it has to
// stay below them.
const std::string kWhole = kStart + kTables + kScanHeader + kData + kEnd;

struct Outcome {
  bool ended, broken, inScan;
  bool operator==(const Outcome&) const = default;
};

// The piece size must be above 0 or the loop would not advance. Feeding goes on after the scanner
// has ended or broken, so those results must hold whatever follows.
Outcome Scan(const std::string& bytes, size_t piece) {
  JpegEndScanner scanner;
  const std::span all(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  for (size_t at = 0; at < all.size(); at += piece) scanner.Feed(all.subspan(at, std::min(piece, all.size() - at)));
  return {scanner.Ended(), scanner.Broken(), scanner.InScan()};
}

TEST(JpegEnd, ThePictureEndsOnlyWithTheMarkerAfterItsData) {
  const std::string exifThumbnail = Bytes({0xFF, 0xD8, 0x01, 0xFF, 0xD9});
  struct Case {
    const char* what;
    std::string bytes;
    Outcome expected;
  } const cases[] = {
      {"whole", kWhole, {true, false, false}},
      {"a trailer after the end", kWhole + "trailer" + kEnd + "more", {true, false, false}},
      {"a second scan after tables between scans",
       kStart + kScanHeader + kData + Bytes({0xFF, 0xC4, 0x00, 0x03, 0x07}) + kScanHeader + kData + kEnd,
       {true, false, false}},
      {"an EXIF thumbnail ending in front of the picture",
       test::WithSegment(kStart + kScanHeader + kData, test::ExifSegment({1, exifThumbnail})), {false, false, true}},
      {"cut in the picture's data", kStart + kTables + kScanHeader + kData, {false, false, true}},
      {"cut after a marker byte in the data", kStart + kScanHeader + Bytes({0x12, 0xFF}), {false, false, true}},
      {"cut in a segment before the data", kStart + kTables.substr(0, 5), {false, false, false}},
      {"no start marker", "GIF89a" + kEnd, {false, true, false}},
      {"a segment length below its own two bytes", kStart + Bytes({0xFF, 0xE0, 0x00, 0x01}) + kEnd,
       {false, true, false}},
  };
  for (const Case& c : cases) {
    // One feed with everything, then single bytes, which split each marker and length between
    // calls, then threes, which cut at changing places.
    for (size_t piece : {c.bytes.size() + 1, size_t{1}, size_t{3}}) {
      EXPECT_EQ(Scan(c.bytes, piece), c.expected) << c.what << " in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace planovix::album
