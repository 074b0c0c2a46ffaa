#pragma once
// The read-only tree of pen kinds per layer: each group, its sixteen layers, and under each
// layer one row per entity of that layer (in list order) with its line type, colour and
// width. Texts are UTF-8.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace planovix::model {
class CJwwDoc;
}

namespace planovix::app {

inline constexpr std::array<std::string_view, 5> kPenKindsColumns = {"名前", "線種番号", "線色番号", "線色幅", "Free"};
inline constexpr std::array<int, 5> kPenKindsColumnWidths = {180, 80, 80, 70, 70};

struct PenKindsNode {
  std::array<std::string, 5> cells;  // the name, then the four columns
  int image = 0;                     // the group's number
  std::vector<PenKindsNode> children;
};

// Sixteen group nodes, each with sixteen layer nodes. A group's and a layer's last column
// holds its number of entities; an entity row shows the layer's name and its pen style,
// colour and width.
std::vector<PenKindsNode> PenKindsTree(const model::CJwwDoc& doc);

}  // namespace planovix::app
