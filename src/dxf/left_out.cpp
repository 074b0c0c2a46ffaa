/*
 * Tallies what a conversion could not carry and words the tally in English or Japanese.
 * CountLeftOut grows a list that the caller owns, one entry per pair of kind and detail, in order
 * of first occurrence. The naming functions look the kind up in one constant table, fill the
 * placeholders of its text with the bound or the detail, and append the count when it is above
 * one. Nothing is kept between calls, so the list alone carries the state.
 */
#include "dxf/left_out.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "dxf/dxf_import.h"

namespace planovix::dxf {
namespace {

// One row of the table. The views refer to string literals, which last as long as the program, so
// a reference to a row can be handed out freely.
struct Names {
  Omission what;
  std::string_view english, japanese;
};

// Each text may hold one "{}": the bound the kind is about, or the DXF kind named in the detail.
constexpr std::array kNames{
    Names{Omission::UnknownEntity, "an entity of unknown kind", "種類の分からない図形"},
    Names{Omission::LineOffPlane, "a line off the plane", "座標が範囲外の線"},
    Names{Omission::ArcWithoutSize, "an arc without a size", "大きさのない円・円弧"},
    Names{Omission::PointOffPlane, "a point off the plane", "座標が範囲外の点"},
    Names{Omission::TextWithoutSize, "a text without a size", "大きさのない文字"},
    Names{Omission::SolidOffPlane, "a solid off the plane", "座標が範囲外のソリッド"},
    Names{Omission::FilledArcShapeOffPlane, "a filled arc shape off the plane",
          "座標が範囲外の円ソリッド"},
    Names{Omission::ImageWithoutSize, "an image reference without a size", "大きさのない画像"},
    Names{Omission::ImageCropping,
          "the cropping of an image reference (the whole picture is shown)",
          "画像のトリミング (画像全体を表示)"},
    Names{Omission::InsertionOfMissingBlock, "an insertion of a missing block",
          "定義のないブロックの挿入"},
    Names{Omission::BlockInsertedIntoItself, "a block inserted into itself",
          "自分自身を含むブロックの挿入"},
    Names{Omission::InsertionOffPlane, "an insertion off the plane", "座標が範囲外のブロック挿入"},
    Names{Omission::CoordinatesOffPlane, "entities with coordinates off the plane",
          "座標が範囲外の図形"},
    Names{Omission::BlockDefinedTwice, "blocks defined twice", "二重に定義されたブロック"},
    Names{Omission::BlocksBeyondBound, "blocks beyond {}", "{} 個を超えるブロック"},
    Names{Omission::PaperSpace, "entities of the paper space", "ペーパー空間の図形"},
    Names{Omission::InfiniteLine, "infinite lines ({})", "無限長の線 ({})"},
    Names{Omission::Face3d, "3D faces (3DFACE)", "3D 面 (3DFACE)"},
    Names{Omission::TextAlongArc, "texts along arcs (ARCALIGNEDTEXT)",
          "円弧に沿った文字 (ARCALIGNEDTEXT)"},
    Names{Omission::Mesh3d, "3D meshes (POLYLINE)", "3D メッシュ (POLYLINE)"},
    Names{Omission::UnreadEntity, "entities of a kind not read ({})", "読み込めない種類の図形 ({})"},
    Names{Omission::CountBeyondBound, "entities with more points than the file holds or {} ({})",
          "点の数がファイルの大きさか {} を超える図形 ({})"},
    Names{Omission::PatternedHatch, "patterned hatches (HATCH)", "模様のハッチング (HATCH)"},
    Names{Omission::HatchIsland, "the islands of hatches (filled over)",
          "ハッチングの中の島 (塗りつぶしました)"},
    Names{Omission::HatchBoundaryTooLong, "hatch boundaries of more than {} points",
          "点の数が {} を超えるハッチングの境界"},
    Names{Omission::InsertArrayTooLarge, "insertion arrays of more than {} copies",
          "{} 個を超えるブロックの配列挿入"},
    Names{Omission::DimensionWithoutBlock, "dimensions without their block (DIMENSION)",
          "ブロックのない寸法 (DIMENSION)"},
    Names{Omission::ImageWithoutFile, "pictures without their file (IMAGE)",
          "ファイルの分からない画像 (IMAGE)"},
    Names{Omission::InsertionOfUndefinedBlock, "insertions of blocks the file does not define",
          "ファイルに定義のないブロックの挿入"},
    Names{Omission::BlockInsideItself, "blocks inserted into themselves",
          "自分自身に挿入されたブロック"},
    Names{Omission::BlocksTooDeep, "blocks nested deeper than {}", "{} 段より深く入れ子になったブロック"},
    Names{Omission::CharacterWithoutShiftJis,
          "characters without a Shift-JIS form, shown as \"?\"",
          "シフト JIS にない文字 (「?」にしました)"},
    Names{Omission::LayersMerged, "layers beyond the 256 group and layer slots, merged into the last",
          "256 のグループ・レイヤに入りきらないレイヤ (最後のレイヤにまとめました)"},
    Names{Omission::EntitiesBeyondBound, "entities beyond {}", "{} 個を超える図形"},
};

// The bound a kind is about, as text; empty for kinds without one.
std::string BoundOf(Omission what) {
  // This switch and the table belong together: a text whose placeholder means a bound needs its
  // case here, or the detail is put in its place. Taking the number from the constant keeps the
  // wording in step when the bound changes.
  switch (what) {
    case Omission::BlocksBeyondBound: return std::to_string(kMaxDxfBlocks);
    // The one kind that uses both values: the bound fills the first placeholder and the detail the
    // second.
    case Omission::CountBeyondBound: return std::to_string(kMaxDxfVertices);
    case Omission::HatchBoundaryTooLong: return std::to_string(kMaxDxfHatchBoundaryPoints);
    case Omission::InsertArrayTooLarge: return std::to_string(kMaxDxfArrayCopies);
    case Omission::BlocksTooDeep: return std::to_string(kMaxDxfBlockDepth);
    default: return {};
  }
}

// `text` with each "{}" replaced by the next of the bound and the detail.
std::string Fill(std::string_view text, const LeftOut& item) {
  std::array<std::string, 2> values{BoundOf(item.what), item.detail};
  // Without a bound the detail moves to the front, so that the first placeholder takes it:
  // InfiniteLine with the detail "RAY" becomes "infinite lines (RAY)".
  if (values[0].empty()) std::swap(values[0], values[1]);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // At the last character compare sees a single character, which never equals "{}", so nothing
    // is read past the end. Once both values are used, a further "{}" would be copied as it
    // stands.
    if (text.compare(i, 2, "{}") == 0 && next < values.size()) {
      out += values[next++];
      // Steps over the closing brace; the loop's own increment steps over the opening one.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

const Names& NamesOf(Omission what) {
  // A linear search by kind, so the order of the rows does not have to follow the enum.
  const auto it = std::find_if(kNames.begin(), kNames.end(),
                               [&](const Names& n) { return n.what == what; });
  // A kind without a row gets the first one, so the reference is valid for any value and the first
  // row has to remain the general "unknown kind" text.
  return it != kNames.end() ? *it : kNames.front();
}

}  // namespace

// Kind and detail must both match: two XLINE and one RAY under InfiniteLine give two entries, with
// counts 2 and 1. Adding an entry can move the others in memory, so references into the list
// should not be kept across calls.
void CountLeftOut(std::vector<LeftOut>& list, Omission what, const std::string& detail) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const LeftOut& item) {
    return item.what == what && item.detail == detail;
  });
  if (it != list.end())
    ++it->count;
  else
    list.push_back({what, detail, 1});
}

// A single occurrence is named without its number. InfiniteLine with the detail "RAY" and a count
// of 3 reads "infinite lines (RAY) (3)".
std::string EnglishName(const LeftOut& item) {
  std::string name = Fill(NamesOf(item.what).english, item);
  if (item.count > 1) name += " (" + std::to_string(item.count) + ")";
  return name;
}

// Differs from the English form in the table column and in the counter word after the number.
std::string JapaneseName(const LeftOut& item) {
  std::string name = Fill(NamesOf(item.what).japanese, item);
  if (item.count > 1) name += " (" + std::to_string(item.count) + " 個)";
  return name;
}

// One name per entry in the order of the list, and an empty result for an empty list.
std::vector<std::string> EnglishNames(const std::vector<LeftOut>& items) {
  std::vector<std::string> names;
  for (const LeftOut& item : items) names.push_back(EnglishName(item));
  return names;
}

// Keeps the same order as EnglishNames, so equal positions in the two results name the same entry.
std::vector<std::string> JapaneseNames(const std::vector<LeftOut>& items) {
  std::vector<std::string> names;
  for (const LeftOut& item : items) names.push_back(JapaneseName(item));
  return names;
}

}  // namespace planovix::dxf
