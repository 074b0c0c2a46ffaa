#include "model/text_string.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "util/sjis.h"

namespace planovix::model {
namespace {

struct Rule {
  size_t consumes;
  TextAdvance advance;
};

// What the step walk needs of a string: the unit `k` places ahead, whether there is one, and
// moving on. A cursor never holds more than the few units a sequence looks at.
class Utf16Cursor {
 public:
  explicit Utf16Cursor(std::u16string_view text) : text_(text) {}
  bool Has(size_t k) const { return pos_ + k < text_.size(); }
  char16_t At(size_t k) const { return Has(k) ? text_[pos_ + k] : u'\0'; }
  void Advance(size_t n) { pos_ += n; }

 private:
  std::u16string_view text_;
  size_t pos_ = 0;
};

// Decodes a Shift-JIS string as it walks, a few units ahead at most.
class SjisCursor {
 public:
  explicit SjisCursor(std::string_view text) : text_(text) {}
  bool Has(size_t k) {
    while (count_ <= k && pos_ < text_.size()) ahead_[count_++] = util::DecodeSjisUnit(text_, pos_);
    return k < count_;
  }
  char16_t At(size_t k) { return Has(k) ? ahead_[k] : u'\0'; }
  void Advance(size_t n) {
    Has(n - 1);
    auto first = ahead_.begin();
    std::copy(first + static_cast<std::ptrdiff_t>(n), first + static_cast<std::ptrdiff_t>(count_),
              first);
    count_ -= n;
  }

 private:
  static constexpr size_t kLookahead = 4;  // "^w" and the two characters after it
  std::string_view text_;
  size_t pos_ = 0;  // bytes decoded
  std::array<char16_t, kLookahead> ahead_{};
  size_t count_ = 0;
};

// A sequence "^" r, with t and u the characters after r when `hasT`, `hasU`. Returns consumes 0
// when the caret starts no sequence.
Rule MatchSequence(char16_t r, bool hasT, char16_t t, bool hasU, char16_t u, bool sequencesOn) {
  switch (r) {
    case u'd': case u'u': case u'c':
      return {3, TextAdvance::Half};
    case u'o': case u'b': case u'B': case u'n':
      return {3, TextAdvance::None};
    case u'*': case u'^':
      return {2, TextAdvance::Half};
    case u'!': case u'/': case u'_': case u'-': case u'#': case u'\\': case u'&': case u'%':
      return sequencesOn ? Rule{2, TextAdvance::None} : Rule{0, TextAdvance::Half};
    case u'w':
      if (hasT && IsHalfWidth(t)) {
        if (!hasU || IsHalfWidth(u)) return {4, TextAdvance::None};
        return {3, TextAdvance::None};
      }
      break;
    case u'$':
      if (hasT && IsHalfWidth(t)) return {3, TextAdvance::None};
      break;
    default:
      break;
  }
  return {0, TextAdvance::Half};
}

// Hands each step of the string under `units` to `onStep`, from the first.
template <typename Cursor, typename OnStep>
void WalkTextSteps(Cursor& units, OnStep onStep) {
  bool sequencesOn = true;
  size_t i = 0;
  while (units.Has(0)) {
    char16_t c = units.At(0);
    TextStep step{TextStep::Kind::Glyph, i, 1,
                  IsHalfWidth(c) ? TextAdvance::Half : TextAdvance::Full};
    if (c == u'^') {
      Rule rule{0, TextAdvance::Half};
      if (units.Has(1)) {
        rule = MatchSequence(units.At(1), units.Has(2), units.At(2), units.Has(3), units.At(3),
                             sequencesOn);
      }
      if (rule.consumes == 0) {
        step = {TextStep::Kind::LoneCaret, i, 1, TextAdvance::Half};
      } else {
        // A sequence cut short by the end of the string consumes what is there.
        size_t length = 1;
        while (length < rule.consumes && units.Has(length)) ++length;
        if (units.At(1) == u'*') sequencesOn = false;
        if (units.At(1) == u'^') sequencesOn = true;
        step = {TextStep::Kind::Sequence, i, length, rule.advance};
      }
    }
    onStep(step);
    units.Advance(step.length);
    i += step.length;
  }
}

template <typename Cursor>
double Measure(Cursor& units, double w, double s, double thetaDegrees) {
  double cosTheta = std::cos(thetaDegrees * std::numbers::pi / 180.0);
  double full = (w + s) * cosTheta;
  double half = (w / 2 + s) * cosTheta - s / 2;
  double p = 0;
  WalkTextSteps(units, [&](const TextStep& step) {
    if (step.advance == TextAdvance::Full) p += full;
    if (step.advance == TextAdvance::Half) p += half;
  });
  return p;
}

}  // namespace

std::vector<TextStep> ParseTextSteps(std::u16string_view text) {
  std::vector<TextStep> steps;
  Utf16Cursor units(text);
  WalkTextSteps(units, [&](const TextStep& step) { steps.push_back(step); });
  return steps;
}

double MeasureText(std::u16string_view text, double w, double /*h*/, double s,
                   double thetaDegrees) {
  Utf16Cursor units(text);
  return Measure(units, w, s, thetaDegrees);
}

double MeasureTextSjis(std::string_view sjisText, double w, double /*h*/, double s,
                       double thetaDegrees) {
  SjisCursor units(sjisText);
  return Measure(units, w, s, thetaDegrees);
}

}  // namespace planovix::model
