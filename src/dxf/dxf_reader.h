#pragma once
// What dxflib's reader calls while it walks a DXF file, turned into drawing entities at real
// size (millimetres, before any group scale), with the layers, line types and pens they name.
// `ImportDxf` (dxf_import.h) places the result on its paper.
#include <dxflib/dl_creationadapter.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxf/dxf_text.h"
#include "dxf/left_out.h"
#include "model/entity_list.h"
#include "model/palette.h"

namespace planovix::model {
class CData;
class CDataBlock;
class CDataList;
class CDataMoji;
class CJwwDoc;
}  // namespace planovix::model

namespace planovix::dxf {

// A layer of the file and the group and layer slot it fills.
struct DxfLayer {
  std::string name;   // as the file has it
  std::string shown;  // Shift-JIS
  int color = 7;
  int color24 = -1;
  std::string lineType;
  int lineWeight = -3;  // hundredths of a millimetre; negative: none given
  bool hidden = false;
  int slot = -1;  // group × 16 + layer, once an entity uses it
  // Written by our own export: the exact slot and what the group and layer had.
  bool own = false;
  double groupScale = 1;
  std::string groupName, layerName;  // Shift-JIS
  uint32_t groupState = 2, layerState = 2;
};

class DxfReader final : public DL_CreationAdapter {
 public:
  // `fileBytes` bounds what the counts of the file may ask dxflib to allocate for.
  DxfReader(model::CJwwDoc& doc, const model::TDPalette& palette, uint64_t fileBytes);
  ~DxfReader() override;

  // The file's extended data of our own export: lengths at real size, and the paper.
  bool ownFile() const { return ownFile_; }
  bool realSize() const { return realSize_; }
  std::optional<uint32_t> paper() const { return paper_; }
  double unitFactor() const { return unit_; }
  const std::vector<DxfLayer*>& layersBySlot() const { return slots_; }
  // How many layer names did not find a slot of their own.
  int mergedLayers() const { return merged_; }

  // What is left to do once the file is read: insertions resolved, dimensions spelled out,
  // pictures named, blocks that insert themselves cut. Named in `leftOut`.
  void Finish();
  // Line types by their dash pattern, once the scale of each group is known: `paperPerReal`
  // gives the factor from real to paper millimetres of a group.
  void ChooseLineTypes(const std::array<double, 16>& paperPerReal);
  // Pens get the line weights their entities asked for most.
  void ApplyLineWeights();

  // What could not be carried, with how often.
  std::vector<dxf::LeftOut> LeftOut() const;
  bool full() const { return full_; }
  // Whether the file had a section at all: anything else is not a DXF file.
  bool sawSection() const { return sawSection_; }

  // dxflib's calls.
  void processCodeValuePair(unsigned int groupCode, const std::string& groupValue) override;
  void endSection() override;
  void setVariableInt(const std::string& key, int value, int code) override;
  void setVariableString(const std::string& key, const std::string& value, int code) override;
  void setVariableDouble(const std::string& key, double value, int code) override;
  void addLayer(const DL_LayerData& data) override;
  void addLinetype(const DL_LinetypeData& data) override;
  void addLinetypeDash(double length) override;
  void addTextStyle(const DL_StyleData& data) override;
  void addBlock(const DL_BlockData& data) override;
  void endBlock() override;
  void addPoint(const DL_PointData& data) override;
  void addLine(const DL_LineData& data) override;
  void addXLine(const DL_XLineData& data) override;
  void addRay(const DL_RayData& data) override;
  void addArc(const DL_ArcData& data) override;
  void addCircle(const DL_CircleData& data) override;
  void addEllipse(const DL_EllipseData& data) override;
  void addPolyline(const DL_PolylineData& data) override;
  void addVertex(const DL_VertexData& data) override;
  void addSpline(const DL_SplineData& data) override;
  void addControlPoint(const DL_ControlPointData& data) override;
  void addFitPoint(const DL_FitPointData& data) override;
  void addKnot(const DL_KnotData& data) override;
  void addInsert(const DL_InsertData& data) override;
  void addTrace(const DL_TraceData& data) override;
  void add3dFace(const DL_3dFaceData& data) override;
  void addSolid(const DL_SolidData& data) override;
  void addMText(const DL_MTextData& data) override;
  void addMTextChunk(const std::string& text) override;
  void addText(const DL_TextData& data) override;
  void addArcAlignedText(const DL_ArcAlignedTextData& data) override;
  void addAttribute(const DL_AttributeData& data) override;
  void addDimAlign(const DL_DimensionData& data, const DL_DimAlignedData& edata) override;
  void addDimLinear(const DL_DimensionData& data, const DL_DimLinearData& edata) override;
  void addDimRadial(const DL_DimensionData& data, const DL_DimRadialData& edata) override;
  void addDimDiametric(const DL_DimensionData& data, const DL_DimDiametricData& edata) override;
  void addDimAngular(const DL_DimensionData& data, const DL_DimAngular2LData& edata) override;
  void addDimAngular3P(const DL_DimensionData& data, const DL_DimAngular3PData& edata) override;
  void addDimOrdinate(const DL_DimensionData& data, const DL_DimOrdinateData& edata) override;
  void addLeader(const DL_LeaderData& data) override;
  void addLeaderVertex(const DL_LeaderVertexData& data) override;
  void addHatch(const DL_HatchData& data) override;
  void addHatchLoop(const DL_HatchLoopData& data) override;
  void addHatchEdge(const DL_HatchEdgeData& data) override;
  void addImage(const DL_ImageData& data) override;
  void linkImage(const DL_ImageDefData& data) override;
  void addXDataApp(const std::string& appId) override;
  void addXDataString(int code, const std::string& value) override;
  void addXDataReal(int code, double value) override;
  void addXDataInt(int code, int value) override;
  void endEntity() override;
  void endSequence() override;

 private:
  struct XValue {
    int code;
    std::string text;
    double number;
  };
  struct Pending;
  struct Shape;

  double Len(double v) const { return v * unit_; }
  // A point of the entity's own plane in the drawing: mirrored when the plane faces down.
  bool Mirrored();
  // Whether the entity lies on the layer of dimensions' definition points.
  bool OnDefinitionPointLayer(const model::CData& entity) const;
  // The entity's layer slot, pen, line type and weight; false when the entity is not drawn
  // (paper space) or the drawing is full.
  bool Begin(model::CData& entity, bool fill = false);
  void Add(std::unique_ptr<model::CData> entity);
  void AddLine(double x1, double y1, double x2, double y2);
  void AddArc(double cx, double cy, double r, double start, double sweep);
  void AddText(double x, double y, double height, double widthFactor, double angle,
               const std::string& sjis, const std::string& style, int hAlign, int vAlign,
               double ax, double ay);
  void AddDimension(const DL_DimensionData& data);
  void LeaveOut(Omission what, const std::string& detail = {});
  // Whether the count of `code` in the object just ended may be taken: a count dxflib keeps
  // from an earlier object when this one has none would replay that object's points.
  bool Counted(int code) const;
  bool Finite(std::initializer_list<double> values);
  DxfLayer& LayerNamed(const std::string& name);
  int SlotOf(DxfLayer& layer);
  void FinishPolyline();
  void FinishSpline();
  void FinishHatch();
  std::string FontOf(const std::string& style) const;

  model::CJwwDoc& doc_;
  const model::TDPalette& palette_;
  DxfText text_;
  std::string acadVersion_, codePage_;
  double unit_ = 1;  // millimetres per drawing unit
  double globalLineTypeScale_ = 1;

  bool ownFile_ = false, realSize_ = true;
  std::optional<uint32_t> paper_;
  std::map<std::string, DxfLayer> layers_;
  std::vector<DxfLayer*> slots_;  // 256, by slot
  int nextSlot_ = 0;
  int merged_ = 0;
  std::map<std::string, std::vector<double>> lineTypes_;  // dashes in drawing units
  std::vector<double> dashes_;
  std::map<std::string, std::string> styles_;  // style name to font (Shift-JIS)

  // What the pairs of an object showed that dxflib's calls do not carry: of the object being
  // read, and of the one just ended, which dxflib hands over when the next one begins.
  struct ObjectSeen {
    std::string kind;            // "LINE", "SPLINE", ...
    std::string dimensionBlock;  // a DIMENSION's block
    bool refused = false;        // a count was beyond its bound, and given to dxflib as 0
    std::vector<int> counts;     // the count codes that appeared
  };
  ObjectSeen current_, ended_;
  std::string section_;         // the name of the section being read
  bool sectionName_ = false;    // the next code 2 names a section
  bool sawSection_ = false;
  uint64_t countBudget_;        // items the counts of the whole file may still ask for

  std::vector<XValue> xdata_;
  bool ownXData_ = false;
  std::string mtextChunks_;

  // Blocks by name; the one being read.
  std::map<std::string, size_t> blocksByName_;
  std::vector<std::pair<double, double>> basePoints_;
  model::CDataList* block_ = nullptr;
  bool paperSpaceBlock_ = false;

  uint64_t entityCount_ = 0;
  uint64_t entityBudget_;  // what the entities of the file may number
  bool full_ = false;

  std::unique_ptr<Pending> pending_;
  std::unique_ptr<Shape> shape_;
  // The dashes and scale of the object being read, when its line type is not one of ours.
  struct Style {
    const std::vector<double>* dashes;
    double scale;
  };
  std::optional<Style> style_;

  std::vector<dxf::LeftOut> leftOut_;
  // Pens and their line weights: how many entities asked for each.
  std::map<int, std::map<int, int>> weights_;
};

}  // namespace planovix::dxf
