#include "util/evaluator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "util/decimal_rounding.h"
#include "util/sjis.h"

namespace planovix::util {
namespace {

// Error codes of the error exit; both make the value 0 and neither is reported.
constexpr int kSyntaxError = 9;
constexpr int kDivisionByZero = 5;

struct EvaluationError {
  int code;
};

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Shift-JIS signs: "×", "÷", half-width "･" and "ﾟ", the words "π" and "√".
constexpr unsigned kTimesSign = 0x817E;
constexpr unsigned kDivideSign = 0x8180;
constexpr unsigned char kMiddleDot = 0xA5;
constexpr unsigned char kDegreeSign = 0xDF;
constexpr std::string_view kPiWord = "\x83\xCE";
constexpr std::string_view kRootWord = "\x81\xE3";

constexpr size_t kMaxNumberLength = 31;
constexpr size_t kMaxNameLength = 14;
constexpr size_t kMaxWordLength = 255;
// Every bracket level costs about ten stack frames; a text of thousands of opening brackets
// must fail, not exhaust the stack. Typed values never come near this.
constexpr int kMaxNesting = 200;

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// The bytes of Japanese words, also the bytes a term passes over after its value (units).
bool IsWordByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

[[noreturn]] void Fail(int code) { throw EvaluationError{code}; }

// The decimal exponent of the leading digit of a number from_chars found out of range: above
// zero it overflowed, else it underflowed.
bool Overflowed(std::string_view number) {
  size_t e = number.find('E');
  std::string_view mantissa = number.substr(0, e);
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    for (char c : digits) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000);
    if (negative) exponent = -exponent;
  }
  size_t point = mantissa.find('.');
  std::string_view whole = mantissa.substr(0, point);
  size_t firstNonZero = whole.find_first_not_of('0');
  if (firstNonZero != std::string_view::npos) {
    return exponent + static_cast<int64_t>(whole.size() - firstNonZero) > 0;
  }
  std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
  return exponent - static_cast<int64_t>(fraction.find_first_not_of('0')) > 0;
}

// The collected characters as a decimal number, independent of the locale. A text that is
// no number (a lone point) gives 0, an overflow infinity, an underflow 0.
double ToDouble(std::string_view number) {
  double value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return Overflowed(number.substr(0, static_cast<size_t>(end - number.data())))
               ? std::numeric_limits<double>::infinity()
               : 0.0;
  }
  return ec == std::errc() ? value : 0.0;
}

// A red, green or blue component: modulo 256 keeping the sign, truncated, low 8 bits.
double ColorComponent(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<double>(static_cast<int>(std::fmod(v, 256.0)) & 0xFF);
}

class Evaluator {
 public:
  // The working copy starts with a placeholder so that evaluation begins by advancing onto
  // the first byte, and ends with a terminator that reading never passes.
  explicit Evaluator(std::string_view text) : text_("\x01" + std::string(text) + '\0') {}

  double Run() {
    Advance();
    return Comparison();
  }

 private:
  unsigned char Current() const { return static_cast<unsigned char>(text_[pos_]); }
  // The byte after the current one, not passing the terminator.
  unsigned char Following() const {
    return Current() ? static_cast<unsigned char>(text_[pos_ + 1]) : 0;
  }

  // Moves `count` bytes on, stopping at the terminator. An annotation "[...]" reached is
  // skipped whole; the byte after its "]" is not looked at for another "[".
  void Step(size_t count) {
    for (; count > 0 && Current() != 0; --count) ++pos_;
    if (Current() == '[') {
      size_t close = text_.find(']', pos_ + 1);
      if (close == std::string::npos) Fail(kSyntaxError);
      pos_ = close + 1;
    }
  }
  void Advance() {
    Step(1);
    while (IsSpace(Current())) Step(1);
  }
  void AdvancePastLetters() {
    Step(1);
    while (IsSpace(Current()) || IsLetter(Current())) Step(1);
  }
  // Moves over a two-byte character as one: its trail byte may be "[" (as in "ー") and must
  // not start an annotation.
  void AdvanceCharacter() {
    Step(2);
    while (IsSpace(Current())) Step(1);
  }
  void Expect(unsigned char c) {
    if (Current() != c) Fail(kSyntaxError);
    Advance();
  }

  class Nesting {
   public:
    explicit Nesting(int& depth) : depth_(depth) {
      if (++depth_ > kMaxNesting) Fail(kSyntaxError);
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };

  static double Divide(double dividend, double divisor) {
    if (divisor == 0) Fail(kDivisionByZero);
    return dividend / divisor;
  }

  double Comparison() {
    double value = Sum();
    for (;;) {
      unsigned char c = Current(), next = Following();
      if (c == '<' || (c == '=' && next == '<')) {
        bool orEqual = c == '=' || next == '=';
        if (orEqual) Advance();
        Advance();
        double right = Sum();
        value = (orEqual ? value <= right : value < right) ? 1 : 0;
      } else if (c == '>' || (c == '=' && next == '>')) {
        bool orEqual = c == '=' || next == '=';
        if (orEqual) Advance();
        Advance();
        double right = Sum();
        value = (orEqual ? value >= right : value > right) ? 1 : 0;
      } else if (c == '=') {
        Advance();
        value = value == Sum() ? 1 : 0;
      } else {
        return value;
      }
    }
  }

  double Sum() {
    double value = Term();
    for (;;) {
      if (Current() == '+') {
        Advance();
        value += Term();
      } else if (Current() == '-') {
        Advance();
        value -= Term();
      } else {
        return value;
      }
    }
  }

  double Term() {
    double value = Power();
    for (;;) {
      unsigned char c = Current();
      if (IsSjisLeadByte(c)) {
        unsigned code = (unsigned{c} << 8) | Following();
        AdvanceCharacter();
        if (code == kTimesSign) {
          value *= Power();
        } else if (code == kDivideSign) {
          value = Divide(value, Power());
        }
      } else if (c == '*' || c == kMiddleDot) {
        Advance();
        value *= Power();
      } else if (c == '/') {
        Advance();
        value = Divide(value, Power());
      } else if (IsWordByte(c) && c != '{' && c != '|' && c != '}') {
        Advance();  // a unit or a word after the value
      } else {
        return value;
      }
    }
  }

  double Power() {
    double value = SignedFactor();
    while (Current() == '^') {
      Advance();
      value = std::pow(value, SignedFactor());
    }
    return value;
  }

  // The sign takes a factor, not a power: -2^2 is (-2)^2.
  double SignedFactor() {
    if (Current() == '-') {
      Advance();
      return -Factor();
    }
    if (Current() == '+') Advance();
    return Factor();
  }

  double Factor() {
    if (IsLetter(Current())) return Name();
    if (IsSjisLeadByte(Current())) return Word();
    return Primary();
  }

  double Primary() {
    unsigned char c = Current();
    if (IsDigit(c) || c == '.') return Number();
    if (c == '(') return Enclosed(')');
    if (c == '{') return Enclosed('}');
    if (c == '|') return std::fabs(Enclosed('|'));
    return 0;  // the byte is left to the levels above
  }

  double Enclosed(unsigned char close) {
    Nesting nesting(depth_);
    Advance();
    double value = Comparison();
    Expect(close);
    return value;
  }

  double Number() {
    std::string number;
    bool point = false, exponent = false;
    double scale = 1;
    for (;;) {
      unsigned char c = Current();
      bool full = number.size() >= kMaxNumberLength;
      if (IsDigit(c)) {
        if (full) break;
        number += static_cast<char>(c);
        Advance();
      } else if (c == '.') {
        if (point) Fail(kSyntaxError);
        if (full) break;
        point = true;
        number += '.';
        AdvancePastLetters();
      } else if (!exponent && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
        if (full) break;
        exponent = true;
        number += 'E';
        Advance();
        if ((Current() == '+' || Current() == '-') && number.size() < kMaxNumberLength) {
          number += static_cast<char>(Current());
          Advance();
        }
      } else if (c == ',' && !commaMode_) {
        AdvancePastLetters();  // a thousands separator
      } else if (c == '%') {
        scale = 0.01;
        AdvancePastLetters();
        break;
      } else if (c == kDegreeSign) {
        scale = kRadiansPerDegree;
        AdvancePastLetters();
        break;
      } else {
        break;
      }
    }
    return ToDouble(number) * scale;
  }

  double Name() {
    std::string name;
    while (IsLetter(Current()) && name.size() < kMaxNameLength) {
      name += static_cast<char>(Current());
      Advance();
    }
    if (name == "PI") return kPi;
    if (name == "e" || name == "E") return kE;
    if (name == "sin") return std::sin(Primary());
    if (name == "cos") return std::cos(Primary());
    if (name == "tan") return std::tan(Primary());
    if (name == "asin" || name == "acos") {
      double x = Primary();
      if (x < -1 || x > 1) Fail(kSyntaxError);
      return name == "asin" ? std::asin(x) : std::acos(x);
    }
    if (name == "atan") return std::atan(Primary());
    if (name == "sinh" || name == "cosh") {
      double x = Primary();
      if (x < -40 || x > 40) Fail(kSyntaxError);
      return name == "sinh" ? std::sinh(x) : std::cosh(x);
    }
    if (name == "tanh") return std::tanh(Primary());
    if (name == "exp") return std::exp(Primary());
    if (name == "ln" || name == "log") {
      double x = Primary();
      if (!(x > 0)) Fail(kSyntaxError);
      return name == "ln" ? std::log(x) : std::log10(x);
    }
    if (name == "sqrt") {
      double x = Primary();
      if (x < 0) Fail(kSyntaxError);
      return std::sqrt(x);
    }
    if (name == "u") return Primary() > 0 ? 1 : 0;
    if (name == "round") {
      auto [x, n] = RoundArguments();
      return RoundHalfUp(x, n);
    }
    if (name == "rounddown") {
      auto [x, n] = RoundArguments();
      return RoundDownDecimals(x, n);
    }
    if (name == "roundcasedown") {
      auto [x, n] = RoundArguments();
      return RoundDownSignificant(x, n);
    }
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(c | 0x20); });
    if (lower == "rgb") {
      auto [r, g, b] = CommaArguments();
      return ColorComponent(r) + 256 * ColorComponent(g) + 65536 * ColorComponent(b);
    }
    if (name == "if") {
      auto [condition, a, b] = CommaArguments();
      return std::trunc(condition) != 0 ? a : b;
    }
    return Primary();  // an unknown name stands for what follows it
  }

  // "(" x ":" n ")"
  std::pair<double, double> RoundArguments() {
    Nesting nesting(depth_);
    Expect('(');
    double x = Comparison();
    Expect(':');
    double n = Comparison();
    Expect(')');
    return {x, n};
  }

  // "(" a "," b "," c ")". From here on a comma separates arguments and no longer joins
  // digit groups, for the rest of the text.
  std::tuple<double, double, double> CommaArguments() {
    Nesting nesting(depth_);
    commaMode_ = true;
    Expect('(');
    double a = Comparison();
    Expect(',');
    double b = Comparison();
    Expect(',');
    double c = Comparison();
    Expect(')');
    return {a, b, c};
  }

  // A run of word bytes that starts with a two-byte character; blanks inside are passed over.
  double Word() {
    std::string word;
    while (IsWordByte(Current())) {
      if (IsSjisLeadByte(Current()) && Following() != 0) {
        if (word.size() + 2 > kMaxWordLength) break;
        word += static_cast<char>(Current());
        word += static_cast<char>(Following());
        AdvanceCharacter();
      } else {
        if (word.size() + 1 > kMaxWordLength) break;
        word += static_cast<char>(Current());
        Advance();
      }
    }
    if (word == kPiWord) return kPi;
    if (word == kRootWord) {
      double x = Primary();
      if (x < 0) Fail(kSyntaxError);
      return std::sqrt(x);
    }
    return Primary();  // an unknown word stands for what follows it
  }

  std::string text_;
  size_t pos_ = 0;
  bool commaMode_ = false;
  int depth_ = 0;
};

}  // namespace

double EvaluateExpression(std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), kExpressionLimit));
  if (text.empty()) return 0;
  try {
    return Evaluator(text).Run();
  } catch (const EvaluationError&) {
    return 0;
  }
}

}  // namespace planovix::util
