#pragma once
// Whole-file byte I/O. Saving never destroys the file it replaces: the bytes go to a
// temporary file in the same folder, which replaces the target only once it is complete.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace planovix::util {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                   std::string* error = nullptr);

bool WriteFileBytesAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                              std::string* error = nullptr);

}  // namespace planovix::util
