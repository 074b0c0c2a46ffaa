/*
 * Reads a regular file in order or at a given offset through one descriptor that Open obtains and
 * the destructor closes; a failed read returns 0 like the end of the file, and only error_ tells
 * the two apart.
 */
#include "util/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace planovix::util {

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::Open(const FileRef& file, std::string* error) {
  // Opening again drops the old descriptor, size and error first, so a failed open leaves none of
  // them behind.
  if (fd_ >= 0) ::close(fd_);
  path_ = file.path();
  error_.clear();
  size_ = 0;
  fd_ = OpenForReading(file, &size_, error);
  if (fd_ < 0) return false;
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  return true;
}

size_t InputFile::Read(uint8_t* out, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd_, out, size);
    if (n >= 0) return static_cast<size_t>(n);
    // A signal that arrives before any byte was read is no error, so the call is repeated.
    if (errno == EINTR) continue;
    error_ = "cannot read " + path_.string() + ": " + std::strerror(errno);
    return 0;
  }
}

size_t InputFile::ReadAt(uint64_t offset, uint8_t* out, size_t size) {
  for (;;) {
    ssize_t n = ::pread(fd_, out, size, static_cast<off_t>(offset));
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    error_ = "cannot read " + path_.string() + ": " + std::strerror(errno);
    return 0;
  }
}

}  // namespace planovix::util
