#include "util/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>

#include "util/input_file.h"

namespace planovix::util {
namespace {

// Links are followed at most this many times, as the system does before it gives up.
constexpr int kMaxLinkHops = 40;
// Names tried for the temporary file before giving up (each taken one is another writer's).
constexpr int kTemporaryAttempts = 64;
// A copy reads and writes pieces of this size.
constexpr size_t kCopyPiece = size_t{1} << 20;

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

// A file that grows past the process's file size limit raises SIGXFSZ, which by default ends
// the process and leaves the temporary file behind. Ignored, the write fails with EFBIG and
// the writer cleans up. Checked at every open, so a handler a caller installs is kept.
void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
      current.sa_handler == SIG_DFL) {
    ::signal(SIGXFSZ, SIG_IGN);
  }
}

std::string TemporaryName() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::string name(AtomicFileWriter::kTemporaryPrefix);
  for (int i = 0; i < 10; ++i) name += kDigits[random() % (sizeof kDigits - 1)];
  return name + ".tmp";
}

// Renames `from` to `to` in the folder unless `to` exists (a link included).
bool RenameNoReplace(int dirfd, const char* from, const char* to) {
  if (::renameat2(dirfd, from, dirfd, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that flag: a hard link is made only where no name is.
  if (::linkat(dirfd, from, dirfd, to, 0) != 0) return false;
  ::unlinkat(dirfd, from, 0);
  return true;
}

}  // namespace

bool ReadFileBytes(const FileRef& file, std::vector<uint8_t>& bytes, std::string* error, uint64_t limit) {
  bytes.clear();
  InputFile input;
  if (!input.Open(file, error)) return false;
  if (input.size() > limit) {
    if (error) {
      *error = file.path().string() + " is larger than " + std::to_string(limit) + " bytes";
    }
    return false;
  }
  try {
    bytes.resize(static_cast<size_t>(input.size()));
  } catch (const std::bad_alloc&) {
    if (error) *error = "cannot read " + file.path().string() + ": not enough memory";
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    size_t n = input.Read(bytes.data() + done, bytes.size() - done);
    if (n == 0) break;
    done += n;
  }
  if (done == bytes.size()) return true;
  if (error) *error = input.error().empty() ? "cannot read " + file.path().string() + ": the file became shorter" : input.error();
  return false;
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
  if (!temporary_.empty() && folder_.IsOpen()) ::unlinkat(folder_.fd(), temporary_.c_str(), 0);
  temporary_.clear();
}

bool AtomicFileWriter::Open(const FileRef& target, Existing existing) {
  Discard();
  folder_ = Folder();
  name_.clear();
  shown_ = target.path();
  existing_ = existing;
  failed_ = false;
  error_.clear();
  IgnoreFileSizeSignal();
  if (target.folder()) {
    folder_ = target.folder()->Duplicate();
    name_ = target.name();
    if (!folder_.IsOpen() || !IsSingleName(name_)) {
      errno = folder_.IsOpen() ? EINVAL : EBADF;
      Fail("cannot write " + shown_.string());
      return false;
    }
  } else {
    // A save through a link replaces the file it names and leaves the link a link.
    std::filesystem::path end;
    if (!FollowLinks(target.path(), end)) {
      Fail("cannot follow the link " + shown_.string());
      return false;
    }
    name_ = end.filename().string();
    if (name_.empty() || name_ == "." || name_ == "..") {
      errno = EISDIR;
      Fail("cannot write " + shown_.string());
      return false;
    }
    if (!folder_.Open(end.parent_path())) {
      Fail("cannot write " + shown_.string());
      return false;
    }
  }
  struct stat info {};
  const bool exists = ::fstatat(folder_.fd(), name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) {
    Fail("cannot write " + shown_.string());
    return false;
  }
  if (exists && existing_ == Existing::Refuse) {
    errno = EEXIST;
    Fail("cannot create " + shown_.string());
    return false;
  }
  if (exists && !S_ISREG(info.st_mode)) {
    // A pipe, a device or a folder under the name is no file to replace; nor is a link in a
    // folder worked on.
    errno = S_ISDIR(info.st_mode) ? EISDIR : EPERM;
    Fail("cannot write " + shown_.string() + ", " + NotRegularText(EntryKindOf(info.st_mode)));
    return false;
  }
  // Renaming over a file needs only a writable folder; a drawing its user may not write is
  // refused here, as writing into it would be.
  if (exists && ::faccessat(folder_.fd(), name_.c_str(), W_OK, AT_EACCESS) != 0) {
    Fail("cannot write " + shown_.string());
    return false;
  }
  // A file that replaces another is private until it takes the other's permissions; a new
  // one is made with the usual ones.
  const mode_t mode = exists ? S_IRUSR | S_IWUSR : 0666;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd_ < 0; ++attempt) {
    std::string name = TemporaryName();
    fd_ = ::openat(folder_.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      temporary_ = std::move(name);
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (fd_ < 0) {
    Fail("cannot create a temporary file beside " + shown_.string());
    return false;
  }
  return true;
}

void AtomicFileWriter::Write(std::span<const uint8_t> bytes) {
  if (failed_ || fd_ < 0) return;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write " + shown_.string());
      return;
    }
    done += static_cast<size_t>(n);
  }
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) {
    if (!failed_) {
      errno = EBADF;
      Fail("nothing to save for " + shown_.string());
    }
    return false;
  }
  // The target as it is now, seen without following a link at its name.
  struct stat old {};
  const bool exists = ::fstatat(folder_.fd(), name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!failed_ && !exists && errno != ENOENT) Fail("cannot replace " + shown_.string());
  if (!failed_ && exists && existing_ == Existing::Refuse) {
    errno = EEXIST;
    Fail("cannot create " + shown_.string());
  }
  if (!failed_ && exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EPERM;
    Fail("cannot replace " + shown_.string() + ", now " + NotRegularText(EntryKindOf(old.st_mode)));
  }
  if (!failed_ && exists) {
    // A replaced file keeps its owner where the user may give it, and its permissions, but
    // never the set-user-ID or set-group-ID bit: the new content is nobody's program.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      // Only root may give a file away; anyone else saves the drawing as their own.
      [[maybe_unused]] int ignored = ::fchown(fd_, old.st_uid, old.st_gid);
    }
    if (::fchmod(fd_, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0) Fail("cannot write " + shown_.string());
  }
  if (!failed_ && ::fsync(fd_) != 0) Fail("cannot write " + shown_.string());
  int closed = ::close(fd_);
  fd_ = -1;
  if (!failed_ && closed != 0) Fail("cannot write " + shown_.string());
  if (!failed_) {
    const bool renamed = existing_ == Existing::Refuse
                             ? RenameNoReplace(folder_.fd(), temporary_.c_str(), name_.c_str())
                             : ::renameat(folder_.fd(), temporary_.c_str(), folder_.fd(), name_.c_str()) == 0;
    if (!renamed) Fail((existing_ == Existing::Refuse ? "cannot create " : "cannot replace ") + shown_.string());
  }
  if (failed_) {
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

bool WriteFileBytesAtomically(const FileRef& file, std::span<const uint8_t> bytes, std::string* error,
                              AtomicFileWriter::Existing existing) {
  AtomicFileWriter writer;
  if (writer.Open(file, existing)) {
    writer.Write(bytes);
    if (writer.Commit()) return true;
  }
  if (error) *error = writer.error();
  return false;
}

bool CopyFileBytes(const FileRef& from, const FileRef& to, std::string* error, AtomicFileWriter::Existing existing) {
  InputFile input;
  if (!input.Open(from, error)) return false;
  AtomicFileWriter writer;
  if (!writer.Open(to, existing)) {
    if (error) *error = writer.error();
    return false;
  }
  std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint64_t>(input.size(), kCopyPiece)) + 1);
  uint64_t copied = 0;
  for (size_t n; (n = input.Read(piece.data(), piece.size())) > 0;) {
    writer.Write(std::span(piece).first(n));
    copied += n;
  }
  if (!input.error().empty() || copied != input.size()) {
    if (error) *error = input.error().empty() ? "cannot read " + from.path().string() + ": its size changed while it was copied" : input.error();
    return false;  // the writer removes its temporary file
  }
  if (writer.Commit()) return true;
  if (error) *error = writer.error();
  return false;
}

}  // namespace planovix::util
