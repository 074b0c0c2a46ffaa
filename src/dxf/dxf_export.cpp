/*
 * Writes a drawing as DXF through dxflib, in the order the format lays down: header, tables,
 * blocks, entities, objects. `Writer` first gathers the names that tables and entities share, then
 * walks the document once for the blocks and once for the entities. Each entity gets its
 * attributes from `AttributesOf`, is written with its lengths multiplied by `factor_`, and is
 * closed by `EndEntity`, which adds what plain DXF cannot hold as extended data. What cannot be
 * written is counted by kind and the export goes on. `ExportDxf` commits the file only when the
 * whole walk has succeeded.
 */
#include "dxf/dxf_export.h"

#include <dxflib/dl_dxf.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "dxf/aci_color.h"
#include "dxf/fill_outline.h"
#include "dxf/file_writer.h"
#include "dxf/pen_colour.h"
#include "dxf/planovix_xdata.h"
#include "model/entities.h"
#include "model/jww_doc.h"
#include "model/palette.h"
#include "render/image_lookup.h"
#include "render/line_types.h"
#include "util/file_bytes.h"
#include "util/sjis.h"

namespace planovix::dxf {
namespace {

using model::CData;
using model::CDataBlock;
using model::CDataEnko;
using model::CDataList;
using model::CDataMoji;
using model::CDataSen;
using model::CDataSolid;
using model::CDataSunpou;
using model::CDataTen;
using model::EntityClass;

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
// Sweeps this close to a whole turn are closed curves.
constexpr double kFullTurnTolerance = 1e-9;
constexpr int kInsUnitsMillimetres = 4;
constexpr int kMetric = 1;
constexpr int kLineTypeNumbers = 256;  // a pen style is one byte
constexpr int kByLayerWidth = -1;
constexpr int kLayerColor = 7;
constexpr const char* kContinuous = "CONTINUOUS";
constexpr const char* kStandardStyle = "Standard";
// The reader decodes every string of the file as Shift-JIS (code page 932), the drawing's own.
constexpr const char* kJapaneseCodePage = "ANSI_932";
constexpr const char* kSolidPattern = "SOLID";
// Pictures as they are: the default brightness and contrast of an IMAGE.
constexpr int kImageBrightness = 50;
constexpr int kImageContrast = 50;
// Sides beyond this many millimetres are damage, not pictures: they would ask for that many
// pixels when the picture cannot be measured.
constexpr double kMaxImageSide = 1e7;

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A Shift-JIS string made fit for a table entry's name: the single-byte characters DXF
// reserves for its own syntax become '_' (the second bytes of double-byte characters stay).
std::string TableName(std::string_view sjis) {
  static constexpr std::string_view kReserved = "<>/\\\":;?*|=,'`";
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    // Going by whole characters matters here: the bytes 83 5C are one character whose second byte
    // equals a backslash, and replacing that byte alone would spoil the character.
    const size_t n = util::SjisCharLength(sjis, i);
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (n == 1 && (c < 0x20 || kReserved.find(sjis[i]) != std::string_view::npos))
      out += '_';
    else
      out.append(sjis.substr(i, n));
    i += n;
  }
  return out;
}

// Text content: DXF strings end at a line break, so control characters become spaces.
std::string TextValue(std::string_view sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    const size_t n = util::SjisCharLength(sjis, i);
    if (n == 1 && static_cast<unsigned char>(sjis[i]) < 0x20)
      out += ' ';
    else
      out.append(sjis.substr(i, n));
    i += n;
  }
  return out;
}

// Group 10 and layer 3 give "A-3", followed by the names that are not empty. The numbers in front
// keep the table's names distinct when layers share a name or have none.
std::string LayerName(const model::DrawingSettings& settings, int group, int layer) {
  char number[8];
  std::snprintf(number, sizeof number, "%X-%X", group, layer);
  std::string name = number;
  const std::string& groupName = settings.groupName[static_cast<size_t>(group)];
  const std::string& layerName =
      settings.layerName[static_cast<size_t>(group)][static_cast<size_t>(layer)];
  if (!groupName.empty()) name += " " + TableName(groupName);
  if (!layerName.empty()) name += " " + TableName(layerName);
  return name;
}

std::string LineTypeName(int lineType) { return "LT" + std::to_string(lineType); }

// The drawing's colours hold red in the lowest byte, while `NearestAci` and DXF true colours take
// it in the highest: 0x0000FF becomes 0xFF0000.
uint32_t RgbOf(uint32_t colorRef) { return SwapRedBlue(colorRef); }

// The insertions inside definitions that lead back to a definition they are part of: DXF
// blocks may not contain themselves, so those are left out. The walk keeps its own stack and
// visits each definition once.
std::set<const CDataBlock*> CyclicInsertions(
    const model::BlockList& definitions, const std::unordered_map<uint32_t, size_t>& lastByNumber) {
  // Working means the definition is on the stack now, so an insertion leading to it closes a loop.
  // Done means it was walked to its end, and inserting it again from elsewhere is no loop.
  enum class State : uint8_t { Unknown, Working, Done };
  std::vector<State> state(definitions.size(), State::Unknown);
  std::set<const CDataBlock*> cyclic;
  struct Frame {
    size_t definition;
    size_t next;
  };
  std::vector<Frame> stack;
  // Every definition serves as a root, since some may not be reachable from the others. With 0
  // inserting 1 and 1 inserting 0, the walk from 0 marks only the insertion inside 1; the one
  // inside 0 stays and is written.
  for (size_t root = 0; root < definitions.size(); ++root) {
    if (state[root] != State::Unknown) continue;
    state[root] = State::Working;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      Frame& top = stack.back();
      const model::EntityList& entities = definitions[top.definition]->entities;
      if (top.next == entities.size()) {
        state[top.definition] = State::Done;
        stack.pop_back();
        continue;
      }
      // The position moves on before anything is pushed: `push_back` may move the frames and leave
      // `top` dangling, so `top` must not be used after it in this round.
      const CData& entity = *entities[top.next++];
      if (entity.GetRuntimeClass() != EntityClass::Block) continue;
      const auto& insertion = static_cast<const CDataBlock&>(entity);
      const auto target = lastByNumber.find(insertion.blockNumber);
      // An insertion without a definition cannot close a loop; `WriteInsert` counts it as left
      // out.
      if (target == lastByNumber.end()) continue;
      if (state[target->second] == State::Working) {
        cyclic.insert(&insertion);
      } else if (state[target->second] == State::Unknown) {
        state[target->second] = State::Working;
        stack.push_back({target->second, 0});
      }
    }
  }
  return cyclic;
}

// Holds the state of one export. It keeps references to the document, the sources and the writers,
// so these must outlive it, and the document must not change meanwhile, since `cyclic_` remembers
// insertions by their address.
class Writer {
 public:
  Writer(const model::CJwwDoc& doc, const ExportSources& sources, DL_Dxf& dxf, DL_WriterA& out,
         std::vector<LeftOut>& leftOut, DxfSize size)
      : doc_(doc),
        size_(size),
        settings_(doc.drawingSettings),
        dxf_(dxf),
        out_(out),
        leftOut_(leftOut),
        sources_(sources),
        palette_(sources.palette) {
    for (int g = 0; g < model::kGroupCount; ++g)
      for (int l = 0; l < model::kLayerCount; ++l)
        layerNames_[static_cast<size_t>(g)][static_cast<size_t>(l)] = LayerName(settings_, g, l);
    for (size_t i = 0; i < doc.blockDefinitions.size(); ++i) {
      const CDataList& definition = *doc.blockDefinitions[i];
      // When definitions share a number, the last one replaces the earlier ones as the target of
      // insertions. All of them are still written, and the index in the name keeps them apart even
      // when their own names are equal.
      lastByNumber_[definition.blockNumber] = i;
      std::string name = "B" + std::to_string(i);
      if (!definition.blockName.empty()) name += " " + TableName(definition.blockName);
      blockNames_.push_back(std::move(name));
    }
    // Needs `lastByNumber_` complete: an insertion may lead to a definition that stands later in
    // the list.
    cyclic_ = CyclicInsertions(doc.blockDefinitions, lastByNumber_);
    CollectFonts(doc.entities);
    for (const auto& definition : doc.blockDefinitions) CollectFonts(definition->entities);
  }

  // dxflib leaves the header section open after `writeHeader`, so the variables that follow still
  // land in it until `sectionEnd`. The same goes for the objects section, which `writeObjectsEnd`
  // closes.
  void Write() {
    dxf_.writeHeader(out_);
    out_.dxfString(9, "$INSUNITS");
    out_.dxfInt(70, kInsUnitsMillimetres);
    out_.dxfString(9, "$DWGCODEPAGE");
    out_.dxfString(3, kJapaneseCodePage);
    out_.dxfString(9, "$MEASUREMENT");
    out_.dxfInt(70, kMetric);
    out_.sectionEnd();
    WriteTables();
    WriteBlocks();
    out_.sectionEntities();
    for (const auto& entity : doc_.entities) {
      // Set anew for each entity of the drawing, because every group has its own scale. The parts
      // of a dimension share the factor of the dimension's group.
      factor_ = GroupFactor(entity->layerGroup);
      WriteEntity(*entity);
    }
    out_.sectionEnd();
    dxf_.writeObjects(out_);
    // The definitions come last because `images_` fills while blocks and entities are written.
    // Each takes the handle its IMAGE was given, which is how the two find each other.
    for (const auto& [handle, image] : images_)
      dxf_.writeImageDef(out_, static_cast<int>(handle), image);
    dxf_.writeObjectsEnd(out_);
    out_.dxfEOF();
  }

 private:
  // Gathers the fonts of texts and of dimension texts. `WriteText` looks a style up with `at`,
  // which throws for a font not met here, so a new kind of entity with text must be added here
  // too.
  void CollectFonts(const model::EntityList& entities) {
    for (const auto& entity : entities) {
      if (entity->GetRuntimeClass() == EntityClass::Moji)
        styles_.emplace(static_cast<const CDataMoji&>(*entity).fontName, "");
      else if (entity->GetRuntimeClass() == EntityClass::Sunpou)
        styles_.emplace(static_cast<const CDataSunpou&>(*entity).dimText.fontName, "");
    }
    // Each call numbers the whole map afresh. Names change as fonts are added and are final only
    // after the last call, in the constructor.
    int n = 0;
    for (auto& [font, style] : styles_)
      style = font.empty() ? kStandardStyle : "F" + std::to_string(++n);
  }

  void WriteTables() {
    out_.sectionTables();
    dxf_.writeVPort(out_);

    // Only numbers with a pattern get a table entry. `AttributesOf` makes the same test and names
    // the continuous type for the others, so no entity refers to a line type that is not in the
    // table.
    std::vector<int> patterned;
    for (int t = 0; t < kLineTypeNumbers; ++t)
      if (!render::LineTypePattern(t).empty()) patterned.push_back(t);
    // The three added are BYBLOCK, BYLAYER and the continuous type.
    out_.tableLinetypes(static_cast<int>(patterned.size()) + 3);
    dxf_.writeLinetype(out_, DL_LinetypeData("BYBLOCK", "", 0, 0, 0));
    dxf_.writeLinetype(out_, DL_LinetypeData("BYLAYER", "", 0, 0, 0));
    dxf_.writeLinetype(out_, DL_LinetypeData(kContinuous, "Solid line", 0, 0, 0));
    for (int t : patterned) {
      // Dashes positive, gaps negative, in millimetres on paper.
      std::vector<double> dashes;
      // The sum of dashes and gaps without their signs: a pattern of 3 and 1 is written as 3 and
      // -1 with length 4.
      double length = 0;
      bool dash = true;
      for (float v : render::LineTypePattern(t)) {
        dashes.push_back(dash ? v : -v);
        length += v;
        dash = !dash;
      }
      dxf_.writeLinetype(out_,
                         DL_LinetypeData(LineTypeName(t), "Line type " + std::to_string(t), 0,
                                         static_cast<int>(dashes.size()), length, dashes.data()));
    }
    out_.tableEnd();

    out_.tableLayers(model::kGroupCount * model::kLayerCount + 1);
    dxf_.writeLayer(out_, DL_LayerData("0", 0),
                    DL_Attributes("", kLayerColor, kByLayerWidth, kContinuous, 1.0));
    // Extended data belongs to the record written just before it, so these lines must follow layer
    // "0" directly. They store what concerns the whole drawing: its paper and whether lengths are
    // at real size.
    out_.dxfString(xdata::kApp, xdata::kAppId);
    out_.dxfString(xdata::kString, xdata::kDrawing);
    out_.dxfInt(xdata::kInteger, static_cast<int>(settings_.paperSize));
    out_.dxfInt(xdata::kInteger, size_ == DxfSize::Real ? 1 : 0);
    for (int g = 0; g < model::kGroupCount; ++g) {
      for (int l = 0; l < model::kLayerCount; ++l) {
        // A DXF layer has one switch, so a layer is off when either its group or the layer itself
        // is hidden. The two states are kept apart in the layer's extended data.
        const bool hidden =
            settings_.groupState[static_cast<size_t>(g)] == model::kHidden ||
            settings_.layerState[static_cast<size_t>(g)][static_cast<size_t>(l)] == model::kHidden;
        dxf_.writeLayer(
            out_,
            DL_LayerData(layerNames_[static_cast<size_t>(g)][static_cast<size_t>(l)], 0, hidden),
            DL_Attributes("", kLayerColor, kByLayerWidth, kContinuous, 1.0));
        // Must come straight after `writeLayer`, as the data attaches to that layer.
        WriteLayerData(g, l);
      }
    }
    out_.tableEnd();

    out_.tableStyle(static_cast<int>(styles_.size()) + 1);
    dxf_.writeStyle(out_, DL_StyleData(kStandardStyle, 0, 0, 1, 0, 0, 2.5, "txt", ""));
    // The empty font name stands for the standard style, which is already written above.
    for (const auto& [font, style] : styles_)
      if (!font.empty())
        dxf_.writeStyle(out_, DL_StyleData(style, 0, 0, 1, 0, 0, 2.5, TableName(font), ""));
    out_.tableEnd();

    dxf_.writeView(out_);
    dxf_.writeUcs(out_);
    // Extended data is only valid under an application named in this table, so `kAppId` must be
    // listed here as long as anything writes it.
    out_.tableAppid(2);
    dxf_.writeAppid(out_, "ACAD");
    dxf_.writeAppid(out_, xdata::kAppId);
    out_.tableEnd();
    constexpr double kArrow = 2.5, kExtension = 1.25, kOffset = 0.625, kGap = 0.625, kText = 2.5;
    dxf_.writeDimStyle(out_, kArrow, kExtension, kOffset, kGap, kText);
    // Opens the table and writes the records of the layout spaces; the drawing's blocks are added
    // to the same table before it is closed.
    dxf_.writeBlockRecord(out_);
    for (const std::string& name : blockNames_) dxf_.writeBlockRecord(out_, name);
    out_.tableEnd();
    out_.sectionEnd();
  }

  void WriteBlocks() {
    out_.sectionBlocks();
    // The layout spaces are written as empty blocks; what the drawing holds goes into the entities
    // section.
    for (const char* space : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
      dxf_.writeBlock(out_, DL_BlockData(space, 0, 0, 0, 0));
      dxf_.writeEndBlock(out_, space);
    }
    // A block keeps the paper size of its entities; the insertion scales it.
    factor_ = 1;
    // Writes every definition, also one that nothing inserts. An insertion inside a block is
    // written at factor 1 too, so the group scale applies once, at the outermost insertion: a line
    // of 10 inserted from a group at 1/100 becomes 1000 long.
    for (size_t i = 0; i < doc_.blockDefinitions.size(); ++i) {
      dxf_.writeBlock(out_, DL_BlockData(blockNames_[i], 0, 0, 0, 0));
      for (const auto& entity : doc_.blockDefinitions[i]->entities) WriteEntity(*entity);
      dxf_.writeEndBlock(out_, blockNames_[i]);
    }
    out_.sectionEnd();
  }

  // The number lengths of an entity of `group` are multiplied by in the file.
  double GroupFactor(int group) const {
    if (size_ == DxfSize::Paper) return 1;
    const double scale = settings_.groupScale[static_cast<size_t>(group & 0xF)];
    return std::isfinite(scale) && scale > 0 ? scale : 1;
  }

  // The items are told apart by position alone, so their order and number are part of the format.
  // The names go through `TextValue` and keep the characters that `TableName` replaces in the
  // layer's visible name.
  void WriteLayerData(int g, int l) {
    const auto group = static_cast<size_t>(g), layer = static_cast<size_t>(l);
    out_.dxfString(xdata::kApp, xdata::kAppId);
    out_.dxfString(xdata::kString, xdata::kLayer);
    out_.dxfInt(xdata::kInteger, g);
    out_.dxfInt(xdata::kInteger, l);
    out_.dxfReal(xdata::kReal, settings_.groupScale[group]);
    out_.dxfString(xdata::kString, TextValue(settings_.groupName[group]));
    out_.dxfString(xdata::kString, TextValue(settings_.layerName[group][layer]));
    out_.dxfInt(xdata::kInteger, static_cast<int>(settings_.groupState[group]));
    out_.dxfInt(xdata::kInteger, static_cast<int>(settings_.layerState[group][layer]));
  }

  // The colour, layer and line type of an entity. When reading the colour back would not give
  // its pen (or its pen width is not the default), the pen travels as extended data after the
  // entity (`EndEntity`).
  DL_Attributes AttributesOf(const CData& entity, uint32_t colorRef, int lineType,
                             bool fill = false) {
    // The mask keeps both numbers within 0 to 15, as they index `layerNames_`.
    const int group = entity.layerGroup & 0xF, layer = entity.layer & 0xF;
    const uint32_t rgb = RgbOf(colorRef & model::kColorRefMask);
    const bool patterned = !render::LineTypePattern(lineType).empty();
    auto aci = aciByRgb_.find(rgb);
    if (aci == aciByRgb_.end()) aci = aciByRgb_.emplace(rgb, NearestAci(rgb)).first;
    // Carries the colour twice: the index for readers that ignore true colours, and the exact RGB
    // for the others.
    DL_Attributes attributes(layerNames_[static_cast<size_t>(group)][static_cast<size_t>(layer)],
                             aci->second, static_cast<int>(rgb), kByLayerWidth,
                             patterned ? LineTypeName(lineType) : kContinuous);
    // The patterns are in paper millimetres, like the lengths before the factor.
    if (patterned && factor_ != 1) attributes.setLinetypeScale(factor_);
    // Fills and lines look their pen up differently, so `fill` has to match what is being written.
    // If the pen found is the entity's own and the width is 1, no extended data is needed.
    const int pen = fill ? FillPen(palette_, rgb) : NearestPen(palette_, rgb);
    pendingPen_ = pen != entity.penColor || entity.penWidth != 1;
    if (pendingPen_) {
      pen_ = entity.penColor;
      penWidth_ = entity.penWidth;
    }
    return attributes;
  }

  DL_Attributes PenOf(const CData& entity) {
    return AttributesOf(entity, palette_.ColorAt(entity.penColor), entity.penStyle);
  }

  // What follows the entity just written: its pen, and the shape of a filled arc shape.
  void EndEntity(const CDataSolid* shape = nullptr, const CDataMoji* text = nullptr) {
    if (pendingPen_) {
      out_.dxfString(xdata::kApp, xdata::kAppId);
      out_.dxfString(xdata::kString, xdata::kPen);
      out_.dxfInt(xdata::kInteger, pen_);
      out_.dxfInt(xdata::kInteger, penWidth_);
    }
    if (text && (text->charSpacing != 0 || text->textKind != 0)) {
      if (!pendingPen_) out_.dxfString(xdata::kApp, xdata::kAppId);
      pendingPen_ = true;  // the application is named
      out_.dxfString(xdata::kString, xdata::kText);
      out_.dxfReal(xdata::kReal, text->charSpacing * factor_);
      out_.dxfInt(xdata::kLong, static_cast<int>(text->textKind));
    }
    if (shape) {
      // The values at the file's size: the solid's own transform scales what is a length.
      std::unique_ptr<CData> copy = shape->Clone();
      // Works on a clone because the document is const. Scaling the eight values one by one would
      // be wrong, since for an arc shape some are angles or ratios.
      copy->Transform(0, 0, 0, 0, factor_, factor_, 0, doc_.blockDefinitions);
      if (!pendingPen_) out_.dxfString(xdata::kApp, xdata::kAppId);
      out_.dxfString(xdata::kString, xdata::kShape);
      out_.dxfInt(xdata::kInteger, shape->penStyle);
      for (double v : static_cast<const CDataSolid&>(*copy).values) out_.dxfReal(xdata::kReal, v);
    }
    pendingPen_ = false;
  }

  void LeaveOut(Omission what) {
    // Callers such as `WriteArc` work out the pen before the geometry is checked, so a pen may be
    // waiting for an entity that is now not written.
    pendingPen_ = false;
    CountLeftOut(leftOut_, what);
  }

  // The casts rest on the runtime class alone, so each case must name the class it casts to. A
  // class not listed is counted and skipped.
  void WriteEntity(const CData& entity) {
    switch (entity.GetRuntimeClass()) {
      case EntityClass::Sen:
        return WriteLine(static_cast<const CDataSen&>(entity));
      case EntityClass::Enko:
        return WriteArc(static_cast<const CDataEnko&>(entity));
      case EntityClass::Ten:
        return WritePoint(static_cast<const CDataTen&>(entity));
      case EntityClass::Moji:
        return WriteText(static_cast<const CDataMoji&>(entity));
      case EntityClass::Solid:
        return WriteSolid(static_cast<const CDataSolid&>(entity));
      case EntityClass::Sunpou:
        return WriteDimension(static_cast<const CDataSunpou&>(entity));
      case EntityClass::Block:
        return WriteInsert(static_cast<const CDataBlock&>(entity));
      default:
        return LeaveOut(Omission::UnknownEntity);
    }
  }

  void WriteLine(const CDataSen& line) {
    // Coordinates that are not finite have no form in DXF, so each method that writes geometry
    // tests them before its first output; a half-written record could not be taken back.
    if (!Finite({line.startX, line.startY, line.endX, line.endY}))
      return LeaveOut(Omission::LineOffPlane);
    const double f = factor_;
    dxf_.writeLine(
        out_, DL_LineData(line.startX * f, line.startY * f, 0, line.endX * f, line.endY * f, 0),
        PenOf(line));
    EndEntity();
  }

  void WriteArc(const CDataEnko& arc) {
    WriteCurve(PenOf(arc), arc.centerX, arc.centerY, arc.radius, arc.flatness, arc.tiltAngle,
               arc.startAngle, arc.sweepAngle);
  }

  // A circle, an arc or an elliptic arc: centre, radius r along the tilt h, the other semi-axis
  // f·r, from angle `start` through `sweep` (radians, either way round).
  void WriteCurve(const DL_Attributes& pen, double cx, double cy, double r, double f, double h,
                  double start, double sweep, const CDataSolid* shape = nullptr) {
    // A radius of zero or less or a flatness of zero leaves no curve. A negative flatness is let
    // through and handled below.
    if (!Finite({cx, cy, r, f, h, start, sweep}) || r <= 0 || f == 0)
      return LeaveOut(Omission::ArcWithoutSize);
    cx *= factor_;
    cy *= factor_;
    r *= factor_;
    const bool full = std::abs(sweep) >= kTwoPi - kFullTurnTolerance;
    double a0 = start, a1 = start + sweep;
    // DXF arcs run counter-clockwise, so a negative sweep swaps its ends: from 90 degrees through
    // -30 the arc is written from 60 to 90.
    if (sweep < 0) std::swap(a0, a1);
    // With equal axes the tilt is a mere rotation and is added to the angles. A flatness of -1
    // does not come this way; it is written as an ellipse of ratio 1.
    if (f == 1) {
      if (full)
        dxf_.writeCircle(out_, DL_CircleData(cx, cy, 0, r), pen);
      else
        dxf_.writeArc(
            out_,
            DL_ArcData(cx, cy, 0, r, (a0 + h) * kDegreesPerRadian, (a1 + h) * kDegreesPerRadian),
            pen);
      return EndEntity(shape);
    }
    // Gives exactly one turn, whatever the start was and however far the sweep went beyond it.
    if (full) {
      a0 = 0;
      a1 = kTwoPi;
    }
    // A negative flatness mirrors the ellipse across its axis: the angles run the other way.
    if (f < 0) {
      f = -f;
      // Negating reverses the order, so the ends change places to stay rising: 0.2 to 1.0 becomes
      // -1.0 to -0.2.
      std::tie(a0, a1) = std::pair(-a1, -a0);
    }
    // DXF measures from the longer axis: a flatness above one turns the axes a quarter turn.
    double major = r, axis = h;
    if (f > 1) {
      major = r * f;
      f = 1 / f;
      axis += std::numbers::pi / 2;
      a0 -= std::numbers::pi / 2;
      a1 -= std::numbers::pi / 2;
    }
    dxf_.writeEllipse(
        out_,
        DL_EllipseData(cx, cy, 0, major * std::cos(axis), major * std::sin(axis), 0, f, a0, a1),
        pen);
    EndEntity(shape);
  }

  void WritePoint(const CDataTen& point) {
    if (!Finite({point.x, point.y})) return LeaveOut(Omission::PointOffPlane);
    dxf_.writePoint(out_, DL_PointData(point.x * factor_, point.y * factor_, 0), PenOf(point));
    EndEntity();
  }

  void WriteText(const CDataMoji& text) {
    // Pictures are stored as texts with a flag. They leave before the size test because their size
    // lies in other fields.
    if (text.isImage) return WriteImage(text);
    if (!Finite({text.startX, text.startY, text.charWidth, text.textAngle, text.charHeight}) ||
        text.charHeight <= 0 || text.charWidth <= 0)
      return LeaveOut(Omission::TextWithoutSize);
    const std::string& style = styles_.at(text.fontName);
    const double x = text.startX * factor_, y = text.startY * factor_;
    // The width goes in as a ratio to the height, so it is not multiplied by the factor: a
    // character 3 wide and 4 high gives 0.75 at any scale. The angle is held in degrees and dxflib
    // takes radians.
    dxf_.writeText(out_,
                   DL_TextData(x, y, 0, x, y, 0, text.charHeight * factor_,
                               text.charWidth / text.charHeight, 0, 0, 0, TextValue(text.text),
                               style, text.textAngle / kDegreesPerRadian),
                   PenOf(text));
    // A spacing that is not finite keeps the text's extra data out; the pen is still written.
    EndEntity(nullptr, std::isfinite(text.charSpacing) ? &text : nullptr);
  }

  void WriteSolid(const CDataSolid& solid) {
    const uint32_t color = solid.penColor == CDataSolid::kOwnColorPen
                               ? solid.solidColor
                               : palette_.ColorAt(solid.penColor);
    // A solid's `penStyle` tells its shape and not a line type, so a fixed line type number is
    // passed.
    const DL_Attributes pen = AttributesOf(solid, color, 1, true);
    const std::array<double, 8>& v = solid.values;
    // Tested before `IsArcKind`: an outline is a curve and not a filled area. Handing over the
    // solid keeps its shape in the extended data.
    if (solid.penStyle == CDataSolid::kArcOutline)
      return WriteCurve(pen, v[0], v[1], v[2], v[3], v[4], v[5], v[6], &solid);
    if (solid.IsArcKind()) return WriteArcFill(solid, pen);
    if (!Finite({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}))
      return LeaveOut(Omission::SolidOffPlane);
    const double f = factor_;
    // DXF takes the corners in the order first, second, fourth, third.
    dxf_.writeSolid(out_,
                    DL_SolidData(v[0] * f, v[1] * f, 0, v[2] * f, v[3] * f, 0, v[6] * f,
                                 v[7] * f, 0, v[4] * f, v[5] * f, 0),
                    pen);
    EndEntity();
  }

  // A filled shape built on an ellipse as a solid HATCH. A shape that fills nothing when drawn
  // (no size, an unknown shape) writes nothing either.
  void WriteArcFill(const CDataSolid& solid, const DL_Attributes& pen) {
    const std::array<double, 8>& v = solid.values;
    if (!Finite({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}))
      return LeaveOut(Omission::FilledArcShapeOffPlane);
    const std::vector<OutlinePiece> outline = FillOutline(solid);
    // Not counted as left out, as nothing visible is lost. The pen is dropped because no entity
    // follows for it to attach to.
    if (outline.empty()) {
      pendingPen_ = false;
      return;
    }
    const double f = factor_;
    // The loop announces its number of edges before they come, so each piece must write exactly
    // one edge.
    const int edges = static_cast<int>(outline.size());
    const DL_HatchData hatch(1, true, 1, 0, kSolidPattern);
    // The record is written in parts: the start of the hatch, the start of the loop, the edges,
    // then both ends in reverse order. dxflib does not enforce this sequence.
    dxf_.writeHatch1(out_, hatch, pen);
    dxf_.writeHatchLoop1(out_, DL_HatchLoopData(edges));
    for (const OutlinePiece& piece : outline) {
      if (piece.kind == OutlinePiece::Kind::Line) {
        dxf_.writeHatchEdge(out_, DL_HatchEdgeData(piece.from.x * f, piece.from.y * f,
                                                   piece.to.x * f, piece.to.y * f));
        continue;
      }
      // Angles from zero up to a turn and beyond; a clockwise edge keeps its angles measured
      // clockwise, the complements of the counter-clockwise ones.
      const double shift = kTwoPi * std::floor(piece.start / kTwoPi);
      double start = piece.start - shift, end = piece.end - shift;
      // The complements also change places, so a rising pair stays rising: 0.5 to 1.5 becomes
      // about 4.78 to 5.78.
      if (!piece.counterClockwise) std::tie(start, end) = std::pair(kTwoPi - end, kTwoPi - start);
      dxf_.writeHatchEdge(out_, DL_HatchEdgeData(piece.centre.x * f, piece.centre.y * f,
                                                 piece.radius * f, start, end,
                                                 piece.counterClockwise));
    }
    dxf_.writeHatchLoop2(out_, DL_HatchLoopData(edges));
    dxf_.writeHatch2(out_, hatch, pen);
    EndEntity(&solid);
  }

  // A picture as an IMAGE over the reference's rectangle, its lower left corner on the start
  // point, turned by the text angle.
  void WriteImage(const CDataMoji& reference) {
    const double angle = reference.textAngle / kDegreesPerRadian;
    if (!Finite({reference.startX, reference.startY, reference.imageWidth,
                 reference.imageHeight, angle}) ||
        !(reference.imageWidth > 0) || !(reference.imageHeight > 0) ||
        reference.imageWidth > kMaxImageSide || reference.imageHeight > kMaxImageSide)
      return LeaveOut(Omission::ImageWithoutSize);
    std::string file = reference.imagePath;
    // Stands in for the pixel size when the picture cannot be loaded. Rounding up gives at least
    // 1, so the divisions below never meet zero, and the limit on the sides keeps the value within
    // an int.
    int pixelsWide = static_cast<int>(std::ceil(reference.imageWidth));
    int pixelsHigh = static_cast<int>(std::ceil(reference.imageHeight));
    // Without an image source, or when the file is not found or has no size, the path stays as the
    // drawing gives it and the IMAGE is written all the same.
    if (sources_.images) {
      if (const auto found =
              render::FindImageFile(reference, sources_.drawingFolder, *sources_.images)) {
        const auto picture = sources_.images->Load(*found);
        if (picture && picture->width > 0 && picture->height > 0) {
          file = util::Utf8ToSjis(std::filesystem::absolute(*found).string());
          pixelsWide = picture->width;
          pixelsHigh = picture->height;
        }
      }
    }
    // Only the cropping is lost: the whole picture is still written over the same rectangle.
    if (reference.cropX > 0 || reference.cropY > 0 ||
        (reference.cropScale > 0 && reference.cropScale != 1))
      CountLeftOut(leftOut_, Omission::ImageCropping);
    // One pixel along the bottom edge, and one up the left edge.
    const double across = reference.imageWidth * factor_ / pixelsWide;
    // A side of 200 at factor 1 with 800 pixels gives 0.25 per pixel. Times the pixel count this
    // returns the wanted side, whatever the picture's resolution.
    const double up = reference.imageHeight * factor_ / pixelsHigh;
    const DL_ImageData image(file, reference.startX * factor_, reference.startY * factor_, 0,
                             across * std::cos(angle), across * std::sin(angle), 0,
                             -up * std::sin(angle), up * std::cos(angle), 0, pixelsWide,
                             pixelsHigh, kImageBrightness, kImageContrast, 0);
    const DL_Attributes pen = PenOf(reference);
    // The handle is known only once the IMAGE is written, so it is kept with the data for `Write`
    // to use at the end.
    images_.emplace_back(dxf_.writeImage(out_, image, pen), image);
    EndEntity();
  }

  // Written as separate lines, text and points, not as a DXF dimension. Each part takes its own
  // layer and pen and is left out on its own, so a damaged part does not cost the others.
  void WriteDimension(const CDataSunpou& dimension) {
    WriteLine(dimension.dimLine);
    WriteText(dimension.dimText);
    if (!dimension.HoldsSubParts()) return;
    WriteLine(dimension.subLine1);
    WriteLine(dimension.subLine2);
    for (const CDataTen* point :
         {&dimension.subPoint1, &dimension.subPoint2, &dimension.subPoint3, &dimension.subPoint4})
      WritePoint(*point);
  }

  void WriteInsert(const CDataBlock& insertion) {
    const auto target = lastByNumber_.find(insertion.blockNumber);
    if (target == lastByNumber_.end()) return LeaveOut(Omission::InsertionOfMissingBlock);
    if (cyclic_.count(&insertion) != 0) return LeaveOut(Omission::BlockInsertedIntoItself);
    if (!Finite({insertion.insertX, insertion.insertY, insertion.scaleX, insertion.scaleY,
                 insertion.blockAngle}))
      return LeaveOut(Omission::InsertionOffPlane);
    // Position and scales both take the factor, since the block's content was written at paper
    // size. The sign of a scale is kept, so mirrored insertions stay mirrored.
    const double f = factor_;
    dxf_.writeInsert(out_,
                     DL_InsertData(blockNames_[target->second], insertion.insertX * f,
                                   insertion.insertY * f, 0, insertion.scaleX * f,
                                   insertion.scaleY * f, 1,
                                   insertion.blockAngle * kDegreesPerRadian, 1, 1, 0, 0),
                     PenOf(insertion));
    EndEntity();
  }

  const model::CJwwDoc& doc_;
  const DxfSize size_;
  const model::DrawingSettings& settings_;
  DL_Dxf& dxf_;
  DL_WriterA& out_;
  std::vector<LeftOut>& leftOut_;
  const ExportSources& sources_;
  const model::TDPalette& palette_;
  // The pictures written, by the handle of their IMAGE, for the definitions that follow.
  std::vector<std::pair<unsigned long, DL_ImageData>> images_;
  std::unordered_map<uint32_t, size_t> lastByNumber_;
  // In the order of the document's definitions, so the indices in `lastByNumber_` apply here too.
  std::vector<std::string> blockNames_;
  std::array<std::array<std::string, model::kLayerCount>, model::kGroupCount> layerNames_;
  std::set<const CDataBlock*> cyclic_;
  std::map<std::string, std::string> styles_;  // font name (Shift-JIS) to style name
  // The nearest indexed colour of each colour met so far: drawings use few colours.
  std::unordered_map<uint32_t, int> aciByRgb_;
  // What lengths are multiplied by: the scale of the entity's group at real size, 1 in blocks.
  double factor_ = 1;
  // The pen of the entity being written, when it must travel as extended data.
  bool pendingPen_ = false;
  // Meaningful only while `pendingPen_` is set; `AttributesOf` fills both and `EndEntity` writes
  // them.
  int pen_ = 0;
  int penWidth_ = 0;
};

}  // namespace

// On failure returns false, puts the reason in `failure` if given and leaves `leftOut` untouched.
// Both pointers may be null.
bool ExportDxf(const model::CJwwDoc& doc, const ExportSources& sources,
               const std::filesystem::path& path, std::string* failure,
               std::vector<LeftOut>* leftOut, DxfSize size) {
  auto fail = [&](const std::string& why) {
    if (failure) *failure = why;
    return false;
  };
  // Gathered apart from the caller's list, so that the list is replaced only after the file has
  // been committed.
  std::vector<LeftOut> omitted;
  util::AtomicFileWriter file;
  if (!file.Open(path)) return fail(file.error());
  try {
    DL_Dxf dxf;
    FileWriter out(file);
    Writer(doc, sources, dxf, out, omitted, size).Write();
    // Comes before `Commit`, so that text still buffered in `out` is part of the finished file.
    out.Flush();
  } catch (const std::bad_alloc&) {
    // Returns without `Commit`, as does every other failure. Only running out of memory is turned
    // into a message here; other exceptions pass on to the caller.
    return fail("out of memory");
  }
  if (!file.Commit()) return fail(file.error());
  if (leftOut) *leftOut = std::move(omitted);
  return true;
}

}  // namespace planovix::dxf
