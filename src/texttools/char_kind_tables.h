#pragma once
// The character tables of the kind conversions, as UTF-16 code points. Pairs go by position:
// the character at position i of one column converts to the one at position i of the other,
// and a lookup takes the first position that holds the character.
#include <array>
#include <string_view>

namespace planovix::texttools::tables {

// Digits and the signs written with numbers.
inline constexpr std::u16string_view kDigitsHalf = u"0123456789.,-+";
inline constexpr std::u16string_view kDigitsFull = u"０１２３４５６７８９．，－＋";

inline constexpr std::u16string_view kLettersHalf =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::u16string_view kLettersFull =
    u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    u"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";

// Symbols. The ideographic full stop pairs with the ASCII full stop, which therefore stands
// twice in the half-width column: from half to full width it always becomes "．" (the
// first match), from full to half width both "．" and "。" become ".". The full-width
// minus, tilde and yen sign are the characters Shift-JIS 0x817C, 0x8160 and 0x818F decode to.
inline constexpr std::u16string_view kSymbolsHalf =
    u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~.\uFF65\uFF62\uFF63";
inline constexpr std::u16string_view kSymbolsFull =
    u"！\u201D＃＄％＆\u2019（）＊＋，\uFF0D．／：；＜＝＞？＠［\uFFE5］＾＿\u2018｛｜｝\uFF5E"
    u"。・「」";

// Full-width to half-width katakana: a voiced or semi-voiced katakana becomes two
// half-width characters; "、", "。" and "・" are not listed and stay full-width.
struct KatakanaPair {
  char16_t full;
  std::u16string_view half;
};
inline constexpr std::array<KatakanaPair, 89> kKatakanaFullToHalf{{
    {u'ァ', u"ｧ"},  {u'ア', u"ｱ"},  {u'ィ', u"ｨ"},  {u'イ', u"ｲ"},  {u'ゥ', u"ｩ"},
    {u'ウ', u"ｳ"},  {u'ェ', u"ｪ"},  {u'エ', u"ｴ"},  {u'ォ', u"ｫ"},  {u'オ', u"ｵ"},
    {u'カ', u"ｶ"},  {u'ガ', u"ｶﾞ"}, {u'キ', u"ｷ"},  {u'ギ', u"ｷﾞ"}, {u'ク', u"ｸ"},
    {u'グ', u"ｸﾞ"}, {u'ケ', u"ｹ"},  {u'ゲ', u"ｹﾞ"}, {u'コ', u"ｺ"},  {u'ゴ', u"ｺﾞ"},
    {u'サ', u"ｻ"},  {u'ザ', u"ｻﾞ"}, {u'シ', u"ｼ"},  {u'ジ', u"ｼﾞ"}, {u'ス', u"ｽ"},
    {u'ズ', u"ｽﾞ"}, {u'セ', u"ｾ"},  {u'ゼ', u"ｾﾞ"}, {u'ソ', u"ｿ"},  {u'ゾ', u"ｿﾞ"},
    {u'タ', u"ﾀ"},  {u'ダ', u"ﾀﾞ"}, {u'チ', u"ﾁ"},  {u'ヂ', u"ﾁﾞ"}, {u'ッ', u"ｯ"},
    {u'ツ', u"ﾂ"},  {u'ヅ', u"ﾂﾞ"}, {u'テ', u"ﾃ"},  {u'デ', u"ﾃﾞ"}, {u'ト', u"ﾄ"},
    {u'ド', u"ﾄﾞ"}, {u'ナ', u"ﾅ"},  {u'ニ', u"ﾆ"},  {u'ヌ', u"ﾇ"},  {u'ネ', u"ﾈ"},
    {u'ノ', u"ﾉ"},  {u'ハ', u"ﾊ"},  {u'バ', u"ﾊﾞ"}, {u'パ', u"ﾊﾟ"}, {u'ヒ', u"ﾋ"},
    {u'ビ', u"ﾋﾞ"}, {u'ピ', u"ﾋﾟ"}, {u'フ', u"ﾌ"},  {u'ブ', u"ﾌﾞ"}, {u'プ', u"ﾌﾟ"},
    {u'ヘ', u"ﾍ"},  {u'ベ', u"ﾍﾞ"}, {u'ペ', u"ﾍﾟ"}, {u'ホ', u"ﾎ"},  {u'ボ', u"ﾎﾞ"},
    {u'ポ', u"ﾎﾟ"}, {u'マ', u"ﾏ"},  {u'ミ', u"ﾐ"},  {u'ム', u"ﾑ"},  {u'メ', u"ﾒ"},
    {u'モ', u"ﾓ"},  {u'ャ', u"ｬ"},  {u'ヤ', u"ﾔ"},  {u'ュ', u"ｭ"},  {u'ユ', u"ﾕ"},
    {u'ョ', u"ｮ"},  {u'ヨ', u"ﾖ"},  {u'ラ', u"ﾗ"},  {u'リ', u"ﾘ"},  {u'ル', u"ﾙ"},
    {u'レ', u"ﾚ"},  {u'ロ', u"ﾛ"},  {u'ヮ', u"ﾜ"},  {u'ワ', u"ﾜ"},  {u'ヰ', u"ｲ"},
    {u'ヱ', u"ｴ"},  {u'ヲ', u"ｦ"},  {u'ン', u"ﾝ"},  {u'ヴ', u"ｳﾞ"}, {u'ヵ', u"ｶ"},
    {u'ヶ', u"ｹ"},  {u'「', u"｢"},  {u'」', u"｣"},  {u'ー', u"ｰ"},
}};

// Half-width to full-width katakana, indexed by the position of a character in this row;
// the last two are the voiced and semi-voiced marks.
inline constexpr std::u16string_view kHalfKatakanaRow =
    u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｬｭｮｯ､｡ｰ｢｣ﾞﾟ";
inline constexpr size_t kVoicedMark = 60;
inline constexpr size_t kSemiVoicedMark = 61;
// The plain forms of the row's first 60 characters.
inline constexpr std::u16string_view kHalfKatakanaBase =
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    u"ァィゥェォャュョッ、。ー「」";
// The forms a voiced or semi-voiced mark makes with the character before it: voiced forms
// for positions 5 to 19 (ｶ to ﾄ) and 25 to 29 (ﾊ to ﾎ), semi-voiced forms for 25 to 29. A
// mark after any other character of the row makes an ideographic space.
inline constexpr size_t kVoicedKaFirst = 5;
inline constexpr std::u16string_view kVoicedKa = u"ガギグゲゴザジズゼゾダヂヅデド";
inline constexpr size_t kHaFirst = 25;
inline constexpr std::u16string_view kVoicedHa = u"バビブベボ";
inline constexpr std::u16string_view kSemiVoicedHa = u"パピプペポ";
inline constexpr char16_t kNoVoicedForm = u'\u3000';

static_assert(kDigitsHalf.size() == 14 && kDigitsFull.size() == 14);
static_assert(kLettersHalf.size() == 52 && kLettersFull.size() == 52);
static_assert(kSymbolsHalf.size() == 36 && kSymbolsFull.size() == 36);
static_assert(kHalfKatakanaRow.size() == 62 && kHalfKatakanaBase.size() == kVoicedMark);
static_assert(kVoicedKa.size() == 15 && kVoicedHa.size() == 5 && kSemiVoicedHa.size() == 5);

// Hiragana U+3041 to U+3096 and katakana U+30A1 to U+30F6 correspond one to one.
inline constexpr char16_t kHiraganaFirst = u'\u3041';
inline constexpr char16_t kHiraganaLast = u'\u3096';
inline constexpr char16_t kKatakanaFromHiragana = 0x60;

}  // namespace planovix::texttools::tables
