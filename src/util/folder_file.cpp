#include "util/folder_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace planovix::util {
namespace {

// A folder is held open only to reach its entries: a folder the user may write into but not
// list (a drop box) still takes saves.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string NotRegular(EntryKind kind, const std::filesystem::path& path) {
  return NotRegularText(kind) + ": " + path.string();
}

// The folder descriptor and the name an operation on `file` uses, and whether a link at the
// name is followed: only for a path the user named.
struct Target {
  int dirfd;
  const char* name;
  bool follow;
};

bool TargetOf(const FileRef& file, Target& target, std::string* error) {
  if (!file.folder()) {
    target = {AT_FDCWD, file.path().c_str(), true};
    return true;
  }
  if (!file.folder()->IsOpen() || !IsSingleName(file.name())) {
    errno = file.folder()->IsOpen() ? EINVAL : EBADF;
    SetError(error, Reason("cannot open", file.path()));
    return false;
  }
  target = {file.folder()->fd(), file.name().c_str(), false};
  return true;
}

}  // namespace

std::string_view EntryKindText(EntryKind kind) {
  switch (kind) {
    case EntryKind::Missing: return "missing";
    case EntryKind::Regular: return "a regular file";
    case EntryKind::Folder: return "a folder";
    case EntryKind::Link: return "a symbolic link";
    case EntryKind::Pipe: return "a named pipe";
    case EntryKind::Device: return "a device";
    case EntryKind::Other: return "a socket or other special file";
  }
  return "a special file";
}

EntryKind EntryKindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::Regular;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::Link;
  if (S_ISFIFO(mode)) return EntryKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::Device;
  return EntryKind::Other;
}

std::string NotRegularText(EntryKind kind) { return "not a regular file (" + std::string(EntryKindText(kind)) + ")"; }

bool IsSingleName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

Folder::Folder(Folder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

bool Folder::Open(const std::filesystem::path& path, std::string* error) {
  *this = Folder();
  const std::filesystem::path where = path.empty() ? std::filesystem::path(".") : path;
  int fd = ::open(where.c_str(), kFolderFlags);
  if (fd < 0) {
    SetError(error, Reason("cannot open the folder", where));
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

bool Folder::OpenSubfolder(std::string_view name, Folder& sub, std::string* error) const {
  sub = Folder();
  const std::string own(name);
  if (!IsOpen() || !IsSingleName(own)) {
    errno = IsOpen() ? EINVAL : EBADF;
    SetError(error, Reason("cannot open the folder", PathOf(own)));
    return false;
  }
  int fd = ::openat(fd_, own.c_str(), kFolderFlags | O_NOFOLLOW);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))) {
    ::close(fd);
    fd = -1;
    errno = ENOTDIR;
  }
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) {
      SetError(error, "not a folder (" + std::string(EntryKindText(KindOf(own))) + "): " + PathOf(own).string());
    } else {
      SetError(error, Reason("cannot open the folder", PathOf(own)));
    }
    return false;
  }
  sub.fd_ = fd;
  sub.path_ = PathOf(own);
  return true;
}

bool Folder::MakeSubfolder(std::string_view name, Folder& made, std::string* error) const {
  made = Folder();
  const std::string own(name);
  if (!IsOpen() || !IsSingleName(own)) {
    errno = IsOpen() ? EINVAL : EBADF;
    SetError(error, Reason("cannot make the folder", PathOf(own)));
    return false;
  }
  // mkdirat never follows a link of that name: it fails with EEXIST like for anything else.
  if (::mkdirat(fd_, own.c_str(), 0777) != 0) {
    SetError(error, Reason("cannot make the folder", PathOf(own)));
    return false;
  }
  return OpenSubfolder(own, made, error);
}

Folder Folder::Duplicate() const {
  Folder copy;
  if (fd_ >= 0) copy.fd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy.fd_ >= 0) copy.path_ = path_;
  return copy;
}

std::filesystem::path Folder::PathOf(std::string_view name) const {
  return path_ / std::filesystem::path(std::string(name));
}

EntryKind Folder::KindOf(std::string_view name) const {
  const std::string own(name);
  struct stat info {};
  if (!IsOpen() || !IsSingleName(own) || ::fstatat(fd_, own.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return EntryKind::Missing;
  }
  return EntryKindOf(info.st_mode);
}

std::vector<FolderEntry> Folder::Entries() const {
  std::vector<FolderEntry> entries;
  if (!IsOpen()) return entries;
  // The listing reads through a descriptor of its own, so this one keeps its position.
  int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return entries;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return entries;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry& e = entries.emplace_back();
    e.name = name;
    switch (entry->d_type) {
      case DT_REG: e.kind = EntryKind::Regular; break;
      case DT_DIR: e.kind = EntryKind::Folder; break;
      case DT_LNK: e.kind = EntryKind::Link; break;
      case DT_FIFO: e.kind = EntryKind::Pipe; break;
      case DT_CHR:
      case DT_BLK: e.kind = EntryKind::Device; break;
      case DT_SOCK: e.kind = EntryKind::Other; break;
      default: e.kind = KindOf(name); break;  // the file system does not say: ask
    }
  }
  ::closedir(dir);
  return entries;
}

bool Folder::RemoveFile(std::string_view name, std::string* error) const {
  const std::string own(name);
  const EntryKind kind = KindOf(own);
  if (kind != EntryKind::Regular) {
    errno = kind == EntryKind::Missing ? ENOENT : EPERM;
    SetError(error, kind == EntryKind::Missing ? Reason("cannot remove", PathOf(own)) : NotRegular(kind, PathOf(own)));
    return false;
  }
  // unlinkat removes the name itself: had it just become a link, the link would go, never
  // the file it points to.
  if (::unlinkat(fd_, own.c_str(), 0) != 0) {
    SetError(error, Reason("cannot remove", PathOf(own)));
    return false;
  }
  return true;
}

int OpenForReading(const FileRef& file, uint64_t* size, std::string* error) {
  Target target{};
  if (!TargetOf(file, target, error)) return -1;
  // Looked at before opening: a device is never opened (opening one can act on it) and a
  // named pipe never waited on.
  struct stat info {};
  if (::fstatat(target.dirfd, target.name, &info, target.follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
      !S_ISREG(info.st_mode)) {
    SetError(error, NotRegular(EntryKindOf(info.st_mode), file.path()));
    return -1;
  }
  // O_NONBLOCK: should the name have become a pipe since, the open does not wait for a writer.
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (target.follow ? 0 : O_NOFOLLOW);
  int fd = ::openat(target.dirfd, target.name, flags);
  if (fd < 0) {
    if (errno == ELOOP && !target.follow) {
      SetError(error, NotRegular(EntryKind::Link, file.path()));
    } else {
      SetError(error, Reason("cannot open", file.path()));
    }
    return -1;
  }
  if (::fstat(fd, &info) != 0) {
    SetError(error, Reason("cannot read", file.path()));
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, NotRegular(EntryKindOf(info.st_mode), file.path()));
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; reads go on as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size) *size = static_cast<uint64_t>(info.st_size);
  return fd;
}

}  // namespace planovix::util
