#pragma once
// A file in a folder, opened safely. An operation over a whole folder (batch runs over page
// files, duplicates and restoring them, album pages and album data, image conversion, page
// deletion) works in a folder someone else may have prepared: any name in it can be a
// symbolic link to a file elsewhere, a named pipe that blocks whoever opens it, a device or a
// subfolder. Such an operation reaches the folder's entries by name through the open folder,
// never through a link at the entry: it reads and replaces only regular files lying directly
// in the folder, makes new files and folders only where nothing of that name exists, and
// renames only inside the folder. Every check is made when the file is opened or replaced, so
// an entry swapped after a listing is caught as well.
//
// A single file the user names (open, save, `planovix-cli convert IN OUT`) is a plain path,
// and its links are followed as the user meant them.
#include <sys/types.h>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace planovix::util {

// What a name in a folder stands for, seen without following a link.
enum class EntryKind { Missing, Regular, Folder, Link, Pipe, Device, Other };

// "a symbolic link", "a named pipe", ... for messages.
std::string_view EntryKindText(EntryKind kind);
// "not a regular file (a named pipe)", ... for messages.
std::string NotRegularText(EntryKind kind);
// The kind of a file of `mode` (st_mode).
EntryKind EntryKindOf(mode_t mode);

struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::Other;
};

// An open folder. Names given to it are single names: empty names, ".", ".." and names with
// a "/" are refused, so nothing is reached outside the folder.
class Folder {
 public:
  Folder() = default;
  ~Folder();
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // The folder at `path` as the user named it (links on the way are followed).
  bool Open(const std::filesystem::path& path, std::string* error = nullptr);
  // The folder `name` lying directly in this one; a link of that name is refused.
  bool OpenSubfolder(std::string_view name, Folder& sub, std::string* error = nullptr) const;
  // Makes the folder `name` here and opens it; fails when anything of that name exists,
  // a link included.
  bool MakeSubfolder(std::string_view name, Folder& made, std::string* error = nullptr) const;
  // Another handle on the same folder, for an object that outlives the caller's handle.
  Folder Duplicate() const;

  bool IsOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  // The path of `name` here, for messages.
  std::filesystem::path PathOf(std::string_view name) const;

  EntryKind KindOf(std::string_view name) const;
  // Every entry but "." and "..", with its kind, in the order the folder lists them.
  std::vector<FolderEntry> Entries() const;
  // Removes `name` when it is a regular file; a link, a subfolder or anything else is left
  // where it is and refused.
  bool RemoveFile(std::string_view name, std::string* error = nullptr) const;

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

// Whether `name` can name an entry of a folder: not empty, not "." or "..", no "/".
bool IsSingleName(std::string_view name);

// Where a file is read or written: a path the user named, or a name directly in an open
// folder. The folder must outlive the reference.
class FileRef {
 public:
  // A path the user named: anything a path can be made of.
  template <typename P>
    requires std::constructible_from<std::filesystem::path, const P&>
  FileRef(const P& path) : path_(path) {}  // NOLINT(google-explicit-constructor): a path is a file
  FileRef(const Folder& folder, std::string_view name) : folder_(&folder), name_(name), path_(folder.PathOf(name)) {}

  // The folder, or nullptr for a path the user named.
  const Folder* folder() const { return folder_; }
  const std::string& name() const { return name_; }
  // The path as the user sees it, for messages.
  const std::filesystem::path& path() const { return path_; }

 private:
  const Folder* folder_ = nullptr;
  std::string name_;
  std::filesystem::path path_;
};

// Opens `file` for reading: never waits on a named pipe, never opens a device, and refuses
// anything but a regular file (for a name in a folder, a link too) with a message that names
// the file and says what it is. The descriptor (blocking again), or -1 with `error` set. `size`
// gets the file's size when given.
int OpenForReading(const FileRef& file, uint64_t* size, std::string* error);

}  // namespace planovix::util
