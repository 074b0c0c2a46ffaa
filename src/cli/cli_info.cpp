/*
 * Prints one JSON object that describes a file, after choosing the reader by the kind of file
 * detected. Environment files are handed to RunInfoJwf, figures are read into a CJwsDoc, and
 * everything else goes through ReadDrawing, DXF included. The object is put together from
 * fragments that are not valid JSON alone: CommonJson opens it, ExtentJson goes on with a leading
 * comma, and RunInfo adds paper and memo and closes it.
 */
#include <array>
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/cli_info_jwf.h"
#include "cli/commands.h"
#include "cli/read_drawing.h"
#include "dxf/dxf_path.h"
#include "cli/json_writer.h"
#include "model/entities.h"
#include "model/extent.h"
#include "model/jw_file_kind.h"
#include "model/jws_figure.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "util/sjis.h"

namespace planovix::cli {
namespace {

using model::EntityClass;

using ClassCounts = std::array<size_t, model::kEntityClassCount>;

// Counts objects of each class at every depth; the parts of a dimension are not objects.
template <typename List>
void CountClasses(const List& list, ClassCounts& counts) {
  // A list is counted itself and then its contents: one List holding three Sen adds one to List
  // and three to Sen. The class totals can therefore exceed the number of top-level entities.
  for (const auto& entity : list) {
    ++counts[static_cast<size_t>(entity->GetRuntimeClass())];
    if (entity->GetRuntimeClass() == EntityClass::List) {
      // The cast relies on the class check above, which is the only thing that tells a list from
      // the other entities.
      CountClasses(static_cast<const model::CDataList&>(*entity).entities, counts);
    }
  }
}

std::string ClassesJson(const ClassCounts& counts) {
  constexpr EntityClass kListed[] = {EntityClass::Sen,    EntityClass::Enko,  EntityClass::Ten,
                                     EntityClass::Moji,   EntityClass::Solid, EntityClass::Sunpou,
                                     EntityClass::Block,  EntityClass::List};
  std::string out = "{";
  for (EntityClass cls : kListed) {
    // The opening brace is already in the text, so a length above 1 means an earlier class was
    // written and a comma is due.
    if (out.size() > 1) out += ',';
    out += JsonString(model::ClassName(cls)) + ":" +
           std::to_string(counts[static_cast<size_t>(cls)]);
  }
  return out + "}";
}

// A template because figures and drawings are separate document types; it needs only their
// entities and blockDefinitions. The closing brace is left to the caller.
template <typename Doc>
std::string CommonJson(std::string_view format, int version, const Doc& doc) {
  ClassCounts counts{};
  CountClasses(doc.entities, counts);
  CountClasses(doc.blockDefinitions, counts);
  return "{\"format\":" + JsonString(format) + ",\"version\":" + std::to_string(version) +
         ",\"entities\":" + std::to_string(doc.entities.size()) +
         ",\"blockDefinitions\":" + std::to_string(doc.blockDefinitions.size()) +
         ",\"classes\":" + ClassesJson(counts);
}

std::string ExtentJson(const model::Bounds& extent) {
  return ",\"extent\":[" + JsonNumber(extent.x) + "," + JsonNumber(extent.y) + "," +
         JsonNumber(extent.width) + "," + JsonNumber(extent.height) + "]";
}

}  // namespace

int RunInfo(Arguments args) {
  if (args.size() != 1) {
    std::cerr << "usage: planovix-cli info FILE\n";
    return kExitUsage;
  }
  std::filesystem::path path(args[0]);
  if (model::DetectFileKind(path) == model::JwFileKind::Environment) return RunInfoJwf(path);
  std::string error;
  if (model::DetectFileKind(path) == model::JwFileKind::Figure) {
    model::CJwsDoc figure;
    if (!figure.ReadFile(path, &error)) {
      std::cerr << "planovix-cli: cannot read " << path.string() << ": " << error << '\n';
      return kExitFailed;
    }
    // A figure has no paper or memo here, but both keys are still printed as null so that readers
    // find the same keys for either kind.
    std::cout << CommonJson("jws", figure.fileVersion, figure)
              << ExtentJson(model::ComputeExtent(figure.entities, figure.blockDefinitions))
              << ",\"paper\":null,\"memo\":null}\n";
    return kExitOk;
  }
  model::CJwwDoc doc;
  bool incomplete = false;
  if (!ReadDrawing(doc, path.string(), incomplete)) return kExitFailed;
  // Has to come before the output below, which takes the extent from the document's drawExtent.
  doc.ComputeExtent();
  std::cout << CommonJson(dxf::IsDxfPath(path) ? "dxf" : "jww", doc.fileVersion, doc) << ExtentJson(doc.drawExtent)
            << ",\"paper\":" << JsonString(model::GetPaperSize(doc.drawingSettings.paperSize).name)
            << ",\"memo\":" << JsonString(util::SjisToUtf8(doc.drawingSettings.memo)) << "}\n";
  // The JSON has been printed even for an incomplete drawing; only the exit code tells the
  // difference.
  return incomplete ? kExitFailed : kExitOk;
}

}  // namespace planovix::cli
