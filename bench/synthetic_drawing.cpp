/*
 * Builds a drawing of any requested entity count by repeating a pattern over a grid. The pattern
 * is gathered from the fixture drawings, or made by hand when they yield no entities, and its
 * block definitions go straight into the new document. Every repetition is a clone that keeps its
 * block numbers, so all copies share that one set of definitions.
 */
#include "synthetic_drawing.h"

#include <filesystem>

#include "model/entities.h"
#include "model/extent.h"

namespace planovix::bench {
namespace {

using namespace model;

// Shifts inserts and definitions by the same offset, so an insert still finds its definition; the
// recursion reaches inserts nested inside definitions.
void Renumber(CData& entity, uint32_t offset) {
  if (auto* insert = dynamic_cast<CDataBlock*>(&entity)) insert->blockNumber += offset;
  if (auto* definition = dynamic_cast<CDataList*>(&entity)) {
    definition->blockNumber += offset;
    for (auto& e : definition->entities) Renumber(*e, offset);
  }
}

// The entities and definitions of every real drawing, block numbers made distinct.
void CollectFixtures(EntityList& pattern, BlockList& definitions) {
  std::filesystem::path dir = std::filesystem::path(PLANOVIX_FIXTURES_DIR) / "jww";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  uint32_t offset = 0;
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    CJwwDoc doc;
    if (!doc.ReadFile(file.path())) continue;
    // Taken before the loops below shift the numbers and move the definitions out, which leaves
    // null pointers behind.
    uint32_t highest = 0;
    for (auto& d : doc.blockDefinitions) highest = std::max(highest, d->blockNumber);
    for (auto& e : doc.entities) {
      Renumber(*e, offset);
      pattern.push_back(std::move(e));
    }
    for (auto& d : doc.blockDefinitions) {
      Renumber(*d, offset);
      definitions.push_back(std::move(d));
    }
    // With definitions numbered up to 5 in the first file, the next file's numbers start at 6.
    offset += highest + 1;
  }
}

void FallbackPattern(EntityList& pattern) {
  for (int i = 0; i < 100; ++i) {
    auto line = std::make_unique<CDataSen>();
    line->endX = i;
    line->endY = 2 * i;
    pattern.push_back(std::move(line));
  }
  auto arc = std::make_unique<CDataEnko>();
  arc->radius = 10;
  arc->sweepAngle = 1;
  pattern.push_back(std::move(arc));
  auto text = std::make_unique<CDataMoji>();
  text->text = "\x95\xbd\x96\xca\x90\x7d ABC";  // 平面図 ABC
  text->UpdateFromText();
  pattern.push_back(std::move(text));
  pattern.push_back(std::make_unique<CDataTen>());
}

}  // namespace

std::unique_ptr<CJwwDoc> MakeSyntheticDrawing(size_t entityCount) {
  auto doc = std::make_unique<CJwwDoc>();
  EntityList pattern;
  CollectFixtures(pattern, doc->blockDefinitions);
  if (pattern.empty()) FallbackPattern(pattern);
  auto solid = std::make_unique<CDataSolid>();
  solid->values = {0, 0, 10, 0, 10, 10, 0, 10};
  // Added whichever pattern was used, so the pattern is never empty and the modulo below never
  // divides by zero.
  pattern.push_back(std::move(solid));

  // Each repetition of the pattern is moved to its own cell of a grid, so that the drawing
  // spreads the way a large real one does and its extent means something.
  Bounds cell = ComputeExtent(pattern, doc->blockDefinitions);
  // The extra 10 leaves a gap between neighbouring cells.
  double stepX = cell.width + 10, stepY = cell.height + 10;
  constexpr size_t kColumns = 16;
  doc->entities.reserve(entityCount);
  for (size_t i = 0; doc->entities.size() < entityCount; ++i) {
    std::unique_ptr<CData> entity = pattern[i % pattern.size()]->Clone();
    // Copy 17 lands in column 1, row 1; copy 0 stays where it was drawn.
    size_t copy = i / pattern.size();
    double dx = static_cast<double>(copy % kColumns) * stepX;
    double dy = static_cast<double>(copy / kColumns) * stepY;
    if (copy != 0) entity->Transform(0, 0, dx, dy, 1, 1, 0, doc->blockDefinitions);
    doc->entities.push_back(std::move(entity));
  }
  return doc;
}

}  // namespace planovix::bench
