#include "util/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace planovix::util {
namespace {

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                   std::string* error) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open " + path.string());
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (errno == 0) errno = EISDIR;
    SetError(error, "not a regular file: " + path.string());
    ::close(fd);
    return false;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == bytes.size();
  if (!ok) SetError(error, "cannot read " + path.string());
  ::close(fd);
  return ok;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Fail(const std::string& what) {
  if (failed_) return;
  failed_ = true;
  error_ = what + ": " + std::strerror(errno);
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool AtomicFileWriter::Open(const std::filesystem::path& target) {
  Discard();
  target_ = target;
  failed_ = false;
  error_.clear();
  std::filesystem::path folder = target.parent_path();
  std::string pattern = (folder.empty() ? std::filesystem::path(".") : folder).string() + "/." +
                        target.filename().string() + ".XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) {
    Fail("cannot create a temporary file beside " + target.string());
    return false;
  }
  temporary_ = pattern;
  return true;
}

void AtomicFileWriter::Write(std::span<const uint8_t> bytes) {
  if (failed_ || fd_ < 0) return;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write " + target_.string());
      return;
    }
    done += static_cast<size_t>(n);
  }
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) {
    if (!failed_) {
      errno = EBADF;
      Fail("nothing to save for " + target_.string());
    }
    return false;
  }
  // A replaced file keeps its permissions; a new one gets the usual ones.
  struct stat old {};
  mode_t mode = 0666;
  if (::stat(target_.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (!failed_ && (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0)) {
    Fail("cannot write " + target_.string());
  }
  int closed = ::close(fd_);
  fd_ = -1;
  if (!failed_ && closed != 0) Fail("cannot write " + target_.string());
  if (!failed_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace " + target_.string());
  }
  if (failed_) {
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

bool WriteFileBytesAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                              std::string* error) {
  AtomicFileWriter file;
  if (file.Open(path)) {
    file.Write(bytes);
    if (file.Commit()) return true;
  }
  if (error) *error = file.error();
  return false;
}

}  // namespace planovix::util
