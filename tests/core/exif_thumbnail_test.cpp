// The embedded thumbnail of a JPEG's EXIF block: found in either byte order and behind other
// segments, and never when any offset, count or length reaches past the bytes.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "album/exif_thumbnail.h"
#include "support/exif_jpeg.h"

namespace planovix::album {
namespace {

// A JPEG reduced to its markers: what follows the start of the scan is never looked at.
const std::string kPhoto = std::string("\xFF\xD8\xFF\xDA\x00\x02", 6) + "scan data";
const std::string kThumbnail = std::string("\xFF\xD8", 2) + "small picture" + "\xFF\xD9";

// Where the TIFF structure and its second directory's values lie in PhotoWith(): the segment
// follows the start marker (2), its marker and length (4) and "Exif\0\0" (6); the first
// directory holds the orientation, the second compression, offset and length in that order.
constexpr size_t kTiffStart = 2 + 4 + 6;
constexpr size_t kSecondDirectory = kTiffStart + 8 + 18;
constexpr size_t ValueOfEntry(size_t i) { return kSecondDirectory + 2 + i * 12 + 8; }
constexpr size_t kCompressionValue = ValueOfEntry(0);
constexpr size_t kOffsetValue = ValueOfEntry(1);
constexpr size_t kLengthValue = ValueOfEntry(2);
constexpr size_t kNextOfFirstDirectory = kTiffStart + 8 + 2 + 12;

std::string PhotoWith(test::ExifBlock block) {
  return test::WithSegment(kPhoto, test::ExifSegment(block));
}

std::string Patched(std::string bytes, size_t at, uint32_t littleEndianValue) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(littleEndianValue >> (8 * i));
  return bytes;
}

std::optional<ByteRange> Find(const std::string& bytes) {
  return FindExifThumbnail(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(ExifThumbnail, FoundInEitherByteOrderAndBehindOtherSegments) {
  const std::string jfif = std::string("\xFF\xE0\x00\x07JFIF\0", 9);
  const std::string xmp = std::string("\xFF\xE1\x00\x0Chttp://ns.", 14);
  const std::string fill = std::string("\xFF\xFF", 2);
  for (bool bigEndian : {false, true}) {
    for (const std::string& before : {std::string(), jfif + xmp, jfif + fill}) {
      const std::string photo = test::WithSegment(
          PhotoWith({6, kThumbnail, bigEndian}), before);
      const auto found = Find(photo);
      ASSERT_TRUE(found) << bigEndian << " " << before.size();
      EXPECT_EQ(photo.substr(found->offset, found->length), kThumbnail);
    }
  }
}

TEST(ExifThumbnail, NothingWhenAnyPartIsMissingOrOutsideTheBytes) {
  const std::string good = PhotoWith({1, kThumbnail});
  ASSERT_TRUE(Find(good));
  const std::string offsetBeyond = Patched(good, kOffsetValue, 0x7FFFFFF0);
  struct Case {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"no thumbnail", PhotoWith({6, ""})},
      {"no EXIF block", kPhoto},
      {"not a JPEG", "GIF89a" + good},
      {"empty", ""},
      {"cut inside the thumbnail", good.substr(0, good.find("small") + 3)},
      {"cut inside the segment header", good.substr(0, 3)},
      {"length past the end", Patched(good, kLengthValue, uint32_t(kThumbnail.size() + 1))},
      {"offset past the end", offsetBeyond},
      {"offset plus length wraps", Patched(offsetBeyond, kLengthValue, 0x80000020)},
      {"offset not at a JPEG", Patched(good, kOffsetValue, 0)},
      {"uncompressed thumbnail", Patched(good, kCompressionValue, 1)},
      {"second directory past the end", Patched(good, kNextOfFirstDirectory, 0x10000)},
      {"segment length below two", good.substr(0, 4).replace(2, 2, std::string("\x00\x01", 2)) + good.substr(4)},
      {"segment longer than the bytes", good.substr(0, 4).replace(2, 2, "\xFF\xF0") + good.substr(4)},
      {"scan before the block", test::WithSegment(PhotoWith({1, kThumbnail}), "\xFF\xDA")},
      {"endless fill bytes", "\xFF\xD8" + std::string(100, '\xFF')},
  };
  for (const Case& c : cases) EXPECT_FALSE(Find(c.bytes)) << c.what;
}

}  // namespace
}  // namespace planovix::album
