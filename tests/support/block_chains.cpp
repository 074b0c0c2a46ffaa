/*
 * Fills a document with numbered block definitions that refer to one another by number alone, so a
 * definition can insert one that is added after it. Both builders append their definitions first
 * and end with a single insertion of number 1 into the drawing itself.
 */
#include "support/block_chains.h"

#include "model/entities.h"

namespace planovix::test {
namespace {

std::unique_ptr<model::CDataBlock> Insertion(size_t number, double x, double y) {
  auto insertion = std::make_unique<model::CDataBlock>();
  insertion->blockNumber = static_cast<uint32_t>(number);
  insertion->insertX = x;
  insertion->insertY = y;
  return insertion;
}

std::unique_ptr<model::CDataSen> Diagonal() {
  auto line = std::make_unique<model::CDataSen>();
  line->endX = 1;
  line->endY = 1;
  return line;
}

std::unique_ptr<model::CDataList> Definition(size_t number) {
  auto definition = std::make_unique<model::CDataList>();
  definition->blockNumber = static_cast<uint32_t>(number);
  return definition;
}

}  // namespace

void MakeInsertionChain(model::CJwwDoc& doc, size_t length) {
  for (size_t number = 1; number <= length; ++number) {
    auto definition = Definition(number);
    definition->entities.push_back(Diagonal());
    // Offsets add up through the nesting: the line in definition 3 lands at (2, 2) to (3, 3).
    definition->entities.push_back(Insertion(number + 1, 1, 1));
    doc.blockDefinitions.push_back(std::move(definition));
  }
  doc.entities.push_back(Insertion(1, 0, 0));
}

void MakeDoublingChain(model::CJwwDoc& doc, size_t levels) {
  for (size_t number = 1; number <= levels; ++number) {
    auto definition = Definition(number);
    // Each level doubles the count: 3 levels give 4 definitions and 2 * 2 * 2 = 8 lines, the
    // farthest from (3, 0) to (4, 1).
    definition->entities.push_back(Insertion(number + 1, 0, 0));
    definition->entities.push_back(Insertion(number + 1, 1, 0));
    doc.blockDefinitions.push_back(std::move(definition));
  }
  auto last = Definition(levels + 1);
  last->entities.push_back(Diagonal());
  doc.blockDefinitions.push_back(std::move(last));
  doc.entities.push_back(Insertion(1, 0, 0));
}

}  // namespace planovix::test
