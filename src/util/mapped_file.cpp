/*
 * Maps a whole regular file read-only and unmaps it on destruction; the descriptor is closed
 * before Open returns, since a mapping stays valid without it.
 */
#include "util/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace planovix::util {

MappedFile::~MappedFile() {
  if (mapped_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

bool MappedFile::Open(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
    return false;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open");
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (errno == 0) errno = EISDIR;
    ::close(fd);
    return fail("not a regular file:");
  }
  size_ = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file opens successfully without a mapping and
  // bytes() is empty.
  if (size_ > 0) {
    void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p == MAP_FAILED) {
      ::close(fd);
      // Otherwise bytes() would claim the file's size with no mapping behind it.
      size_ = 0;
      return fail("cannot map");
    }
    data_ = static_cast<const uint8_t*>(p);
    mapped_ = true;
  }
  ::close(fd);
  return true;
}

}  // namespace planovix::util
