#pragma once
// A regular file read from the start a piece at a time. Nothing is mapped: a file that another
// program cuts short while it is read gives fewer bytes than its size said, never a signal.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "util/folder_file.h"

namespace planovix::util {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens a regular file (see OpenForReading: a named pipe or a device is refused, never
  // waited on); on failure `error` (when given) says why.
  bool Open(const FileRef& file, std::string* error = nullptr);
  // The size the file had when it was opened.
  uint64_t size() const { return size_; }
  // Fills up to `size` bytes of `out`; returns how many, 0 at the end of the file. A read error
  // returns 0 as well and is kept in error().
  size_t Read(uint8_t* out, size_t size);
  // Fills up to `size` bytes of `out` from `offset` on, leaving the place of Read where it is;
  // returns how many, 0 at or past the end and on an error (kept in error()).
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t size);
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace planovix::util
