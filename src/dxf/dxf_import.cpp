#include "dxf/dxf_import.h"

#include <dxflib/dl_dxf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale>
#include <memory>
#include <new>
#include <sstream>

#include "dxf/drawing_scale.h"
#include "dxf/dxf_reader.h"
#include "model/data_moji.h"
#include "model/extent.h"
#include "model/jww_doc.h"
#include "model/paper_size.h"
#include "util/folder_file.h"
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

// The file opened once and checked: a regular file within the bound, text DXF, read through
// this very descriptor.
class CheckedFile {
 public:
  ~CheckedFile() {
    if (file_) std::fclose(file_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool Open(const std::filesystem::path& path, std::string& failure) {
    // A named pipe or a device is refused before it is opened, as every file read is.
    fd_ = util::OpenForReading(util::FileRef(path), &size_, &failure);
    if (fd_ < 0) return false;
    if (size_ > kMaxDxfFileBytes) {
      failure = "larger than " + std::to_string(kMaxDxfFileBytes >> 20) + " MiB";
      return false;
    }
    std::array<char, kBinarySignature.size()> head{};
    const ssize_t n = ::pread(fd_, head.data(), head.size(), 0);
    if (n == static_cast<ssize_t>(head.size()) &&
        std::string_view(head.data(), head.size()) == kBinarySignature) {
      failure = "binary DXF is not read; save it as text DXF";
      return false;
    }
    file_ = ::fdopen(fd_, "r");
    if (!file_) {
      failure = "cannot open " + path.string() + ": " + std::strerror(errno);
      return false;
    }
    fd_ = -1;  // the stream owns it now
    // dxflib reads a line at a time: large reads beneath them.
    std::setvbuf(file_, nullptr, _IOFBF, kReadBufferBytes);
    return true;
  }
  std::FILE* stream() const { return file_; }
  uint64_t size() const { return size_; }

 private:
  static constexpr size_t kReadBufferBytes = 1 << 20;
  int fd_ = -1;
  std::FILE* file_ = nullptr;
  uint64_t size_ = 0;
};

// dxflib reads numbers with the global locale, which must write them with a point; whatever
// happens, the program's own locale is put back.
class CLocale {
 public:
  CLocale() : c_(std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C") {
    std::locale::global(std::locale::classic());
  }
  ~CLocale() {
    std::locale::global(locale_);
    std::setlocale(LC_ALL, c_.c_str());
  }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

 private:
  std::locale locale_;
  std::string c_;
};

// dxflib's walk over the pairs of `file`, driven here rather than by `DL_Dxf::in`, which
// reads on after a read error for ever. False with `failure` set on a read error, naming the
// file when `name` is given.
bool WalkPairs(std::FILE* file, const std::string& name, DxfReader& reader, std::string& failure) {
  CLocale numbers;
  auto dxf = std::make_unique<DL_Dxf>();
  try {
    // Reading from an empty stream sets dxflib's state for a new file and calls nothing.
    std::istringstream none;
    dxf->in(none, &reader);
    while (dxf->readDxfGroups(file, &reader)) {
      if (std::ferror(file)) break;
    }
  } catch (...) {
    // dxflib frees an array before it allocates its successor: after a failed allocation it
    // still points to the freed one, and its destructor would free it again. It is abandoned.
    (void)dxf.release();
    throw;
  }
  if (std::ferror(file)) {
    const char* why = std::strerror(errno ? errno : EIO);
    failure = name.empty() ? std::string("read error: ") + why : "cannot read " + name + ": " + why;
    return false;
  }
  return true;
}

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

// Each group's scale and the paper: what our own export recorded, else one scale chosen for
// the drawing's size; then every top-level entity scaled from real to paper millimetres, and
// a drawing placed by us that misses its paper moved onto the paper's middle.
void Place(model::CJwwDoc& doc, DxfReader& reader, const DxfImportOptions& options) {
  model::DrawingSettings& settings = doc.drawingSettings;
  std::array<double, model::kGroupCount> paperPerReal;
  paperPerReal.fill(1);
  const bool recorded = reader.ownFile() && !options.scale;
  if (recorded) {
    for (const DxfLayer* layer : reader.layersBySlot()) {
      if (!layer || !layer->own) continue;
      const auto group = static_cast<size_t>(layer->slot / model::kLayerCount);
      const double scale = layer->groupScale;
      settings.groupScale[group] = scale;
      if (reader.realSize() && std::isfinite(scale) && scale > 0) paperPerReal[group] = 1 / scale;
    }
    settings.paperSize = options.paper.value_or(reader.paper().value_or(settings.paperSize));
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
  if (recorded || doc.entities.empty()) return;
  doc.ComputeExtent();
  const model::PaperSize paper = model::GetPaperSize(settings.paperSize);
  const model::Bounds& e = doc.drawExtent;
  if (e.x < -paper.width / 2 || e.y < -paper.height / 2 || e.x + e.width > paper.width / 2 ||
      e.y + e.height > paper.height / 2)
    doc.TransformAll(0, 0, -(e.x + e.width / 2), -(e.y + e.height / 2), 1, 1, 0);
}

// The names and states of the layers the file used or recorded.
void NameLayers(model::DrawingSettings& settings, const DxfReader& reader) {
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
      settings.layerName[group][number] =
          CutName(layer->shown.empty() ? std::string("0") : layer->shown);
    }
    // Our own layers come back in the states they left with (a layer of a hidden group is
    // written switched off, yet its own state is kept); a layer switched off elsewhere stays
    // off.
    const bool recordedHidden = layer->own && (layer->groupState == model::kHidden ||
                                               layer->layerState == model::kHidden);
    if (layer->hidden && !recordedHidden) settings.layerState[group][number] = model::kHidden;
  }
  if (settings.groupState[settings.writeGroup & 0xF] == model::kHidden) settings.writeGroup = 0;
}

// The import from an open stream; a read error names `name` when it is given.
bool ImportStream(std::FILE* file, uint64_t size, const std::string& name, const DxfImportOptions& options,
                  model::CJwwDoc& doc, std::string* failure, std::vector<LeftOut>* leftOut) {
  auto fail = [&](const std::string& why) {
    doc.ResetToDefaults();
    if (failure) *failure = why;
    return false;
  };
  doc.ResetToDefaults();
  try {
    DxfReader reader(doc, options.palette, size);
    std::string why;
    if (!WalkPairs(file, name, reader, why)) return fail(why);
    if (!reader.sawSection()) return fail("not a DXF file (no section)");
    reader.Finish();
    Place(doc, reader, options);
    reader.ApplyLineWeights();
    NameLayers(doc.drawingSettings, reader);
    if (leftOut) *leftOut = reader.LeftOut();
    doc.ComputeExtent();
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  } catch (const std::length_error&) {
    return fail("out of memory");
  }
  return true;
}

}  // namespace

bool ImportDxf(const std::filesystem::path& path, const DxfImportOptions& options,
               model::CJwwDoc& doc, std::string* failure, std::vector<LeftOut>* leftOut) {
  CheckedFile file;
  std::string why;
  if (!file.Open(path, why)) {
    doc.ResetToDefaults();
    if (failure) *failure = why;
    return false;
  }
  return ImportStream(file.stream(), file.size(), path.string(), options, doc, failure, leftOut);
}

bool ImportDxf(std::FILE* file, uint64_t size, const DxfImportOptions& options,
               model::CJwwDoc& doc, std::string* failure, std::vector<LeftOut>* leftOut) {
  return ImportStream(file, size, {}, options, doc, failure, leftOut);
}

}  // namespace planovix::dxf
