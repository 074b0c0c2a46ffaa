/*
 * Computes the box of a block definition by walking its entities, nested lists and inserted
 * definitions with an explicit stack of frames. Finished boxes are kept per definition, so a later
 * insertion of the same one only has its box placed. The state array drives the walk: Unknown
 * definitions are opened, Working ones are still on the stack, and Done ones have a box to reuse.
 */
#include "model/block_bounds.h"

#include "model/data_block.h"
#include "model/data_list.h"
#include "model/point_transform.h"

namespace planovix::model {
namespace {

constexpr size_t kNoDefinition = static_cast<size_t>(-1);

// One list being summed up: a definition's entities or a definition nested in one.
struct Frame {
  Frame(const EntityList& list, size_t definition) : list(&list), definition(definition) {}

  const EntityList* list;
  size_t definition;  // kNoDefinition for a nested list
  size_t next = 0;
  // Stays empty until something adds to it, so that the first box is not united with one at the
  // origin.
  std::optional<Bounds> box;

  void Add(const Bounds& b) { box = box ? Unite(*box, b) : b; }
};

}  // namespace

// Holds a reference to the list and sizes its arrays once, so the list must outlive this object
// and stay unchanged while it is in use.
BlockBounds::BlockBounds(const BlockList& definitions)
    : definitions_(definitions),
      index_(definitions),
      state_(definitions.size(), State::Unknown),
      box_(definitions.size()) {}

Bounds BlockBounds::Placed(const Bounds& box, const CDataBlock& insertion) {
  const PointTransform t(0, 0, insertion.insertX, insertion.insertY, insertion.scaleX,
                         insertion.scaleY, insertion.blockAngle);
  const double right = box.x + box.width, top = box.y + box.height;
  // All four corners are needed because a turn can make any of them the outermost: a box 2 wide
  // and 1 high under a quarter turn becomes 1 wide and 2 high.
  return BoxOf({t.Apply(Point2{box.x, box.y}), t.Apply(Point2{right, box.y}),
                t.Apply(Point2{right, top}), t.Apply(Point2{box.x, top})});
}

Bounds BlockBounds::OfDefinition(size_t index) {
  if (state_[index] == State::Unknown) Work(index);
  return box_[index];
}

std::optional<Bounds> BlockBounds::OfInsertion(const CDataBlock& insertion) {
  std::optional<size_t> index = index_.LastWithNumber(insertion.blockNumber);
  if (!index) return std::nullopt;
  return Placed(OfDefinition(*index), insertion);
}

void BlockBounds::Work(size_t index) {
  std::vector<Frame> stack;
  state_[index] = State::Working;
  stack.emplace_back(definitions_[index]->entities, index);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.list->size()) {
      const Bounds box = frame.box.value_or(Bounds{});
      if (frame.definition != kNoDefinition) {
        box_[frame.definition] = box;
        state_[frame.definition] = State::Done;
      }
      stack.pop_back();
      if (stack.empty()) break;
      // The parent's current entity is the insertion or nested list that was opened.
      Frame& parent = stack.back();
      // The parent's position was left on this entity when its frame was pushed, so it is read and
      // stepped past here, once its box is known.
      const CData& opened = *(*parent.list)[parent.next++];
      parent.Add(opened.GetRuntimeClass() == EntityClass::Block
                     ? Placed(box, static_cast<const CDataBlock&>(opened))
                     : box);
      continue;
    }
    const CData& entity = *(*frame.list)[frame.next];
    switch (entity.GetRuntimeClass()) {
      case EntityClass::Block: {
        const auto& insertion = static_cast<const CDataBlock&>(entity);
        const std::optional<size_t> target = index_.LastWithNumber(insertion.blockNumber);
        if (target && state_[*target] == State::Unknown) {
          // Marked before its entities are visited, so a circle ends: if A inserts B and B inserts
          // A, B finds A Working and adds nothing for it.
          state_[*target] = State::Working;
          stack.emplace_back(definitions_[*target]->entities, *target);  // `frame` is stale now
          break;
        }
        ++frame.next;
        if (target && state_[*target] == State::Done) frame.Add(Placed(box_[*target], insertion));
        break;
      }
      case EntityClass::List:
        stack.emplace_back(static_cast<const CDataList&>(entity).entities, kNoDefinition);
        break;
      default: {
        // A copy: working out a text's bounds moves its end point, and definitions only read.
        std::unique_ptr<CData> copy = entity.Clone();
        copy->ComputeBounds(definitions_);
        frame.Add(copy->bounds);
        ++frame.next;
        break;
      }
    }
  }
}

}  // namespace planovix::model
