#include "model/text_string.h"

#include <cmath>
#include <numbers>

#include "util/sjis.h"

namespace planovix::model {
namespace {

struct Rule {
  size_t consumes;
  TextAdvance advance;
};

// A sequence "^" r, with `rest` the characters after r. Returns consumes 0 when the caret
// starts no sequence.
Rule MatchSequence(char16_t r, std::u16string_view rest, bool sequencesOn) {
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
      if (!rest.empty() && IsHalfWidth(rest[0])) {
        if (rest.size() < 2 || IsHalfWidth(rest[1])) return {4, TextAdvance::None};
        return {3, TextAdvance::None};
      }
      break;
    case u'$':
      if (!rest.empty() && IsHalfWidth(rest[0])) return {3, TextAdvance::None};
      break;
    default:
      break;
  }
  return {0, TextAdvance::Half};
}

}  // namespace

std::vector<TextStep> ParseTextSteps(std::u16string_view text) {
  std::vector<TextStep> steps;
  bool sequencesOn = true;
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c != u'^') {
      steps.push_back({TextStep::Kind::Glyph, i, 1,
                       IsHalfWidth(c) ? TextAdvance::Half : TextAdvance::Full});
      ++i;
      continue;
    }
    Rule rule{0, TextAdvance::Half};
    if (i + 1 < text.size()) rule = MatchSequence(text[i + 1], text.substr(i + 2), sequencesOn);
    if (rule.consumes == 0) {
      steps.push_back({TextStep::Kind::LoneCaret, i, 1, TextAdvance::Half});
      ++i;
      continue;
    }
    // A sequence cut short by the end of the string consumes what is there.
    size_t length = std::min(rule.consumes, text.size() - i);
    if (text[i + 1] == u'*') sequencesOn = false;
    if (text[i + 1] == u'^') sequencesOn = true;
    steps.push_back({TextStep::Kind::Sequence, i, length, rule.advance});
    i += length;
  }
  return steps;
}

double MeasureText(std::u16string_view text, double w, double /*h*/, double s,
                   double thetaDegrees) {
  double cosTheta = std::cos(thetaDegrees * std::numbers::pi / 180.0);
  double full = (w + s) * cosTheta;
  double half = (w / 2 + s) * cosTheta - s / 2;
  double p = 0;
  for (const TextStep& step : ParseTextSteps(text)) {
    if (step.advance == TextAdvance::Full) p += full;
    if (step.advance == TextAdvance::Half) p += half;
  }
  return p;
}

double MeasureTextSjis(std::string_view sjisText, double w, double h, double s,
                       double thetaDegrees) {
  return MeasureText(util::SjisToUtf16(sjisText), w, h, s, thetaDegrees);
}

}  // namespace planovix::model
