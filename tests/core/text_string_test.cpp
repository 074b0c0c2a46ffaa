#include "model/text_string.h"

#include <gtest/gtest.h>

#include "model/data_moji.h"
#include "model/image_reference.h"
#include "util/sjis.h"

namespace planovix::model {
namespace {

TEST(TextString, MeasureText) {
  struct Case {
    std::u16string text;
    double w, s, theta, expected;
  };
  const double h = 3;  // the height never changes the width
  const Case cases[] = {
      {u"ABC", 3, 0, 0, 4.5},
      {u"", 3, 0, 0, 0},
      {u"図面", 3, 0, 0, 6},
      {u"ｱｲ", 4, 0, 0, 4},            // half-width katakana
      {u"AB", 3, 1, 0, 2 * (1.5 + 1) - 1},  // a half cell: (w/2 + s) - s/2
      {u"図", 3, 1, 0, 4},
      {u"図", 2, 0, 60, 1},            // cos 60 = 0.5
      {u"m^u2", 3, 0, 0, 3},           // glyph + sequence, half a cell each
      {u"10^o5", 3, 0, 0, 3},          // the overlay adds nothing
      {u"^*^!x", 3, 0, 0, 6},          // the style switch is off after ^*
      {u"^!x", 3, 0, 0, 1.5},
      {u"^*^^^!x", 3, 0, 0, 4.5},      // ^^ turns sequences on again
      {u"^wAB", 3, 0, 0, 0},
      {u"^wA図", 3, 0, 0, 3},          // consumes ^wA only
      {u"^wA", 3, 0, 0, 0},
      {u"^w図", 3, 0, 0, 1.5 + 1.5 + 3},  // no sequence: ^, w and 図 step on their own
      {u"^$A", 3, 0, 0, 0},
      {u"^", 3, 0, 0, 1.5},
      {u"^z", 3, 0, 0, 3},
      {u"^d", 3, 0, 0, 1.5},           // cut short by the end
      {u"^\\x", 3, 0, 0, 1.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MeasureText(c.text, c.w, h, c.s, c.theta), c.expected, 1e-12)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(TextString, ShiftJisTextsMeasureAsTheirConversion) {
  // Decoding while measuring must see the units converting the string first gives, damaged
  // bytes included: a lead byte at the end, a lead byte before a byte it cannot pair with,
  // bytes that start no character, and sequences looking at half-width katakana.
  const std::string cases[] = {
      "ABC",
      "\x90\x7D\x96\xCA",            // 図面
      "^w\xB1\xB2",                    // ^w and two half-width katakana
      "^w\xB1\x90\x7D",               // ^w, a half-width katakana, then 図
      "^$\xB1x",
      "a\x81",                         // lead byte at the end
      "\x81 b",                        // lead byte before a space
      "\x85\x40",                     // a pair the code page leaves empty
      "\x80\xA0\xFD\xFE\xFF^",
      "^*^!\x82\xA0^^^!x^",
      "^w\x81",
  };
  for (const std::string& text : cases) {
    EXPECT_DOUBLE_EQ(MeasureTextSjis(text, 3, 3, 0.5, 20),
                     MeasureText(util::SjisToUtf16(text), 3, 3, 0.5, 20))
        << text;
  }
}

TEST(TextString, StepsConsumeWhatTheSequenceNeeds) {
  auto steps = ParseTextSteps(u"a^bXc");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].kind, TextStep::Kind::Sequence);
  EXPECT_EQ(steps[1].start, 1u);
  EXPECT_EQ(steps[1].length, 3u);
  EXPECT_EQ(steps[2].start, 4u);
}

TEST(ImageReference, Parse) {
  ImageReferenceFields f;
  EXPECT_FALSE(ParseImageReference("photo.jpg,80,60", f));
  ASSERT_TRUE(ParseImageReference("^@BMphoto.jpg,80,60", f));
  EXPECT_EQ(f.imagePath, "photo.jpg");
  EXPECT_EQ(f.imageFolder, "");
  EXPECT_EQ(f.imageWidth, 80);
  EXPECT_EQ(f.imageHeight, 60);
  EXPECT_EQ(f.cropX, 0);
  EXPECT_EQ(f.imageAngle, 0);
  EXPECT_EQ(f.imageExtra[1], 0);

  ASSERT_TRUE(ParseImageReference("^@BMC:\\dir\\sub\\a.jpg,1.5,2,,0.25,1,30,7,8,9", f));
  EXPECT_EQ(f.imagePath, "C:\\dir\\sub\\a.jpg");
  EXPECT_EQ(f.imageFolder, "C:\\dir\\sub\\");
  EXPECT_EQ(f.imageWidth, 1.5);
  EXPECT_EQ(f.cropX, 0);  // empty field
  EXPECT_EQ(f.cropY, 0.25);
  EXPECT_EQ(f.cropScale, 1);
  EXPECT_EQ(f.imageAngle, 30);
  EXPECT_EQ(f.imageExtra[0], 7);
  EXPECT_EQ(f.imageExtra[1], 8);

  ASSERT_TRUE(ParseImageReference("^@BM", f));
  EXPECT_EQ(f.imagePath, "");
  ASSERT_TRUE(ParseImageReference("^@BMx.png, 12abc,+3", f));
  EXPECT_EQ(f.imageWidth, 12);
  EXPECT_EQ(f.imageHeight, 3);
}

TEST(ImageReference, FolderOfAPath) {
  const std::pair<std::string, std::string> cases[] = {
      {"a.jpg", ""},
      {"dir/a.jpg", "dir/"},
      {"/home/u/a.jpg", "/home/u/"},
      {"C:\\a\\b.jpg", "C:\\a\\"},
      {"C:b.jpg", "C:"},
      {"\\\\server\\share\\b.jpg", "\\\\server\\share\\"},
      // "ソ" is 0x83 0x5C: its second byte is no separator.
      {"\x83\x5C.jpg", ""},
      {"d\\\x83\x5C\\x.jpg", "d\\\x83\x5C\\"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(ImageFolderOf(path), folder) << path;
}

TEST(ImageReference, WrittenForms) {
  EXPECT_EQ(WriteImageReferenceFull("a.jpg", 80, 60, 0, 0, 1, 0),
            "^@BMa.jpg,80.000000,60.000000,0.000000,0.000000,1.000000,0.000000");
  EXPECT_EQ(WriteImageReferenceShort("b.png", 12.5, -3),
            "^@BMb.png,12.500000,-3.000000");
}

TEST(CDataMoji, TextBoxAndEndPoint) {
  CDataMoji text;
  text.startX = 10;
  text.startY = 20;
  text.charWidth = 4;
  text.charHeight = 5;
  text.textAngle = 90;
  text.text = "AB";
  text.endX = text.endY = 999;
  text.UpdateFromText();
  EXPECT_EQ(text.isImage, 0);
  // Width 4 (two half cells), turned by 90 degrees.
  EXPECT_NEAR(text.textBox[1].x, 5, 1e-12);
  EXPECT_NEAR(text.textBox[1].y, 20, 1e-12);
  EXPECT_NEAR(text.textBox[2].x, 5, 1e-12);
  EXPECT_NEAR(text.textBox[2].y, 24, 1e-12);
  EXPECT_NEAR(text.endX, 10, 1e-12);
  EXPECT_NEAR(text.endY, 24, 1e-12);

  // An image reference keeps its stored end point and takes the angle it carries.
  text.text = "^@BMa.jpg,80,60,0,0,1,45";
  text.endX = text.endY = 999;
  text.UpdateFromText();
  EXPECT_EQ(text.isImage, 1);
  EXPECT_EQ(text.textAngle, 45);
  EXPECT_EQ(text.imageWidth, 80);
  EXPECT_EQ(text.endX, 999);
  EXPECT_EQ(text.endY, 999);

  // Back to a plain text, the image fields are cleared.
  text.text = "x";
  text.UpdateFromText();
  EXPECT_EQ(text.isImage, 0);
  EXPECT_EQ(text.imagePath, "");
}

}  // namespace
}  // namespace planovix::model
