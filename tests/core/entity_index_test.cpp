// The entity index brought up to date edit by edit answers as one made afresh for the drawing.
#include <gtest/gtest.h>

#include <random>

#include "edit/entity_change.h"
#include "edit/entity_index.h"
#include "edit/point_search.h"
#include "edit/selection.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "support/test_support.h"

namespace planovix::edit {
namespace {

// Random deletions, copies added at the end and entities moved where they stand, on a real
// drawing: after each, point searches and the entities near random points come out the same from
// the index that followed the edits and from an index made for the drawing as it is.
TEST(EntityIndex, FollowsRandomEditsAsARebuildWould) {
  PLANOVIX_REQUIRE_FIXTURES();
  model::CJwwDoc doc;
  ASSERT_TRUE(doc.ReadFile(test::FixturesDir() / "jww" / "Test3.jww"));
  doc.ComputeExtent();
  const model::Bounds extent = doc.drawExtent;
  EntityIndex index(doc);
  std::mt19937 random(21);
  std::uniform_real_distribution<double> x(extent.x, extent.x + extent.width), y(extent.y, extent.y + extent.height);
  for (int step = 0; step < 80; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    EntityListChange change;
    const size_t n = doc.entities.size();
    switch (random() % 3) {
      case 0:
        for (int k = 0; k < 1 + step % 4; ++k) doc.entities[random() % n]->selected = 1;
        DeleteSelected(doc, &change);
        break;
      case 1:
        change.appended = 1 + step % 3;
        for (size_t k = 0; k < change.appended; ++k) {
          std::unique_ptr<model::CData> copy = doc.entities[random() % n]->Clone();
          copy->Transform(0, 0, 7, 3, 1, 1, 0, doc.blockDefinitions);
          doc.entities.push_back(std::move(copy));
        }
        break;
      default: {
        const uint32_t i = static_cast<uint32_t>(random() % n);
        doc.entities[i]->Transform(0, 0, -40, 25, 1.5, 1.5, 0.3, doc.blockDefinitions);
        change.changed = {i};
        break;
      }
    }
    index.Apply(doc, change);
    const EntityIndex rebuilt(doc);
    ASSERT_EQ(index.EntityCount(), doc.entities.size());
    for (int q = 0; q < 20; ++q) {
      const model::Point2 m{x(random), y(random)};
      const double reach = q % 2 ? 2 : 15;
      ASSERT_EQ(index.Near(m, reach), rebuilt.Near(m, reach)) << m.x << ", " << m.y;
      const model::Bounds area{m.x, m.y, reach * 4, reach * 3};
      ASSERT_EQ(index.MayDrawIn(area, SIZE_MAX), rebuilt.MayDrawIn(area, SIZE_MAX)) << m.x << ", " << m.y;
      const SearchInput in{m, reach, 4, std::nullopt, {extent.x, extent.y + extent.height, extent.x + extent.width, extent.y}};
      ASSERT_EQ(SearchPoint(doc, index, in), SearchPoint(doc, rebuilt, in)) << m.x << ", " << m.y;
    }
  }
}

}  // namespace
}  // namespace planovix::edit
