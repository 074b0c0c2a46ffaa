/*
 * Merges copies of another drawing's entities and block definitions into a drawing without letting
 * block numbers clash. MergeOffset finds the amount to raise them by. AppendPlaced first asks
 * MergeRefusal whether the raised numbers fit and no definition reaches itself, then clones,
 * renumbers and transforms into local lists, and moves those into the drawing last. MergeFigure
 * does this for a loaded figure, and ReadAndMergeFigure loads it from a file first.
 */
#include "model/figure_merge.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/entities.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"

namespace planovix::model {
namespace {

// The block numbers inserted anywhere in `list`, nested lists included, without recursion.
std::vector<uint32_t> InsertedNumbers(const EntityList& list) {
  std::vector<uint32_t> numbers;
  // Lists still to be scanned. The pointers refer into the caller's entities, which must not
  // change meanwhile; the numbers come out in no useful order and may repeat.
  std::vector<const EntityList*> pending{&list};
  while (!pending.empty()) {
    const EntityList& current = *pending.back();
    pending.pop_back();
    for (const auto& entity : current) {
      if (entity->GetRuntimeClass() == EntityClass::Block) {
        numbers.push_back(static_cast<const CDataBlock&>(*entity).blockNumber);
      } else if (entity->GetRuntimeClass() == EntityClass::List) {
        pending.push_back(&static_cast<const CDataList&>(*entity).entities);
      }
    }
  }
  return numbers;
}

// Whether some definition inserts itself, through any chain of insertions. Numbers without a
// definition end a chain.
bool HasCycle(const std::unordered_map<uint32_t, std::vector<uint32_t>>& inserts) {
  // Open marks a number whose chain is still on the stack, Done one whose insertions have all been
  // followed without meeting a cycle.
  enum class Mark : uint8_t { Open, Done };
  std::unordered_map<uint32_t, Mark> marks;
  for (const auto& [root, unused] : inserts) {
    if (marks.count(root)) continue;
    // Each frame: a number and how many of its insertions have been followed.
    std::vector<std::pair<uint32_t, size_t>> stack{{root, 0}};
    marks[root] = Mark::Open;
    while (!stack.empty()) {
      auto& [number, next] = stack.back();
      const std::vector<uint32_t>& targets = inserts.at(number);
      if (next == targets.size()) {
        marks[number] = Mark::Done;
        stack.pop_back();
        continue;
      }
      // Advanced before the push below: emplace_back may move the frames, which leaves `number`
      // and `next` dangling.
      const uint32_t target = targets[next++];
      if (!inserts.count(target)) continue;  // no definition: it inserts nothing
      auto it = marks.find(target);
      if (it != marks.end()) {
        // An Open target means the chain has come back to itself: with 1 → 2 → 1, following 2
        // finds 1 still Open. A Done target is no cycle, so two definitions may both insert a
        // third.
        if (it->second == Mark::Open) return true;
        continue;
      }
      marks[target] = Mark::Open;
      stack.emplace_back(target, 0);
    }
  }
  return false;
}

}  // namespace

std::string MergeRefusal(const EntityList& entities, const BlockList& definitions, uint64_t offset) {
  std::unordered_map<uint32_t, std::vector<uint32_t>> inserts;  // definition number → numbers it inserts
  std::vector<uint32_t> used = InsertedNumbers(entities);
  for (const auto& definition : definitions) {
    // Creates the entry even for a definition that inserts nothing, since HasCycle takes a missing
    // key to mean there is no definition. Definitions sharing a number pool their insertions.
    std::vector<uint32_t>& targets = inserts[definition->blockNumber];
    std::vector<uint32_t> own = InsertedNumbers(definition->entities);
    targets.insert(targets.end(), own.begin(), own.end());
    used.push_back(definition->blockNumber);
  }
  for (const auto& [number, targets] : inserts) used.insert(used.end(), targets.begin(), targets.end());
  if (!used.empty()) {
    // Held in 64 bits so that the sum is not cut to 32: 4294967290 raised by 10 is 4294967300,
    // above the limit of 4294967295, and is refused.
    const uint64_t highest = *std::max_element(used.begin(), used.end());
    if (highest + offset > std::numeric_limits<uint32_t>::max()) return "the block numbers run past their range";
  }
  if (HasCycle(inserts)) return "a block definition inserts itself";
  return {};
}

uint64_t MergeOffset(const CJwwDoc& doc) {
  std::vector<uint32_t> used = InsertedNumbers(doc.entities);
  for (const auto& definition : doc.blockDefinitions) {
    used.push_back(definition->blockNumber);
    std::vector<uint32_t> own = InsertedNumbers(definition->entities);
    used.insert(used.end(), own.begin(), own.end());
  }
  if (used.empty()) return 0;
  // Widened before adding, so a highest number of 4294967295 gives 4294967296 instead of wrapping
  // to 0. With 0, 3 and 7 in use the result is 8, and an incoming 0 becomes 8.
  return uint64_t{*std::max_element(used.begin(), used.end())} + 1;
}

bool AppendPlaced(CJwwDoc& doc, const EntityList& entities, const BlockList& definitions, uint64_t offset64,
                  bool appendDefinitions, const Placement& at, std::string* error) {
  if (std::string refusal = MergeRefusal(entities, definitions, offset64); !refusal.empty()) {
    if (error) *error = refusal;
    return false;
  }
  // Within range now: every number raised by it stays within 32 bits.
  const uint32_t offset = static_cast<uint32_t>(std::min<uint64_t>(offset64, std::numeric_limits<uint32_t>::max()));
  try {
    BlockList newDefinitions;
    if (appendDefinitions) {
      newDefinitions.reserve(definitions.size());
      for (const auto& definition : definitions) {
        newDefinitions.push_back(definition->CloneDefinition());
        newDefinitions.back()->RenumberBlocks(offset);
      }
    }
    EntityList placed;
    placed.reserve(entities.size());
    for (const auto& entity : entities) {
      placed.push_back(entity->Clone());
      CData& copy = *placed.back();
      // Must come before Transform, which is given the renumbered definitions: an insertion with
      // its old number would not match its definition there.
      copy.RenumberBlocks(offset);
      copy.Transform(0, 0, at.x, at.y, at.sx, at.sy, at.angle, newDefinitions);
      copy.selected = at.selected;
    }
    // Room first: after it nothing can fail, so the drawing takes all of it or none.
    doc.entities.reserve(doc.entities.size() + placed.size());
    // If this second reserve throws, the first has changed only capacity, so the drawing's
    // contents are still as they were.
    doc.blockDefinitions.reserve(doc.blockDefinitions.size() + newDefinitions.size());
    for (auto& entity : placed) doc.entities.push_back(std::move(entity));
    for (auto& definition : newDefinitions) doc.blockDefinitions.push_back(std::move(definition));
  } catch (const std::bad_alloc&) {
    if (error) *error = "there is not enough memory for the merge";
    return false;
  }
  return true;
}

// Placement{x, y} keeps scale 1, angle 0 and no selection mark, so the figure is only moved.
bool MergeFigure(CJwwDoc& doc, const CJwsDoc& figure, double x, double y, std::string* error) {
  return AppendPlaced(doc, figure.entities, figure.blockDefinitions, MergeOffset(doc), true, Placement{x, y}, error);
}

bool ReadAndMergeFigure(CJwwDoc& doc, const std::filesystem::path& path, double x, double y, std::string* error) {
  CJwsDoc figure;
  std::string reason;
  if (!figure.ReadFile(path, &reason)) {
    // Assigned even when `reason` is empty, so the caller's string does not keep an older message.
    if (error) *error = reason;
    return false;
  }
  return MergeFigure(doc, figure, x, y, error);
}

}  // namespace planovix::model
