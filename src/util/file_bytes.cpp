#include "util/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace planovix::util {
namespace {

// Links are followed at most this many times, as the system does before it gives up.
constexpr int kMaxLinkHops = 40;

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

// Where a chain of symbolic links starting at `path` ends: `path` itself when it is no link.
// The end may not exist yet (a link to a drawing still to be made). False, with errno set,
// when a link cannot be read or the chain does not end.
bool FollowLinks(std::filesystem::path path, std::filesystem::path& end) {
  for (int hop = 0;; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    if (hop == kMaxLinkHops) {
      errno = ELOOP;
      return false;
    }
    std::error_code ec;
    std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) {
      errno = ec.value();
      return false;
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  end = std::move(path);
  return true;
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                   std::string* error, uint64_t maxBytes) {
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
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    errno = EFBIG;
    SetError(error, "larger than " + std::to_string(maxBytes) + " bytes: " + path.string());
    ::close(fd);
    return false;
  }
  try {
    bytes.resize(static_cast<size_t>(info.st_size));
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    SetError(error, "cannot read " + path.string());
    ::close(fd);
    return false;
  }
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
  // A save through a link replaces the file it names and leaves the link a link.
  if (!FollowLinks(target, target_)) {
    Fail("cannot follow the link " + target.string());
    return false;
  }
  // Renaming over a file needs only a writable folder; a drawing its user may not write is
  // refused here, as writing into it would be.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
    Fail("cannot write " + target_.string());
    return false;
  }
  std::filesystem::path folder = target_.parent_path();
  std::string pattern = (folder.empty() ? std::filesystem::path(".") : folder).string() + "/." +
                        target_.filename().string() + ".XXXXXX";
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
  // A replaced file keeps its permissions and, where the user may give it, its owner; a new
  // one gets the usual ones.
  struct stat old {};
  mode_t mode = 0666;
  if (::stat(target_.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      // Only root may give a file away; anyone else saves the drawing as their own.
      [[maybe_unused]] int ignored = ::fchown(fd_, old.st_uid, old.st_gid);
    }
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
