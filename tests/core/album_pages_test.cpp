// Album pages: placeholders of a template found, filled and blanked; photographs fitted into
// their boxes; pages made page by page from a template built here and from the shipped ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "album/album_pages.h"
#include "album/album_resources.h"
#include "album/album_templates.h"
#include "album/photo_codec.h"
#include "album/placeholders.h"
#include "model/builtin_palette.h"
#include "model/data_list.h"
#include "model/data_moji.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "model/text_string.h"
#include "render/canvas.h"
#include "render/entity_drawing.h"
#include "render/output_config.h"
#include "support/fake_sources.h"
#include "support/recording_graphics.h"
#include "support/recording_progress.h"
#include "support/test_support.h"
#include "util/sjis.h"

namespace planovix::album {
namespace {

using model::CDataMoji;
using model::CJwwDoc;

// Takes UTF-8 and stores Shift-JIS, then lets UpdateFromText bring the other fields in line with
// the text. The returned reference stays good while the entity is in `doc`, even when the list
// grows, because the list holds pointers and the entity itself doesn't move.
CDataMoji& AddText(CJwwDoc& doc, std::string_view text, uint8_t layer = 0) {
  auto entity = std::make_unique<CDataMoji>();
  entity->layer = layer;
  entity->text = util::Utf8ToSjis(text);
  entity->UpdateFromText();
  CDataMoji& ref = *entity;
  doc.entities.push_back(std::move(entity));
  return ref;
}

// Gives the top-level texts as UTF-8 in entity order. Other entities are skipped and blocks are
// not entered, so an index here matches one in doc.entities only up to the first entity that isn't
// a text.
std::vector<std::string> Texts(const CJwwDoc& doc) {
  std::vector<std::string> texts;
  for (const auto& e : doc.entities) {
    if (e->GetRuntimeClass() == model::EntityClass::Moji)
      texts.push_back(util::SjisToUtf8(static_cast<const CDataMoji&>(*e).text));
  }
  return texts;
}

bool Holds(const std::vector<std::string>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The picture is scaled by the smaller of the two ratios. For 3000 x 4000 in 60 x 45 these are
// 0.02 and 0.01125, giving 33.75 x 45; for 4000 x 1000 they are 0.015 and 0.045, giving 60 x 15. A
// box of height 0 is expected to behave as one of height 1, so 4000 x 3000 becomes 4/3 x 1.
TEST(FitPictureBox, KeepsTheShapeInsideTheBox) {
  struct Case {
    double w, h;
    unsigned pw, ph;
    double ew, eh;
  } const cases[] = {
      {60, 45, 4000, 3000, 60, 45},    {60, 45, 3000, 4000, 33.75, 45},
      {60, 45, 4000, 1000, 60, 15},    {60, 45, 1000, 1000, 45, 45},
      {60, 0, 4000, 3000, 4.0 / 3, 1}, {30, 45, 4000, 3000, 30, 22.5},
  };
  for (const Case& c : cases) {
    const auto [w, h] = FitPictureBox(c.w, c.h, c.pw, c.ph);
    EXPECT_DOUBLE_EQ(w, c.ew) << c.pw << "x" << c.ph << " in " << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(h, c.eh) << c.pw << "x" << c.ph << " in " << c.w << "x" << c.h;
  }
}

// The rectangle is x, y, width, height, with the shorter side centred: 4000 x 3000 becomes 64 x 48
// at y = (64 - 48) / 2 = 8. An extremely long picture may shrink to height 0, here at y 32, and a
// picture without width gives an empty rectangle.
TEST(ThumbnailPlacement, TheLongerSideFillsTheSquare) {
  const std::tuple<unsigned, unsigned, ThumbnailRect> cases[] = {
      {4000, 3000, {0, 8, 64, 48}}, {3000, 4000, {8, 0, 48, 64}}, {500, 500, {0, 0, 64, 64}},
      {64000, 10, {0, 32, 64, 0}},  {0, 10, {}},
  };
  for (const auto& [w, h, rect] : cases) EXPECT_EQ(ThumbnailPlacement(64, w, h), rect) << w << "x" << h;
}

TEST(PlaceholderSlot, TheWholeNumberAfterTheMarker) {
  const std::pair<std::string_view, int> cases[] = {
      {"^@BM??1,60,45", 1}, {"^@BM??12,1,1", 12}, {"^@BM??3", 3}, {"^@BM??x,1,1", 0},
      {"^@BM??,1,1", 0},    {"^@BMphoto.jpg,1,1", 0}, {"??1-2", 0}, {"^@BM??0,1,1", 0}};
  for (const auto& [text, slot] : cases) EXPECT_EQ(PlaceholderSlot(text), slot) << text;
}

TEST(Placeholders, CollectFillAndBlankOnlyShownTexts) {
  CJwwDoc doc;
  doc.drawingSettings.layerState[0][5] = 0;  // layer 5 of group 0 hidden
  AddText(doc, "^@BM??1,60,45");
  AddText(doc, "??1-6");
  AddText(doc, "??note");
  AddText(doc, "plain");
  AddText(doc, "^@BMphoto.jpg,10,10");
  AddText(doc, "??1-6", 5);
  // A text inside a block definition has the same wording as a placeholder but must be neither
  // collected nor filled.
  auto definition = std::make_unique<model::CDataList>();
  auto inBlock = std::make_unique<CDataMoji>();
  inBlock->text = "??1-6";
  definition->entities.push_back(std::move(inBlock));
  doc.entities.push_back(std::move(definition));

  std::vector<std::string> texts, images;
  EXPECT_EQ(CollectPlaceholders(doc, kPlaceholderPrefix, texts, images), 3);
  EXPECT_EQ(images, (std::vector<std::string>{"^@BM??1,60,45"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"??1-6", "??note"}));

  // The photograph's pixel size is fitted into the 60 x 45 that the placeholder carries: 45 / 4000
  // = 0.01125, and 3000 x 0.01125 = 33.75. The result is written into the text with six decimals
  // and also kept in the image fields checked below.
  EXPECT_EQ(FillPlaceholder(doc, "^@BM??1,60,45", "IMG_1.jpg", 3000, 4000), 1);
  EXPECT_EQ(FillPlaceholder(doc, "??1-6", util::Utf8ToSjis("橋台 "), 0, 0), 1);
  EXPECT_EQ(BlankPlaceholders(doc, kPlaceholderPrefix), 1);
  const auto& picture = static_cast<const CDataMoji&>(*doc.entities[0]);
  EXPECT_EQ(picture.text, "^@BMIMG_1.jpg,33.750000,45.000000");
  EXPECT_EQ(picture.isImage, 1);
  EXPECT_EQ(picture.imagePath, "IMG_1.jpg");
  EXPECT_DOUBLE_EQ(picture.imageWidth, 33.75);
  // The block is the last entity, so the indices of this list are still those of doc.entities.
  const std::vector<std::string> after = Texts(doc);
  EXPECT_EQ(after[1], "橋台 ");
  EXPECT_EQ(after[2], " ");
  EXPECT_EQ(after[5], "??1-6");  // hidden layer
  const auto& block = static_cast<const model::CDataList&>(*doc.entities[6]);
  EXPECT_EQ(static_cast<const CDataMoji&>(*block.entities[0]).text, "??1-6");
}

// A value wider than 24 half-width characters at the placeholder's size is narrowed to that
// width, its spacing with it; the trailing space takes no room of its own.
TEST(Placeholders, LongValuesAreNarrowedToTheRoomOfTwentyFourHalfWidthCharacters) {
  // A half-width character takes (3 + 0.5) / 2 = 1.75, so the room is 24 x 1.75 = 42. Twenty-four
  // letters fit exactly and keep their size. Forty need 70 and are narrowed by 42 / 70 = 0.6, to
  // width 1.8 and spacing 0.3. Fourteen full-width characters need 14 x 3.5 = 49 and are narrowed
  // by 42 / 49, about 0.857.
  constexpr double kWidth = 3, kSpacing = 0.5;
  constexpr double kRoom = 24 * (kWidth + kSpacing) / 2;
  struct Case {
    std::string value;
    double narrowing;
  } const cases[] = {
      {"short ", 1},
      {std::string(24, 'A') + " ", 1},
      {std::string(40, 'A') + " ", kRoom / (40 * (kWidth + kSpacing) / 2)},
      {"工事写真帳の説明文が長すぎる ", kRoom / (14 * (kWidth + kSpacing))},
  };
  for (const Case& c : cases) {
    CJwwDoc doc;
    CDataMoji& text = AddText(doc, "??1-11");
    // The spacing is the one measure set here. kWidth and the height of 3 rely on what a new
    // CDataMoji starts with, so a change of those defaults has to be followed in this test.
    text.charSpacing = kSpacing;
    ASSERT_EQ(FillPlaceholder(doc, "??1-11", util::Utf8ToSjis(c.value), 0, 0), 1);
    EXPECT_EQ(util::SjisToUtf8(text.text), c.value);
    EXPECT_NEAR(text.charWidth, kWidth * c.narrowing, 1e-9) << c.value;
    EXPECT_NEAR(text.charSpacing, kSpacing * c.narrowing, 1e-9) << c.value;
    EXPECT_DOUBLE_EQ(text.charHeight, 3) << c.value;
    // The trailing space is a single byte in Shift-JIS, so dropping the last byte leaves the
    // visible value.
    const std::string shown = text.text.substr(0, text.text.size() - 1);
    EXPECT_LE(model::MeasureTextSjis(shown, text.charWidth, 3, text.charSpacing, 0), kRoom + 1e-9) << c.value;
    // The end point has to be moved along with the narrowing. Unlike the room, the length between
    // start and end includes the trailing space.
    EXPECT_NEAR(text.endX - text.startX, model::MeasureTextSjis(text.text, text.charWidth, 3, text.charSpacing, 0), 1e-9);
  }
}

// The first option adds the file name to the row number, and the second lets the date through. A
// value ends with a space, and a column without text still gives that space, so its placeholder is
// overwritten. A date that is switched off gives an empty string without the space.
TEST(PlaceholderValue, RowNameAndDateOptions) {
  PhotoEntry photo;
  photo.fileName = "IMG_5.jpg";
  photo.texts[TextIndex(6)] = util::Utf8ToSjis("表題");
  photo.texts[TextIndex(kDateColumn)] = "2024-01-05";
  struct Case {
    int column;
    AlbumOptions options;
    std::string expected;
  } const cases[] = {
      {1, {true, true}, "5-IMG_5.jpg "}, {1, {false, true}, "5 "},
      {6, {}, "表題 "},                  {8, {false, true}, "2024-01-05 "},
      {8, {false, false}, ""},           {11, {}, " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::SjisToUtf8(PlaceholderValue(c.column, 5, photo, c.options)), c.expected)
        << c.column;
  }
}

// A template of `slots` picture boxes of 60 × 45 with the title and date of each slot and a
// note to blank.
std::filesystem::path WriteTemplate(const std::filesystem::path& folder, int slots,
                                    std::string_view name = "tmpl.jww") {
  CJwwDoc doc;
  // The number after the dash is the column that PlaceholderValue takes: 1 for the row number, 6
  // for the title and 8 for the date. With `slots` 0 the loop adds nothing and the note stands
  // alone.
  for (int k = 1; k <= slots; ++k) {
    AddText(doc, "^@BM??" + std::to_string(k) + ",60,45");
    AddText(doc, "??" + std::to_string(k) + "-1");
    AddText(doc, "??" + std::to_string(k) + "-6");
    AddText(doc, "??" + std::to_string(k) + "-8");
  }
  AddText(doc, "??memo");
  const std::filesystem::path path = folder / std::string(name);
  // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(doc.WriteFile(path));
  return path;
}

// Photographs with odd numbers are landscape and those with even numbers portrait, so P1 fills a
// 60 x 45 box while P2 gets 33.75 x 45. The day runs from 1 to 9 and then repeats, which keeps it
// at two digits: P10 has the same date as P1.
std::vector<PhotoEntry> Photos(int n) {
  std::vector<PhotoEntry> photos(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    PhotoEntry& p = photos[static_cast<size_t>(i)];
    p.fileName = "P" + std::to_string(i + 1) + ".jpg";
    p.size = i % 2 ? PhotoSize{3000, 4000} : PhotoSize{4000, 3000};
    p.texts[TextIndex(6)] = "title" + std::to_string(i + 1);
    p.texts[TextIndex(kDateColumn)] = "2024-01-0" + std::to_string(i % 9 + 1);
  }
  return photos;
}

// A failed read is reported but doesn't stop the test; the caller goes on with whatever the
// document then holds.
CJwwDoc Read(const std::filesystem::path& path) {
  CJwwDoc doc;
  EXPECT_TRUE(doc.ReadFile(path)) << path;
  return doc;
}

// Seven photographs in three slots need 7 / 3 rounded up, or 3 pages: P1 to P3, P4 to P6, and P7
// alone. The files take the template's name and a three-digit page number.
TEST(AlbumPages, SevenPhotosInThreeSlotsMakeThreePages) {
  test::TempDir dir;
  const auto tmpl = WriteTemplate(dir.path(), 3);
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), Photos(7), {}, progress);
  EXPECT_EQ(run.pages, 3);
  EXPECT_EQ(run.written, 3);
  EXPECT_FALSE(run.cancelled);
  EXPECT_EQ(run.files, (std::vector<std::filesystem::path>{
                           dir / "tmpl001.jww", dir / "tmpl002.jww", dir / "tmpl003.jww"}));
  EXPECT_EQ(progress.record.texts.front(), tmpl.string() + " [ 1 / 3 ]");
  EXPECT_EQ(progress.record.texts.back(), (dir / "tmpl003.jww").string() + " [ 3 / 3 ]");
  // The percentage after each page, rounded down: 100 / 3 = 33, 200 / 3 = 66 and 300 / 3 = 100.
  EXPECT_EQ(progress.record.positions, (std::vector<int>{33, 66, 100}));

  // Reading orders the entities by their draw options, so the texts are looked up by value.
  const std::vector<std::string> page1 = Texts(Read(dir / "tmpl001.jww"));
  for (const char* text : {"^@BMP1.jpg,60.000000,45.000000", "1 ", "title1 ", "2024-01-01 ",
                           "^@BMP2.jpg,33.750000,45.000000", "2 ", "^@BMP3.jpg,60.000000,45.000000"}) {
    EXPECT_TRUE(Holds(page1, text)) << text;
  }
  EXPECT_EQ(std::count(page1.begin(), page1.end(), " "), 1) << "the note";

  // The last page has one photograph for three slots. The unused picture boxes keep their
  // references, while the texts of those slots are blanked.
  const std::vector<std::string> page3 = Texts(Read(dir / "tmpl003.jww"));
  for (const char* text : {"^@BMP7.jpg,60.000000,45.000000", "7 ", "title7 ", "2024-01-07 ",
                           "^@BM??2,60,45", "^@BM??3,60,45"}) {
    EXPECT_TRUE(Holds(page3, text)) << text;
  }
  // Slots 2 and 3 have three texts each, which with the note makes 2 x 3 + 1 = 7.
  EXPECT_EQ(std::count(page3.begin(), page3.end(), " "), 7) << "slots 2 and 3 and the note";
  EXPECT_FALSE(std::filesystem::exists(dir / "tmpl004.jww"));
}

// Six photographs in two slots would make three pages. The cancel arrives at the first pump, when
// page 1 has been written: that page stays on disk, no second one is started, and the progress
// window is closed all the same.
TEST(AlbumPages, CancelStopsBeforeTheNextPage) {
  test::TempDir dir;
  const auto tmpl = WriteTemplate(dir.path(), 2);
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  progress.record.cancelAtPump = 1;
  const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), Photos(6), {}, progress);
  EXPECT_TRUE(run.cancelled);
  EXPECT_EQ(run.written, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "tmpl001.jww"));
  EXPECT_FALSE(std::filesystem::exists(dir / "tmpl002.jww"));
  EXPECT_TRUE(progress.record.closed);
}

// Slot 10 has to be read as ten and not as slot 1 followed by a zero, and both boxes that name
// slot 1 have to receive P1. The options put file names beside the row numbers and turn the dates
// off.
TEST(AlbumPages, SlotsPastNineAndRepeatedBoxesAreServed) {
  test::TempDir dir;
  const auto tmpl = WriteTemplate(dir.path(), 10);
  {
    CJwwDoc doc = Read(tmpl);
    AddText(doc, "^@BM??1,60,45");  // a second box of slot 1
    ASSERT_TRUE(doc.WriteFile(tmpl));
  }
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), Photos(10), {true, false}, progress);
  EXPECT_EQ(run.pages, 1);
  const std::vector<std::string> page = Texts(Read(dir / "tmpl001.jww"));
  // P10 has an even number and is therefore portrait, which gives 33.75 x 45 in the same box.
  EXPECT_TRUE(Holds(page, "^@BMP10.jpg,33.750000,45.000000"));
  EXPECT_TRUE(Holds(page, "10-P10.jpg "));
  EXPECT_EQ(std::count(page.begin(), page.end(), "^@BMP1.jpg,60.000000,45.000000"), 2);
  EXPECT_FALSE(Holds(page, "2024-01-01 "));  // dates off
}

TEST(AlbumPages, PhotosThatCannotBePlacedAreLeftOutAndTheRowNumbersKept) {
  test::TempDir dir;
  const auto tmpl = WriteTemplate(dir.path(), 2);
  std::vector<PhotoEntry> photos = Photos(4);
  // A size of zero marks a photograph that couldn't be read; its note becomes the reason given
  // after the file name in leftOut.
  photos[0].size = {};
  photos[0].note = "broken";
  // A comma would end the picture reference in the middle of the name.
  photos[2].fileName = "P,3.jpg";
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), photos, {}, progress);
  EXPECT_EQ(run.leftOut, (std::vector<std::string>{"P1.jpg: broken", "P,3.jpg: ファイル名にカンマがあります"}));
  // Two photographs remain for two slots, so one page is enough where four would have needed two.
  // They move up into slots 1 and 2 but keep their row numbers 2 and 4.
  EXPECT_EQ(run.pages, 1);
  const std::vector<std::string> page = Texts(Read(dir / "tmpl001.jww"));
  for (const char* text : {"^@BMP2.jpg,33.750000,45.000000", "2 ", "^@BMP4.jpg,33.750000,45.000000", "4 "}) {
    EXPECT_TRUE(Holds(page, text)) << text;
  }
}

// Someone who can write into the photo folder plants links under the names of the pages and
// the cover: they are refused and named, and the files they point at stay as they were.
TEST(AlbumPages, PagesAndTheCoverAreNeverWrittenThroughLinks) {
  test::TempDir dir, elsewhere;
  const auto tmpl = WriteTemplate(dir.path(), 1);
  const auto cover = WriteTemplate(elsewhere.path(), 1, "cover.jww");
  for (const char* name : {"victim1.jww", "victim2.jww"}) {
    std::ofstream(elsewhere / name, std::ios::binary) << "keep me";
  }
  // Writing to a path normally follows a link, so a plain overwrite of the page or the cover would
  // replace the content of the victim files.
  std::filesystem::create_symlink(elsewhere / "victim1.jww", dir / "tmpl001.jww");
  std::filesystem::create_symlink(elsewhere / "victim2.jww", dir / "cover.jww");
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  test::MessageRecorder messages;
  const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), Photos(2), {}, progress);
  // Two photographs in one slot make two pages. The refusal of page 1 is recorded in run.failures
  // and doesn't end the run, so page 2 is still written.
  EXPECT_EQ(run.written, 1);
  ASSERT_EQ(run.failures.size(), 1u);
  EXPECT_NE(run.failures[0].find((dir / "tmpl001.jww").string()), std::string::npos) << run.failures[0];
  EXPECT_FALSE(BuildAlbumCover(document, cover, dir.path()));
  // One message for the two calls together.
  EXPECT_EQ(messages.errors.size(), 1u);
  for (const char* name : {"victim1.jww", "victim2.jww"}) {
    const std::vector<uint8_t> bytes = test::ReadBytes(elsewhere / name);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "keep me") << name;
  }
  // The link itself has to survive too: a refusal neither deletes it nor puts a page in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "tmpl001.jww"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "tmpl002.jww"));
}

// The missing template is reported through the message recorder, and `started` stays false. The
// empty listing at the end shows that no page was left in the folder.
TEST(AlbumPages, ATemplateThatCannotBeReadIsRefusedWithAMessage) {
  test::TempDir dir;
  test::MessageRecorder messages;
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  const AlbumRun run = BuildAlbumPages(document, dir / "absent.jww", dir.path(), Photos(2), {}, progress);
  EXPECT_FALSE(run.started);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], "Error occurred: テンプレートファイル" + (dir / "absent.jww").string() + "がありません");
  EXPECT_TRUE(ListTemplates(dir.path()).empty());
}

TEST(AlbumPages, ATemplateWithoutPictureSlotsMakesOnePageWithItsPlaceholdersBlanked) {
  test::TempDir dir;
  const auto tmpl = WriteTemplate(dir.path(), 0, "notes.jww");
  {
    CJwwDoc doc = Read(tmpl);
    AddText(doc, "??1-6");
    AddText(doc, "plain");
    ASSERT_TRUE(doc.WriteFile(tmpl));
  }
  test::MessageRecorder messages;
  PlainAlbumDocument document;
  test::RecordingProgressHost progress;
  std::vector<PhotoEntry> photos = Photos(5);
  photos[0].size = {};  // unreadable, but no photograph goes in anyway
  const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), photos, {}, progress);
  EXPECT_TRUE(run.started);
  // With no slots to fill, an unreadable photograph isn't listed as left out.
  EXPECT_TRUE(run.leftOut.empty());
  EXPECT_EQ(run.pages, 1);
  EXPECT_EQ(run.files, std::vector<std::filesystem::path>{dir / "notes001.jww"});
  EXPECT_TRUE(messages.errors.empty());
  std::vector<std::string> page = Texts(Read(dir / "notes001.jww"));
  std::sort(page.begin(), page.end());
  EXPECT_EQ(page, (std::vector<std::string>{" ", " ", "plain"}));
  // A finished page in the template's own folder is listed as a template as well.
  EXPECT_EQ(ListTemplates(dir.path()), (std::vector<std::string>{"notes.jww", "notes001.jww"}));
}

TEST(AlbumPages, ShippedTemplatesTakeThePhotosAndTheirTexts) {
  const std::filesystem::path shipped = PLANOVIX_ALBUM_FILES;
  test::TempDir dir;
  // Five photographs fill the first page of a template with up to five slots. The picture count
  // below would fail for a shipped template with more slots until this number is raised.
  const std::vector<PhotoEntry> photos = Photos(5);
  for (const ShippedTemplate& t : kShippedTemplates) {
    const auto tmpl = shipped / std::string(t.folder) / std::string(t.fileName);
    ASSERT_TRUE(std::filesystem::exists(tmpl)) << tmpl;
    PlainAlbumDocument document;
    // Zero photographs per page marks a cover. It goes through BuildAlbumCover, which must leave
    // the number of entities and their texts as they are in the template.
    if (t.photosPerPage == 0) {
      ASSERT_TRUE(BuildAlbumCover(document, tmpl, dir.path()));
      const CJwwDoc cover = Read(CoverFilePath(dir.path(), tmpl)), original = Read(tmpl);
      EXPECT_EQ(cover.entities.size(), original.entities.size());
      std::vector<std::string> coverTexts = Texts(cover), originalTexts = Texts(original);
      std::sort(coverTexts.begin(), coverTexts.end());
      std::sort(originalTexts.begin(), originalTexts.end());
      EXPECT_EQ(coverTexts, originalTexts);
      EXPECT_TRUE(Holds(Texts(cover), "工 事 写 真 帳"));
      continue;
    }
    test::RecordingProgressHost progress;
    const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), photos, {}, progress);
    // Division rounded up: with two photographs per page (5 + 1) / 2 = 3, and with four (5 + 3) /
    // 4 = 2.
    const int pages = (5 + t.photosPerPage - 1) / t.photosPerPage;
    ASSERT_EQ(run.written, pages) << tmpl;
    const CJwwDoc first = Read(PageFilePath(dir.path(), tmpl, 1));
    int pictures = 0;
    for (const auto& e : first.entities) {
      if (e->GetRuntimeClass() != model::EntityClass::Moji) continue;
      const auto& text = static_cast<const CDataMoji&>(*e);
      EXPECT_FALSE(text.text.starts_with("??")) << text.text;
      if (!text.isImage) continue;
      ++pictures;
      // Photo n of the first page is Pn.jpg; odd ones are landscape.
      const int n = text.imagePath.size() == 6 ? text.imagePath[1] - '0' : 0;
      // A name such as "P3.jpg" has six characters with its digit at index 1. A path of another
      // length gives n = 0 and fails here.
      EXPECT_TRUE(n >= 1 && n <= t.photosPerPage) << text.imagePath;
      EXPECT_NEAR(text.imageWidth / text.imageHeight, n % 2 ? 4.0 / 3 : 3.0 / 4, 1e-6) << text.text;
    }
    EXPECT_EQ(pictures, t.photosPerPage);
    const std::vector<std::string> texts = Texts(first);
    EXPECT_TRUE(Holds(texts, "title1 "));
    // This is the date of P2, so a photo template needs at least two slots to pass.
    EXPECT_TRUE(Holds(texts, "2024-01-02 "));
    EXPECT_TRUE(Holds(texts, "撮影箇所"));
  }
}

// The points of everything `doc` draws on a vector print of its paper at scale 1 centred on
// the origin (device millimetres from the paper's top left corner) that fall outside the
// paper, and how many points were drawn.
std::pair<std::vector<render::PointF>, size_t> DrawnOutsidePaper(const CJwwDoc& doc,
                                                                 const std::filesystem::path& folder,
                                                                 test::FakeImageSource& images) {
  const model::PaperSize paper = model::GetPaperSize(doc.drawingSettings.paperSize);
  test::RecordingGraphics g;
  test::FakeFontSource fonts;
  // The canvas is given pointers to the recorder, the fonts and the images, so they have to
  // outlive the drawing below. The recorder keeps the calls, which are examined afterwards.
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  canvas.SetGraphics(&g);
  canvas.SetFontSource(&fonts);
  canvas.SetImageSource(&images);
  render::ConfigureVectorPrint(canvas, paper.width, paper.height, 600, {1, 0, 0, true});
  render::DrawEntities(doc, canvas, folder);
  std::vector<render::PointF> outside;
  size_t drawn = 0;
  auto check = [&](render::PointF p) {
    ++drawn;
    // Written as a negated "inside" test so that a coordinate that is not a number counts as
    // outside; comparing for "outside" directly would let it through.
    if (!(p.x >= 0 && p.x <= paper.width && p.y >= 0 && p.y <= paper.height)) outside.push_back(p);
  };
  for (const test::DrawCall& call : g.calls) {
    for (render::PointF p : call.points) check(p);
    for (render::PointF p : call.path.points()) check(p);
    // The destination rectangle is stored before its transform, so the corners are mapped first.
    // If all four lie on the paper, so does the whole picture, since the paper is a rectangle.
    if (call.kind == test::DrawCall::Kind::Image) {
      const render::RectF& d = call.destination;
      for (render::PointF corner : {render::PointF{d.x, d.y}, render::PointF{d.x + d.width, d.y},
                                    render::PointF{d.x, d.y + d.height},
                                    render::PointF{d.x + d.width, d.y + d.height}}) {
        check(call.transform.Map(corner));
      }
    }
  }
  return {outside, drawn};
}

// The shipped templates are A4 pages, which drawings hold as 297 × 210 landscape: every
// template and every page made from it, pictures and the longest texts included, lies
// within that paper wherever it is shown or printed.
TEST(AlbumPages, ShippedTemplatesAndTheirPagesLieWithinTheirPaper) {
  const std::filesystem::path shipped = PLANOVIX_ALBUM_FILES;
  test::TempDir dir;
  std::vector<PhotoEntry> photos = Photos(3);
  test::FakeImageSource images;
  // Makes the texts as long as they are likely to matter: twenty full-width characters take the
  // room of forty half-width ones, beyond the limit of twenty-four, so the narrowing is exercised
  // too. The pictures are registered under the page folder, where the bare file names on the pages
  // are looked for.
  for (PhotoEntry& p : photos) {
    p.fileName = "IMG_20240105_093007_" + p.fileName;
    images.Add(dir / p.fileName, int(p.size.width), int(p.size.height));
    for (int column = kFirstTextColumn; column <= kLastColumn; ++column) {
      p.texts[TextIndex(column)] = util::Utf8ToSjis("基礎配筋検査の状況を北側から撮影した写真");
    }
  }
  for (const ShippedTemplate& t : kShippedTemplates) {
    const auto tmpl = shipped / std::string(t.folder) / std::string(t.fileName);
    // The untouched template is checked first, followed by the pages made from it; for a cover the
    // template is the whole list.
    std::vector<std::filesystem::path> drawings{tmpl};
    if (t.photosPerPage > 0) {
      PlainAlbumDocument document;
      test::RecordingProgressHost progress;
      const AlbumRun run = BuildAlbumPages(document, tmpl, dir.path(), photos, {true, true}, progress);
      ASSERT_GE(run.written, 1) << tmpl;
      drawings.insert(drawings.end(), run.files.begin(), run.files.end());
    }
    for (const auto& path : drawings) {
      const CJwwDoc doc = Read(path);
      EXPECT_EQ(doc.drawingSettings.paperSize, 4u) << path;
      const auto [outside, drawn] = DrawnOutsidePaper(doc, dir.path(), images);
      // Without this a drawing that failed to draw would pass, since it has no points outside the
      // paper.
      EXPECT_GT(drawn, 100u) << path;
      // The message is put together only when the assertion fails, and then `outside` has a first
      // element to read.
      ASSERT_TRUE(outside.empty()) << path << ": " << outside.size() << " points off the paper, the first at ("
                                   << outside[0].x << ", " << outside[0].y << ") mm";
    }
  }
  // Three photographs for each of two photo templates; the number has to follow when a shipped
  // photo template is added or removed.
  EXPECT_EQ(images.loaded.size(), 6u) << "every photograph drawn on its page";
}

TEST(AlbumResources, FirstUseCopiesTheShippedFilesAndKeepsTheUsers) {
  const std::filesystem::path shipped = PLANOVIX_ALBUM_FILES;
  test::TempDir dir;
  const auto data = dir / "data";
  // TempFiles exists beforehand with a user's file in it, while TempCover is absent. The absent
  // folder has to be created and filled, and the existing one left without the shipped templates.
  std::filesystem::create_directories(data / "TempFiles");
  { std::ofstream(data / "TempFiles" / "mine.jww") << "x"; }
  EXPECT_TRUE(EnsureAlbumFiles(data, shipped).empty());
  EXPECT_EQ(ListTemplates(data / "TempCover"), (std::vector<std::string>{"cover.jww"}));
  EXPECT_EQ(ListTemplates(data / "TempFiles"), (std::vector<std::string>{"mine.jww"}));
  EXPECT_EQ(test::ReadBytes(data / "Bunrui.txt"), test::ReadBytes(shipped / "Bunrui.txt"));
  // The user has to be able to edit the copy, even where the shipped file is installed read-only.
  const auto perms = std::filesystem::status(data / "TempCover" / "cover.jww").permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

}  // namespace
}  // namespace planovix::album
