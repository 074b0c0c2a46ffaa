#include "render/text_rules.h"

#include "model/text_string.h"
#include "util/sjis.h"

namespace planovix::render {
namespace {

constexpr bool IsSpreadDot(char16_t c) { return c == u'\u30FB' || c == u'\uFF65'; }

}  // namespace

std::optional<PreparedText> PrepareText(std::string_view sjisText, double w, double h, double s,
                                        double angle) {
  std::u16string text = util::SjisToUtf16(sjisText);
  const size_t size = text.size();

  if (size > 1 && text[size - 1] >= u'1' && text[size - 1] <= u'9' && text[size - 2] == u'^') {
    const int n = text[size - 1] - u'0';
    text.resize(size - 2);
    // A string that is nothing but the suffix is shown as written: the caret is invisible and
    // the digit follows half a cell on.
    if (text.empty())
      return PreparedText{u"^" + std::u16string(1, static_cast<char16_t>(u'0' + n)), w, s};
    // k counts half cells the way the file does: bytes, two for a full-width character.
    const double k = static_cast<double>(sjisText.size()) - 2;
    if (!(k * w / 2 > 0)) return std::nullopt;
    const double g = (k - n) / k;
    return PreparedText{std::move(text), w * g, s * g};
  }

  size_t prefixLength = size;
  while (prefixLength > 0 && IsSpreadDot(text[prefixLength - 1])) --prefixLength;
  if (prefixLength < size && prefixLength > 1) {
    std::u16string_view prefix(text.data(), prefixLength);
    const double extra =
        (model::MeasureText(text, w, h, s, angle) - model::MeasureText(prefix, w, h, s, angle)) /
        static_cast<double>(prefixLength - 1);
    return PreparedText{std::u16string(prefix), w, s + extra};
  }
  return PreparedText{std::move(text), w, s};
}

}  // namespace planovix::render
