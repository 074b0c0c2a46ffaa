#include "model/copy_buffer.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "model/archive.h"
#include "model/archive_input.h"
#include "model/data_block.h"
#include "model/data_list.h"
#include "model/entity.h"
#include "model/figure_merge.h"
#include "model/jww_doc.h"
#include "util/file_bytes.h"
#include "util/private_folder.h"

namespace planovix::model {

std::filesystem::path CopyBufferPath() {
  std::filesystem::path folder = util::PrivateRuntimeFolder();
  return folder.empty() ? folder : folder / kCopyBufferName;
}

CopyBuffer::CopyBuffer() = default;
CopyBuffer::~CopyBuffer() = default;

void CopyBuffer::Clear() {
  sourceStamp.clear();
  entities.clear();
  definitions.clear();
}

size_t CopyBuffer::Fill(const CJwwDoc& doc, const std::string& stamp) {
  Clear();
  const DrawingSettings& s = doc.drawingSettings;
  for (const auto& entity : doc.entities) {
    if (!entity->selected) continue;
    entities.push_back(entity->Clone());
    entities.back()->Transform(0, 0, -s.editBaseX, -s.editBaseY, 1, 1, 0, doc.blockDefinitions);
  }
  definitions = CloneList(doc.blockDefinitions);
  sourceStamp = stamp;
  return entities.size();
}

std::vector<uint8_t> CopyBuffer::ToBytes() const {
  ArchiveWriter ar;
  ar.WriteString(sourceStamp);
  ar.WriteList(entities);
  ar.WriteList(definitions);
  return ar.TakeBytes();
}

bool CopyBuffer::Write(const std::filesystem::path& path, std::string* error) const {
  if (path.empty()) {
    if (error) *error = "there is no private folder for the copy buffer";
    return false;
  }
  return util::WriteFileBytesAtomically(path, ToBytes(), error);
}

namespace {

// Reads into `buffer` (emptied first); throws FormatError on anything malformed.
void ReadBuffer(ArchiveReader& ar, CopyBuffer& buffer) {
  buffer.sourceStamp = ar.ReadString();
  ar.ReadList(buffer.entities);
  ar.ReadBlockList(buffer.definitions);
  if (ar.remaining() != 0) throw FormatError("the copy buffer has bytes after its end");
  if (std::string refusal = MergeRefusal(buffer.entities, buffer.definitions, 0); !refusal.empty()) {
    throw FormatError(refusal);
  }
}

}  // namespace

bool CopyBuffer::FromBytes(std::span<const uint8_t> bytes, std::string* error) {
  Clear();
  // The buffer has no version of its own: its records are always those of version 600.
  const bool ok = ReadArchiveBytes(bytes, kWrittenVersion, [this](ArchiveReader& ar) { ReadBuffer(ar, *this); }, error);
  if (!ok) Clear();
  return ok;
}

bool CopyBuffer::Read(const std::filesystem::path& path, std::string* error) {
  Clear();
  const bool ok = !path.empty() &&
                  ReadArchiveFile(path, kWrittenVersion, [this](ArchiveReader& ar) { ReadBuffer(ar, *this); }, error);
  if (!ok) Clear();
  return ok;
}

namespace {

// What a definition draws: its name and its entities, as bytes to compare.
std::vector<uint8_t> DefinitionContent(const CDataList& definition) {
  ArchiveWriter ar;
  ar.WriteString(definition.blockName);
  ar.WriteList(definition.entities);
  return ar.TakeBytes();
}

// Whether every definition the buffer's insertions reach, directly or through other
// definitions, is in the drawing under its number with the same content. A number alone is not
// enough: after an undo took a placement's definitions away, another definition may have
// taken the number.
bool DefinesAll(const CJwwDoc& doc, const EntityList& entities, const BlockList& definitions) {
  std::unordered_map<uint32_t, const CDataList*> drawing, buffer;
  for (const auto& definition : doc.blockDefinitions) drawing.emplace(definition->blockNumber, definition.get());
  for (const auto& definition : definitions) buffer.emplace(definition->blockNumber, definition.get());
  std::vector<uint32_t> pending;
  auto insertions = [&pending](const EntityList& list) {
    for (const auto& entity : list) {
      if (entity->GetRuntimeClass() == EntityClass::Block) pending.push_back(static_cast<const CDataBlock&>(*entity).blockNumber);
    }
  };
  insertions(entities);
  std::unordered_map<uint32_t, bool> checked;
  while (!pending.empty()) {
    const uint32_t number = pending.back();
    pending.pop_back();
    if (!checked.emplace(number, true).second) continue;
    auto theirs = buffer.find(number);
    // An insertion that names a number without definition draws nothing wherever it goes and
    // asks for nothing.
    if (theirs == buffer.end()) continue;
    auto ours = drawing.find(number);
    if (ours == drawing.end()) return false;
    if (DefinitionContent(*ours->second) != DefinitionContent(*theirs->second)) return false;
    insertions(theirs->second->entities);
  }
  return true;
}

}  // namespace

bool CopyBuffer::Merge(CJwwDoc& doc, const std::string& stamp, double x, double y, double sx, double sy, double angle,
                       std::string* error) {
  // Definitions added by an earlier placement in this drawing may have gone with an undo: then
  // they are added again, as for a buffer from another drawing.
  const bool foreign = sourceStamp != stamp || !DefinesAll(doc, entities, definitions);
  const uint64_t offset = foreign ? MergeOffset(doc) : 0;
  const Placement at{x, y, sx, sy, angle, 1};
  if (!AppendPlaced(doc, entities, definitions, offset, foreign, at, error)) return false;
  if (foreign) {
    // From now on the buffer speaks in this drawing's numbers and adds no more definitions.
    // The merge took the offset, so the raised numbers stay within range.
    const auto raise = static_cast<uint32_t>(std::min<uint64_t>(offset, std::numeric_limits<uint32_t>::max()));
    for (auto& entity : entities) entity->RenumberBlocks(raise);
    for (auto& definition : definitions) definition->RenumberBlocks(raise);
    sourceStamp = stamp;
  }
  return true;
}

}  // namespace planovix::model
