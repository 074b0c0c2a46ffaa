/*
 * Looks up a line type's dash pattern in tables built at compile time: an index array turns the
 * number into a row, and the row's used values come back as a span. The span points into static
 * storage, so it stays valid for the whole run and nothing is copied.
 */
#include "render/line_types.h"

#include <array>
#include <initializer_list>
#include <iterator>

namespace planovix::render {
namespace {

struct Pattern {
  int lineType;
  std::array<float, 10> values;
  int size;
};

constexpr Pattern P(int lineType, std::initializer_list<float> values) {
  Pattern p{lineType, {}, 0};
  // Evaluated at compile time for the table, so a row of more than 10 values fails to build
  // instead of writing past the array.
  for (float v : values) p.values[static_cast<size_t>(p.size++)] = v;
  return p;
}

constexpr Pattern kPatterns[] = {
    P(2, {1, 0.5}),
    P(3, {3, 0.5}),
    P(4, {6, 0.5}),
    P(5, {10, 0.5, 1, 0.5}),
    P(6, {20, 0.5, 1, 0.5}),
    P(7, {10, 0.5, 1, 0.5, 1, 0.5}),
    P(8, {20, 0.5, 1, 0.5, 1, 0.5}),
    P(9, {0.5, 1.5}),
    P(16, {30, 0.5, 1, 0.5}),
    P(17, {30, 0.5, 1, 0.5, 1, 0.5}),
    P(18, {10, 0.5}),
    P(19, {20, 0.5}),
    P(32, {5, 1}),
    P(33, {5, 5}),
    P(34, {30, 0.5, 1, 0.5}),
    P(35, {30, 0.5, 1, 0.5, 1, 0.5}),
    P(36, {30, 0.5, 1, 0.5, 1, 0.5, 1, 0.5}),
    P(37, {1, 0.5}),
    P(38, {20, 0.5, 1, 0.5}),
    P(39, {20, 0.5, 1, 0.5, 1, 0.5}),
    P(40, {5, 0.5, 1, 0.5}),
    P(41, {10, 0.5, 10, 0.5, 1, 0.5}),
    P(42, {10, 0.5, 1, 0.5, 1, 0.5}),
    P(43, {10, 0.5, 10, 0.5, 1, 0.5, 1, 0.5}),
    P(44, {10, 0.5, 1, 0.5, 1, 0.5, 1, 0.5}),
    P(45, {10, 0.5, 10, 0.5, 10, 0.5, 1, 0.5, 1, 0.5}),
};

// Must not be below the highest number in kPatterns, since it sizes the index.
constexpr int kLastPatterned = 45;

// Every entity sets its line type, so the lookup is a table indexed by the number.
constexpr auto kIndex = [] {
  std::array<int, kLastPatterned + 1> index{};
  index.fill(-1);
  for (size_t i = 0; i < std::size(kPatterns); ++i)
    index[static_cast<size_t>(kPatterns[i].lineType)] = static_cast<int>(i);
  return index;
}();

}  // namespace

std::span<const float> LineTypePattern(int lineType) {
  if (lineType < 0 || lineType > kLastPatterned) return {};
  // Type 5 finds row 3 and gets its 4 values; type 10 finds -1 and gets an empty span.
  int i = kIndex[static_cast<size_t>(lineType)];
  if (i < 0) return {};
  const Pattern& p = kPatterns[i];
  return {p.values.data(), static_cast<size_t>(p.size)};
}

}  // namespace planovix::render
