#include "dxf/dxf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "dxf/aci_color.h"
#include "dxf/dxf_import.h"
#include "dxf/pen_colour.h"
#include "dxf/planovix_xdata.h"
#include "model/entities.h"
#include "model/image_reference.h"
#include "model/jww_doc.h"
#include "render/line_types.h"

namespace planovix::dxf {
namespace {

using model::CData;
using model::CDataBlock;
using model::CDataEnko;
using model::CDataList;
using model::CDataMoji;
using model::CDataSen;
using model::CDataSolid;
using model::CDataTen;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr double kRadiansPerDegree = kPi / 180;
constexpr int kSlots = model::kGroupCount * model::kLayerCount;
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
constexpr int kBlack = 7;
constexpr int kDefaultWeight = 25;  // hundredths of a millimetre, DXF's default line weight
// MTEXT's lines stand this many text heights apart at a line spacing factor of 1.
constexpr double kMTextLineSpacing = 5.0 / 3.0;
// A spline is followed in chords no further than this share of its control polygon's size.
constexpr double kSplineTolerance = 1e-4;
constexpr int kSplineMaxDepth = 10;
// An arc of a hatch's boundary becomes chords of at most this angle.
constexpr double kHatchArcStep = kPi / 36;
// The smallest item a count in the file may stand for is one pair: a code and a value of one
// character each, with their line ends.
constexpr uint64_t kMinBytesPerCountedItem = 4;
// What the entities a file makes may number: insertion arrays, spelled-out dimensions, spline
// chords and hatch triangles make many of few bytes, but not without a bound.
constexpr uint64_t kEntitiesPerFile = 100'000;
constexpr uint64_t kEntitiesPerByte = 4;
// A kind not read is named with at most this many of its bytes.
constexpr size_t kMaxKindBytes = 32;

// The objects of the entity and block sections that dxflib hands over, and those that draw
// nothing here (attribute definitions show through their attributes, viewports only frame
// the paper space). Any other kind is named as not read.
bool IsReadKind(std::string_view kind) {
  static constexpr std::array<std::string_view, 28> kKinds{
      "POINT", "LINE",   "XLINE",  "RAY",  "POLYLINE",  "LWPOLYLINE", "VERTEX",
      "SEQEND", "SPLINE", "ARC",   "CIRCLE", "ELLIPSE", "INSERT",   "TEXT",
      "MTEXT", "ARCALIGNEDTEXT", "ATTRIB", "DIMENSION", "LEADER", "HATCH", "IMAGE",
      "TRACE", "SOLID", "3DFACE", "BLOCK", "ENDBLK", "ATTDEF", "VIEWPORT"};
  return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The sweep from a start angle to an end angle, counter-clockwise, in (0, 2π].
double Sweep(double start, double end) {
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep <= 0) sweep += kTwoPi;
  return sweep;
}

// Millimetres per unit of `$INSUNITS`; unitless and unknown units count as millimetres.
double UnitFactor(int units) {
  switch (units) {
    case 1: return 25.4;            // inches
    case 2: return 304.8;           // feet
    case 3: return 1609344;         // miles
    case 4: return 1;               // millimetres
    case 5: return 10;              // centimetres
    case 6: return 1000;            // metres
    case 7: return 1e6;             // kilometres
    case 8: return 25.4e-6;         // microinches
    case 9: return 0.0254;          // mils
    case 10: return 914.4;          // yards
    case 11: return 1e-7;           // ångströms
    case 12: return 1e-6;           // nanometres
    case 13: return 1e-3;           // microns
    case 14: return 100;            // decimetres
    case 15: return 1e4;            // decametres
    case 16: return 1e5;            // hectometres
    default: return 1;
  }
}

// A point of a B-spline of `degree` with `knots` and weighted control points, at `t`
// (de Boor's algorithm on homogeneous points).
struct Weighted {
  double x, y, w;
};
model::Point2 SplinePoint(int degree, const std::vector<double>& knots,
                          const std::vector<Weighted>& controls, double t) {
  const int n = static_cast<int>(controls.size());
  // The knot span of t: the last knot not above it, between the degree and n - 1.
  const auto first = knots.begin() + degree + 1, last = knots.begin() + n;
  const int span = static_cast<int>(std::upper_bound(first, last, t) - knots.begin()) - 1;
  std::vector<Weighted> d(static_cast<size_t>(degree + 1));
  for (int j = 0; j <= degree; ++j) {
    const Weighted& c = controls[static_cast<size_t>(span - degree + j)];
    d[static_cast<size_t>(j)] = {c.x * c.w, c.y * c.w, c.w};
  }
  for (int r = 1; r <= degree; ++r) {
    for (int j = degree; j >= r; --j) {
      const int i = span - degree + j;
      const double left = knots[static_cast<size_t>(i)];
      const double right = knots[static_cast<size_t>(i + degree - r + 1)];
      const double a = right > left ? (t - left) / (right - left) : 0;
      Weighted& p = d[static_cast<size_t>(j)];
      const Weighted& q = d[static_cast<size_t>(j - 1)];
      p = {(1 - a) * q.x + a * p.x, (1 - a) * q.y + a * p.y, (1 - a) * q.w + a * p.w};
    }
  }
  const Weighted& p = d[static_cast<size_t>(degree)];
  return p.w != 0 ? model::Point2{p.x / p.w, p.y / p.w} : model::Point2{p.x, p.y};
}

// The B-spline basis functions of `degree` that are not zero at `u` in knot span `span`
// (their indices run from span - degree to span).
std::vector<double> BasisFunctions(int span, double u, int degree, const std::vector<double>& knots) {
  std::vector<double> n(static_cast<size_t>(degree + 1)), left(n.size()), right(n.size());
  n[0] = 1;
  for (size_t j = 1; j <= static_cast<size_t>(degree); ++j) {
    left[j] = u - knots[static_cast<size_t>(span) + 1 - j];
    right[j] = knots[static_cast<size_t>(span) + j] - u;
    double saved = 0;
    for (size_t r = 0; r < j; ++r) {
      const double sum = right[r + 1] + left[j - r];
      const double temp = sum != 0 ? n[r] / sum : 0;
      n[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    n[j] = saved;
  }
  return n;
}

// The B-spline of at most cubic degree that passes through the fit points of a spline, as
// DXF writers keep splines drawn through points: parameters by chord length, knots averaged
// from them, and the control points from the one banded system that says the curve meets
// each point (solved without pivoting: its matrix is totally positive). False when the points
// do not give one.
bool SplineThroughPoints(const std::vector<model::Point2>& fits, int degree,
                         std::vector<Weighted>& controls, std::vector<double>& knots) {
  const size_t n = fits.size() - 1;
  const size_t p = std::min<size_t>({static_cast<size_t>(degree), 3, n});
  std::vector<double> u(n + 1);
  double length = 0;
  for (size_t k = 1; k <= n; ++k) {
    length += std::hypot(fits[k].x - fits[k - 1].x, fits[k].y - fits[k - 1].y);
    u[k] = length;
  }
  if (!(length > 0) || !std::isfinite(length)) return false;
  for (double& v : u) v /= length;
  u[n] = 1;
  knots.assign(n + p + 2, 0);
  for (size_t k = n + 1; k < knots.size(); ++k) knots[k] = 1;
  for (size_t j = 1; j + p <= n; ++j) {
    double sum = 0;
    for (size_t i = j; i < j + p; ++i) sum += u[i];
    knots[j + p] = sum / static_cast<double>(p);
  }
  // Row k holds the columns k - p to k + p.
  const size_t width = 2 * p + 1;
  std::vector<double> band((n + 1) * width, 0);
  auto at = [&](size_t row, size_t column) -> double& { return band[row * width + column + p - row]; };
  for (size_t k = 0; k <= n; ++k) {
    const auto first = knots.begin() + static_cast<std::ptrdiff_t>(p) + 1;
    const auto last = knots.begin() + static_cast<std::ptrdiff_t>(n) + 1;
    const size_t span = static_cast<size_t>(std::upper_bound(first, last, u[k]) - knots.begin()) - 1;
    const std::vector<double> basis = BasisFunctions(static_cast<int>(span), u[k], static_cast<int>(p), knots);
    for (size_t i = 0; i <= p; ++i) {
      const size_t column = span - p + i;
      if (basis[i] == 0) continue;
      if (column + p < k || column > k + p) return false;
      at(k, column) = basis[i];
    }
  }
  std::vector<model::Point2> rhs = fits;
  for (size_t k = 0; k <= n; ++k) {
    const double pivot = at(k, k);
    if (!(std::abs(pivot) > 1e-12)) return false;
    for (size_t r = k + 1; r <= std::min(n, k + p); ++r) {
      const double factor = at(r, k) / pivot;
      if (factor == 0) continue;
      for (size_t c = k; c <= std::min(n, k + p); ++c) at(r, c) -= factor * at(k, c);
      rhs[r].x -= factor * rhs[k].x;
      rhs[r].y -= factor * rhs[k].y;
    }
  }
  controls.assign(n + 1, Weighted{0, 0, 1});
  for (size_t k = n + 1; k-- > 0;) {
    double x = rhs[k].x, y = rhs[k].y;
    for (size_t c = k + 1; c <= std::min(n, k + p); ++c) {
      x -= at(k, c) * controls[c].x;
      y -= at(k, c) * controls[c].y;
    }
    controls[k] = {x / at(k, k), y / at(k, k), 1};
    if (!std::isfinite(controls[k].x) || !std::isfinite(controls[k].y)) return false;
  }
  return true;
}

// The arc of a polyline segment from (x1, y1) to (x2, y2) with a bulge (not 0): its sweep is
// four times the bulge's arc tangent, anticlockwise when positive; the centre lies off the
// chord's middle along its left normal by half the chord times (1 - b²) / 2b.
struct BulgeArc {
  double cx, cy, radius, sweep;
};
BulgeArc ArcOfBulge(double x1, double y1, double x2, double y2, double bulge) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double off = (1 - bulge * bulge) / (4 * bulge);
  const double cx = (x1 + x2) / 2 - dy * off, cy = (y1 + y2) / 2 + dx * off;
  return {cx, cy, std::hypot(x1 - cx, y1 - cy), 4 * std::atan(bulge)};
}

}  // namespace

// Work that waits for the end of the file.
struct DxfReader::Pending {
  struct Insert {
    CDataBlock* entity;
    std::string name;
    bool dimension;  // spelled out as its block's entities
  };
  std::vector<Insert> inserts;
  struct Image {
    CDataMoji* entity;
    std::string ref;
    double width, height, angle;
  };
  std::vector<Image> images;
  std::map<std::string, std::string> imageFiles;  // definition handle → file
  struct Styled {
    CData* entity;
    const std::vector<double>* dashes;
    double scale;
  };
  std::vector<Styled> styled;  // entities whose line type is chosen by its dashes
};

// An entity made of several calls: a polyline, a spline, a hatch or a leader.
struct DxfReader::Shape {
  enum class Kind { Polyline, Spline, Hatch, Leader } kind;
  std::unique_ptr<CDataSen> pen;  // the attributes every piece takes
  bool closed = false;
  bool mirrored = false;
  bool skip = false;
  std::vector<std::array<double, 3>> vertices;  // x, y, bulge
  int degree = 3;
  std::vector<Weighted> controls;
  std::vector<double> knots;
  std::vector<model::Point2> fits;
  bool takeKnots = false, takeControls = false, takeFits = false;
  std::unique_ptr<CDataSolid> fill;  // a hatch's fill, or the shape our export recorded
  std::vector<std::vector<model::Point2>> loops;
  bool loopHasPolyline = false;
};

DxfReader::DxfReader(model::CJwwDoc& doc, const model::TDPalette& palette, uint64_t fileBytes)
    : doc_(doc),
      palette_(palette),
      slots_(kSlots, nullptr),
      countBudget_(fileBytes / kMinBytesPerCountedItem + kMinBytesPerCountedItem),
      entityBudget_(std::min<uint64_t>(kMaxDxfEntities, kEntitiesPerFile + kEntitiesPerByte * fileBytes)),
      pending_(std::make_unique<Pending>()) {}

DxfReader::~DxfReader() = default;

void DxfReader::LeaveOut(Omission what, const std::string& detail) {
  CountLeftOut(leftOut_, what, detail);
}

std::vector<dxf::LeftOut> DxfReader::LeftOut() const {
  std::vector<dxf::LeftOut> items = leftOut_;
  if (text_.unconverted() > 0)
    items.push_back({Omission::CharacterWithoutShiftJis, {}, text_.unconverted()});
  if (merged_ > 0) items.push_back({Omission::LayersMerged, {}, static_cast<size_t>(merged_)});
  if (full_) items.push_back({Omission::EntitiesBeyondBound, std::to_string(entityBudget_), 1});
  return items;
}

bool DxfReader::Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v) || std::abs(v * unit_) > kMaxDxfCoordinate) {
      LeaveOut(Omission::CoordinatesOffPlane);
      return false;
    }
  }
  return true;
}

// The pairs as dxflib reads them, before it acts on them: what its calls do not carry, and
// counts it would allocate for without a bound.
void DxfReader::processCodeValuePair(unsigned int groupCode, const std::string& groupValue) {
  if (groupCode == 0) {
    // dxflib hands over the object just ended after this pair: what was seen of it is kept.
    ended_ = std::move(current_);
    current_ = ObjectSeen{groupValue, {}, false, {}};
    if (groupValue == "SECTION") {
      sawSection_ = true;
      sectionName_ = true;
    } else if (groupValue == "ENDSEC") {
      section_.clear();
    } else if ((section_ == "ENTITIES" || section_ == "BLOCKS") && !IsReadKind(groupValue)) {
      LeaveOut(Omission::UnreadEntity, groupValue.substr(0, kMaxKindBytes));
    }
    return;
  }
  if (groupCode == 2 && sectionName_) {
    section_ = groupValue;
    sectionName_ = false;
  }
  if (groupCode == 2 && current_.kind == "DIMENSION") current_.dimensionBlock = groupValue;
  const std::string& kind = current_.kind;
  const bool count = (kind == "LWPOLYLINE" && groupCode == 90) ||
                     (kind == "SPLINE" && groupCode >= 72 && groupCode <= 74) ||
                     (kind == "LEADER" && groupCode == 76);
  if (!count) return;
  current_.counts.push_back(static_cast<int>(groupCode));
  // dxflib allocates what the count says before a single point is read. The value is
  // dxflib's own string, read next by the library: a count beyond the bound, or beyond what
  // the rest of the file could hold, becomes 0 there, and the entity is named as left out.
  const long value = std::strtol(groupValue.c_str(), nullptr, 10);
  if (value < 0 || value > kMaxDxfVertices || static_cast<uint64_t>(value) > countBudget_) {
    const_cast<std::string&>(groupValue) = "0";
    current_.refused = true;
    return;
  }
  countBudget_ -= static_cast<uint64_t>(value);
}

bool DxfReader::Counted(int code) const {
  return std::find(ended_.counts.begin(), ended_.counts.end(), code) != ended_.counts.end();
}

void DxfReader::endSection() {
  // Called after every object: the extended data and dashes read belonged to it.
  xdata_.clear();
  ownXData_ = false;
  dashes_.clear();
}

void DxfReader::setVariableInt(const std::string& key, int value, int) {
  if (key == "$INSUNITS") unit_ = UnitFactor(value);
}

void DxfReader::setVariableDouble(const std::string& key, double value, int) {
  if (key == "$LTSCALE" && std::isfinite(value) && value > 0) globalLineTypeScale_ = value;
}

void DxfReader::setVariableString(const std::string& key, const std::string& value, int) {
  if (key == "$ACADVER") acadVersion_ = value;
  if (key == "$DWGCODEPAGE") codePage_ = value;
  text_.SetEncoding(acadVersion_, codePage_);
}

void DxfReader::addXDataApp(const std::string& appId) {
  ownXData_ = appId == xdata::kAppId;
}

void DxfReader::addXDataString(int code, const std::string& value) {
  if (ownXData_ && xdata_.size() < 64) xdata_.push_back({code, value, 0});
}

void DxfReader::addXDataReal(int code, double value) {
  if (ownXData_ && xdata_.size() < 64) xdata_.push_back({code, {}, value});
}

void DxfReader::addXDataInt(int code, int value) {
  if (ownXData_ && xdata_.size() < 64) xdata_.push_back({code, {}, static_cast<double>(value)});
}

namespace {

// The values of our own record `tag` in the extended data, when it holds `count` of them.
template <typename X>
const X* Record(const std::vector<X>& values, std::string_view tag, size_t count) {
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i].code == xdata::kString && values[i].text == tag && i + count < values.size())
      return &values[i + 1];
  return nullptr;
}

}  // namespace

DxfLayer& DxfReader::LayerNamed(const std::string& name) {
  auto [it, added] = layers_.try_emplace(name);
  if (added) {
    it->second.name = name;
    it->second.shown = text_.ToSjis(name);
    it->second.lineType = "CONTINUOUS";
  }
  return it->second;
}

void DxfReader::addLayer(const DL_LayerData& data) {
  DxfLayer& layer = LayerNamed(data.name);
  const DL_Attributes a = getAttributes();
  layer.color = a.getColor();
  layer.color24 = a.getColor24();
  layer.lineType = a.getLinetype();
  layer.lineWeight = a.getWidth();
  // A layer switched off has a negative colour; frozen layers (flag 1) are not shown either.
  layer.hidden = data.off || layer.color < 0 || (data.flags & 1) != 0;
  layer.color = std::abs(layer.color);
  if (const XValue* v = Record(xdata_, xdata::kDrawing, 2)) {
    ownFile_ = true;
    paper_ = static_cast<uint32_t>(std::clamp(v[0].number, 0.0, 14.0));
    realSize_ = v[1].number != 0;
  }
  if (const XValue* v = Record(xdata_, xdata::kLayer, 7)) {
    const int group = static_cast<int>(v[0].number), number = static_cast<int>(v[1].number);
    if (group >= 0 && group < model::kGroupCount && number >= 0 && number < model::kLayerCount &&
        !slots_[static_cast<size_t>(group * model::kLayerCount + number)]) {
      ownFile_ = true;
      layer.own = true;
      layer.slot = group * model::kLayerCount + number;
      slots_[static_cast<size_t>(layer.slot)] = &layer;
      layer.groupScale = v[2].number;
      layer.groupName = text_.ToSjis(v[3].text);
      layer.layerName = text_.ToSjis(v[4].text);
      layer.groupState = static_cast<uint32_t>(std::clamp(v[5].number, 0.0, 3.0));
      layer.layerState = static_cast<uint32_t>(std::clamp(v[6].number, 0.0, 3.0));
    }
  }
}

int DxfReader::SlotOf(DxfLayer& layer) {
  if (layer.slot >= 0) return layer.slot;
  while (nextSlot_ < kSlots && slots_[static_cast<size_t>(nextSlot_)]) ++nextSlot_;
  if (nextSlot_ == kSlots) {
    ++merged_;
    layer.slot = kSlots - 1;
    return layer.slot;
  }
  layer.slot = nextSlot_;
  slots_[static_cast<size_t>(nextSlot_)] = &layer;
  return layer.slot;
}

void DxfReader::addLinetypeDash(double length) {
  if (dashes_.size() < 64 && std::isfinite(length)) dashes_.push_back(length);
}

void DxfReader::addLinetype(const DL_LinetypeData& data) {
  // Dashes only; the dots (0) take a short dash, gaps are negative.
  std::vector<double> pattern;
  for (double d : dashes_) pattern.push_back(std::abs(d));
  lineTypes_[Upper(data.name)] = std::move(pattern);
  dashes_.clear();
}

void DxfReader::addTextStyle(const DL_StyleData& data) {
  std::string font = data.primaryFontFile;
  const std::string upper = Upper(font);
  const bool fileName = upper == "TXT" || upper.ends_with(".SHX") || upper.ends_with(".TTF") ||
                        upper.ends_with(".TTC") || upper.empty();
  styles_[Upper(data.name)] = fileName ? std::string() : text_.ToSjis(font);
}

std::string DxfReader::FontOf(const std::string& style) const {
  const auto it = styles_.find(Upper(style));
  return it == styles_.end() ? std::string() : it->second;
}

void DxfReader::addBlock(const DL_BlockData& data) {
  // The layouts: "*Model_Space", "*Paper_Space…", and "$MODEL_SPACE", "$PAPER_SPACE" in R12.
  const std::string upper = Upper(data.name);
  const std::string_view layout = upper.empty() ? std::string_view() : std::string_view(upper).substr(1);
  const bool named = !upper.empty() && (upper[0] == '*' || upper[0] == '$');
  paperSpaceBlock_ = named && layout.starts_with("PAPER_SPACE");
  block_ = nullptr;
  if ((named && layout.starts_with("MODEL_SPACE")) || paperSpaceBlock_) return;
  if (doc_.blockDefinitions.size() >= kMaxDxfBlocks || blocksByName_.count(data.name) != 0) {
    LeaveOut(blocksByName_.count(data.name) ? Omission::BlockDefinedTwice
                                            : Omission::BlocksBeyondBound);
    paperSpaceBlock_ = true;  // its entities go nowhere
    return;
  }
  auto definition = std::make_unique<CDataList>();
  definition->blockNumber = static_cast<uint32_t>(doc_.blockDefinitions.size() + 1);
  definition->blockName = text_.ToSjis(data.name);
  block_ = definition.get();
  blocksByName_[data.name] = doc_.blockDefinitions.size();
  const bool finite = std::isfinite(data.bpx) && std::isfinite(data.bpy);
  basePoints_.emplace_back(finite ? Len(data.bpx) : 0, finite ? Len(data.bpy) : 0);
  doc_.blockDefinitions.push_back(std::move(definition));
}

void DxfReader::endBlock() {
  block_ = nullptr;
  paperSpaceBlock_ = false;
}

bool DxfReader::OnDefinitionPointLayer(const CData& entity) const {
  const DxfLayer* layer =
      slots_[static_cast<size_t>((entity.layerGroup & 0xF) * model::kLayerCount + (entity.layer & 0xF))];
  return layer && Upper(layer->name) == "DEFPOINTS";
}

bool DxfReader::Mirrored() {
  const double* direction = getExtrusion()->getDirection();
  return direction[2] < 0;
}

bool DxfReader::Begin(CData& entity, bool fill) {
  style_.reset();
  const DL_Attributes a = getAttributes();
  if (a.isInPaperSpace() || paperSpaceBlock_) {
    LeaveOut(Omission::PaperSpace);
    return false;
  }
  if (entityCount_ >= entityBudget_) {
    full_ = true;
    return false;
  }
  DxfLayer& layer = LayerNamed(a.getLayer());
  const int slot = SlotOf(layer);
  entity.layerGroup = static_cast<uint16_t>(slot / model::kLayerCount);
  entity.layer = static_cast<uint16_t>(slot % model::kLayerCount);

  // An entity's own true colour (420) stands even where its colour index (62) is left at
  // "by layer", as writers that give only the true colour leave it.
  int color = a.getColor(), color24 = a.getColor24();
  if (color24 < 0 && color == kByLayer) {
    color = layer.color;
    color24 = layer.color24;
  } else if (color24 < 0 && color == kByBlock) {
    color = kBlack;
  }
  const uint32_t rgb = color24 >= 0 ? static_cast<uint32_t>(color24) & 0xFFFFFF : AciRgb(std::abs(color));
  if (const XValue* v = Record(xdata_, xdata::kPen, 2)) {
    entity.penColor = static_cast<uint16_t>(std::clamp(v[0].number, 0.0, 65535.0));
    entity.penWidth = static_cast<uint16_t>(std::clamp(v[1].number, 0.0, 65535.0));
  } else {
    entity.penColor = static_cast<uint16_t>(fill ? FillPen(palette_, rgb) : NearestPen(palette_, rgb));
  }
  if (fill) {
    auto& solid = static_cast<CDataSolid&>(entity);
    if (solid.penColor == CDataSolid::kOwnColorPen) solid.solidColor = SwapRedBlue(rgb);
    return true;
  }

  int weight = a.getWidth();
  if (weight == -1) weight = layer.lineWeight;
  if (weight > 0 && weight <= 211) ++weights_[entity.penColor][weight];

  // Line types: ours by number, others by their dashes once the scale is known.
  std::string name = Upper(a.getLinetype());
  if (name == "BYLAYER") name = Upper(layer.lineType);
  entity.penStyle = 1;
  if (name.size() > 2 && name.starts_with("LT") &&
      name.find_first_not_of("0123456789", 2) == std::string::npos && name.size() <= 5) {
    const int number = std::atoi(name.c_str() + 2);
    if (number >= 1 && number <= 255) entity.penStyle = static_cast<uint8_t>(number);
  } else if (const auto it = lineTypes_.find(name); it != lineTypes_.end() && it->second.size() >= 2 &&
                                                     entity.GetRuntimeClass() != model::EntityClass::Block) {
    const double scale = std::isfinite(a.getLinetypeScale()) && a.getLinetypeScale() > 0
                             ? a.getLinetypeScale()
                             : 1.0;
    // Every entity the object adds takes it: a polyline's pieces as a line's one.
    style_ = Style{&it->second, scale};
  }
  return true;
}

void DxfReader::Add(std::unique_ptr<CData> entity) {
  if (entityCount_ >= entityBudget_) {
    full_ = true;
    return;
  }
  ++entityCount_;
  if (style_) pending_->styled.push_back({entity.get(), style_->dashes, style_->scale});
  (block_ ? block_->entities : doc_.entities).push_back(std::move(entity));
}

void DxfReader::AddLine(double x1, double y1, double x2, double y2) {
  auto line = std::make_unique<CDataSen>();
  line->CopyAttributes(*shape_->pen);
  line->startX = x1;
  line->startY = y1;
  line->endX = x2;
  line->endY = y2;
  Add(std::move(line));
}

void DxfReader::AddArc(double cx, double cy, double r, double start, double sweep) {
  auto arc = std::make_unique<CDataEnko>();
  arc->CopyAttributes(*shape_->pen);
  arc->centerX = cx;
  arc->centerY = cy;
  arc->radius = r;
  arc->startAngle = start;
  arc->sweepAngle = sweep;
  Add(std::move(arc));
}

void DxfReader::addPoint(const DL_PointData& d) {
  if (!Finite({d.x, d.y})) return;
  auto point = std::make_unique<CDataTen>();
  if (!Begin(*point)) return;
  point->penStyle = 1;
  point->x = Len(Mirrored() ? -d.x : d.x);
  point->y = Len(d.y);
  Add(std::move(point));
}

void DxfReader::addLine(const DL_LineData& d) {
  if (!Finite({d.x1, d.y1, d.x2, d.y2})) return;
  auto line = std::make_unique<CDataSen>();
  if (!Begin(*line)) return;
  line->startX = Len(d.x1);
  line->startY = Len(d.y1);
  line->endX = Len(d.x2);
  line->endY = Len(d.y2);
  Add(std::move(line));
}

void DxfReader::addXLine(const DL_XLineData&) { LeaveOut(Omission::InfiniteLine, "XLINE"); }
void DxfReader::addRay(const DL_RayData&) { LeaveOut(Omission::InfiniteLine, "RAY"); }
void DxfReader::add3dFace(const DL_3dFaceData&) { LeaveOut(Omission::Face3d); }
void DxfReader::addArcAlignedText(const DL_ArcAlignedTextData&) {
  LeaveOut(Omission::TextAlongArc);
}

void DxfReader::addArc(const DL_ArcData& d) {
  if (!Finite({d.cx, d.cy, d.radius, d.angle1, d.angle2}) || !(d.radius > 0)) return;
  auto arc = std::make_unique<CDataEnko>();
  if (!Begin(*arc)) return;
  double a0 = d.angle1 * kRadiansPerDegree, a1 = d.angle2 * kRadiansPerDegree, cx = d.cx;
  if (Mirrored()) {
    cx = -cx;
    std::tie(a0, a1) = std::pair(kPi - a1, kPi - a0);
  }
  arc->centerX = Len(cx);
  arc->centerY = Len(d.cy);
  arc->radius = Len(d.radius);
  arc->startAngle = std::remainder(a0, kTwoPi);
  arc->sweepAngle = Sweep(a0, a1);
  Add(std::move(arc));
}

void DxfReader::addCircle(const DL_CircleData& d) {
  if (!Finite({d.cx, d.cy, d.radius}) || !(d.radius > 0)) return;
  auto circle = std::make_unique<CDataEnko>();
  if (!Begin(*circle)) return;
  circle->centerX = Len(Mirrored() ? -d.cx : d.cx);
  circle->centerY = Len(d.cy);
  circle->radius = Len(d.radius);
  circle->sweepAngle = kTwoPi;
  circle->fullCircle = 1;
  Add(std::move(circle));
}

void DxfReader::addEllipse(const DL_EllipseData& d) {
  if (!Finite({d.cx, d.cy, d.mx, d.my, d.ratio, d.angle1, d.angle2})) return;
  const double major = std::hypot(d.mx, d.my);
  if (!(major > 0) || !(d.ratio > 0)) return;
  auto ellipse = std::make_unique<CDataEnko>();
  if (!Begin(*ellipse)) return;
  ellipse->centerX = Len(d.cx);
  ellipse->centerY = Len(d.cy);
  ellipse->radius = Len(major);
  // Facing down, the minor axis lies clockwise of the major one: the mirrored ellipse.
  ellipse->flatness = Mirrored() ? -d.ratio : d.ratio;
  ellipse->tiltAngle = std::atan2(d.my, d.mx);
  ellipse->startAngle = std::remainder(d.angle1, kTwoPi);
  ellipse->sweepAngle = Sweep(d.angle1, d.angle2);
  if (std::abs(ellipse->sweepAngle - kTwoPi) < 1e-12) ellipse->fullCircle = 1;
  Add(std::move(ellipse));
}

void DxfReader::addPolyline(const DL_PolylineData& d) {
  shape_ = std::make_unique<Shape>();
  shape_->kind = Shape::Kind::Polyline;
  shape_->pen = std::make_unique<CDataSen>();
  shape_->skip = ended_.refused || !Begin(*shape_->pen);
  if (ended_.refused) LeaveOut(Omission::CountBeyondBound, ended_.kind);
  // A light polyline without its vertex count has no vertices of its own.
  if (ended_.kind == "LWPOLYLINE" && !Counted(90)) shape_->skip = true;
  // Meshes and polyface meshes are 3D surfaces.
  if ((d.flags & (16 | 64)) != 0) {
    if (!shape_->skip) LeaveOut(Omission::Mesh3d);
    shape_->skip = true;
  }
  shape_->closed = (d.flags & 1) != 0;
  shape_->mirrored = Mirrored();
}

void DxfReader::addVertex(const DL_VertexData& d) {
  if (!shape_ || shape_->kind != Shape::Kind::Polyline || shape_->skip) return;
  if (shape_->vertices.size() >= static_cast<size_t>(kMaxDxfVertices)) {
    LeaveOut(Omission::CountBeyondBound, "POLYLINE");
    shape_->skip = true;
    return;
  }
  if (!Finite({d.x, d.y, d.bulge})) {
    shape_->skip = true;
    return;
  }
  const double sign = shape_->mirrored ? -1 : 1;
  shape_->vertices.push_back({Len(sign * d.x), Len(d.y), sign * d.bulge});
}

void DxfReader::FinishPolyline() {
  auto& v = shape_->vertices;
  const size_t n = v.size();
  const size_t segments = shape_->closed ? n : (n == 0 ? 0 : n - 1);
  for (size_t i = 0; i < segments; ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % n];
    const double bulge = a[2];
    if (std::abs(bulge) < 1e-12 || (a[0] == b[0] && a[1] == b[1])) {
      if (a[0] != b[0] || a[1] != b[1]) AddLine(a[0], a[1], b[0], b[1]);
      continue;
    }
    // The arc whose sweep is four times the arc tangent of the bulge, positive anticlockwise.
    const BulgeArc arc = ArcOfBulge(a[0], a[1], b[0], b[1], bulge);
    const double cx = arc.cx, cy = arc.cy, radius = arc.radius, sweep = arc.sweep;
    AddArc(cx, cy, radius, std::atan2(a[1] - cy, a[0] - cx), sweep);
  }
}

void DxfReader::addSpline(const DL_SplineData& d) {
  shape_ = std::make_unique<Shape>();
  shape_->kind = Shape::Kind::Spline;
  shape_->pen = std::make_unique<CDataSen>();
  shape_->skip = ended_.refused || !Begin(*shape_->pen);
  if (ended_.refused) LeaveOut(Omission::CountBeyondBound, "SPLINE");
  // Lists whose count the spline does not give are another spline's, kept by dxflib.
  shape_->takeKnots = Counted(72);
  shape_->takeControls = Counted(73);
  shape_->takeFits = Counted(74);
  shape_->degree = static_cast<int>(std::clamp(d.degree, 1u, 11u));
  shape_->closed = (d.flags & 1) != 0;
  shape_->mirrored = Mirrored();
}

void DxfReader::addControlPoint(const DL_ControlPointData& d) {
  if (!shape_ || shape_->kind != Shape::Kind::Spline || shape_->skip || !shape_->takeControls)
    return;
  if (!Finite({d.x, d.y, d.w})) {
    shape_->skip = true;
    return;
  }
  shape_->controls.push_back({Len(shape_->mirrored ? -d.x : d.x), Len(d.y), d.w > 0 ? d.w : 1});
}

void DxfReader::addFitPoint(const DL_FitPointData& d) {
  if (!shape_ || shape_->kind != Shape::Kind::Spline || shape_->skip || !shape_->takeFits) return;
  if (!Finite({d.x, d.y})) {
    shape_->skip = true;
    return;
  }
  shape_->fits.push_back({Len(shape_->mirrored ? -d.x : d.x), Len(d.y)});
}

void DxfReader::addKnot(const DL_KnotData& d) {
  if (!shape_ || shape_->kind != Shape::Kind::Spline || shape_->skip || !shape_->takeKnots) return;
  if (!std::isfinite(d.k)) {
    shape_->skip = true;
    return;
  }
  shape_->knots.push_back(d.k);
}

void DxfReader::FinishSpline() {
  Shape& s = *shape_;
  // A spline given by the points it passes through only.
  if (s.controls.size() <= static_cast<size_t>(s.degree) && s.fits.size() >= 2) {
    if (s.closed && (s.fits.front().x != s.fits.back().x || s.fits.front().y != s.fits.back().y))
      s.fits.push_back(s.fits.front());
    std::vector<Weighted> controls;
    std::vector<double> knots;
    if (SplineThroughPoints(s.fits, s.degree, controls, knots)) {
      s.degree = static_cast<int>(knots.size() - controls.size() - 1);
      s.controls = std::move(controls);
      s.knots = std::move(knots);
    }
  }
  const int n = static_cast<int>(s.controls.size());
  std::vector<model::Point2> points;
  if (n > s.degree) {
    // A clamped uniform knot vector when the file's does not fit its control points.
    if (s.knots.size() != static_cast<size_t>(n + s.degree + 1) ||
        !std::is_sorted(s.knots.begin(), s.knots.end())) {
      s.knots.clear();
      for (int i = 0; i < n + s.degree + 1; ++i)
        s.knots.push_back(std::clamp(i - s.degree, 0, n - s.degree));
    }
    double size = 0;
    for (int i = 1; i < n; ++i)
      size += std::hypot(s.controls[static_cast<size_t>(i)].x - s.controls[static_cast<size_t>(i - 1)].x,
                         s.controls[static_cast<size_t>(i)].y - s.controls[static_cast<size_t>(i - 1)].y);
    const double tolerance = std::max(size * kSplineTolerance, 1e-9);
    const double t0 = s.knots[static_cast<size_t>(s.degree)];
    const double t1 = s.knots[static_cast<size_t>(n)];
    // Each knot span in chords, halved until the middle of a chord lies within the tolerance.
    points.push_back(SplinePoint(s.degree, s.knots, s.controls, t0));
    for (int span = s.degree; span < n; ++span) {
      const double a = s.knots[static_cast<size_t>(span)], b = s.knots[static_cast<size_t>(span + 1)];
      if (!(b > a) || a < t0 || b > t1) continue;
      struct Piece {
        double from, to;
        int depth;
      };
      std::vector<Piece> stack{{a, b, 0}};
      while (!stack.empty()) {
        const Piece p = stack.back();
        stack.pop_back();
        const model::Point2 start = points.back();
        const model::Point2 end = SplinePoint(s.degree, s.knots, s.controls, p.to);
        const model::Point2 mid = SplinePoint(s.degree, s.knots, s.controls, (p.from + p.to) / 2);
        const double off = std::hypot(mid.x - (start.x + end.x) / 2, mid.y - (start.y + end.y) / 2);
        if (p.depth < kSplineMaxDepth && (off > tolerance || p.depth < 2)) {
          const double half = (p.from + p.to) / 2;
          stack.push_back({half, p.to, p.depth + 1});
          stack.push_back({p.from, half, p.depth + 1});
        } else {
          points.push_back(end);
        }
      }
    }
  } else if (s.fits.size() >= 2) {
    points = s.fits;  // only the points it passes through: joined straight
  } else if (n >= 2) {
    for (const Weighted& c : s.controls) points.push_back({c.x, c.y});
  }
  if (s.closed && points.size() > 2) points.push_back(points.front());
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i - 1].x != points[i].x || points[i - 1].y != points[i].y)
      AddLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void DxfReader::addLeader(const DL_LeaderData&) {
  shape_ = std::make_unique<Shape>();
  shape_->kind = Shape::Kind::Leader;
  shape_->pen = std::make_unique<CDataSen>();
  shape_->skip = ended_.refused || !Begin(*shape_->pen) || !Counted(76);
  if (ended_.refused) LeaveOut(Omission::CountBeyondBound, "LEADER");
}

void DxfReader::addLeaderVertex(const DL_LeaderVertexData& d) {
  if (!shape_ || shape_->kind != Shape::Kind::Leader || shape_->skip) return;
  if (!Finite({d.x, d.y})) {
    shape_->skip = true;
    return;
  }
  shape_->vertices.push_back({Len(d.x), Len(d.y), 0});
}

void DxfReader::addHatch(const DL_HatchData& d) {
  shape_ = std::make_unique<Shape>();
  shape_->kind = Shape::Kind::Hatch;
  shape_->fill = std::make_unique<CDataSolid>();
  shape_->pen = std::make_unique<CDataSen>();
  if (!Begin(*shape_->fill, true)) {
    shape_->skip = true;
    return;
  }
  shape_->pen->CopyAttributes(*shape_->fill);
  if (const XValue* v = Record(xdata_, xdata::kShape, 9)) {
    // A filled arc shape of our own export: the shape itself, not its outline.
    CDataSolid& solid = *shape_->fill;
    solid.penStyle = static_cast<uint8_t>(std::clamp(v[0].number, 0.0, 255.0));
    for (size_t i = 0; i < 8; ++i) solid.values[i] = v[i + 1].number;
    for (size_t i = 0; i < 8; ++i)
      if (!std::isfinite(solid.values[i])) shape_->skip = true;
    if (shape_->skip) return;
    if (solid.IsArcKind()) {
      // The values are lengths of the file: millimetres at its units.
      solid.Transform(0, 0, 0, 0, unit_, unit_, 0, doc_.blockDefinitions);
      Add(std::move(shape_->fill));
    }
    shape_->skip = true;
    return;
  }
  if (!d.solid && Upper(d.pattern) != "SOLID") {
    LeaveOut(Omission::PatternedHatch);
    shape_->skip = true;
  }
}

void DxfReader::addHatchLoop(const DL_HatchLoopData&) {
  if (!shape_ || shape_->kind != Shape::Kind::Hatch || shape_->skip) return;
  shape_->loops.emplace_back();
  shape_->loopHasPolyline = false;
}

void DxfReader::addHatchEdge(const DL_HatchEdgeData& e) {
  if (!shape_ || shape_->kind != Shape::Kind::Hatch || shape_->skip || shape_->loops.empty())
    return;
  std::vector<model::Point2>& loop = shape_->loops.back();
  if (loop.size() > static_cast<size_t>(kMaxDxfVertices)) {
    LeaveOut(Omission::CountBeyondBound, "HATCH");
    shape_->skip = true;
    return;
  }
  auto arcPoints = [&](double cx, double cy, double rx, double ry, double tilt, double a0, double a1, bool ccw) {
    if (!ccw) std::tie(a0, a1) = std::pair(-a0, -a1);
    double sweep = ccw ? Sweep(a0, a1) : -Sweep(a1, a0);
    const int steps = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / kHatchArcStep)), 1, 720);
    for (int i = 0; i <= steps; ++i) {
      const double t = a0 + sweep * i / steps;
      const double x = rx * std::cos(t), y = ry * std::sin(t);
      loop.push_back({Len(cx + x * std::cos(tilt) - y * std::sin(tilt)),
                      Len(cy + x * std::sin(tilt) + y * std::cos(tilt))});
    }
  };
  switch (e.type) {
    case 0:  // a polyline boundary: x, y and a bulge per vertex
      // dxflib hands the points inside the hatch's area that follow a polyline boundary over as
      // a second polyline of the same loop: they are no part of the boundary.
      if (shape_->loopHasPolyline) return;
      shape_->loopHasPolyline = true;
      for (size_t i = 0; i < e.vertices.size(); ++i) {
        const auto& a = e.vertices[i];
        if (a.size() < 2 || !Finite({a[0], a[1]})) continue;
        loop.push_back({Len(a[0]), Len(a[1])});
        const double bulge = a.size() > 2 && std::isfinite(a[2]) ? a[2] : 0;
        const auto& b = e.vertices[(i + 1) % e.vertices.size()];
        if (bulge == 0 || b.size() < 2 || !Finite({b[0], b[1]})) continue;
        if (a[0] == b[0] && a[1] == b[1]) continue;
        const BulgeArc arc = ArcOfBulge(a[0], a[1], b[0], b[1], bulge);
        const double cx = arc.cx, cy = arc.cy, r = arc.radius, sweep = arc.sweep;
        const double start = std::atan2(a[1] - cy, a[0] - cx);
        const int steps = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / kHatchArcStep)), 1, 720);
        for (int k = 1; k < steps; ++k) {
          const double t = start + sweep * k / steps;
          loop.push_back({Len(cx + r * std::cos(t)), Len(cy + r * std::sin(t))});
        }
      }
      break;
    case 1:
      if (!Finite({e.x1, e.y1, e.x2, e.y2})) return;
      loop.push_back({Len(e.x1), Len(e.y1)});
      loop.push_back({Len(e.x2), Len(e.y2)});
      break;
    case 2:
      if (!Finite({e.cx, e.cy, e.radius, e.angle1, e.angle2})) return;
      arcPoints(e.cx, e.cy, e.radius, e.radius, 0, e.angle1, e.angle2, e.ccw);
      break;
    case 3: {
      if (!Finite({e.cx, e.cy, e.mx, e.my, e.ratio, e.angle1, e.angle2})) return;
      const double major = std::hypot(e.mx, e.my);
      arcPoints(e.cx, e.cy, major, major * e.ratio, std::atan2(e.my, e.mx), e.angle1, e.angle2, e.ccw);
      break;
    }
    default:  // a spline edge: through its control points
      for (const auto& c : e.controlPoints)
        if (c.size() >= 2 && Finite({c[0], c[1]})) loop.push_back({Len(c[0]), Len(c[1])});
      break;
  }
}

namespace {

double Cross(const model::Point2& o, const model::Point2& a, const model::Point2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(const model::Point2& p, const model::Point2& a, const model::Point2& b,
                const model::Point2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// A simple polygon cut into triangles by clipping its ears. Only reflex corners can lie in an
// ear, so only they are tested. A polygon with no ear left (it crosses itself), or whose ears
// cost more tests than the budget, gives the rest as a fan.
std::vector<std::array<model::Point2, 3>> Triangulate(std::vector<model::Point2> polygon) {
  constexpr uint64_t kTestBudget = 20'000'000;
  std::vector<std::array<model::Point2, 3>> triangles;
  // Repeated points and a closing copy of the first point add nothing.
  polygon.erase(std::unique(polygon.begin(), polygon.end(),
                            [](const model::Point2& a, const model::Point2& b) {
                              return a.x == b.x && a.y == b.y;
                            }),
                polygon.end());
  while (polygon.size() > 1 && polygon.front().x == polygon.back().x &&
         polygon.front().y == polygon.back().y)
    polygon.pop_back();
  const size_t n = polygon.size();
  if (n < 3) return triangles;
  double area = 0;
  for (size_t i = 0; i < n; ++i) area += Cross({0, 0}, polygon[i], polygon[(i + 1) % n]);
  if (area < 0) std::reverse(polygon.begin(), polygon.end());
  std::vector<size_t> prev(n), next(n);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto convex = [&](size_t k) {
    return Cross(polygon[prev[k]], polygon[k], polygon[next[k]]) > 0;
  };
  size_t remaining = n, i = 0, sinceEar = 0;
  uint64_t tests = 0;
  while (remaining > 3 && sinceEar < remaining && tests < kTestBudget) {
    const size_t a = prev[i], c = next[i];
    bool ear = convex(i);
    for (size_t k = next[c]; ear && k != a; k = next[k]) {
      ++tests;
      ear = convex(k) || !InTriangle(polygon[k], polygon[a], polygon[i], polygon[c]);
    }
    if (!ear) {
      i = c;
      ++sinceEar;
      continue;
    }
    triangles.push_back({polygon[a], polygon[i], polygon[c]});
    next[a] = c;
    prev[c] = a;
    --remaining;
    sinceEar = 0;
    i = a;
  }
  for (size_t k = next[i]; next[k] != i; k = next[k])
    triangles.push_back({polygon[i], polygon[k], polygon[next[k]]});
  return triangles;
}

// Whether `p` lies inside the closed `polygon` (an odd number of its edges cross the ray from
// `p` to the right).
bool Inside(const model::Point2& p, const std::vector<model::Point2>& polygon) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const model::Point2& a = polygon[i];
    const model::Point2& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// Whether a boundary lies within another: an island, which is filled over. Beyond a few
// boundaries they are not compared and counted as islands.
bool HasIslands(const std::vector<const std::vector<model::Point2>*>& boundaries) {
  constexpr size_t kMaxCompared = 64;
  if (boundaries.size() > kMaxCompared) return true;
  for (const auto* inner : boundaries)
    for (const auto* outer : boundaries)
      if (inner != outer && Inside(inner->front(), *outer)) return true;
  return false;
}

}  // namespace

void DxfReader::FinishHatch() {
  // Each boundary filled on its own; islands inside are filled over, not cut out.
  std::vector<const std::vector<model::Point2>*> boundaries;
  for (auto& loop : shape_->loops) {
    if (loop.size() < 3) continue;  // dxflib adds an empty loop before a polyline boundary
    boundaries.push_back(&loop);
    if (loop.size() > kMaxDxfHatchBoundaryPoints) {
      LeaveOut(Omission::HatchBoundaryTooLong);
      continue;
    }
    for (const auto& t : Triangulate(loop)) {
      std::unique_ptr<CData> copy = shape_->fill->Clone();
      auto& solid = static_cast<CDataSolid&>(*copy);
      solid.penStyle = 1;
      solid.values = {t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y, t[2].x, t[2].y};
      Add(std::move(copy));
    }
  }
  if (boundaries.size() > 1 && HasIslands(boundaries)) LeaveOut(Omission::HatchIsland);
}

void DxfReader::endEntity() {
  if (!shape_) return;
  if (!shape_->skip) {
    switch (shape_->kind) {
      case Shape::Kind::Polyline:
        FinishPolyline();
        break;
      case Shape::Kind::Spline:
        FinishSpline();
        break;
      case Shape::Kind::Hatch:
        FinishHatch();
        break;
      case Shape::Kind::Leader: {
        const auto& v = shape_->vertices;
        for (size_t i = 1; i < v.size(); ++i) AddLine(v[i - 1][0], v[i - 1][1], v[i][0], v[i][1]);
        break;
      }
    }
  }
  shape_.reset();
}

void DxfReader::endSequence() { endEntity(); }

void DxfReader::addInsert(const DL_InsertData& d) {
  if (!Finite({d.ipx, d.ipy, d.sx, d.sy, d.angle, d.colSp, d.rowSp})) return;
  const int cols = std::max(d.cols, 1), rows = std::max(d.rows, 1);
  if (static_cast<long long>(cols) * rows > kMaxDxfArrayCopies) {
    LeaveOut(Omission::InsertArrayTooLarge);
    return;
  }
  const bool mirrored = Mirrored();
  const double angle = d.angle * kRadiansPerDegree;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      auto insertion = std::make_unique<CDataBlock>();
      if (!Begin(*insertion)) return;
      const double ox = col * d.colSp, oy = row * d.rowSp;
      const double x = d.ipx + ox * std::cos(angle) - oy * std::sin(angle);
      const double y = d.ipy + ox * std::sin(angle) + oy * std::cos(angle);
      // Facing down the plane is mirrored in x: M·R(a)·S = R(-a)·M·S.
      insertion->insertX = Len(mirrored ? -x : x);
      insertion->insertY = Len(y);
      insertion->scaleX = mirrored ? -d.sx : d.sx;
      insertion->scaleY = d.sy;
      insertion->blockAngle = mirrored ? -angle : angle;
      pending_->inserts.push_back({insertion.get(), d.name, false});
      Add(std::move(insertion));
    }
  }
}

void DxfReader::AddDimension(const DL_DimensionData&) {
  if (ended_.dimensionBlock.empty()) {
    LeaveOut(Omission::DimensionWithoutBlock);
    return;
  }
  auto insertion = std::make_unique<CDataBlock>();
  if (!Begin(*insertion)) return;
  insertion->scaleX = insertion->scaleY = 1;
  pending_->inserts.push_back({insertion.get(), ended_.dimensionBlock, true});
  Add(std::move(insertion));
}

void DxfReader::addDimAlign(const DL_DimensionData& d, const DL_DimAlignedData&) { AddDimension(d); }
void DxfReader::addDimLinear(const DL_DimensionData& d, const DL_DimLinearData&) { AddDimension(d); }
void DxfReader::addDimRadial(const DL_DimensionData& d, const DL_DimRadialData&) { AddDimension(d); }
void DxfReader::addDimDiametric(const DL_DimensionData& d, const DL_DimDiametricData&) {
  AddDimension(d);
}
void DxfReader::addDimAngular(const DL_DimensionData& d, const DL_DimAngular2LData&) {
  AddDimension(d);
}
void DxfReader::addDimAngular3P(const DL_DimensionData& d, const DL_DimAngular3PData&) {
  AddDimension(d);
}
void DxfReader::addDimOrdinate(const DL_DimensionData& d, const DL_DimOrdinateData&) {
  AddDimension(d);
}

void DxfReader::addSolid(const DL_SolidData& d) {
  if (!Finite({d.x[0], d.y[0], d.x[1], d.y[1], d.x[2], d.y[2], d.x[3], d.y[3]})) return;
  auto solid = std::make_unique<CDataSolid>();
  if (!Begin(*solid, true)) return;
  const double sign = Mirrored() ? -1 : 1;
  // The file's corners go first, second, fourth, third round the quadrilateral.
  constexpr std::array<int, 4> kOrder{0, 1, 3, 2};
  for (size_t i = 0; i < 4; ++i) {
    solid->values[2 * i] = Len(sign * d.x[static_cast<size_t>(kOrder[i])]);
    solid->values[2 * i + 1] = Len(d.y[static_cast<size_t>(kOrder[i])]);
  }
  solid->penStyle = 1;
  Add(std::move(solid));
}

void DxfReader::addTrace(const DL_TraceData& d) {
  addSolid(DL_SolidData(d.x[0], d.y[0], d.z[0], d.x[1], d.y[1], d.z[1], d.x[2], d.y[2], d.z[2],
                        d.x[3], d.y[3], d.z[3], d.thickness));
}

void DxfReader::AddText(double x, double y, double height, double widthFactor, double angle,
                        const std::string& sjis, const std::string& style, int hAlign,
                        int vAlign, double ax, double ay) {
  auto text = std::make_unique<CDataMoji>();
  if (!Begin(*text)) return;
  text->penStyle = 1;
  text->charHeight = Len(height);
  text->charWidth = Len(height) * (std::isfinite(widthFactor) && widthFactor > 0 ? widthFactor : 1);
  text->textAngle = angle / kRadiansPerDegree;
  const std::string font = FontOf(style);
  if (!font.empty()) text->fontName = font;
  text->text = sjis.size() > kMaxDxfTextBytes ? sjis.substr(0, kMaxDxfTextBytes) : sjis;
  if (const XValue* v = Record(xdata_, xdata::kText, 2)) {
    if (std::isfinite(v[0].number)) text->charSpacing = Len(v[0].number);
    text->textKind = static_cast<uint32_t>(std::clamp(v[1].number, 0.0, 4294967295.0));
  }
  text->startX = Len(x);
  text->startY = Len(y);
  text->UpdateFromText();
  // Aligned texts: their reference point from the measured width.
  if (hAlign != 0 || vAlign > 1) {
    const double width = std::hypot(text->textBox[3].x - text->textBox[0].x,
                                    text->textBox[3].y - text->textBox[0].y);
    const double along = hAlign == 1 || hAlign == 4 ? width / 2 : hAlign == 2 ? width : 0;
    const double up = vAlign == 2 ? text->charHeight / 2 : vAlign == 3 ? text->charHeight : 0;
    text->startX = Len(ax) - along * std::cos(angle) + up * std::sin(angle);
    text->startY = Len(ay) - along * std::sin(angle) - up * std::cos(angle);
    text->UpdateFromText();
  }
  Add(std::move(text));
}

void DxfReader::addText(const DL_TextData& d) {
  if (!Finite({d.ipx, d.ipy, d.height, d.angle}) || !(d.height > 0)) return;
  // Fitted and aligned texts (3, 5) run from the first point; the others hang on the second,
  // which dxflib gives as not-a-number when the file has none.
  const int h = d.hJustification == 3 || d.hJustification == 5 ? 0 : d.hJustification;
  const int v = d.hJustification == 3 || d.hJustification == 5 ? 0 : d.vJustification;
  const bool second = (h != 0 || v > 1) && std::isfinite(d.apx) && std::isfinite(d.apy);
  if ((h != 0 || v > 1) && second && !Finite({d.apx, d.apy})) return;
  double angle = d.angle, x = d.ipx, ax = second ? d.apx : d.ipx;
  const double ay = second ? d.apy : d.ipy;
  if (Mirrored()) {
    x = -x;
    ax = -ax;
    angle = kPi - angle;
  }
  AddText(x, d.ipy, d.height, d.xScaleFactor, angle, text_.ToSjis(d.text), d.style,
          second ? h : 0, second ? v : 0, ax, ay);
}

void DxfReader::addAttribute(const DL_AttributeData& d) { addText(d); }

void DxfReader::addMTextChunk(const std::string& text) {
  if (mtextChunks_.size() < kMaxDxfTextBytes) mtextChunks_ += text;
}

void DxfReader::addMText(const DL_MTextData& d) {
  std::string raw = std::move(mtextChunks_);
  mtextChunks_.clear();
  raw += d.text;
  if (!Finite({d.ipx, d.ipy, d.height}) || !(d.height > 0)) return;
  double angle = d.angle;
  if (std::isfinite(d.dirx) && std::isfinite(d.diry) && (d.dirx != 0 || d.diry != 0))
    angle = std::atan2(d.diry, d.dirx);
  const std::vector<std::string> lines = text_.MTextLines(raw);
  const double factor = std::isfinite(d.lineSpacingFactor) && d.lineSpacingFactor > 0 ? d.lineSpacingFactor : 1;
  const double pitch = d.height * kMTextLineSpacing * factor;
  const double block = d.height + pitch * static_cast<double>(lines.size() - 1);
  // Attachment 1-9: top, middle, bottom rows of left, centre, right.
  const int attach = std::clamp(d.attachmentPoint, 1, 9) - 1;
  const int column = attach % 3, row = attach / 3;
  const double firstBaseline = row == 0 ? -d.height : row == 1 ? block / 2 - d.height : block - d.height;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const double down = firstBaseline - pitch * static_cast<double>(i);
    const double x = d.ipx - down * std::sin(angle), y = d.ipy + down * std::cos(angle);
    // Centred and right-aligned lines hang on the point along their baseline.
    AddText(x, y, d.height, 1, angle, lines[i], d.style, column, column == 0 ? 0 : 1, x, y);
  }
}

void DxfReader::addImage(const DL_ImageData& d) {
  if (!Finite({d.ipx, d.ipy, d.ux, d.uy, d.vx, d.vy}) || d.width <= 0 || d.height <= 0) return;
  auto picture = std::make_unique<CDataMoji>();
  if (!Begin(*picture)) return;
  picture->startX = Len(d.ipx);
  picture->startY = Len(d.ipy);
  const double width = Len(std::hypot(d.ux, d.uy)) * d.width;
  const double height = Len(std::hypot(d.vx, d.vy)) * d.height;
  pending_->images.push_back({picture.get(), d.ref, width, height, std::atan2(d.uy, d.ux)});
  Add(std::move(picture));
}

void DxfReader::linkImage(const DL_ImageDefData& d) {
  pending_->imageFiles[d.ref] = d.file;
}

void DxfReader::Finish() {
  std::unordered_set<const CData*> removed;
  std::unordered_map<const CData*, const CDataList*> spelledOut;

  for (const Pending::Image& image : pending_->images) {
    const auto file = pending_->imageFiles.find(image.ref);
    if (file == pending_->imageFiles.end() || !(image.width > 0) || !(image.height > 0)) {
      LeaveOut(Omission::ImageWithoutFile);
      removed.insert(image.entity);
      continue;
    }
    image.entity->text = model::WriteImageReferenceFull(
        text_.ToSjis(file->second), image.width, image.height, 0, 0, 1, image.angle / kRadiansPerDegree);
    const double x = image.entity->startX, y = image.entity->startY;
    image.entity->UpdateFromText();
    image.entity->startX = x;
    image.entity->startY = y;
  }

  for (const Pending::Insert& insert : pending_->inserts) {
    const auto found = blocksByName_.find(insert.name);
    if (found == blocksByName_.end()) {
      LeaveOut(Omission::InsertionOfUndefinedBlock);
      removed.insert(insert.entity);
      continue;
    }
    CDataBlock& b = *insert.entity;
    b.blockNumber = doc_.blockDefinitions[found->second]->blockNumber;
    // The block's base point lands on the insertion point.
    const auto [bx, by] = basePoints_[found->second];
    const double sx = b.scaleX * bx, sy = b.scaleY * by;
    b.insertX -= sx * std::cos(b.blockAngle) - sy * std::sin(b.blockAngle);
    b.insertY -= sx * std::sin(b.blockAngle) + sy * std::cos(b.blockAngle);
    if (insert.dimension) spelledOut[insert.entity] = doc_.blockDefinitions[found->second].get();
  }

  // Insertions that lead back into their own block, or deeper than the bound, are cut.
  {
    const size_t count = doc_.blockDefinitions.size();
    enum class State : uint8_t { Unknown, Working, Done };
    std::vector<State> state(count, State::Unknown);
    std::vector<int> height(count, 0);
    struct Frame {
      size_t definition;
      size_t next;
    };
    std::vector<Frame> stack;
    for (size_t root = 0; root < count; ++root) {
      if (state[root] != State::Unknown) continue;
      state[root] = State::Working;
      stack.push_back({root, 0});
      while (!stack.empty()) {
        Frame& top = stack.back();
        const model::EntityList& entities = doc_.blockDefinitions[top.definition]->entities;
        if (top.next == entities.size()) {
          state[top.definition] = State::Done;
          stack.pop_back();
          continue;
        }
        const CData& entity = *entities[top.next++];
        if (entity.GetRuntimeClass() != model::EntityClass::Block || removed.count(&entity)) continue;
        const uint32_t number = static_cast<const CDataBlock&>(entity).blockNumber;
        if (number == 0 || number > count) continue;
        const size_t target = number - 1;
        if (state[target] == State::Working) {
          LeaveOut(Omission::BlockInsideItself);
          removed.insert(&entity);
        } else if (state[target] == State::Unknown) {
          --top.next;  // looked at again once the target is done
          state[target] = State::Working;
          stack.push_back({target, 0});
        } else if (height[target] + 1 >= kMaxDxfBlockDepth) {
          LeaveOut(Omission::BlocksTooDeep);
          removed.insert(&entity);
        } else {
          height[top.definition] = std::max(height[top.definition], height[target] + 1);
        }
      }
    }
  }

  // Entities waiting for their line type: those removed go, copies of dimension parts come.
  std::erase_if(pending_->styled, [&](const Pending::Styled& s) { return removed.count(s.entity) != 0; });
  std::unordered_map<const CData*, size_t> styledAt;
  for (size_t i = 0; i < pending_->styled.size(); ++i) styledAt[pending_->styled[i].entity] = i;
  auto rebuild = [&](model::EntityList& list) {
    model::EntityList kept;
    kept.reserve(list.size());
    for (auto& entity : list) {
      if (removed.count(entity.get())) continue;
      const auto spell = spelledOut.find(entity.get());
      if (spell == spelledOut.end()) {
        kept.push_back(std::move(entity));
        continue;
      }
      // A dimension: the entities of its block, in its layer. Its definition points lie on
      // the layer "DEFPOINTS", which marks what is never printed: they are left behind.
      const auto& b = static_cast<const CDataBlock&>(*entity);
      for (const auto& part : spell->second->entities) {
        if (part.get() == entity.get() || OnDefinitionPointLayer(*part)) continue;
        if (entityCount_ >= entityBudget_) {
          full_ = true;
          break;
        }
        ++entityCount_;
        std::unique_ptr<CData> copy = part->Clone();
        copy->layerGroup = b.layerGroup;
        copy->layer = b.layer;
        copy->Transform(0, 0, b.insertX, b.insertY, b.scaleX, b.scaleY, b.blockAngle,
                        doc_.blockDefinitions);
        if (const auto styled = styledAt.find(part.get()); styled != styledAt.end()) {
          Pending::Styled style = pending_->styled[styled->second];
          style.entity = copy.get();
          pending_->styled.push_back(style);
        }
        kept.push_back(std::move(copy));
      }
    }
    list = std::move(kept);
  };
  rebuild(doc_.entities);
  for (auto& definition : doc_.blockDefinitions) rebuild(definition->entities);
}

void DxfReader::ChooseLineTypes(const std::array<double, 16>& paperPerReal) {
  // The patterned line types, and their dashes in paper millimetres.
  struct Known {
    int number;
    std::span<const float> pattern;
  };
  static const std::vector<Known> kKnown = [] {
    std::vector<Known> known;
    for (int t = 2; t < 64; ++t)
      if (t != render::kAuxiliaryLineType && !render::LineTypePattern(t).empty())
        known.push_back({t, render::LineTypePattern(t)});
    return known;
  }();
  for (const Pending::Styled& styled : pending_->styled) {
    const double factor = unit_ * styled.scale * globalLineTypeScale_ *
                          paperPerReal[static_cast<size_t>(styled.entity->layerGroup & 0xF)];
    const std::vector<double>& dashes = *styled.dashes;
    double best = std::numeric_limits<double>::max();
    int bestType = 1;
    for (const Known& k : kKnown) {
      // Same count of dashes and gaps first; the rest by the share each piece has.
      double cost = k.pattern.size() == dashes.size() ? 0 : 100;
      const size_t n = std::min(k.pattern.size(), dashes.size());
      for (size_t i = 0; i < n; ++i) {
        const double a = std::max(dashes[i] * factor, 0.05), b = std::max<double>(k.pattern[i], 0.05);
        cost += std::abs(std::log(a / b));
      }
      if (cost < best) {
        best = cost;
        bestType = k.number;
      }
    }
    styled.entity->penStyle = static_cast<uint8_t>(bestType);
  }
}

void DxfReader::ApplyLineWeights() {
  if (weights_.empty()) return;
  // Pen widths in hundredths of a millimetre, each pen at the weight most of its entities ask.
  doc_.realWidthMode = true;
  doc_.drawingSettings.maxLineWidth = -std::abs(doc_.drawingSettings.maxLineWidth);
  for (int pen = 1; pen <= 9; ++pen) {
    int weight = kDefaultWeight, most = 0;
    if (const auto it = weights_.find(pen); it != weights_.end())
      for (const auto& [w, count] : it->second)
        if (count > most) {
          most = count;
          weight = w;
        }
    doc_.drawingSettings.printPenWidth[static_cast<size_t>(pen)] = static_cast<uint32_t>(weight);
  }
}

}  // namespace planovix::dxf
