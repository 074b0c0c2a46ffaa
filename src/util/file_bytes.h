#pragma once
// Whole-file byte I/O. Saving never destroys the file it replaces: the bytes go to a
// temporary file in the same folder, which replaces the target only once it is complete.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace planovix::util {

// Reads a whole regular file. One larger than `maxBytes`, or one there is no memory for, is
// refused before any of it is read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                   std::string* error = nullptr, uint64_t maxBytes = UINT64_MAX);

// Writes a file in pieces into a temporary file beside the target; Commit flushes it to the
// disk and renames it over the target. Without a successful Commit the target is untouched
// and the temporary file is removed. A target that is a symbolic link stands for the file
// the link names, which is replaced and keeps its mode; a file the user may not write is
// refused by Open.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open(const std::filesystem::path& target);
  // A failed write is remembered and reported by Commit.
  void Write(std::span<const uint8_t> bytes);
  bool Commit();
  const std::string& error() const { return error_; }

 private:
  void Fail(const std::string& what);
  void Discard();

  std::filesystem::path target_;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
};

bool WriteFileBytesAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                              std::string* error = nullptr);

}  // namespace planovix::util
