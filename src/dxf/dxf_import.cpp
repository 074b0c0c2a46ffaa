#include "dxf/dxf_import.h"

#include <dxflib/dl_dxf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale>
#include <new>

#include "dxf/drawing_scale.h"
#include "dxf/dxf_reader.h"
#include "model/data_moji.h"
#include "model/extent.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "util/sjis.h"

namespace planovix::dxf {
namespace {

// The longest group and layer name the drawing keeps, in bytes.
constexpr size_t kMaxNameBytes = 64;
constexpr std::string_view kBinarySignature = "AutoCAD Binary DXF";

// A name cut to fit, never between the two bytes of a character.
std::string CutName(const std::string& sjis) {
  if (sjis.size() <= kMaxNameBytes) return sjis;
  size_t end = 0;
  for (size_t i = 0; i < sjis.size();) {
    const size_t n = util::SjisCharLength(sjis, i);
    if (i + n > kMaxNameBytes) break;
    i += n;
    end = i;
  }
  return sjis.substr(0, end);
}

// The file opened once and checked: a regular file within the bound, text DXF. dxflib opens
// files by name, so it is given this very file again through the descriptor.
class CheckedFile {
 public:
  ~CheckedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Open(const std::filesystem::path& path, std::string& failure) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      failure = std::strerror(errno);
      return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      failure = "not a regular file";
      return false;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxDxfFileBytes) {
      failure = "larger than " + std::to_string(kMaxDxfFileBytes >> 20) + " MiB";
      return false;
    }
    char head[sizeof "AutoCAD Binary DXF"] = {};
    const ssize_t n = ::pread(fd_, head, kBinarySignature.size(), 0);
    if (n == static_cast<ssize_t>(kBinarySignature.size()) && kBinarySignature == std::string_view(head, static_cast<size_t>(n))) {
      failure = "binary DXF is not read; save it as text DXF";
      return false;
    }
    const std::string again = "/proc/self/fd/" + std::to_string(fd_);
    name_ = ::access(again.c_str(), R_OK) == 0 ? again : path.string();
    return true;
  }
  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::string name_;
};

// dxflib sets the program's global locale while it reads; whatever happens, it is put back.
class LocaleKeeper {
 public:
  LocaleKeeper() : locale_(), c_(std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C") {}
  ~LocaleKeeper() {
    std::locale::global(locale_);
    std::setlocale(LC_ALL, c_.c_str());
  }

 private:
  std::locale locale_;
  std::string c_;
};

// Every length of a top-level entity times `k`: a uniform scale about the origin, the glyphs of
// texts with it.
void ScaleEntity(model::CData& entity, double k, const model::BlockList& definitions) {
  if (k == 1) return;
  if (entity.GetRuntimeClass() == model::EntityClass::Moji) {
    auto& text = static_cast<model::CDataMoji&>(entity);
    if (!text.isImage) {
      text.startX *= k;
      text.startY *= k;
      text.charHeight *= k;
      text.charWidth *= k;
      text.charSpacing *= k;
      text.ComputeBounds(definitions);
      return;
    }
  }
  entity.Transform(0, 0, 0, 0, k, k, 0, definitions);
}

}  // namespace

bool IsDxfPath(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".dxf";
}

bool ImportDxf(const std::filesystem::path& path, const DxfImportOptions& options,
               model::CJwwDoc& doc, std::string* failure, std::vector<std::string>* leftOut) {
  auto fail = [&](const std::string& why) {
    doc.ResetToDefaults();
    if (failure) *failure = why;
    return false;
  };
  doc.ResetToDefaults();
  std::string why;
  CheckedFile file;
  if (!file.Open(path, why)) return fail(why);

  try {
    DxfReader reader(doc, options.palette);
    {
      LocaleKeeper keep;
      DL_Dxf dxf;
      if (!dxf.in(file.name(), &reader)) return fail("cannot be opened");
    }
    if (!reader.sawSection()) return fail("not a DXF file (no section)");
    reader.Finish();

    // Each group's scale: what our own export recorded, else one scale chosen for the
    // drawing's size.
    model::DrawingSettings& settings = doc.drawingSettings;
    std::array<double, model::kGroupCount> paperPerReal;
    paperPerReal.fill(1);
    bool placed = false;
    if (reader.ownFile() && !options.scale) {
      for (const DxfLayer* layer : reader.layersBySlot()) {
        if (!layer || !layer->own) continue;
        const auto group = static_cast<size_t>(layer->slot / model::kLayerCount);
        settings.groupScale[group] = layer->groupScale;
        const double scale = layer->groupScale;
        if (reader.realSize() && std::isfinite(scale) && scale > 0) paperPerReal[group] = 1 / scale;
      }
      settings.paperSize = options.paper.value_or(reader.paper().value_or(settings.paperSize));
      placed = true;
    } else {
      doc.ComputeExtent();
      const Placement placement =
          ChoosePlacement(doc.drawExtent.width, doc.drawExtent.height, options.scale, options.paper);
      settings.groupScale.fill(placement.scale);
      settings.paperSize = placement.paper;
      paperPerReal.fill(1 / placement.scale);
    }
    reader.ChooseLineTypes(paperPerReal);
    for (auto& entity : doc.entities)
      ScaleEntity(*entity, paperPerReal[static_cast<size_t>(entity->layerGroup & 0xF)],
                  doc.blockDefinitions);
    // A drawing placed by us whose paper it misses is moved onto the paper's middle.
    if (!placed && !doc.entities.empty()) {
      doc.ComputeExtent();
      const model::PaperSize paper = model::GetPaperSize(settings.paperSize);
      const model::Bounds& e = doc.drawExtent;
      if (e.x < -paper.width / 2 || e.y < -paper.height / 2 || e.x + e.width > paper.width / 2 ||
          e.y + e.height > paper.height / 2)
        doc.TransformAll(0, 0, -(e.x + e.width / 2), -(e.y + e.height / 2), 1, 1, 0);
    }
    reader.ApplyLineWeights();

    // Layers: names and states.
    for (const DxfLayer* layer : reader.layersBySlot()) {
      if (!layer) continue;
      const auto group = static_cast<size_t>(layer->slot / model::kLayerCount);
      const auto number = static_cast<size_t>(layer->slot % model::kLayerCount);
      if (layer->own) {
        settings.groupName[group] = layer->groupName;
        settings.layerName[group][number] = layer->layerName;
        settings.groupState[group] = layer->groupState;
        settings.layerState[group][number] = layer->layerState;
      } else {
        settings.layerName[group][number] = CutName(layer->shown.empty() ? std::string("0") : layer->shown);
      }
      if (layer->hidden) settings.layerState[group][number] = model::kHidden;
    }
    if (settings.groupState[settings.writeGroup & 0xF] == model::kHidden) settings.writeGroup = 0;

    if (leftOut) *leftOut = reader.LeftOut();
    doc.ComputeExtent();
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  } catch (const std::length_error&) {
    return fail("out of memory");
  }
  return true;
}

}  // namespace planovix::dxf
