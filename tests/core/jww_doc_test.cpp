/*
 * Checks the drawing document as a whole: the defaults of a new one, deep copies, the drawing
 * order set up after loading, values kept through repeated saves, and the count of block use. Each
 * test builds its document in memory, and the save test also passes it through WriteBytes and
 * ReadBytes. Block definitions and insertions are tied together by block number, not by pointer or
 * position, so one insertion can stand for several definitions.
 */
#include "model/jww_doc.h"

#include <gtest/gtest.h>

#include "model/entities.h"
#include "support/block_chains.h"

namespace planovix::model {
namespace {

TEST(CJwwDoc, NewDrawingDefaults) {
  CJwwDoc doc;
  const DrawingSettings& s = doc.drawingSettings;
  EXPECT_EQ(s.paperSize, 1u);
  EXPECT_EQ(s.groupState[0], 3u);
  EXPECT_EQ(s.groupState[7], 2u);
  // A stored write layer is group × 16 + layer, so layer 0 of group 7 is 112. Default layer names
  // number the same way: layer 15 of group 15 is 255.
  EXPECT_EQ(s.groupWriteLayer[7], 112u);
  EXPECT_EQ(s.groupName[7], "Group07");
  EXPECT_EQ(s.layerState[7][0], 3u);
  EXPECT_EQ(s.layerState[7][1], 2u);
  EXPECT_EQ(s.layerName[15][15], "Layer255");
  EXPECT_EQ(s.layerName[0][3], "Layer03");
  EXPECT_EQ(s.screenPenColor[0], 0xFF0000u);  // (0, 0, 255) as 0x00BBGGRR
  EXPECT_EQ(s.printPenColor[7], 0x0000A0u);   // (160, 0, 0)
  EXPECT_EQ(s.screenPenColor[108], 0x808080u);
  EXPECT_EQ(s.screenPenColor[109], 0xFFFFFFu);
  EXPECT_EQ(s.printPenWidth[200], 18u);
  EXPECT_EQ(s.pointRadius[356], 0.35);
  EXPECT_EQ(s.extLineTypeName[6], "dashed double-dotted");
  EXPECT_EQ(s.extLineTypeSegments[4], 10u);
  EXPECT_EQ(s.parallelSpacings[9], 90.0);
  EXPECT_EQ(s.bitmapFirst, 61u);
  EXPECT_EQ(s.colorOrderDraw, 1u);
  EXPECT_EQ(s.sky3, 10u);
  EXPECT_EQ(s.v223Dwords[1], 100u);
  EXPECT_EQ(s.textKinds[9].height, 10.0);
  EXPECT_EQ(s.writeTextSpacing, 0.5);
  EXPECT_FALSE(doc.realWidthMode);

  CDataMoji text;
  EXPECT_EQ(text.fontName, "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E");  // ＭＳ ゴシック
  EXPECT_EQ(text.charWidth, 3.0);
  EXPECT_EQ(CDataTen().markerScale, 1.0);
  EXPECT_EQ(CDataSen().penStyle, 1);
}

// The copy is changed at three depths: a text inside a dimension, the entities of a block
// definition and a plain setting. An original sharing any of these with its copy would change too.
TEST(CJwwDoc, CopiesAreDeepAndIndependent) {
  CJwwDoc doc;
  auto definition = std::make_unique<CDataList>();
  definition->blockNumber = 4;
  definition->entities.push_back(std::make_unique<CDataSen>());
  doc.blockDefinitions.push_back(std::move(definition));
  auto dim = std::make_unique<CDataSunpou>();
  dim->dimText.text = "12";
  doc.entities.push_back(std::move(dim));
  doc.drawingSettings.memo = "m";

  auto copy = doc.CloneDocument();
  static_cast<CDataSunpou&>(*copy->entities[0]).dimText.text = "34";
  copy->blockDefinitions[0]->entities.clear();
  copy->drawingSettings.memo = "n";

  EXPECT_EQ(static_cast<CDataSunpou&>(*doc.entities[0]).dimText.text, "12");
  EXPECT_EQ(doc.blockDefinitions[0]->entities.size(), 1u);
  EXPECT_EQ(copy->blockDefinitions[0]->blockNumber, 4u);
  EXPECT_EQ(doc.drawingSettings.memo, "m");

  doc.ResetToDefaults();
  EXPECT_TRUE(doc.entities.empty());
  EXPECT_TRUE(doc.drawingSettings == DrawingSettings{});
}

// Entities named by layer, colour and kind, in list order.
std::string Order(const CJwwDoc& doc) {
  std::string out;
  for (const auto& e : doc.entities) {
    if (!out.empty()) out += ' ';
    // Whatever is neither a solid nor a text counts as a line, which suits the kinds built below.
    char kind = e->GetRuntimeClass() == EntityClass::Solid ? 'S'
                : e->GetRuntimeClass() == EntityClass::Moji
                    ? (static_cast<const CDataMoji&>(*e).isImage ? 'I' : 'T')
                    : 'L';
    out += kind + std::to_string(e->layer) + "c" + std::to_string(e->penColor);
  }
  return out;
}

// Layer or colour order sorts descending and turns round the entities inside each layer or colour.
// With both on, the colour step works on the layer result: it takes T1c1 S1c1 L1c2 L0c2 I0c1 L0c1
// and gives L0c2 L1c2 for colour 2, then L0c1 I0c1 S1c1 T1c1 for colour 1. The bitmapFirst cases
// move images, or solids and then images, to the front, and the rest keep the order they had,
// reversed or not.
TEST(CJwwDoc, PostLoadOrdering) {
  struct Case {
    uint32_t layerOrder, colorOrder, reverse, bitmapFirst;
    std::string expected;
  };
  // The drawing: L0c1 L1c2 I0c1 S1c1 L0c2 T1c1
  const Case cases[] = {
      {0, 0, 0, 0, "L0c1 L1c2 I0c1 S1c1 L0c2 T1c1"},
      // Descending layer, reversed inside a layer.
      {1, 0, 0, 0, "T1c1 S1c1 L1c2 L0c2 I0c1 L0c1"},
      {0, 1, 0, 0, "L0c2 L1c2 T1c1 S1c1 I0c1 L0c1"},
      {1, 1, 0, 0, "L0c2 L1c2 L0c1 I0c1 S1c1 T1c1"},  // colour last, on the layer order
      {0, 0, 1, 0, "T1c1 L0c2 S1c1 I0c1 L1c2 L0c1"},
      {0, 0, 0, 61, "I0c1 L0c1 L1c2 S1c1 L0c2 T1c1"},
      {0, 0, 0, 2, "S1c1 I0c1 L0c1 L1c2 L0c2 T1c1"},
      {0, 0, 1, 12, "S1c1 I0c1 T1c1 L0c2 L1c2 L0c1"},
  };
  for (const Case& c : cases) {
    CJwwDoc doc;
    auto add = [&](EntityClass cls, uint16_t layer, uint16_t color) {
      std::unique_ptr<CData> e;
      if (cls == EntityClass::Solid) {
        e = std::make_unique<CDataSolid>();
      } else if (cls == EntityClass::Moji) {
        auto text = std::make_unique<CDataMoji>();
        // The layer decides the kind of text: on layer 0 it names an image and shows as I, on
        // layer 1 it is plain and shows as T. UpdateFromText has to follow the assignment, since
        // it works from the text.
        text->text = layer == 0 ? "^@BMa.jpg,1,1" : "t";
        text->UpdateFromText();
        e = std::move(text);
      } else {
        e = std::make_unique<CDataSen>();
      }
      e->layer = layer;
      e->penColor = color;
      doc.entities.push_back(std::move(e));
    };
    // These calls must keep to the order of the drawing given above the cases, as each expected
    // string is a rearrangement of it.
    add(EntityClass::Sen, 0, 1);
    add(EntityClass::Sen, 1, 2);
    add(EntityClass::Moji, 0, 1);
    add(EntityClass::Solid, 1, 1);
    add(EntityClass::Sen, 0, 2);
    add(EntityClass::Moji, 1, 1);
    DrawingSettings& s = doc.drawingSettings;
    s.layerOrderDraw = c.layerOrder;
    s.colorOrderDraw = c.colorOrder;
    s.reverseDraw = c.reverse;
    s.bitmapFirst = c.bitmapFirst;
    doc.PostLoadOrdering();
    EXPECT_EQ(Order(doc), c.expected) << c.layerOrder << c.colorOrder << c.reverse << " "
                                      << c.bitmapFirst;
  }
}

// Each pass reads what the pass before wrote. A shift made on writing but not undone on reading
// would add up from save to save, and a single round trip would not show that it grows.
TEST(CJwwDoc, OptionOffsetAndRealWidthsSurviveSaves) {
  CJwwDoc doc;
  doc.drawingSettings.printOptionValue = 1;
  doc.drawingSettings.maxLineWidth = -300;
  doc.realWidthMode = true;
  std::vector<uint8_t> bytes = doc.WriteBytes();
  for (int save = 0; save < 3; ++save) {
    CJwwDoc back;
    ASSERT_TRUE(back.ReadBytes(bytes));
    EXPECT_EQ(back.drawingSettings.printOptionValue, 1u);
    EXPECT_EQ(back.drawingSettings.maxLineWidth, -300);
    EXPECT_TRUE(back.realWidthMode);
    bytes = back.WriteBytes();
  }
  CJwwDoc switched;
  switched.realWidthMode = true;  // real widths chosen for a drawing without a negative value
  CJwwDoc back;
  ASSERT_TRUE(back.ReadBytes(switched.WriteBytes()));
  // The mode comes back through the sign of the width, so saving has to store a negative value
  // even when the drawing had none.
  EXPECT_EQ(back.drawingSettings.maxLineWidth, -400);
  EXPECT_TRUE(back.realWidthMode);
}

std::unique_ptr<CDataBlock> InsertionOf(uint32_t number) {
  auto insertion = std::make_unique<CDataBlock>();
  insertion->blockNumber = number;
  return insertion;
}

TEST(CJwwDoc, CountBlockUseMarksWhatTheVisibleEntitiesDraw) {
  CJwwDoc doc;
  const uint32_t numbers[] = {1, 2, 3, 4, 5, 5, 6};
  for (uint32_t number : numbers) {
    auto definition = std::make_unique<CDataList>();
    definition->blockNumber = number;
    // Stale on purpose: definitions 3 and 4 are not drawn and must come out as 0 and 0, which
    // shows that old marks are cleared.
    definition->referenced = 1;  // as read: stale
    definition->useCount = 9;
    doc.blockDefinitions.push_back(std::move(definition));
  }
  doc.blockDefinitions[0]->entities.push_back(InsertionOf(2));  // 1 inserts 2
  // A block holding itself must not keep the marking going forever. Its useCount stays 1, from the
  // one insertion in the entity list.
  doc.blockDefinitions[6]->entities.push_back(InsertionOf(6));  // 6 inserts itself
  doc.entities.push_back(InsertionOf(1));
  doc.entities.push_back(InsertionOf(1));
  doc.entities.push_back(InsertionOf(5));  // both definitions 5
  doc.entities.push_back(InsertionOf(6));
  doc.entities.push_back(InsertionOf(3));
  // back() is the insertion of 3 just added, so it alone moves to group 2, which is hidden next.
  doc.entities.back()->layerGroup = 2;
  doc.drawingSettings.groupState[2] = kHidden;  // 3 is not drawn
  doc.CountBlockUse();
  // Indexed by position in numbers, so 4 and 5 are the two definitions numbered 5. Definition 2 is
  // referenced through 1 but has a use count of 0, as no entity of the drawing inserts it
  // directly.
  const uint32_t referenced[] = {1, 1, 0, 0, 1, 1, 1};
  const int useCounts[] = {2, 0, 0, 0, 1, 1, 1};  // insertions in the entity list only
  for (size_t k = 0; k < doc.blockDefinitions.size(); ++k) {
    EXPECT_EQ(doc.blockDefinitions[k]->referenced, referenced[k]) << k;
    EXPECT_EQ(doc.blockDefinitions[k]->useCount, useCounts[k]) << k;
  }

  // The empty list leaves the results of the first call, 1 and 2, rather than setting them to 0.
  doc.entities.clear();  // nothing drawn: the marks stay as they are
  doc.CountBlockUse();
  EXPECT_EQ(doc.blockDefinitions[0]->referenced, 1u);
  EXPECT_EQ(doc.blockDefinitions[0]->useCount, 2);
}

// With 50,000 definitions in a chain, one call per level could exhaust the stack. The last
// definition is reached only through the others, so it is referenced while its own count stays 0.
TEST(CJwwDoc, CountBlockUseFollowsLongChainsWithoutRecursion) {
  CJwwDoc doc;
  test::MakeInsertionChain(doc, 50'000);
  doc.CountBlockUse();
  EXPECT_EQ(doc.blockDefinitions.front()->useCount, 1);
  EXPECT_EQ(doc.blockDefinitions.back()->referenced, 1u);
  EXPECT_EQ(doc.blockDefinitions.back()->useCount, 0);
}

}  // namespace
}  // namespace planovix::model
