/*
 * Maps one UTF-16 unit to its full-width form by testing ranges in turn: printable ASCII shifts by
 * a constant offset, half-width katakana go through a table indexed by code point, and what no
 * range takes comes back as itself.
 */
#include "render/full_width.h"

#include <iterator>

namespace planovix::render {
namespace {

// U+FF61 to U+FF9F in order.
// clang-format off
constexpr char16_t kKatakana[] = {
    u'\u3002', u'\u300C', u'\u300D', u'\u3001', u'\u30FB', u'\u30F2', u'\u30A1',  // ｡｢｣､･ｦｧ
    u'\u30A3', u'\u30A5', u'\u30A7', u'\u30A9', u'\u30E3', u'\u30E5', u'\u30E7',  // ｨｩｪｫｬｭｮ
    u'\u30C3', u'\u30FC', u'\u30A2', u'\u30A4', u'\u30A6', u'\u30A8', u'\u30AA',  // ｯｰｱｲｳｴｵ
    u'\u30AB', u'\u30AD', u'\u30AF', u'\u30B1', u'\u30B3', u'\u30B5', u'\u30B7',  // ｶｷｸｹｺｻｼ
    u'\u30B9', u'\u30BB', u'\u30BD', u'\u30BF', u'\u30C1', u'\u30C4', u'\u30C6',  // ｽｾｿﾀﾁﾂﾃ
    u'\u30C8', u'\u30CA', u'\u30CB', u'\u30CC', u'\u30CD', u'\u30CE', u'\u30CF',  // ﾄﾅﾆﾇﾈﾉﾊ
    u'\u30D2', u'\u30D5', u'\u30D8', u'\u30DB', u'\u30DE', u'\u30DF', u'\u30E0',  // ﾋﾌﾍﾎﾏﾐﾑ
    u'\u30E1', u'\u30E2', u'\u30E4', u'\u30E6', u'\u30E8', u'\u30E9', u'\u30EA',  // ﾒﾓﾔﾕﾖﾗﾘ
    u'\u30EB', u'\u30EC', u'\u30ED', u'\u30EF', u'\u30F3', u'\u309B', u'\u309C',  // ﾙﾚﾛﾜﾝﾞﾟ
};
// clang-format on
static_assert(std::size(kKatakana) == 0xFF9F - 0xFF61 + 1);

}  // namespace

std::u16string ToFullWidth(char16_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) return {};
  if (c == u' ') return std::u16string(1, u'\u3000');
  // Both blocks run in the same order, so one offset serves them all: 'A' (0x41) gives 0x20 +
  // 0xFF01 = 0xFF21.
  if (c >= 0x21 && c <= 0x7E) return std::u16string(1, static_cast<char16_t>(c - 0x21 + 0xFF01));
  // U+FF71 has index 16, which holds U+30A2.
  if (c >= 0xFF61 && c <= 0xFF9F) return std::u16string(1, kKatakana[c - 0xFF61]);
  return std::u16string(1, c);
}

}  // namespace planovix::render
