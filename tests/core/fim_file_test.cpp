// Album data files: the quoting of one field, whole files written and read back, the photo
// listing with its dates, and loading and saving a folder's album data.
#include <gtest/gtest.h>

#include <fstream>

#include "album/album_data.h"
#include "album/categories.h"
#include "album/fim_file.h"
#include "support/test_support.h"
#include "util/sjis.h"

namespace planovix::album {
namespace {

// Literals in this file are UTF-8, while the album code holds its texts as Shift-JIS bytes, so
// expected values go through the same conversion before they are compared.
std::string Sjis(std::string_view utf8) { return util::Utf8ToSjis(utf8); }

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before the next line reads it. Binary mode keeps "\r\n" and Shift-JIS bytes as
// given.
void WriteText(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A comma or a quote makes a field quoted, and inner quotes are doubled. A line break becomes a
// blank, since a record is one line. The scan has to go by characters, not bytes: the second byte
// of ソ is a backslash too, yet the comma after it still calls for quotes. In "\x81\n" the lead
// byte has no valid second byte and is dropped, then the line break turns into the blank.
TEST(FimField, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string text, written;
  } const cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"1,2", "\"1,2\""},
      {",lead", "\",lead\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\nb", "a b"},
      {Sjis("表示"), Sjis("表示")},        // the second byte of 表 is a backslash
      {Sjis("ソ,") , "\"" + Sjis("ソ,") + "\""},
      {"x\x81", "x"},                       // a lead byte without its second byte
      {"\x81\n", " "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFimField(c.text), c.written) << c.text;
}

// Each cycle writes what the last one read, so a quoting slip that adds or loses a character would
// show up by the second or third round. The texts mix commas, quotes, empty fields and characters
// with a backslash byte.
TEST(FimFile, TextsSurviveAnyNumberOfSaveAndLoadCycles) {
  test::TempDir dir;
  const AlbumTexts texts = {"1,2", ",lead", "\"quoted\"", Sjis("表層工"), "", Sjis("タイトル"),
                            Sjis("地点 \"A\", 北"), "2024-01-05", "", Sjis("終わり")};
  // The extension is replaced, not appended: IMG_0012.jpg keeps its data in IMG_0012.FIM.
  const std::filesystem::path path = FimPathFor(dir.path(), "IMG_0012.jpg");
  EXPECT_EQ(path.filename(), "IMG_0012.FIM");
  AlbumTexts current = texts;
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_TRUE(WriteFimFile(path, current));
    // A fresh set for each cycle, so a field the reader left out would come back empty instead of
    // keeping the previous round's text.
    AlbumTexts read;
    ASSERT_EQ(ReadFimFile(path, read), FimResult::Done);
    EXPECT_EQ(read, texts) << "cycle " << cycle;
    current = read;
  }
  // The record ends in CR LF, checked on the raw bytes because the parser also accepts a line
  // without it.
  const std::vector<uint8_t> bytes = planovix::test::ReadBytes(path);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[bytes.size() - 2], '\r');
  EXPECT_EQ(bytes.back(), '\n');
}

// The parser overwrites the fields it finds on the first line and returns their number. "a,b"
// takes 2 and leaves the texts from index 2 on; twelve fields fill the ten texts and the rest are
// ignored. An empty field between commas still counts and clears its text, unlike a field that is
// absent. A quote left open runs to the end of the text, comma included.
TEST(FimFile, FirstLineOnlyAndMissingFieldsLeaveTheirTexts) {
  struct Case {
    std::string file;
    size_t taken;
    AlbumTexts expected;
  } const cases[] = {
      {"a,b\r\nc,d,e\r\n", 2, {"a", "b", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}},
      {"1,2,3,4,5,6,7,8,9,10,11,12", 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {"\"open,quote", 1, {"open,quote", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}},
      {"a,,,,,,,,,\r\n", 10, {"a", "", "", "", "", "", "", "", "", ""}},
      {"", 0, {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}},
  };
  for (const Case& c : cases) {
    // The markers k0 to k9 tell a text that was left alone from one that was set to empty.
    AlbumTexts texts = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};
    EXPECT_EQ(ParseFimText(c.file, texts), c.taken) << c.file;
    EXPECT_EQ(texts, c.expected) << c.file;
  }
}

// A photo without a FIM file is an ordinary state and is told apart from a file that is there but
// can't be used. A folder under the file's name fails with a message, and so does a file one byte
// over the limit.
TEST(FimFile, MissingAndUnreadableFilesAreTold) {
  test::TempDir dir;
  AlbumTexts texts;
  EXPECT_EQ(ReadFimFile(dir / "none.FIM", texts), FimResult::Missing);
  std::filesystem::create_directory(dir / "folder.FIM");
  std::string error;
  EXPECT_EQ(ReadFimFile(dir / "folder.FIM", texts, &error), FimResult::Failed);
  EXPECT_FALSE(error.empty());
  WriteText(dir / "big.FIM", std::string(kMaxFimFileBytes + 1, 'x'));
  EXPECT_EQ(ReadFimFile(dir / "big.FIM", texts), FimResult::Failed);
}

// The match is on the end of the name, without a dot and without regard to letter case, so
// "notjpg" is listed and "d.jpeg" is not. The folder "sub.jpg" is passed over although its name
// fits.
TEST(AlbumData, ListsEveryFileEndingInTheExtensionWithItsDate) {
  test::TempDir dir;
  for (const char* name : {"b.JPG", "a.jpg", "notjpg", "c.png", "d.jpeg"}) WriteText(dir / name, "x");
  std::filesystem::create_directory(dir / "sub.jpg");
  // A date 400 days back can't be equal to that of b.JPG, written a moment ago. This shows that
  // the column holds each file's own date and not the time of the listing.
  const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(dir / "a.jpg", when);

  const std::vector<PhotoEntry> photos = ListPhotos(dir.path(), "jpg");
  std::vector<std::string> names;
  for (const PhotoEntry& p : photos) names.push_back(p.fileName);
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "b.JPG", "notjpg"}));
  EXPECT_EQ(photos[0].texts[TextIndex(kDateColumn)], FormatFileDate(when));
  EXPECT_NE(photos[0].texts[TextIndex(kDateColumn)], photos[1].texts[TextIndex(kDateColumn)]);
}

// The photo that fails stands in the middle, so c.FIM proves that saving went on after the error.
// The result is still false, with one message for the one failure.
TEST(AlbumData, SaveGoesOnPastAFailureAndLoadReadsWhatWasSaved) {
  test::TempDir dir;
  std::vector<PhotoEntry> photos(3);
  photos[0].fileName = "a.jpg";
  photos[1].fileName = "b.jpg";
  photos[2].fileName = "c.jpg";
  for (size_t i = 0; i < photos.size(); ++i) photos[i].texts[4] = "title " + std::to_string(i);
  std::filesystem::create_directory(dir / "b.FIM");  // b's file cannot be written

  std::vector<std::string> errors;
  EXPECT_FALSE(SaveAlbumData(dir.path(), photos, &errors));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "c.FIM"));

  // The names stay and the texts are cleared, so whatever matches afterwards must have come from
  // the files. The text "kept" in the second photo shows that a failed read leaves the photo's
  // texts as they were.
  std::vector<PhotoEntry> loaded = photos;
  for (PhotoEntry& p : loaded) p.texts = {};
  loaded[1].texts[0] = "kept";
  errors.clear();
  EXPECT_FALSE(LoadAlbumData(dir.path(), loaded, &errors));
  EXPECT_EQ(loaded[0].texts, photos[0].texts);
  EXPECT_EQ(loaded[1].texts[0], "kept");
  EXPECT_EQ(loaded[2].texts, photos[2].texts);
  EXPECT_EQ(errors.size(), 1u);
}

// a.jpg and a.JPG would keep their data in one a.FIM: the second save would overwrite the
// first's. Neither is read or written, and the message names both.
TEST(AlbumData, PhotosSharingAFimFileAreRefusedByName) {
  test::TempDir dir;
  std::vector<PhotoEntry> photos(3);
  photos[0].fileName = "a.JPG";
  photos[1].fileName = "a.jpg";
  photos[2].fileName = "b.jpg";
  // The two titles differ, so it would show if one photo took over the other's data.
  for (PhotoEntry& p : photos) p.texts[4] = "title of " + p.fileName;
  std::vector<std::string> errors;
  EXPECT_FALSE(SaveAlbumData(dir.path(), photos, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a.JPG と a.jpg"), std::string::npos) << errors[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "a.FIM"));
  EXPECT_TRUE(std::filesystem::exists(dir / "b.FIM"));

  // The shared file now exists with readable content. Loading must still leave both photos' texts
  // alone and report the pair once, while b.jpg loads as usual.
  WriteText(dir / "a.FIM", "planted\r\n");
  std::vector<PhotoEntry> loaded = photos;
  errors.clear();
  EXPECT_FALSE(LoadAlbumData(dir.path(), loaded, &errors));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(loaded[0].texts, photos[0].texts);
  EXPECT_EQ(loaded[1].texts, photos[1].texts);
}

// The photo folder is someone else's to prepare: a FIM file that is a link is neither read
// nor written through, and a photograph that is a link is no photograph of the folder.
TEST(AlbumData, LinksInThePhotoFolderAreLeftAloneAndNamed) {
  test::TempDir dir, elsewhere;
  WriteText(dir / "a.jpg", "x");
  WriteText(elsewhere / "victim.FIM", "keep me");
  WriteText(elsewhere / "photo.jpg", "x");
  std::filesystem::create_symlink(elsewhere / "victim.FIM", dir / "a.FIM");
  std::filesystem::create_symlink(elsewhere / "photo.jpg", dir / "l.jpg");
  // The listing leaves the linked photograph out and hands its name and the reason back through
  // the optional last argument.
  std::vector<std::string> leftOut;
  std::vector<PhotoEntry> photos = ListPhotos(dir.path(), "jpg", &leftOut);
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].fileName, "a.jpg");
  EXPECT_EQ(leftOut, std::vector<std::string>{"l.jpg: a symbolic link"});

  std::vector<std::string> errors;
  EXPECT_FALSE(LoadAlbumData(dir.path(), photos, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a symbolic link"), std::string::npos) << errors[0];
  // Changed text, so a save that went through the link would alter the victim's content. The link
  // itself must also remain: a save that renamed a new file over it would spare the victim but
  // replace the link.
  photos[0].texts[0] = "new";
  errors.clear();
  EXPECT_FALSE(SaveAlbumData(dir.path(), photos, &errors));
  EXPECT_EQ(errors.size(), 1u);
  std::vector<uint8_t> kept = test::ReadBytes(elsewhere / "victim.FIM");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "a.FIM"));
}

// The blank line in the middle gives an empty category, so the positions of later ones don't
// shift, while the last line break adds no fourth entry. A file that is missing gives no list at
// all, which differs from an empty list.
TEST(Categories, EveryLineIsACategoryEmptyOnesIncluded) {
  test::TempDir dir;
  WriteText(dir / "Bunrui.txt", Sjis("施工状況写真\r\n\r\n品質管理写真\r\n"));
  const auto categories = ReadCategoryFile(dir / "Bunrui.txt");
  ASSERT_TRUE(categories);
  EXPECT_EQ(*categories, (std::vector<std::string>{Sjis("施工状況写真"), "", Sjis("品質管理写真")}));
  EXPECT_FALSE(ReadCategoryFile(dir / "none.txt"));
}

}  // namespace
}  // namespace planovix::album
