#include "util/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "support/test_support.h"
#include "util/sjis.h"

namespace planovix::util {
namespace {

// Texts are written in UTF-8 here and evaluated as the Shift-JIS the program holds.
std::string S(std::string_view utf8) { return Utf8ToSjis(utf8); }

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

struct EvalCase {
  std::string text;
  double value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(EvaluateExpression, Cases) {
  const EvalCase cases[] = {
      // Reading: blanks, annotations, the end of the text.
      {"", 0},
      {"   ", 0},
      {"2 3", 23},  // blanks inside a number are passed over
      {" \t1 2 . 5", 12.5},
      {"10[mm] + 5", 15},
      {"[width]7", 7},
      {"1+[2", 0},  // an annotation without its "]" fails the whole text
      {"[a] [b]3", 3},
      {"[a][b]3", 0},  // the byte after "]" is not looked at for another "["
      {std::string("1\0+2", 4), 1},  // a NUL byte ends the text
      {"3mm", 3},
      {"2*3 apples", 6},  // text after the value is ignored
      {"2(3)", 2},
      // Numbers.
      {"1,234.5", 1234.5},
      {"1,234,567", 1234567},
      {".5", 0.5},
      {".", 0},
      {"1.2.3", 0},  // a second decimal point
      {"1.5e3", 1500},
      {"2.5E-2", 0.025},
      {"1d2", 100},
      {"3D+1", 30},
      {"1e", 1},
      {"3.mm", 3},  // letters after the point are passed over
      {"50%", 0.5},
      {"12.5%mm+1", 1.125},
      {S("30ﾟ"), 0.5235987755982988},
      {"1234567890123456789012345678901234", 1234567890123456789012345678901.0},  // 31 digits
      {"1e400", kInf},
      {"1e-400", 0},
      // Comma mode: once rgb or if has run, a comma no longer joins digit groups.
      {"rgb(1,2,3)+1,234", 197122},
      {"if(1,2,3)+1,5", 3},
      // Sum, term and power.
      {"1+2*3", 7},
      {"2-3-4", -5},
      {"8/2/2", 2},
      {S("2×3÷4"), 1.5},
      {S("2･3"), 6},
      {"6/0", 0},
      {S("6÷0"), 0},
      {"1+6/0", 0},  // an error anywhere gives 0
      {"2^3^2", 64},
      {"2^-1", 0.5},
      {"-2^2", 4},  // the sign binds tighter than "^"
      {"+5", 5},
      {"--2", -2},  // a sign takes a factor; the second "-" is left to the sum
      // Primaries.
      {"(1+2)*3", 9},
      {"{1+2}*3", 9},
      {"|-3|", 3},
      {"(1+2", 0},
      {"{1", 0},
      {"|1", 0},
      // Comparisons.
      {"1<2", 1},
      {"2<=2", 1},
      {"2=<2", 1},
      {"2<2", 0},
      {"3>2", 1},
      {"2>=2", 1},
      {"2=>3", 0},
      {"3=3", 1},
      {"3=4", 0},
      {"1<2<3", 1},
      {"3>2>1", 0},  // left to right: (3>2) > 1
      {"1+1=2", 1},
      // Names and constants.
      {"PI", std::numbers::pi},
      {"2*PI", 2 * std::numbers::pi},
      {"pi", 0},  // letter case matters: an unknown name with nothing after it
      {"e", std::numbers::e},
      {"E", std::numbers::e},
      {"foo 7", 7},
      {"abc", 0},
      {"Sin 1", 1},
      {"abcdefghijklmn5", 5},
      {"abcdefghijklmno5", 0},  // a name holds 14 letters; "o" is left over
      {"sqrt sqrt 16", 16},      // blanks between letters join them into one unknown name
      {"sin(cos(0))", std::sin(1.0)},
      // Functions; the argument is a primary.
      {S("sin30ﾟ"), 0.5},
      {S("sin(30ﾟ)"), 0.5},
      {"sin|PI/2|", 1},
      {"cos 0", 1},
      {"tan(PI/4)", 1},
      {"asin 1", std::numbers::pi / 2},
      {"acos 1", 0},
      {"asin 2", 0},
      {"acos(-1.5)", 0},
      {"atan 1", std::numbers::pi / 4},
      {"sinh 1", std::sinh(1.0)},
      {"cosh(-40)", std::cosh(40.0)},
      {"sinh 41", 0},
      {"cosh(-41)", 0},
      {"tanh 1", std::tanh(1.0)},
      {"exp 1", std::numbers::e},
      {"ln(e)", 1},
      {"ln 0", 0},
      {"log 1000", 3},
      {"log(-1)", 0},
      {"sqrt 2", 1.4142135623730951},
      {"sqrt(-1)", 0},
      {"sqrt 4+1", 3},
      {"sqrt -4", -4},  // sqrt of the primary 0, then "-4" for the sum
      {"u 2", 1},
      {"u 0", 0},
      {"u(-1)", 0},
      // Rounding.
      {"round(2.25:1)", 2.3},
      {"round(1234:-2)", 1200},
      {"round(2.5:0)", 3},
      {"round(-2.5:0)", -2},
      {"round(1.25:1.9)", 1.3},  // n truncated
      {"round (2.25 : 1)", 2.3},
      {"rounddown(-1.25:1)", -1.3},
      {"rounddown(1.29:1)", 1.2},
      {"rounddown(1234:-1.5)", 1200},  // n floored
      {"roundcasedown(9.87:2)", 9.8},
      {"roundcasedown(12345:2)", 12000},
      {"roundcasedown(-5:1)", 0},
      {"roundcasedown(0.0456:2)", 0.04},  // digits before the point count 0 down to 0.01
      {"round(2.25,1)", 0},
      {"round 2", 0},
      {"round(1:2", 0},
      {"rounddown(1:2)", 1},
      {"round(2.5:-400)", 0},  // a scale of 0
      // Scaled values beyond 32 bits keep their digits.
      {"round(3000000000:0)", 3000000000.0},
      {"round(123456789.126:2)", 123456789.13},
      {"rounddown(-3000000000.5:0)", -3000000001.0},
      {"roundcasedown(98765432109:3)", 98700000000.0},
      {"round(1e300:2)", 1e300},
      {"round(2.5:400)", 2.5},
      // Colours and conditions.
      {"rgb(255,0,0)", 255},
      {"rgb(0,0,1)", 65536},
      {"rgb(256,257,-1)", 16711936},
      {"RGB(1.9,0,0)", 1},
      {"rgb(1e400,0,0)", 0},  // an infinite component counts 0
      {"rgb(1,2)", 0},
      {"rgb 1,2,3", 0},
      {"if(2>1,5,6)", 5},
      {"if(0,5,6)", 6},
      {"if(0.5,5,6)", 6},  // the condition is truncated
      {"if(1,5)", 0},
      {"if(1,5,6/0)", 0},  // both branches are evaluated
      // Japanese words and signs.
      {S("π"), std::numbers::pi},
      {S("π*2"), 2 * std::numbers::pi},
      {S("2π"), 2},  // a word after a value is passed over
      {S("√2"), 1.4142135623730951},
      {S("√ 9"), 3},
      {S("√(-4)"), 0},
      {S("長さ12"), 12},
      {S("円 5"), 5},
      // "ー" is 0x81 0x5B: its trail byte is not an annotation.
      {S("5メートル"), 5},
      {S("メートル5"), 5},
      {"5\x81", 5},  // a lead byte at the end of the text
      {"\x81", 0},
      {"\xFD\xFE", 0},
  };
  for (const EvalCase& c : cases) {
    EXPECT_DOUBLE_EQ(EvaluateExpression(c.text), c.value) << "text: " << SjisToUtf8(c.text);
  }
}

TEST(EvaluateExpression, ReadsOnlyTheFirst4095Bytes) {
  EXPECT_EQ(EvaluateExpression(Repeat(" ", 4093) + "78"), 78);
  EXPECT_EQ(EvaluateExpression(Repeat(" ", 4094) + "78"), 7);
  EXPECT_EQ(EvaluateExpression(Repeat(" ", 4095) + "78"), 0);
  // A lead byte cut from its trail byte by the limit.
  EXPECT_EQ(EvaluateExpression(Repeat(" ", 4093) + "5\x81\x7E" + "2"), 5);
}

TEST(EvaluateExpression, DeepBracketsFailInsteadOfExhaustingTheStack) {
  EXPECT_EQ(EvaluateExpression(Repeat("(", 150) + "7" + Repeat(")", 150)), 7);
  EXPECT_EQ(EvaluateExpression(Repeat("(", 300) + "7" + Repeat(")", 300)), 0);
  EXPECT_EQ(EvaluateExpression(Repeat("|", 4095)), 0);
  EXPECT_EQ(EvaluateExpression(Repeat("sqrt(", 1000)), 0);
}

TEST(EvalCommand, PrintsTheValueOfAUtf8Text) {
  struct Case {
    std::string text, out;
  };
  const Case cases[] = {
      {"2×3÷4", "1.5\n"},
      {"30ﾟ", "0.52359877559829882\n"},
      {"sqrt 2", "1.4142135623730951\n"},
      {"-2^2 [m]", "4\n"},
      {"6/0", "0\n"},
  };
  for (const Case& c : cases) {
    test::CommandResult r = test::RunCli({"eval", c.text});
    EXPECT_EQ(r.exitCode, 0) << c.text;
    EXPECT_EQ(r.out, c.out) << c.text;
  }
  EXPECT_EQ(test::RunCli({"eval"}).exitCode, 2);
}

}  // namespace
}  // namespace planovix::util
