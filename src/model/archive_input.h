#pragma once
// Reading a whole stream, from a file or from memory, with every way it can fail turned into a
// message: a damaged or cut-short stream, a read error, and memory running out (a drawing too
// large for this machine fails to open; the program goes on).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "util/folder_file.h"

namespace planovix::model {

class ArchiveReader;

using ReadFunction = std::function<void(ArchiveReader&)>;

// `read` fills the caller's document from the archive it is given and throws on failure;
// these return whether it succeeded and, when it did not, set `error` (when given).
bool ReadArchiveFile(const util::FileRef& file, int version, const ReadFunction& read,
                     std::string* error);
bool ReadArchiveBytes(std::span<const uint8_t> bytes, int version, const ReadFunction& read,
                      std::string* error);

}  // namespace planovix::model
