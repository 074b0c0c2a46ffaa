// The character conversions of a drawing: kinds, spacing, font, whole strings and words, on
// strings, on a drawing built here, on a real drawing, and through planovix-cli.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "model/data_block.h"
#include "model/data_list.h"
#include "model/data_moji.h"
#include "model/data_sunpou.h"
#include "model/jww_doc.h"
#include "model/text_string.h"
#include "support/test_support.h"
#include "texttools/char_kind.h"
#include "texttools/exception_rows.h"
#include "texttools/replace_word.h"
#include "texttools/text_conversions.h"
#include "util/sjis.h"

namespace planovix::texttools {
namespace {

using model::CDataMoji;
using model::CJwwDoc;

// Test texts are written in UTF-8 and held, as drawings hold them, in Shift-JIS.
std::string Sjis(std::string_view utf8) { return util::Utf8ToSjis(utf8); }
std::string Utf8(std::string_view sjis) { return util::SjisToUtf8(sjis); }

std::vector<std::string> SjisList(std::initializer_list<std::string_view> utf8) {
  std::vector<std::string> out;
  for (std::string_view s : utf8) out.push_back(Sjis(s));
  return out;
}

struct KindCase {
  int kind;
  std::string exceptions;  // UTF-8, one exception per character
  std::string text, expected;
};

TEST(ConvertCharKindText, Table) {
  const KindCase cases[] = {
      {0, "", "１２３，４５６．７ｍ", "123,456.7ｍ"},
      {0, "１", "１２", "１2"},
      {1, "", "12.5-3+x", "１２．５－３＋x"},
      {2, "", "ヴァ、", "ｳﾞｧ、"},
      {2, "", "ガッコー「ポ」・", "ｶﾞｯｺｰ｢ﾎﾟ｣・"},
      {2, "ッ", "ッド", "ッﾄﾞ"},
      {3, "", "ｶﾞｷﾟﾊﾟﾞ", "ガ\u3000パ"},
      {3, "", "ﾃﾞｰﾀ､｡｢ｦﾝ｣", "データ、。「ヲン」"},
      {3, "ｶ", "ｶﾞ", "ｶ"},
      {3, "ﾞ", "ｶﾞ", "カﾞ"},
      {3, "", "ｳﾞ", "\u3000"},
      {3, "", "｣ﾞAﾟ", "\u3000A"},
      {3, "", "ﾞﾞ", "\u3000"},
      {4, "", "ＡＢｃ１", "ABc１"},
      {5, "", "Ab1", "Ａｂ1"},
      {5, "b", "Ab", "Ａb"},
      {6, "", "。．”￥～", "..\"\\~"},
      {7, "", "a.b/c", "a．b／c"},
      {7, "/", "a/", "a/"},
      {8, "", "ひらがなとカナ", "ヒラガナトカナ"},
      {8, "が", "がぎ", "がギ"},
      {9, "", "カタカナヴヵ漢", "かたかなヴヵ漢"},
      // Two-byte characters whose trail byte is an ASCII character are whole characters:
      // ソ and 表 end in 0x5C (a backslash), ア in 0x41 ("A"), ー in 0x5B ("[").
      {7, "", "ソ表ー", "ソ表ー"},
      {5, "", "アA", "アＡ"},
  };
  for (const KindCase& c : cases) {
    CharKind kind;
    ASSERT_TRUE(CharKindFromIndex(c.kind, kind));
    std::vector<std::string> exceptions = SplitSjisCharacters(Sjis(c.exceptions));
    EXPECT_EQ(Utf8(ConvertCharKindText(Sjis(c.text), kind, exceptions)), c.expected)
        << "kind " << c.kind << " on " << c.text;
  }
  CharKind kind;
  EXPECT_FALSE(CharKindFromIndex(10, kind));
  EXPECT_FALSE(CharKindFromIndex(-1, kind));
}

TEST(ConvertCharKindText, BytesThatAreNoCharacterPassThrough) {
  // A byte no character starts with, and a lead byte that ends the string.
  EXPECT_EQ(ConvertCharKindText("\x80" "1\x82", CharKind::HalfDigitsToFull, {}),
            "\x80" + Sjis("１") + "\x82");
}

TEST(ConvertCharKindText, SymbolAndLetterTablesHitTheirShiftJisCodes) {
  // The full-width symbols by their Shift-JIS codes, in the order of the half-width column
  // "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~" "." "･" "｢" "｣".
  const uint16_t kFull[] = {0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169,
                            0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E, 0x8146,
                            0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x816D, 0x818F,
                            0x816E, 0x814F, 0x8151, 0x8165, 0x816F, 0x8162, 0x8170, 0x8160,
                            0x8142, 0x8145, 0x8175, 0x8176};
  const std::string half = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~.\xA5\xA2\xA3";
  ASSERT_EQ(half.size(), std::size(kFull));
  for (size_t i = 0; i < half.size(); ++i) {
    std::string full{static_cast<char>(kFull[i] >> 8), static_cast<char>(kFull[i] & 0xFF)};
    EXPECT_EQ(ConvertCharKindText(full, CharKind::FullSymbolsToHalf, {}), half.substr(i, 1)) << i;
    // The second full stop (。) is never reached from "."; the first match wins.
    std::string back = half[i] == '.' ? "\x81\x44" : full;
    EXPECT_EQ(ConvertCharKindText(half.substr(i, 1), CharKind::HalfSymbolsToFull, {}), back) << i;
  }
  std::string letters, fullLetters;
  for (int i = 0; i < 26; ++i) {
    letters += static_cast<char>('A' + i);
    fullLetters += {'\x82', static_cast<char>(0x60 + i)};
  }
  for (int i = 0; i < 26; ++i) {
    letters += static_cast<char>('a' + i);
    fullLetters += {'\x82', static_cast<char>(0x81 + i)};
  }
  EXPECT_EQ(ConvertCharKindText(letters, CharKind::HalfLettersToFull, {}), fullLetters);
  EXPECT_EQ(ConvertCharKindText(fullLetters, CharKind::FullLettersToHalf, {}), letters);
}

struct WordCase {
  std::string text, word, replacement, expected;  // Shift-JIS bytes
};

TEST(ReplaceWordText, Table) {
  const std::string a = "\x83\x41", i = "\x83\x43", so = "\x83\x5C";  // ア, イ, ソ
  const WordCase cases[] = {
      {"AAA", "AA", "B", "BA"},
      {"ab", "a", "aa", "aab"},
      {"abc", "", "x", "abc"},
      {Sjis("図面図面"), Sjis("図面"), "Plan", "PlanPlan"},
      // A word never matches the trail byte of a character ...
      {a + "A", "A", "x", a + "x"},
      {so + "\\", "\\", "/", so + "/"},
      // ... nor the trail byte of one and the lead byte of the next ...
      {a + i, "A\x83", "x", a + i},
      // ... nor stops inside a character.
      {"A" + a, "A\x83", "x", "A" + a},
      {"A" + a + "A" + a, "A" + a, "-", "--"},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(ReplaceWordText(c.text, c.word, c.replacement), c.expected)
        << Utf8(c.text) << " / " << Utf8(c.word);
  }
}

// A drawing with a plain text, an image reference, a dimension, a text on a hidden layer and
// an insertion of a block whose definition holds a text: each string "ＡＢ１".
struct Drawing {
  CJwwDoc doc;
  CDataMoji *plain, *image, *hidden, *inBlock;
  model::CDataSunpou* dimension;

  Drawing() {
    const std::string text = Sjis("ＡＢ１");
    auto add = [&](std::string s, uint16_t layer) {
      auto moji = std::make_unique<CDataMoji>();
      moji->startX = 10;
      moji->layer = layer;
      moji->text = std::move(s);
      moji->UpdateFromText();
      CDataMoji* raw = moji.get();
      doc.entities.push_back(std::move(moji));
      return raw;
    };
    plain = add(text, 0);
    image = add(Sjis("^@BMＡＢ１.jpg,80,60"), 0);
    auto dim = std::make_unique<model::CDataSunpou>();
    dim->dimText.text = text;
    dim->dimText.UpdateFromText();
    dimension = dim.get();
    doc.entities.push_back(std::move(dim));
    hidden = add(text, 1);
    doc.drawingSettings.layerState[0][1] = model::kHidden;
    hidden->fontName = "Gothic";
    auto definition = std::make_unique<model::CDataList>();
    definition->blockNumber = 1;
    auto member = std::make_unique<CDataMoji>();
    member->text = text;
    inBlock = member.get();
    definition->entities.push_back(std::move(member));
    doc.blockDefinitions.push_back(std::move(definition));
    auto insertion = std::make_unique<model::CDataBlock>();
    insertion->blockNumber = 1;
    doc.entities.push_back(std::move(insertion));
  }
};

TEST(TextConversions, WhichTextsEachOperationReaches) {
  const std::string initial = Sjis("ＡＢ１");
  {
    Drawing d;
    EXPECT_EQ(ConvertCharKind(d.doc, CharKind::FullLettersToHalf, {}), 3);
    EXPECT_EQ(Utf8(d.plain->text), "AB１");
    EXPECT_EQ(Utf8(d.hidden->text), "AB１");
    EXPECT_EQ(Utf8(d.dimension->dimText.text), "AB１");
    EXPECT_EQ(d.image->text, Sjis("^@BMＡＢ１.jpg,80,60"));
    EXPECT_EQ(d.inBlock->text, initial);
    // Nothing left to convert: nothing counts.
    EXPECT_EQ(ConvertCharKind(d.doc, CharKind::FullLettersToHalf, {}), 0);
  }
  {
    Drawing d;
    EXPECT_EQ(SetCharSpacing(d.doc, 1.5), 3);
    EXPECT_EQ(d.plain->charSpacing, 1.5);
    EXPECT_EQ(d.dimension->dimText.charSpacing, 1.5);
    EXPECT_EQ(d.image->charSpacing, 0);
    // The rectangle and end point follow the new spacing.
    EXPECT_DOUBLE_EQ(d.plain->endX, 10 + model::MeasureTextSjis(initial, 3, 3, 1.5, 0));
    EXPECT_DOUBLE_EQ(d.plain->textBox[2].x, d.plain->endX);
  }
  {
    Drawing d;
    std::vector<std::string> fonts;
    EXPECT_EQ(CollectFontNames(d.doc, fonts), 0);
    EXPECT_EQ(fonts, (std::vector<std::string>{Sjis("ＭＳ ゴシック"), "Gothic"}));
    EXPECT_EQ(ChangeFont(d.doc, "Mincho", {"Gothic"}), 3);  // the exception counts too
    EXPECT_EQ(d.plain->fontName, "Mincho");
    EXPECT_EQ(d.dimension->dimText.fontName, "Mincho");
    EXPECT_EQ(d.hidden->fontName, "Gothic");
    EXPECT_NE(d.image->fontName, "Mincho");
  }
  {
    Drawing d;
    std::vector<std::string> strings;
    EXPECT_EQ(CollectStrings(d.doc, strings), 3);
    EXPECT_EQ(strings, (std::vector<std::string>{initial, d.image->text, initial}));
    // The hidden text keeps its string although it equals the one to find.
    EXPECT_EQ(ReplaceStrings(d.doc, {Sjis("ＸＹ"), initial}, "Z"), 1);
    EXPECT_EQ(d.plain->text, "Z");
    EXPECT_DOUBLE_EQ(d.plain->endX, 10 + model::MeasureTextSjis("Z", 3, 3, 0, 0));
    EXPECT_EQ(d.hidden->text, initial);
    EXPECT_EQ(d.dimension->dimText.text, initial);
  }
  {
    Drawing d;
    EXPECT_EQ(ReplaceWord(d.doc, Sjis("Ｂ"), "b"), 2);
    EXPECT_EQ(Utf8(d.plain->text), "Ａb１");
    // The image reference is read again from its new string.
    EXPECT_EQ(Utf8(d.image->imagePath), "Ａb１.jpg");
    EXPECT_EQ(d.image->isImage, 1);
    EXPECT_EQ(d.hidden->text, initial);
    EXPECT_EQ(d.dimension->dimText.text, initial);
    EXPECT_EQ(d.inBlock->text, initial);
    EXPECT_EQ(ReplaceWord(d.doc, "", "b"), 0);
  }
}

TEST(TextConversions, StringReplacementIsExact) {
  Drawing d;
  d.plain->text = "ABC";
  d.hidden->text = "abc";
  d.doc.drawingSettings.layerState[0][1] = model::kEditable;
  EXPECT_EQ(ReplaceStrings(d.doc, {"abc"}, ""), 1);
  EXPECT_EQ(d.plain->text, "ABC");
  EXPECT_EQ(d.hidden->text, "");
}

TEST(ExceptionRows, RowsFileAndCharacters) {
  test::TempDir dir;
  {
    std::ofstream file(dir / "ExText.txt", std::ios::binary);
    file << "ABC\r\n" << Sjis("ｶ") << "\r\n\r\n" << Sjis("あい") << "\n";
  }
  std::vector<std::string> lines = ReadExceptionFile(dir / "ExText.txt");
  EXPECT_EQ(lines, (std::vector<std::string>{"ABC", Sjis("ｶ"), "", Sjis("あい")}));
  EXPECT_TRUE(ReadExceptionFile(dir / "missing.txt").empty());
  {
    std::ofstream file(dir / "large.txt", std::ios::binary);
    file << std::string(kExceptionFileLimit + 1, 'x');
  }
  EXPECT_TRUE(ReadExceptionFile(dir / "large.txt").empty());

  const struct {
    CharKind kind;
    size_t rows;
    std::string first, last;
  } kinds[] = {
      {CharKind::FullDigitsToHalf, 14, "０", "＋"},
      {CharKind::HalfKatakanaToFull, 62, "ｱ", "ﾟ"},
      {CharKind::FullKatakanaToHalf, 85, "ア", "ポ"},
      {CharKind::KatakanaToHiragana, 85, "ア", "ポ"},
      {CharKind::HiraganaToKatakana, 85, "あ", "ぽ"},
      {CharKind::HalfSymbolsToFull, 35, "!", "｣"},
      {CharKind::FullSymbolsToHalf, 36, "！", "」"},
  };
  for (const auto& k : kinds) {
    std::vector<std::string> rows = ExceptionRows(k.kind, lines);
    ASSERT_EQ(rows.size(), k.rows + lines.size()) << static_cast<int>(k.kind);
    EXPECT_EQ(Utf8(rows.front()), k.first);
    EXPECT_EQ(Utf8(rows[k.rows - 1]), k.last);
    EXPECT_EQ(rows.back(), lines.back());
  }
  // Only the first character of a row counts; an empty row stands for none.
  EXPECT_EQ(ExceptionCharacters({"ABC", Sjis("あい"), ""}), SjisList({"A", "あ"}));
  EXPECT_EQ(Utf8(CharKindDisplayText(CharKind::HalfLettersToFull)),
            "半角ABC\u3000 → 全角ＡＢＣ");
}

// A real drawing: the words change where the texts are shown, and the file written reads
// back as the drawing in memory.
TEST(TextConversions, WordReplacementOnARealDrawing) {
  PLANOVIX_REQUIRE_FIXTURES();
  test::TempDir dir;
  std::filesystem::copy(test::FixturesDir() / "jww" / "Test5.jww", dir / "page.jww");
  CJwwDoc doc;
  std::string error;
  ASSERT_TRUE(doc.ReadFile(dir / "page.jww", &error)) << error;
  std::vector<std::string> before;
  ASSERT_GT(CollectStrings(doc, before), 0);
  // The first two-byte character of the first string that has one.
  std::string word;
  for (const std::string& s : before) {
    for (size_t i = 0; i + 1 < s.size() && word.empty(); ++i) {
      if (util::IsSjisLeadByte(static_cast<unsigned char>(s[i]))) word = s.substr(i, 2);
    }
  }
  ASSERT_FALSE(word.empty());
  std::vector<std::string> expected;
  int changes = 0;
  for (const auto& entity : doc.entities) {
    if (entity->GetRuntimeClass() != model::EntityClass::Moji) continue;
    const std::string& s = static_cast<const CDataMoji&>(*entity).text;
    bool shown = doc.IsVisible(*entity);
    expected.push_back(shown ? ReplaceWordText(s, word, "#") : s);
    changes += expected.back() != s;
  }
  EXPECT_EQ(ReplaceWord(doc, word, "#"), changes);
  EXPECT_GT(changes, 0);
  ASSERT_TRUE(doc.WriteFile(dir / "page.jww", &error)) << error;
  CJwwDoc again;
  ASSERT_TRUE(again.ReadFile(dir / "page.jww", &error)) << error;
  std::vector<std::string> after;
  CollectStrings(again, after);
  EXPECT_EQ(after, expected);
  EXPECT_EQ(again.WriteBytes(), doc.WriteBytes());
}

// The strings of the texts of a drawing file, UTF-8, sorted (reading orders the entities by
// the drawing's options).
std::vector<std::string> StringsOf(const std::filesystem::path& path) {
  CJwwDoc doc;
  std::vector<std::string> strings;
  if (!doc.ReadFile(path)) return {"(unreadable)"};
  CollectStrings(doc, strings);
  for (std::string& s : strings) s = Utf8(s);
  std::sort(strings.begin(), strings.end());
  return strings;
}

TEST(TextCli, ConvertsEachFileAndReportsTheOnesThatFail) {
  test::TempDir dir;
  {
    CJwwDoc doc;
    for (std::string_view s : {"図面A", "１２"}) {
      auto text = std::make_unique<CDataMoji>();
      text->text = Sjis(s);
      text->UpdateFromText();
      doc.entities.push_back(std::move(text));
    }
    ASSERT_TRUE(doc.WriteFile(dir / "a.jww"));
  }
  const std::vector<uint8_t> drawing = test::ReadBytes(dir / "a.jww");
  std::filesystem::copy(dir / "a.jww", dir / "b.jww");
  {
    std::ofstream(dir / "bad.jww", std::ios::binary) << "not a drawing at all";
    std::ofstream cut(dir / "cut.jww", std::ios::binary);
    cut.write(reinterpret_cast<const char*>(drawing.data()), drawing.size() / 2);
  }
  // A drawing larger than the disk has room for cannot be replaced (the small ones fit).
  const std::string unwritable = "large-x.jww";
  {
    CJwwDoc doc;
    for (int i = 0; i < 4000; ++i) {
      auto text = std::make_unique<CDataMoji>();
      text->text = Sjis("図面");
      text->UpdateFromText();
      doc.entities.push_back(std::move(text));
    }
    ASSERT_TRUE(doc.WriteFile(dir / unwritable));
  }
  const std::vector<uint8_t> large = test::ReadBytes(dir / unwritable);
  ASSERT_GT(large.size(), 4 * drawing.size());

  test::CommandResult r;
  {
    test::ScopedFileSizeLimit full((large.size() + drawing.size()) / 2);
    r = test::RunCli({"text", "word", "図面", "PLAN", (dir / "a.jww").string(), (dir / "bad.jww").string(),
                      (dir / "cut.jww").string(), (dir / unwritable).string(), (dir / "b.jww").string()});
  }
  EXPECT_EQ(r.exitCode, 1) << r.err;
  for (std::string_view line : {"[1/5] ", "a.jww: 1 texts changed, written", "[2/5] ",
                                "bad.jww: cannot read", "cut.jww: cannot read",
                                "x.jww: cannot write", "[5/5] ", "3 of 5 files failed"}) {
    EXPECT_NE(r.err.find(line), std::string::npos) << line << " in\n" << r.err;
  }
  const std::vector<std::string> replaced{"PLANA", "１２"};  // sorted
  EXPECT_EQ(StringsOf(dir / "a.jww"), replaced);
  EXPECT_EQ(StringsOf(dir / "b.jww"), replaced);
  EXPECT_EQ(test::ReadBytes(dir / unwritable), large);

  // A drawing with nothing to change keeps its bytes.
  r = test::RunCli({"text", "word", "none", "x", (dir / unwritable).string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("left as it was"), std::string::npos) << r.err;

  const struct {
    std::vector<std::string> args;
    std::vector<std::string> strings;
  } runs[] = {
      {{"text", "kind", "0", "--except", "２"}, {"1２", "PLANA"}},
      {{"text", "kind", "5"}, {"1２", "ＰＬＡＮＡ"}},
      {{"text", "string", "X", "--from", "nothing", "--from", "1２"}, {"X", "ＰＬＡＮＡ"}},
      {{"text", "spacing", "2.5"}, {"X", "ＰＬＡＮＡ"}},
      {{"text", "font", "明朝", "--except", "Gothic"}, {"X", "ＰＬＡＮＡ"}},
  };
  for (const auto& run : runs) {
    std::vector<std::string> args = run.args;
    args.push_back((dir / "a.jww").string());
    r = test::RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << args[1] << ": " << r.err;
    EXPECT_EQ(StringsOf(dir / "a.jww"), run.strings) << args[1];
  }
  CJwwDoc doc;
  ASSERT_TRUE(doc.ReadFile(dir / "a.jww"));
  for (const auto& entity : doc.entities) {
    const auto& text = static_cast<const CDataMoji&>(*entity);
    EXPECT_EQ(text.charSpacing, 2.5);
    EXPECT_EQ(Utf8(text.fontName), "明朝");
  }
}

TEST(TextCli, BadUsage) {
  const std::vector<std::string> usages[] = {
      {"text"},
      {"text", "shout", "a.jww"},
      {"text", "kind", "10", "a.jww"},
      {"text", "kind", "1"},
      {"text", "kind", "1", "--from", "x", "a.jww"},
      {"text", "kind", "1", "--bogus", "a.jww"},
      {"text", "spacing", "wide", "a.jww"},
      {"text", "string", "X", "a.jww"},
      {"text", "word", "", "x", "a.jww"},
      {"text", "word", "x", "a.jww"},
      {"text", "font", "\xF0\xA0\xAE\xB7", "a.jww"},  // a character Shift-JIS cannot hold
  };
  for (const auto& args : usages) {
    test::CommandResult r = test::RunCli(args);
    EXPECT_EQ(r.exitCode, 2) << args.size() << " arguments: " << r.err;
    EXPECT_NE(r.err.find("usage: planovix-cli text"), std::string::npos);
  }
  EXPECT_NE(test::RunCli({"--help"}).out.find("text word SEARCH REPLACEMENT FILE..."),
            std::string::npos);
}

}  // namespace
}  // namespace planovix::texttools
