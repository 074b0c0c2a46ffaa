#pragma once
// Placeholders of an album template: texts of the drawing's shown layers that stand for a
// photograph's picture or data.
//   image placeholder  an image reference whose file name begins "??" and goes on with the
//                      slot number: "^@BM??1,60,45" is the 60 × 45 mm box of slot 1;
//   text placeholder   a text "??k-c": column c of the table row of the photograph in slot k
//                      (1 file name, 2 category, 3-5 subdivisions, 6 title, 7 place, 8 date,
//                      9 control value, 10 contractor's note, 11 comment).
// Any other shown text beginning "??" is blanked on every page. Only the entity list itself is
// walked: texts inside block definitions are shared by every insertion and never filled.
// Strings are Shift-JIS.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::album {

inline constexpr std::string_view kPlaceholderPrefix = "??";

// The room a text placeholder gives its value: this many half-width characters at the
// placeholder's own size, as the album table advises for its cells. A longer value is
// narrowed to that width (characters and spacing alike) so that it stays inside the frame the
// template drew for it; nothing of it is cut.
inline constexpr int kPlaceholderHalfWidths = 24;

// Appends the string of every shown text beginning with `prefix` to `texts`, and of every
// shown image reference whose path begins with it to `images`. Returns the number appended.
int CollectPlaceholders(const model::CJwwDoc& doc, std::string_view prefix,
                        std::vector<std::string>& texts, std::vector<std::string>& images);

// Every shown text whose whole string is `key` gets `value`: an image reference with a known
// pixel size (both above 0) becomes a reference to the file `value` fitted into its box (see
// FitPictureBox); anything else becomes `value` as it is, narrowed when it is wider than
// kPlaceholderHalfWidths half-width characters (trailing spaces aside). Returns the number
// filled.
int FillPlaceholder(model::CJwwDoc& doc, std::string_view key, std::string_view value,
                    unsigned pixelWidth, unsigned pixelHeight);

// Every shown text beginning with `prefix` becomes one space. Returns the number blanked.
int BlankPlaceholders(model::CJwwDoc& doc, std::string_view prefix);

// The size (mm) a picture of `pixelWidth` × `pixelHeight` takes in a box of `width` ×
// `height`: a portrait picture keeps the box height and narrows; any other keeps the width
// and gets lower, unless it would then stand above the box, when it keeps the height.
std::pair<double, double> FitPictureBox(double width, double height, unsigned pixelWidth,
                                        unsigned pixelHeight);

// The slot an image placeholder serves: the number after "^@BM??" (ended by a comma or the
// end), or 0 when there is none.
int PlaceholderSlot(std::string_view imagePlaceholder);

}  // namespace planovix::album
