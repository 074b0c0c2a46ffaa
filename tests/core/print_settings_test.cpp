// The print settings without a printer: scale presets, the print area dialog's values, the
// header and footer macros and their file, where raster pages land and how they are banded.
#include <gtest/gtest.h>

#include <cmath>

#include "print/header_footer.h"
#include "print/hf_text_file.h"
#include "print/page_layout.h"
#include "print/print_area_logic.h"
#include "print/print_settings.h"
#include "model/builtin_palette.h"
#include "support/test_support.h"
#include "util/sjis.h"

namespace planovix::print {
namespace {

// The scale is cut, not rounded, to whole hundredths. 0.719 counts as 71 and gives index 3, where
// rounding would give 72, which no preset has. 0.705 is cut to 70 and finds no preset, so it gets
// 7, the index for a scale without a preset; 1.5 and 0 get it too.
TEST(PrintSettings, ThePresetIndexIsTheFirstPresetEqualToTheScaleInHundredths) {
  const struct {
    double scale;
    int index;
  } cases[] = {{2, 0}, {1.41, 1}, {1, 2}, {0.71, 3}, {0.719, 3}, {0.5, 4},
               {0.35, 5}, {0.25, 6}, {0.705, 7}, {1.5, 7}, {0, 7}};
  for (const auto& c : cases) EXPECT_EQ(PresetIndexForScale(c.scale), c.index) << c.scale;
}

TEST(PrintSettings, TheChosenScaleMustLieBetween25And200Percent) {
  // Both limits are accepted themselves, 0.25 and 2. NAN is in the table because every ordering
  // comparison with it is false, so a check that only looked for values below or above the limits
  // would let it through.
  const struct {
    double scale;
    bool accepted;
  } cases[] = {{1.5, true}, {0.25, true}, {2, true}, {3, false}, {0.2, false}, {NAN, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    test::MessageRecorder recorder;
    PrintSettings settings;
    model::DrawingSettings drawing;
    // The 7 differs from the 30 of the choice, so a refused choice that still wrote to the drawing
    // would show.
    drawing.printOriginX = 7;
    PrintAreaChoice choice{c.scale, 30, -40, {"a", "b", "c", "d", "e", "f"}};
    EXPECT_EQ(ApplyPrintAreaChoice(settings, drawing, choice), c.accepted);
    EXPECT_EQ(settings.headerFooter[5].text, "f") << "the texts are taken over either way";
    if (c.accepted) {
      EXPECT_EQ(settings.printScale, c.scale);
      EXPECT_EQ(drawing.printScale, c.scale);
      EXPECT_EQ(drawing.printOriginX, 30);
      EXPECT_EQ(drawing.printOriginY, -40);
      // This has to be an ASSERT: the next line dereferences the optional, which must not happen
      // when it is empty.
      ASSERT_TRUE(settings.savedOrigin);
      EXPECT_EQ(*settings.savedOrigin, (model::Point2{30, -40}));
      EXPECT_TRUE(recorder.messages.empty());
    } else {
      EXPECT_EQ(settings.printScale, 1);
      EXPECT_EQ(drawing.printScale, 1.0) << "the drawing is not changed";
      EXPECT_EQ(drawing.printOriginX, 7);
      EXPECT_FALSE(settings.savedOrigin);
      EXPECT_EQ(recorder.messages, std::vector<std::string>{std::string(kScaleRangeMessage)});
    }
  }
}

// At scale 0.5 a page covers twice its own size of the drawing: 203 / 0.5 = 406 and 289 / 0.5 =
// 578. The scale is set before the call because SetPrintArea reads it.
TEST(PrintSettings, ThePrintAreaIsThePageOverTheScale) {
  PrintSettings settings;
  settings.printScale = 0.5;
  SetPrintArea(settings, 203, 289);
  EXPECT_TRUE(settings.areaKnown);
  EXPECT_EQ(settings.areaWidth, 406);
  EXPECT_EQ(settings.areaHeight, 578);
  // A page of size zero means that no page is known. It clears the flag and the sizes, so the area
  // of an earlier page does not linger.
  SetPrintArea(settings, 0, 0);
  EXPECT_FALSE(settings.areaKnown);
  EXPECT_EQ(settings.areaWidth, 0);
}

TEST(PrintSettings, OnlyAChosenBasePointIsPutIntoPageFiles) {
  PrintSettings settings;
  model::DrawingSettings drawing;
  drawing.printOriginX = 5, drawing.printOriginY = 6;
  // savedOrigin is still empty here, and an empty one leaves the drawing's own base point of 5, 6
  // alone.
  RestoreSavedOrigin(settings, drawing);
  EXPECT_EQ(drawing.printOriginX, 5) << "until a base point is chosen each file keeps its own";
  settings.savedOrigin = model::Point2{-1, 2};
  RestoreSavedOrigin(settings, drawing);
  EXPECT_EQ(drawing.printOriginX, -1);
  EXPECT_EQ(drawing.printOriginY, 2);
}

TEST(PrintAreaDialog, ScalesAndBasePointsFromTheirTexts) {
  EXPECT_EQ(ScaleComboItems(0.705).back(), "任意倍率 (70.500000%)");
  EXPECT_EQ(ScaleComboItems(std::nullopt).back(), "任意倍率") << "opened on a preset";
  EXPECT_EQ(ScaleComboItems(1)[3], " 71% (A3→A4,A2→A3)");
  EXPECT_EQ(FreeScaleFromText("150"), 1.5);
  EXPECT_EQ(FreeScaleFromText("300"), 3) << "the dialog takes it; the range check comes after OK";
  // The text is evaluated as an expression in percent: 50 + 25 = 75, which is the scale 0.75.
  EXPECT_EQ(FreeScaleFromText("50+25"), 0.75);
  EXPECT_EQ(PresetScale(3), 0.71);
  EXPECT_EQ(PresetScale(9), 1) << "an index outside the list is 100 %";
  EXPECT_EQ(FormatBasePoint({1.5, -2}), "1.500000, -2.000000");
  // Two coordinates give a point, and each may be an expression. If either reaches 10000 in size,
  // both fall back to 0, so "10000, 5" gives 0, 0 and not 0, 5. A text with a single number gives
  // no point at all.
  const struct {
    const char* text;
    std::optional<model::Point2> point;
  } cases[] = {{"10, 20", model::Point2{10, 20}},     {"1+2,3*2", model::Point2{3, 6}},
               {"-9999.5, 0", model::Point2{-9999.5, 0}}, {"10000, 5", model::Point2{0, 0}},
               {"5, -12000", model::Point2{0, 0}},     {"12", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseBasePoint(c.text), c.point) << c.text;
}

TEST(HeaderFooter, MacrosAreReplacedEverywhere) {
  std::tm now{};
  // std::tm counts years from 1900 and months from 0, so these values are 5 January 2024, 09:30.
  now.tm_year = 2024 - 1900, now.tm_mon = 0, now.tm_mday = 5, now.tm_hour = 9, now.tm_min = 30;
  const struct {
    const char* text;
    int page, total;
    const char* expanded;
  } cases[] = {
      {"&[ページ番号]/&[総ページ数]", 3, 5, "3/5"},
      {"&[ページ番号]/&[総ページ数]", 1, 1, "1/1"},
      {"&[ファイル名] &[ページ番号]/&[総ページ数]", 2, 12, "plan01 2/12"},
      {"&[日付] &[時刻]", 1, 1, "2024/01/05 09:30"},
      {"&[ページ番号]-&[ページ番号] 図面", 4, 9, "4-4 図面"},
      {"&[未知] text", 1, 1, "&[未知] text"},
  };
  // The file macro gives the name without folder and extension, "plan01". A macro that occurs
  // twice is replaced twice, and one that is not known stays in the text as typed.
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandHeaderFooter(c.text, c.page, c.total, "/data/plan01.jww", now), c.expanded) << c.text;
  }
}

// Slots 0 to 2 run from left to right along the top and 3 to 5 along the bottom, so the remainder
// of the index by 3 gives the column: 4 is the centre and 5 the right.
TEST(HeaderFooter, SlotsSitInTheCornersAndCentresWithFontsInWholePoints) {
  EXPECT_EQ(SlotHorizontal(0), SlotAlign::Left);
  EXPECT_EQ(SlotHorizontal(4), SlotAlign::Centre);
  EXPECT_EQ(SlotHorizontal(5), SlotAlign::Right);
  EXPECT_TRUE(SlotAtTop(2));
  EXPECT_FALSE(SlotAtTop(3));
  // Pixels are points * dpi / 72, here 9 * 600 / 72 = 75. The points are cut to whole ones first,
  // so 9.9 gives 75 as well and not 82. The pixels are rounded: 10 * 300 / 72 = 41.67 gives 42.
  EXPECT_EQ(SlotFontPixels(9, 600), 75);
  EXPECT_EQ(SlotFontPixels(9.9, 600), 75);
  EXPECT_EQ(SlotFontPixels(10, 300), 42);
}

TEST(HeaderFooter, SizesOfAnyNumberAHandEditedFileHoldsGiveFontsWithinTheLimit) {
  // The sizes as HFText.txt gives them; the largest font is that of kMaxSlotPoints.
  const int largest = SlotFontPixels(kMaxSlotPoints, 600);
  // This is what 1000 points give at 600 dpi: 1000 * 600 / 72 = 8333.3.
  EXPECT_EQ(largest, 8333);
  struct Case {
    const char* line;
    int pixels;
  };
  // Converting NaN or a number beyond the range of int to int is undefined in C++, so the limits
  // have to be applied while the size is still a double. 3000000000 is such a number for a 32-bit
  // int. NaN and negative sizes end at 0, too large ones at the largest font.
  for (const Case& c : {Case{"nan", 0}, {"-nan", 0}, {"inf", largest}, {"-inf", 0}, {"1e300", largest},
                        {"-1e300", 0}, {"-5", 0}, {"3000000000", largest}}) {
    SCOPED_TRACE(c.line);
    // Six lines of texts and six of fonts come before the sizes, so after twelve line breaks the
    // value is the size of slot 0.
    const std::string file = std::string(12, '\n') + c.line + "\r\n";
    EXPECT_EQ(SlotFontPixels(ParseHfText(file)[0].size, 600), c.pixels);
  }
}

TEST(HfTextFile, SlotsReadBackAsWrittenAndShortFilesKeepTheRest) {
  test::TempDir dir;
  Slots headerFooter;
  headerFooter[1].text = "&[ファイル名] &[ページ番号]/&[総ページ数]";
  headerFooter[4].font = "ＭＳ 明朝";
  headerFooter[5].size = 12.5;
  // The folder "sub" does not exist yet; the writer has to create it.
  ASSERT_TRUE(WriteHfTextFile(dir / "sub" / "HFText.txt", headerFooter));
  const std::vector<uint8_t> bytes = test::ReadBytes(dir / "sub" / "HFText.txt");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find(util::Utf8ToSjis(headerFooter[1].text) + "\r\n"), std::string::npos) << "Shift-JIS, CR LF";
  EXPECT_NE(text.find("12.500000\r\n"), std::string::npos);
  const Slots back = ReadHfTextFile(dir / "sub" / "HFText.txt");
  // The sizes can be compared exactly because 12.5 loses nothing in the six decimals of the file.
  for (int i = 0; i < kSlotCount; ++i) {
    EXPECT_EQ(back[i].text, headerFooter[i].text);
    EXPECT_EQ(back[i].font, headerFooter[i].font);
    EXPECT_EQ(back[i].size, headerFooter[i].size);
  }
  // The first six lines are the texts of slots 0 to 5 and the seventh is the font of slot 0. The
  // file ends there, so the fonts from slot 1 on and all sizes keep their defaults.
  const Slots partial = ParseHfText("head\r\n\r\n\r\n\r\n\r\nfoot\r\nIPAGothic\r\n");
  EXPECT_EQ(partial[0].text, "head");
  EXPECT_EQ(partial[5].text, "foot");
  EXPECT_EQ(partial[0].font, "IPAGothic");
  EXPECT_EQ(partial[1].font, kDefaultSlotFont);
  EXPECT_EQ(partial[3].size, kDefaultSlotSize);
  // A file that does not exist is no error; it reads as the default slots.
  EXPECT_EQ(ReadHfTextFile(dir / "missing.txt")[0].font, kDefaultSlotFont);
}

TEST(PrintAreaDialog, TheScaleThatFitsAPaperLargerThanThePrinters) {
  // The result is the smaller of the two side ratios, cut to thousandths. For the 4 mm margins
  // these are 289 / 297 = 0.973 and 202 / 210 = 0.9619, which gives 0.961. There is no result when
  // the paper fits already, when the scale would fall below 0.25, or when the printable size is
  // zero.
  const struct {
    const char* what;
    double paperWidth, paperHeight, printableWidth, printableHeight;
    std::optional<double> scale;
  } cases[] = {
      {"A3 on A4 lying", 420, 297, 297, 210, 0.707},
      {"A3 on A4 standing", 420, 297, 210, 297, 0.5},
      {"A4 on A4 to the edge", 297, 210, 297, 210, std::nullopt},
      {"A4 on A4 with 4 mm margins", 297, 210, 289, 202, 0.961},
      {"A0 on A4: below 25 %", 1189, 841, 210, 297, std::nullopt},
      {"no printer", 420, 297, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<double> scale = FittingScale(c.paperWidth, c.paperHeight, c.printableWidth, c.printableHeight);
    ASSERT_EQ(scale.has_value(), c.scale.has_value());
    if (!scale) continue;
    EXPECT_NEAR(*scale, *c.scale, 1e-9);
    // This is why the scale is cut and not rounded: 210 * 0.962 = 202.02 would no longer fit into
    // 202.
    EXPECT_LE(c.paperWidth * *scale, c.printableWidth);
    EXPECT_LE(c.paperHeight * *scale, c.printableHeight);
  }
}

TEST(PageLayout, RasterPagesSitTheOffsetsMillimetresUpAndLeft) {
  // A4 at 600 dpi with 4.23 mm (100 dots) of physical offset on each side.
  PrinterMetrics m{600, 600, 4960, 7016, 100, 100, 201, 288};
  ASSERT_TRUE(m.valid());
  const RasterPage page = PlanRasterPage(m);
  // The printable dots are the physical ones less the offset on both sides: 4960 - 2 * 100 = 4760,
  // and below 7016 - 2 * 100 = 6816.
  EXPECT_EQ(page.widthDots, 4760);
  EXPECT_EQ(page.heightDots, 6816);
  // 100 dots at 600 dpi are 100 / 600 * 25.4 = 4.23 mm, of which the whole 4 are used, negative
  // for up and left.
  EXPECT_EQ(page.destX, -4);
  EXPECT_EQ(page.destY, -4);
  EXPECT_NEAR(m.PrintableWidthMm(), 4760 / 600.0 * 25.4, 1e-9);
  render::TDPrnCanvas2d canvas(model::BuiltinPalette());
  ConfigureRasterPage(canvas, m, {0.5, 10, 20, false});
  const render::WindowExtent w = canvas.GetWindow();
  // The window is centred on the base point 10, 20 and shows the printable size divided by the
  // scale. At 0.5 the 201.5 mm of the page show 403 units, so the left edge lies 201.5 left of 10.
  EXPECT_NEAR(w.xMin, 10 - m.PrintableWidthMm() / 0.5 / 2, 1e-6);
  EXPECT_NEAR((w.yMin + w.yMax) / 2, 20, 1e-6);
  EXPECT_NEAR(w.yMax - w.yMin, m.PrintableHeightMm() / 0.5, 1e-6);
  ConfigureVectorPage(canvas, m, {2, 0, 0, true});
  EXPECT_EQ(canvas.deviceWidth(), 201);
  // A vector page is measured in whole millimetres, 201 by 288, instead of dots. At scale 2 it
  // shows 288 / 2 = 144 units in height, half of them above the base point 0.
  EXPECT_NEAR(canvas.GetWindow().yMax, 288 / 2.0 / 2, 1e-6);
  EXPECT_FALSE(PrinterMetrics{}.valid());
}

TEST(PageLayout, BandsCoverThePageWithinTheMemoryGoal) {
  // A pixel takes 4 bytes. The page of 7016 by 9921 needs 278422944 bytes, which is 1.7 times the
  // goal of 160 MiB and 4.1 times that of 64 MiB, hence 2 and 5 bands. A row of 100 pixels needs
  // 400 bytes; a goal of 1 byte still gives one row per band, since a row is never divided.
  const struct {
    int width, height;
    size_t goal;
    size_t bands;
  } cases[] = {{4760, 6816, size_t{200} << 20, 1},
               {7016, 9921, size_t{160} << 20, 2},
               {7016, 9921, size_t{64} << 20, 5},
               {100, 7, 400, 7},
               {100, 7, 1, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.goal);
    const std::vector<Band> bands = PlanBands(c.width, c.height, c.goal);
    ASSERT_EQ(bands.size(), c.bands);
    int next = 0;
    for (const Band& b : bands) {
      EXPECT_EQ(b.top, next);
      // The last band is the lowest and no other exceeds it by more than one row: 9921 rows in 5
      // bands make one of 1985 and four of 1984.
      EXPECT_GE(b.height, bands.back().height);
      EXPECT_LE(b.height - bands.back().height, 1);
      if (c.bands > 1) {
        // The goal can be smaller than a single row, so one row is the least that a band is
        // allowed.
        EXPECT_LE(size_t(b.height) * c.width * 4, std::max<size_t>(c.goal, c.width * 4));
      }
      next += b.height;
    }
    EXPECT_EQ(next, c.height);
  }
  EXPECT_TRUE(PlanBands(0, 10, 100).empty());
}

}  // namespace
}  // namespace planovix::print
